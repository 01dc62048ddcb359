/*
 * Marks achievement slots as earned and leaves reporting and storing to AchievementManager. The
 * slot is set before that call because the manager reads the shared table, not an argument.
 * Completion marks are stored at every check, even when they do not yet earn anything.
 */
#include "records/AchievementHandler.h"

#include <numeric>
#include <vector>

#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"
#include "records/AchievementManager.h"

namespace gravelock {

std::array<int, PrefKeys::completedallgameIDLength> AchievementHandler::completedallgameID{};

void AchievementHandler::WhichAchievement(gl::World& world, int i) {
  if (i < 0 || i >= static_cast<int>(AchievementManager::Achievements.size())) return;
  int& slot = AchievementManager::Achievements[static_cast<size_t>(i)];
  if (slot > 0) return;
  slot = 1;
  AchievementManager::CheckingAchievements(world);
}

void AchievementHandler::CheckCompletedAllGame(gl::World& world) {
  if (world.hasPrefs())
    world.prefs().setIntArray(
        PrefKeys::completedallgameID,
        std::vector<int>(completedallgameID.begin(), completedallgameID.end()));
  // With marks of 1 and 2, neither alone reaches 3.
  if (SumArray(completedallgameID) == kAllGameMarks) WhichAchievement(world, kAllGameSlot);
}

int AchievementHandler::SumArray(std::span<const int> toBeSummed) {
  return std::accumulate(toBeSummed.begin(), toBeSummed.end(), 0);
}

}  // namespace gravelock
