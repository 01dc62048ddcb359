/*
 * Keeps one manager across scene loads and copies records between the preferences and its fields.
 * Bests live in the instance, while lifetime totals are static and shared by every instance.
 * Reading overwrites both, so totals raised during play must go through SaveTotals before the next
 * UpdateStats or they are lost.
 */
#include "records/StatManager.h"

#include "core/PrefKeys.h"
#include "platform/prefs/Preferences.h"
#include "records/AchievementHandler.h"

namespace gravelock {

void StatManager::onCreated() {
  // A scene that holds a manager is loaded again: the one kept from before stays.
  if (StatManager* kept = Instance.get(); kept && kept != this) {
    world().destroy(gameObject());
  } else {
    Instance = *this;
    world().dontDestroyOnLoad(gameObject());
  }
  // Both read back what is stored, so increments since the last statistics panel are dropped.
  UpdateStats();
}

void StatManager::UpdateStats() {
  if (!world().hasPrefs()) return;
  const gl::Preferences& prefs = world().prefs();
  KillsHighscore = prefs.getInt(PrefKeys::KillsHighscore);
  ComboHighscore = prefs.getInt(PrefKeys::ComboHighscore);
  // The waves figure is stored under the rooms key.
  WavesCleared = prefs.getInt(PrefKeys::RoomsHighscore);
  CriticalsHighscore = prefs.getInt(PrefKeys::CriticalsHighscore);
  BuffsHighscore = prefs.getInt(PrefKeys::BuffsHighscore);
  BrutesHighscore = prefs.getInt(PrefKeys::BrutesKilledHighscore);
  BossesHighscore = prefs.getInt(PrefKeys::BossesKilledHighscore);
  ZombieKills = prefs.getInt(PrefKeys::ZombiesKilled);
  KillsTotal = prefs.getInt(PrefKeys::KillsTotal);
  criticalsTotal = prefs.getInt(PrefKeys::criticalsTotal);
  brutesKilledTotal = prefs.getInt(PrefKeys::brutesKilledTotal);
  bossesKilledTotal = prefs.getInt(PrefKeys::bossesKilledTotal);
  zombiesKilledTotal = prefs.getInt(PrefKeys::zombiesKilledTotal);
  // The limit itself does not count: 9000 kills earn nothing, 9001 do. Repeating this at every
  // read is harmless, because WhichAchievement ignores a slot already earned.
  if (KillsTotal > kKillsForAchievement)
    AchievementHandler::WhichAchievement(world(), kKillsAchievement);
}

// Bests are not written here; they reach the store through SaveStats.
void StatManager::SaveTotals() {
  if (!world().hasPrefs()) return;
  gl::Preferences& prefs = world().prefs();
  prefs.setInt(PrefKeys::KillsTotal, KillsTotal);
  prefs.setInt(PrefKeys::criticalsTotal, criticalsTotal);
  prefs.setInt(PrefKeys::brutesKilledTotal, brutesKilledTotal);
  prefs.setInt(PrefKeys::bossesKilledTotal, bossesKilledTotal);
  prefs.setInt(PrefKeys::zombiesKilledTotal, zombiesKilledTotal);
}

// Here saveName is the preference key and id is the value stored under it.
void StatManager::SaveStats(std::string_view saveName, int id) {
  if (world().hasPrefs()) world().prefs().setInt(saveName, id);
}

}  // namespace gravelock
