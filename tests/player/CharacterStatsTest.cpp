#include <gtest/gtest.h>

#include "player/CharacterStats.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;

TEST(CharacterStats, TheNewestIsTheHandleFromItsCreation) {
  TinyArena arena;
  arena.addPlayer();
  CharacterStats* first = arena.player;
  EXPECT_EQ(CharacterStats::CS.get(), first);
  arena.addPlayer({3, 0});
  EXPECT_EQ(CharacterStats::CS.get(), arena.player);
  arena.world.destroy(arena.player->gameObject());
  EXPECT_FALSE(CharacterStats::CS) << "a handle to a removed player tests absent";
}

TEST(CharacterStats, TheRunStartTakesTheStartingHealthAsTheMaximumAndRevives) {
  TinyArena arena;
  gl::GameObject& player = arena.world.createObject("Player");
  player.setActive(false);
  auto& stats = player.addComponent<CharacterStats>();
  stats.Health = 80.0f;
  stats.Dead = true;
  player.setActive(true);
  EXPECT_FLOAT_EQ(stats.HealthStarting, 0.0f) << "not before its first frame";
  arena.frames(1);
  EXPECT_FLOAT_EQ(stats.HealthStarting, 80.0f);
  EXPECT_FLOAT_EQ(stats.startingHealth, 80.0f);
  EXPECT_FALSE(stats.Dead);
  stats.Health = 20.0f;
  arena.frames(5);
  EXPECT_FLOAT_EQ(stats.HealthStarting, 80.0f) << "taken once, on the first frame";
}

}  // namespace
}  // namespace gltest
