// AchievementHandler: earns achievement slots and keeps the game-completion marks.
#pragma once

#include <array>
#include <span>

#include "core/PrefKeys.h"

namespace gl {
class World;
}

namespace gravelock {

class AchievementHandler {
 public:
  // 1 = set: mark 1 for the riot campaign, mark 2 for zombie wave 100.
  static std::array<int, PrefKeys::completedallgameIDLength> completedallgameID;

  // Earns slot i once: the first time it is reported and stored; afterwards nothing. A slot
  // outside the table is ignored.
  static void WhichAchievement(gl::World& world, int i);
  // Stores the marks, and earns slot 8 when they add up to exactly 3.
  static void CheckCompletedAllGame(gl::World& world);
  static int SumArray(std::span<const int> toBeSummed);

  static constexpr int kAllGameSlot = 8;
  static constexpr int kAllGameMarks = 3;
};

}  // namespace gravelock
