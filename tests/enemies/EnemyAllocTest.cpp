// An enemy's busy life in steady state allocates nothing: volleys, casings, hit numbers, deaths
// and the way back to the pool all reuse what the warm-up made.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemyBullet.h"
#include "enemies/attackPlayer.h"
#include "platform/ui/Text.h"
#include "support/CountingNew.h"
#include "waves/TinyArena.h"
#include "waves/destroyafterseconds.h"

namespace gltest {
namespace {

using gravelock::attackPlayer;
using gravelock::ObjectPool;

// The same busy schedule runs twice, and the allocation counter is compared around the second
// pass. The first pass may allocate freely: it fills the pool and grows the buffers that the
// second must live on.
TEST(EnemyAlloc, VolleysHitNumbersAndDeathsInSteadyStateAllocateNothing) {
  TinyArena arena;
  gl::World& world = arena.world;
  gl::TemplateStore& store = world.templates();
  arena.addPlayer({0, 0});

  gl::GameObject& bullet = store.create("Bullet");
  bullet.addComponent<gl::SpriteRenderer>();
  bullet.addComponent<gravelock::EnemyBullet>();
  gl::GameObject& casing = store.create("Casing");
  // Half a second is far shorter than an enemy's life here, so casings and hit numbers return to
  // the pool and are taken again within each pass.
  casing.addComponent<gravelock::destroyafterseconds>().removetime = 0.5f;
  gl::GameObject& hitText = store.create("HitText");
  hitText.addComponent<gravelock::destroyafterseconds>().removetime = 0.5f;
  store.createChild(hitText, "Label").addComponent<gl::Text>();
  arena.player->hittext = hitText;

  gravelock::Enemy& record = arena.records.emplace_back();
  record.name = "StandardGuard";
  record.enemyAttackType = gravelock::EnemyAttackType::Gun;
  record.Damage = 4;
  // High enough that the ordinary hits cannot kill, which leaves death to the 1e10 hit of the
  // three-second cycle.
  record.Health = 1e9f;
  record.AttackDistance = 8.0f;
  record.ShootRate = 0.3f;
  record.bulletsinclip = 4;
  record.reloadtime = 0.5f;
  gl::GameObject& t = store.create("Enemy_StandardGuard");
  t.setTag("Enemy");
  store.createChild(t, "WorldCanvas");
  gl::GameObject& aiming = store.createChild(t, "AimingGO");
  gl::GameObject& weapon = store.createChild(aiming, "Weapon");
  store.createChild(weapon, "MuzzleFlash");
  store.createChild(weapon, "Muzzle");
  attackPlayer& tpl = t.addComponent<attackPlayer>();
  tpl.EnemyType = &record;
  tpl.AimingGO = aiming;
  tpl.ChosenWeapon = weapon;
  auto assets = std::make_shared<attackPlayer::RecordAssets>();
  assets->bulletTemplate = bullet;
  assets->BulletCasing = casing;
  tpl.recordAssets = assets;

  // Every half second a hit (criticals and plain in turn, numbers of every length); every
  // three seconds the enemy dies and a fresh one takes its place.
  ObjectPool& pool = ObjectPool::instance(world);
  attackPlayer* enemy = nullptr;
  int frame = 0;
  auto run = [&](int frames) {
    // The frame number lives outside the lambda, so the second call goes on from frame 1200 and
    // keeps the rhythm of deaths and hits.
    for (int end = frame + frames; frame < end; ++frame) {
      if (frame % 180 == 0) {
        if (enemy) enemy->DamagedByPlayer(1e10f, false, false);
        enemy = &pool.Spawn(tpl, {5, 0});
        // The target is the enemy's own position, so it has nowhere to walk and stays within its
        // attack distance of the player.
        enemy->targetPosition = enemy->transform().position();
      }
      // Frame 0 deals 12.5 with both flags set and frame 30 deals 1234567 with neither, so short
      // and long numbers are both drawn in both passes.
      if (frame % 30 == 0)
        enemy->DamagedByPlayer(frame % 60 == 0 ? 12.5f : 1234567.0f, frame % 90 == 0,
                               frame % 120 == 0);
      world.frame(kFrame);
    }
  };
  // Twenty seconds cover seven spawns, at frames 0 to 1080, and the measured pass has seven as
  // well, at 1260 to 2340.
  run(20 * 60);
  const size_t objects = world.objectCount();
  // Read last before the measured run and compared first after it, so that the checks themselves
  // add nothing to the difference.
  const size_t before = allocationCount();
  run(20 * 60);
  EXPECT_EQ(allocationCount() - before, 0u);
  EXPECT_EQ(world.objectCount(), objects) << "every copy came from the pool";
  // Guards against an empty success: an enemy that never fired would also allocate nothing.
  EXPECT_GT(enemy->bulletsused + enemy->reload, 0) << "it kept firing";
}

}  // namespace
}  // namespace gltest
