// The first riot wave of the "GameMode" arena as the game builds it, headless: its enemies come
// from their templates, walk to the places the director gives them around an inmate who does
// nothing, and wear the inmate down with bullets and batons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaTemplates.h"
#include "content/arena/ArenaWorld.h"
#include "content/data/ContentData.h"
#include "core/ObjectPool.h"
#include "enemies/EnemyBullet.h"
#include "enemies/attackPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "records/StatManager.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

using gravelock::attackPlayer;
using gravelock::CharacterStats;
using gravelock::WaveManager;

// The countdown takes 17 s; the wave then has half a minute to come and fight.
constexpr int kWithin = 50 * 60;

TEST(EnemyScenario, TheFirstRiotWaveWalksToItsPlacesAndWearsDownAnIdleInmate) {
  ArenaWorld a(1);
  a.load(gravelock::arena::kSceneName);
  ASSERT_TRUE(CharacterStats::CS);
  ASSERT_TRUE(WaveManager::WM);
  ASSERT_TRUE(gravelock::StatManager::Instance) << "the arena brings the statistics manager";
  CharacterStats& inmate = *CharacterStats::CS;
  const WaveManager& director = *WaveManager::WM;
  const float startHealth = inmate.Health;
  const std::vector<std::string>& set1 = gameAssets()->content.riotSets[0];
  const std::set<std::string> firstSet(set1.begin(), set1.end());
  ASSERT_FALSE(firstSet.empty());

  std::set<const attackPlayer*> arrived, inReach, fired, swung;
  bool bulletsFlew = false;
  int frame = 0;
  for (; frame < kWithin && !inmate.Dead; ++frame) {
    a.frames(1);
    for (const auto& ref : director.EnemiesSpawned) {
      const attackPlayer* e = ref.get();
      if (!e || !e->gameObject().activeInHierarchy()) continue;
      ASSERT_TRUE(firstSet.contains(e->EnemyType->name)) << e->EnemyType->name;
      if (e->InPosition) arrived.insert(e);
      const float reach = e->EnemyType->AttackDistance + attackPlayer::kReachBeyondAttackDistance;
      if (gl::distance(e->transform().position(), inmate.transform().position()) <= reach)
        inReach.insert(e);
      if (e->bulletsused > 0 || e->reload) fired.insert(e);
      if (e->RandomSwingTime > 0.0f) swung.insert(e);
    }
    std::vector<gravelock::EnemyBullet*> bullets;
    a.world.findObjectsOfType(bullets);
    bulletsFlew = bulletsFlew || !bullets.empty();
    if (inmate.Health < startHealth * 0.5f) break;
  }
  ASSERT_GT(director.runStats.enemiesSpawned, 0) << "the wave never came";
  EXPECT_GE(arrived.size(), 3u) << "enemies reach the places around the inmate";
  EXPECT_GE(inReach.size(), 3u);
  EXPECT_FALSE(fired.empty()) << "the pistol guards fire";
  EXPECT_TRUE(bulletsFlew);
  EXPECT_FALSE(swung.empty()) << "the baton guards swing";
  EXPECT_LT(inmate.Health, startHealth) << "after " << frame << " frames";
}

// One of the wave's enemies as the arena's templates make it: its hit numbers and health bar on
// its world canvas, its fall and fade, and its way back to the pool.
TEST(EnemyScenario, AnArenaEnemyShowsItsHitsFallsAndGoesBackToThePool) {
  ArenaWorld a(2);
  a.load(gravelock::arena::kSceneName);
  const WaveManager& director = *WaveManager::WM;
  int frame = 0;
  while (director.EnemiesSpawned.empty() && frame++ < kWithin)
    a.frames(1);
  ASSERT_FALSE(director.EnemiesSpawned.empty());
  attackPlayer& e = *director.EnemiesSpawned.front();
  a.frames(2);
  ASSERT_TRUE(e.healthBar);
  const gl::GameObject& bar = e.healthBar->gameObject();
  EXPECT_FALSE(bar.activeSelf()) << "unhurt, no bar";

  auto textsUnder = [](const gl::GameObject* canvas) {
    std::vector<gl::Text*> texts;
    if (canvas) canvas->getComponentsInChildren(texts);
    return texts;
  };
  e.DamagedByPlayer(3.0f, false, false);
  EXPECT_TRUE(textsUnder(e.WorldCanvas.get()).empty()) << "the first hit only finds the canvas";
  e.DamagedByPlayer(4.5f, true, false);
  const std::vector<gl::Text*> texts = textsUnder(e.WorldCanvas.get());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "CRITICAL\n 4.5");
  a.frames(2);
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_EQ(e.healthBar->current(), static_cast<int>(e.health));

  e.DamagedByPlayer(1e6f, false, false);
  ASSERT_TRUE(e.Dead);
  EXPECT_FALSE(e.Col->inWorld());
  EXPECT_FALSE(e.ChildCol->inWorld()) << "blasts find nothing to hit";
  a.frames(60);
  EXPECT_NEAR(std::abs(e.CharacterAngle), 90.0f, 4.0f) << "lying down";
  EXPECT_LE(e.greyAmount, 0.0f);
  a.frames(5 * 60);
  EXPECT_FALSE(e.gameObject().activeInHierarchy()) << "back in the pool";
}

// Pressed together, two enemies touch body to body and nothing else: their body triggers meet
// neither each other nor the other's body, so a crowd costs the physics one contact a pair
// instead of four. A blast still finds their body triggers.
TEST(EnemyScenario, EnemiesPressedTogetherMakeOneContactAndABlastStillHurtsThem) {
  ArenaWorld a(3);
  a.load(gravelock::arena::kSceneName);
  a.frames(1);
  gl::GameObject* original = a.world.templates().find(gravelock::enemyTemplateName("Zombie"));
  gl::GameObject* blast = a.world.templates().find(gravelock::arena::kGrenadeBlast);
  ASSERT_TRUE(original && blast);
  gravelock::ObjectPool& pool = gravelock::ObjectPool::instance(a.world);
  // In the open yard, well away from the inmate and the walls.
  const gl::Vec2 at{10.0f, -8.0f};
  const int before = a.physics.contactCount();
  std::vector<attackPlayer*> pair;
  for (int n = 0; n < 2; ++n) {
    attackPlayer& enemy = *pool.Spawn(*original, at).getComponent<attackPlayer>();
    enemy.transform().setPosition(at);
    enemy.targetPosition = at;
    pair.push_back(&enemy);
  }
  a.frames(1);
  EXPECT_EQ(a.physics.contactCount() - before, 1);

  const float health = pair[0]->health;
  pool.Spawn(*blast, pair[0]->transform().position());
  a.frames(2);
  EXPECT_LT(pair[0]->health, health);
}

}  // namespace
}  // namespace gltest
