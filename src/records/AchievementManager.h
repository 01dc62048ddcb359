// AchievementManager: the earned achievement slots, stored and reported to the game services.
#pragma once

#include <array>
#include <string_view>

#include "core/PrefKeys.h"

namespace gl {
class World;
}

namespace gravelock {

class AchievementManager {
 public:
  // 1 = earned. Slots 0 to 9 are the game's ten achievements; the rest are unused.
  static std::array<int, PrefKeys::AchievementsLength> Achievements;

  static constexpr int kReportedSlots = 10;
  // The game-services id of each slot, as the services' id list names them.
  static constexpr std::array<std::string_view, kReportedSlots> kAchievementIds = {
      "achievement_finished_wave_1",   "achievement_completed_stage_1",
      "achievement_completed_stage_2", "achievement_completed_stage_3",
      "achievement_completed_stage_4", "achievement_completed_stage_5",
      "achievement_brainssss",         "achievement_dead_man_walking",
      "achievement_vantry_given",      "achievement_over_9000"};

  // Reports every earned slot (an unlocked achievement is unchanged by a second report), then
  // stores the slots under "Achievements". Without game services or preferences in the world,
  // that part is skipped.
  static void CheckingAchievements(gl::World& world);

  // Program start: reads the slots and the completion marks, then reports what was earned
  // before.
  static void loadAtStart(gl::World& world);
};

}  // namespace gravelock
