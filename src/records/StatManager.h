// StatManager: the one statistics manager that survives scene loads — the stored bests, and the
// lifetime totals that kills and criticals raise during play.
#pragma once

#include <string_view>

#include "platform/runtime/World.h"

namespace gravelock {

class StatManager : public gl::Component {
  GL_COMPONENT(StatManager)

  // The one that survives scene loads.
  static inline gl::Ref<StatManager> Instance;
  // Loaded from the stored totals and raised during play, so they outlive any one scene.
  static inline int KillsTotal = 0;
  static inline int criticalsTotal = 0;
  static inline int brutesKilledTotal = 0;
  static inline int bossesKilledTotal = 0;
  static inline int zombiesKilledTotal = 0;

  // The stored bests, as loaded.
  int KillsHighscore = 0;
  int ComboHighscore = 0;
  int WavesCleared = 0;
  int CriticalsHighscore = 0;
  int BuffsHighscore = 0;
  int BrutesHighscore = 0;
  int BossesHighscore = 0;
  // Zombies killed in zombie mode, lifetime; stored at every such kill.
  int ZombieKills = 0;

  // Reads every stored best and total back; past 9000 kills it reports the achievement.
  void UpdateStats();
  // Stores the five lifetime totals.
  void SaveTotals();
  void SaveStats(std::string_view saveName, int id);

  static constexpr int kKillsAchievement = 9;
  static constexpr int kKillsForAchievement = 9000;

  static void resetStatics() {
    Instance = {};
    KillsTotal = 0;
    criticalsTotal = 0;
    brutesKilledTotal = 0;
    bossesKilledTotal = 0;
    zombiesKilledTotal = 0;
  }

 protected:
  void onCreated() override;
};

}  // namespace gravelock
