/*
 * Loads the achievement tables from the preferences, reports earned slots to the game services and
 * writes the slots back. Both tables are shared with AchievementHandler, which changes them and
 * calls in here to publish the result. Loading has to come before the first check, since each
 * check stores the whole table and would replace saved slots with zeros.
 */
#include "records/AchievementManager.h"

#include <algorithm>
#include <vector>

#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"
#include "platform/services/OutsideServices.h"
#include "records/AchievementHandler.h"

namespace gravelock {

std::array<int, PrefKeys::AchievementsLength> AchievementManager::Achievements{};

namespace {

// A stored array of another length (an older or damaged store) fills what it has; the rest stays
// 0 and extra entries are dropped.
template <size_t N>
void readArray(const gl::World& world, const char* key, std::array<int, N>& into) {
  // Clearing first means that values from before the call do not survive, even without
  // preferences.
  into.fill(0);
  if (!world.hasPrefs()) return;
  const std::vector<int> stored = world.prefs().getIntArray(key);
  std::copy_n(stored.begin(), std::min(stored.size(), N), into.begin());
}

}  // namespace

void AchievementManager::CheckingAchievements(gl::World& world) {
  if (const auto* services = world.findService<gl::OutsideServices>()) {
    // The bound matches the id table, which has no entry for later slots.
    for (int slot = 0; slot < kReportedSlots; ++slot)
      if (Achievements[static_cast<size_t>(slot)] == 1)
        services->gameServices().reportAchievementProgress(
            kAchievementIds[static_cast<size_t>(slot)], 100.0, nullptr);
  }
  if (world.hasPrefs())
    world.prefs().setIntArray(PrefKeys::Achievements,
                              std::vector<int>(Achievements.begin(), Achievements.end()));
}

void AchievementManager::loadAtStart(gl::World& world) {
  readArray(world, PrefKeys::Achievements, Achievements);
  readArray(world, PrefKeys::completedallgameID, AchievementHandler::completedallgameID);
  CheckingAchievements(world);
}

}  // namespace gravelock
