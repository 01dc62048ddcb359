// Enemy projectiles and hit reactions: bullets and grenades reaching the player, blasts, the aim
// follower, the stun flicker, the melee hit sound and the body fade.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/BlastDamage.h"
#include "enemies/DeadSpriteFade.h"
#include "enemies/EnemyBullet.h"
#include "enemies/GetHit.h"
#include "enemies/LookTowardsPlayer.h"
#include "enemies/Stunned.h"
#include "platform/audio/AudioService.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "presentation/Shake.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::attackPlayer;
using gravelock::BlastDamage;
using gravelock::CharacterStats;
using gravelock::EnemyBullet;
using gravelock::ObjectPool;
using gravelock::Shake;
using gravelock::WaveManager;

// The base of the projectile, blast and hit reaction tests. It builds templates in the world's
// store and takes live copies from the pool, as the game does, so that what a copy keeps from its
// last life can be tested too.
struct ProjectileTest : testing::Test {
  TinyArena arena;
  // Declared after the arena, so it goes first, as it must.
  std::unique_ptr<gl::PhysicsWorld> physics = std::make_unique<gl::PhysicsWorld>(arena.world);

  ObjectPool& pool() { return ObjectPool::instance(arena.world); }
  gl::World& world() { return arena.world; }
  double now() { return world().time().time; }
  // Advances in whole frames until the game time is reached, so it can overshoot by up to a frame.
  // It follows game time, which runs slower while the time scale is lowered.
  void runFor(double seconds) {
    const double until = now() + seconds;
    while (now() < until)
      arena.frames(1);
  }

  // The player character with the fields these tests read; with `solid` a body and a collider
  // that blasts can meet. Its hurt overlay starts hidden.
  CharacterStats& addPlayer(gl::Vec2 at, float health = 100.0f, bool solid = false) {
    // Built here by hand so that a test can choose the health and leave out the body and collider;
    // bullets reach a player who has neither.
    gl::GameObject& p = world().createObject("Player");
    p.setTag("Player");
    p.transform().setPosition(at);
    if (solid) {
      p.addComponent<gl::Rigidbody2D>().setFixedRotation(true);
      p.addComponent<gl::CircleCollider2D>(0.4f);
    }
    CharacterStats& cs = p.addComponent<CharacterStats>();
    // All three health fields get the same value, since both the current health and the thresholds
    // taken from the starting health matter to these tests.
    cs.Health = cs.HealthStarting = cs.startingHealth = health;
    cs.PlayerSettings.ColliderSize = 0.5f;
    gl::GameObject& flash = world().createObject("SteroidEffect");
    flash.setActive(false);
    cs.SteroidEffect = flash;
    arena.player = &cs;
    return cs;
  }

  gl::GameObject& blastTemplate(int damage, float radius = 2.0f) {
    gl::GameObject& t = world().templates().create("Blast");
    // The collider is a trigger, so it reports who stands inside the radius without pushing them.
    t.addComponent<gl::CircleCollider2D>(radius).setTrigger(true);
    t.addComponent<BlastDamage>().Damage = damage;
    return t;
  }

  EnemyBullet& projectileTemplate(bool grenade) {
    // Each call registers new templates. A test that wants a pooled copy back must therefore keep
    // the template it got and fire that one again.
    gl::GameObject& impact = world().templates().create("Impact");
    gl::GameObject& t = world().templates().create(grenade ? "Grenade" : "Bullet");
    t.addComponent<gl::SpriteRenderer>();
    if (grenade) {
      // Kinematic, so the grenade's own flight code moves it and gravity does not.
      t.addComponent<gl::Rigidbody2D>().setKinematic(true);
      t.addComponent<gl::CircleCollider2D>(0.15f);
    }
    auto& b = t.addComponent<EnemyBullet>();
    b.bulletImpact = impact;
    if (grenade) b.Blast = blastTemplate(25);
    return b;
  }

  // As a shooter does: a copy from the pool, then its damage and kind.
  EnemyBullet& fire(EnemyBullet& tpl, gl::Vec2 at, float damage, float rotation = 0.0f) {
    // The damage and the kind are set after the copy is taken and before a frame runs, so the
    // projectile's first update already sees them.
    gl::GameObject& o = pool().Spawn(tpl.gameObject(), at, rotation);
    auto& b = *o.getComponent<EnemyBullet>();
    b.Damage = damage;
    // The kind follows from the template: it is a grenade if the template carries a blast.
    b.Grenade = tpl.Blast.get() != nullptr;
    return b;
  }

  int blasts() {
    std::vector<BlastDamage*> found;
    world().findObjectsOfType(found);
    return static_cast<int>(found.size());
  }
  // Both conditions are needed: an object that is merely hidden is inactive but does not hang
  // under the pool.
  bool parked(const gl::Component& c) {
    return !c.gameObject().activeInHierarchy() && c.transform().parent() == &pool().transform();
  }

  // Runs until the grenade lies on its target; the game time it was seen there.
  double untilLanded(const EnemyBullet& g) {
    // Works because a landed grenade sits exactly on its target, so no tolerance is used. The
    // search gives up after 600 frames, or ten seconds.
    const int frames = arena.runUntil([&] { return g.transform().position() == g.Target; }, 600);
    EXPECT_GT(frames, 0) << "the grenade never landed";
    return now();
  }
};

struct DamageCase {
  float multiplier;
  float damage;
  float removed;
};
// Google Test finds this by the argument's type and uses it to name the case in its output;
// without it a failed case would be shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.damage << " x" << c.multiplier;
}
class BulletDamage : public ProjectileTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(BulletDamage, RemovesItsDamageTimesTheMultiplierAndGoesBackToThePool) {
  CharacterStats& player = addPlayer({0, 0});
  EnemyBullet& tpl = projectileTemplate(false);
  WaveManager::DamageMultiplier = GetParam().multiplier;
  // The bullet starts 0.2 from the player, inside the collider size of 0.5, so it hits in its
  // first frame.
  EnemyBullet& b = fire(tpl, {0.2f, 0.0f}, GetParam().damage);
  arena.frames(1);
  EXPECT_FLOAT_EQ(player.Health, 100.0f - GetParam().removed);
  EXPECT_TRUE(parked(b));
  // Half a second more with the player standing still, so a bullet that stayed active at the spot
  // would strike again.
  arena.frames(30);
  EXPECT_FLOAT_EQ(player.Health, 100.0f - GetParam().removed) << "a bullet hits once";
  EXPECT_EQ(pool().Count(tpl.gameObject()), 1);
  const gl::GameObject* impact = world().find("Impact");
  ASSERT_NE(impact, nullptr) << "the impact comes where the bullet hit";
  EXPECT_NEAR(gl::distance(impact->transform().position(), b.transform().position()), 0.0f, 1e-5f);
}

// The third figure is the product of the other two: 20 times 1.5 removes 30.
INSTANTIATE_TEST_SUITE_P(Multipliers, BulletDamage,
                         testing::Values(DamageCase{1.5f, 20.0f, 30.0f},
                                         DamageCase{1.0f, 7.0f, 7.0f},
                                         DamageCase{2.0f, 12.5f, 25.0f}));

// Starting health 70: a seventh is 10.
struct FlashCase {
  float damage;
  bool flash;
};
void PrintTo(const FlashCase& c, std::ostream* os) {
  *os << "damage " << c.damage;
}
class HitFlash : public ProjectileTest, public testing::WithParamInterface<FlashCase> {};

// The flash goes by the health left after the hit, and exactly a seventh is already too little.
TEST_P(HitFlash, ShowsOnlyWhileHealthStaysAboveASeventh) {
  CharacterStats& player = addPlayer({0, 0}, 70.0f);
  EnemyBullet& tpl = projectileTemplate(false);
  fire(tpl, {0.2f, 0.0f}, GetParam().damage);
  arena.frames(1);
  ASSERT_FLOAT_EQ(player.Health, 70.0f - GetParam().damage);
  EXPECT_EQ(player.SteroidEffect->activeSelf(), GetParam().flash);
}

// 59 damage leaves 11 and flashes; 60 leaves exactly 10 and does not; 65 leaves 5 and does not.
INSTANTIATE_TEST_SUITE_P(Health, HitFlash,
                         testing::Values(FlashCase{59.0f, true}, FlashCase{60.0f, false},
                                         FlashCase{65.0f, false}));

TEST_F(ProjectileTest, TheHitFlashGoesOutAfterAThirdOfASecondThoughTheBulletIsParked) {
  CharacterStats& player = addPlayer({0, 0});
  EnemyBullet& tpl = projectileTemplate(false);
  EnemyBullet& b = fire(tpl, {0.2f, 0.0f}, 10.0f);
  arena.frames(1);
  ASSERT_TRUE(parked(b));
  ASSERT_TRUE(player.SteroidEffect->activeSelf());
  const double hit = now();
  // The parked bullet is taken again at once: nothing of its last life may linger on it.
  fire(tpl, {30.0f, 30.0f}, 10.0f);
  // The two checks at 0.25 s and 0.35 s enclose the third of a second. The overlay must go out on
  // time although the bullet that lit it has gone back to the pool and out again.
  while (now() < hit + 0.25)
    arena.frames(1);
  EXPECT_TRUE(player.SteroidEffect->activeSelf());
  while (now() < hit + 0.35)
    arena.frames(1);
  EXPECT_FALSE(player.SteroidEffect->activeSelf());
}

// A killing blow from the player's right slows time and makes the body fall the other way.
enum class Source { Bullet, Blast };
// The side alone decides the outcome, for bullets and blasts alike: a positive x means that the
// blow comes from the right.
struct KillCase {
  Source source;
  float side;  // x of the projectile or blast, the player at 0
  bool slowAndFlip;
};
void PrintTo(const KillCase& c, std::ostream* os) {
  *os << (c.source == Source::Bullet ? "bullet" : "blast") << " at x " << c.side;
}
class KillingBlow : public ProjectileTest, public testing::WithParamInterface<KillCase> {};

TEST_P(KillingBlow, FromTheRightSlowsTimeAndFlipsTheFall) {
  const KillCase& c = GetParam();
  // The body and collider are given only for the blast, which finds its victims through physics. A
  // bullet needs neither.
  CharacterStats& player = addPlayer({0, 0}, 10.0f, c.source == Source::Blast);
  if (c.source == Source::Bullet)
    fire(projectileTemplate(false), {c.side, 0.0f}, 50.0f);
  else
    pool().Spawn(blastTemplate(50), {c.side, 0.0f}, 0.0f);
  // The damage of 50 far exceeds the 10 health, and ten frames leave room for the physics step to
  // report the overlap.
  ASSERT_GT(arena.runUntil([&] { return player.Health <= 0.0f; }, 10), 0);
  EXPECT_FLOAT_EQ(world().time().timeScale, c.slowAndFlip ? EnemyBullet::kKillTimeScale : 1.0f);
  EXPECT_EQ(CharacterStats::flipped, c.slowAndFlip);
}

INSTANTIATE_TEST_SUITE_P(Sides, KillingBlow,
                         testing::Values(KillCase{Source::Bullet, 0.3f, true},
                                         KillCase{Source::Bullet, -0.3f, false},
                                         KillCase{Source::Blast, 1.0f, true},
                                         KillCase{Source::Blast, -1.0f, false}));

TEST_F(ProjectileTest, ABulletFliesDownItsOwnAxisForOneSecond) {
  EnemyBullet& tpl = projectileTemplate(false);
  // Turned a quarter left, its -y is +x.
  EnemyBullet& b = fire(tpl, {0, 0}, 10.0f, 90.0f);
  // At 10 units a second the bullet has gone about 5 units, and the bound of 4 leaves room for
  // whole-frame steps. There is no player in this world, so the flight cannot end in a hit.
  runFor(0.5);
  EXPECT_GT(b.transform().position().x, 4.0f);
  EXPECT_NEAR(b.transform().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(b.gameObject().activeInHierarchy());
  runFor(0.6);
  EXPECT_TRUE(parked(b));
  // Ten units for the full second, plus about a frame more before the lifetime is found to have
  // run out.
  EXPECT_NEAR(b.transform().position().x, 10.0f * (1.0f + 0.02f), 0.05f);
}

TEST_F(ProjectileTest, AGrenadeThatReachesThePlayerHurtsOnceAndNeverBlasts) {
  CharacterStats& player = addPlayer({0, 0});
  EnemyBullet& g = fire(projectileTemplate(true), {0.0f, 4.0f}, 20.0f);
  ASSERT_TRUE(g.Grenade);
  // Six seconds outlast the flight and the three-second fuse, so a blast left pending by the hit
  // would have shown.
  runFor(6.0);
  EXPECT_FLOAT_EQ(player.Health, 80.0f);
  EXPECT_TRUE(parked(g));
  EXPECT_EQ(blasts(), 0);
  EXPECT_EQ(Shake::shake, 0.0f) << "not even the shake of a blast";
}

TEST_F(ProjectileTest, AGrenadeIsThrownUpAndBlastsOnceThreeSecondsAfterLanding) {
  // The player stands at the origin at the moment of the throw, and that is the target the grenade
  // keeps.
  CharacterStats& player = addPlayer({0, 0});
  EnemyBullet& g = fire(projectileTemplate(true), {4.0f, 0.0f}, 20.0f);
  // The player steps away after the throw; the grenade still comes down where they stood.
  player.transform().setPosition({20.0f, 20.0f});
  float highest = 0.0f;
  // The condition also serves as a probe: it records the highest point in each frame until the
  // grenade lies exactly on the origin.
  arena.runUntil(
      [&] {
        highest = std::max(highest, g.transform().position().y);
        return g.transform().position() == gl::Vec2{};
      },
      600);
  EXPECT_GT(highest, 0.5f) << "thrown in an arc";
  const double landed = now();
  // Checks at 2.9 s and 3.2 s after landing enclose the three-second fuse.
  while (now() < landed + 2.9)
    arena.frames(1);
  EXPECT_EQ(blasts(), 0);
  while (now() < landed + 3.2)
    arena.frames(1);
  ASSERT_EQ(blasts(), 1);
  const auto* blast = world().findObjectOfType<BlastDamage>();
  EXPECT_NEAR(gl::distance(blast->transform().position(), {}), 0.0f, 0.011f);
  EXPECT_GT(Shake::shake, 0.5f);
  while (now() < landed + 3.5)
    arena.frames(1);
  EXPECT_TRUE(parked(g));
  // Later calls must find the throw finished. The player is well outside the blast radius of 2, so
  // health stays full.
  runFor(4.0);
  EXPECT_EQ(blasts(), 1) << "one blast per throw";
  EXPECT_FLOAT_EQ(player.Health, 100.0f);
}

// A wall between the thrower and the target holds the grenade back: it comes down at the wall
// and blasts there, instead of pressing on it for the rest of the game.
TEST_F(ProjectileTest, AGrenadeAWallHoldsBackComesDownThereAndBlasts) {
  CharacterStats& player = addPlayer({0, 0});
  gl::GameObject& wall = world().createObject("Wall");
  // Thick, as the arena's walls are: the grenade is moved a step at a time and pushed back out.
  wall.transform().setPosition({2.0f, 0.0f});
  // Three wide around x = 2, the wall covers 0.5 to 3.5. That puts it between the grenade at 4 and
  // its target at 0, and it is too tall to pass above or below.
  wall.addComponent<gl::BoxCollider2D>(gl::Vec2{3.0f, 20.0f});
  EnemyBullet& g = fire(projectileTemplate(true), {4.0f, 0.0f}, 20.0f);
  player.transform().setPosition({20.0f, 20.0f});
  runFor(2.0);
  EXPECT_GT(g.transform().position().x, 0.5f) << "the wall stopped it short of its target";
  // The grenade never reaches its target, so the fuse cannot depend on landing there; six seconds
  // allow for giving up the flight and for the fuse.
  ASSERT_GT(arena.runUntil([&] { return blasts() == 1; }, 6 * 60), 0);
  EXPECT_GT(world().findObjectOfType<BlastDamage>()->transform().position().x, 0.5f);
  ASSERT_GT(arena.runUntil([&] { return parked(g); }, 60), 0) << "and went back to the pool";
}

// A landed grenade has blast calls pending; once it is back in the pool and thrown again, none of
// them may reach its new throw.
enum class Return { OwnTimer, PlayerWalksIn };
// One case returns after its blast, the other before any blast has happened, and the count from
// the first throw must stay the same in both.
struct ReuseCase {
  Return how;
  int blastsOfFirstThrow;
};
void PrintTo(const ReuseCase& c, std::ostream* os) {
  *os << (c.how == Return::OwnTimer ? "recycled by its own timer" : "recycled by the player");
}
class ReusedGrenade : public ProjectileTest, public testing::WithParamInterface<ReuseCase> {};

TEST_P(ReusedGrenade, DoesNotBlastOnACallFromItsLastThrow) {
  CharacterStats& player = addPlayer({0, 0});
  EnemyBullet& tpl = projectileTemplate(true);
  EnemyBullet& g = fire(tpl, {3.0f, 0.0f}, 20.0f);
  player.transform().setPosition({20.0f, 20.0f});
  const double landed = untilLanded(g);
  if (GetParam().how == Return::OwnTimer) {
    // Left alone, the grenade blasts about three seconds after landing and is parked a little
    // later, so more than 3.2 s have passed.
    ASSERT_GT(arena.runUntil([&] { return parked(g); }, 400), 0);
    EXPECT_GT(now(), landed + 3.2);
  } else {
    // One second after landing is well within the fuse, so the blast calls are still pending when
    // the player steps on the grenade and it is recycled.
    runFor(1.0);
    player.transform().setPosition(g.transform().position());
    arena.frames(1);
    ASSERT_TRUE(parked(g));
    EXPECT_FLOAT_EQ(player.Health, 80.0f);
  }
  ASSERT_EQ(blasts(), GetParam().blastsOfFirstThrow);

  // Thrown again from far off: its own landing is more than four seconds away.
  player.transform().setPosition({0.0f, 0.0f});
  EnemyBullet& again = fire(tpl, {30.0f, 0.0f}, 20.0f);
  // The test says something only if the pool hands out the same object; a new copy could not have
  // any old calls.
  ASSERT_EQ(&again, &g);
  // Long enough for a call left from the first throw to come due, at most about two seconds from
  // now, and too short for the new throw to land and blast by itself.
  runFor(3.5);
  EXPECT_TRUE(again.gameObject().activeInHierarchy());
  EXPECT_EQ(blasts(), GetParam().blastsOfFirstThrow);
}

INSTANTIATE_TEST_SUITE_P(Returns, ReusedGrenade,
                         testing::Values(ReuseCase{Return::OwnTimer, 1},
                                         ReuseCase{Return::PlayerWalksIn, 0}));

TEST_F(ProjectileTest, ABlastHurtsThePlayerOnceAndAgainWhenTakenFromThePoolAgain) {
  CharacterStats& player = addPlayer({0, 0}, 100.0f, true);
  gl::GameObject& tpl = blastTemplate(10);
  WaveManager::DamageMultiplier = 1.5f;
  // Half a unit away, well inside the radius of 2. The damage of 10 times 1.5 takes the player
  // from 100 to 85.
  gl::GameObject& blast = pool().Spawn(tpl, {0.5f, 0.0f}, 0.0f);
  arena.frames(5);
  EXPECT_FLOAT_EQ(player.Health, 85.0f);
  EXPECT_FLOAT_EQ(Shake::shake, 1.0f);
  arena.frames(30);
  // Walking out and back in produces a second trigger entry, which this blast must ignore.
  player.transform().setPosition({10.0f, 0.0f});
  arena.frames(5);
  player.transform().setPosition({0.0f, 0.0f});
  arena.frames(5);
  EXPECT_FLOAT_EQ(player.Health, 85.0f) << "standing in it, or walking out and in again";

  // Recycling and taking the blast again gives it a fresh hit: the same object now takes health
  // from 85 to 70.
  pool().Recycle(blast);
  gl::GameObject& again = pool().Spawn(tpl, {0.5f, 0.0f}, 0.0f);
  ASSERT_EQ(&again, &blast);
  arena.frames(5);
  EXPECT_FLOAT_EQ(player.Health, 70.0f);
}

// An enemy with a hit box tagged "enemytarget" under it; the player stands far off.
struct BlastKill : ProjectileTest, testing::WithParamInterface<float> {
  attackPlayer& enemyTemplate() {
    attackPlayer& e = arena.enemyTemplate({.name = "Guard", .health = 30.0f});
    // The box has to be the first child, because the lookup below takes child 0.
    gl::GameObject& box = world().templates().createChild(e.gameObject(), "HitBox");
    box.setTag("enemytarget");
    box.addComponent<gl::CircleCollider2D>(0.4f);
    return e;
  }
  attackPlayer& spawnAt(attackPlayer& tpl, gl::Vec2 at) {
    attackPlayer& e = pool().Spawn(tpl, at);
    e.transform().setPosition(at);
    // The target is the enemy's own spot, so it does not walk off before the blast reaches it.
    e.targetPosition = at;
    return e;
  }
  gl::Collider2D& hitBox(attackPlayer& e) {
    return *e.transform().child(0).gameObject().getComponent<gl::Collider2D>();
  }
};

TEST_P(BlastKill, AddsComboTimesTenOnTopOfTheKillsOwnPoints) {
  addPlayer({40, 40});
  attackPlayer& tpl = enemyTemplate();
  // An identical enemy is killed by a plain hit first, to measure what a kill scores by itself.
  // The bonus can then be checked without fixing the kill scoring's numbers in this test.
  attackPlayer& control = spawnAt(tpl, {-10, 0});
  attackPlayer& victim = spawnAt(tpl, {10, 0});
  // Score, total and combo are statics, so both kills must start from the same figures for their
  // points to be comparable.
  auto startFrom = [] {
    CharacterStats::Score = 100;
    WaveManager::ScoreTotal = 1000;
    CharacterStats::Combo = 4;
  };
  // What the kill itself scores, whatever the kill scoring makes of it.
  startFrom();
  control.DamagedByPlayer(50.0f, false, false);
  ASSERT_TRUE(control.Dead);
  const int ownPoints = CharacterStats::Score - 100;
  const int ownTotal = WaveManager::ScoreTotal - 1000;

  startFrom();
  BlastDamage& blast = *pool()
                            .Spawn(blastTemplate(50), {10.0f + GetParam(), 0.0f}, 0.0f)
                            .getComponent<BlastDamage>();
  // The trigger is called by hand with no frame in between, so nothing else can change the score
  // or the combo.
  blast.onTriggerEnter(hitBox(victim));
  ASSERT_TRUE(victim.Dead);
  // Read after the kill, as the kill may raise the combo. From the starting combo of 4 the bonus
  // is at least 40.
  const int bonus = CharacterStats::Combo * 10;
  EXPECT_GE(bonus, 40);
  EXPECT_EQ(CharacterStats::Score, 100 + ownPoints + bonus);
  EXPECT_EQ(WaveManager::ScoreTotal, 1000 + ownTotal + bonus);
  EXPECT_FLOAT_EQ(Shake::shake, 1.0f);
  // The side counts from the victim at x = 10: an offset of +1 puts the blast at 11, on its right.
  const bool fromRight = GetParam() > 0.0f;
  EXPECT_EQ(victim.flipped, fromRight);
  EXPECT_FLOAT_EQ(world().time().timeScale, fromRight ? EnemyBullet::kKillTimeScale : 1.0f);

  // Reaching the body again scores nothing more.
  const int score = CharacterStats::Score;
  // The victim is already dead, so the second entry gives neither the kill's points nor the bonus.
  blast.onTriggerEnter(hitBox(victim));
  EXPECT_EQ(CharacterStats::Score, score);
}

INSTANTIATE_TEST_SUITE_P(Sides, BlastKill, testing::Values(1.0f, -1.0f));

TEST_F(ProjectileTest, ABlastIgnoresAHitBoxWithNoEnemyAbove) {
  // The tag alone makes the blast look for an enemy above the box, and there is none, so it has to
  // cope with finding nothing.
  gl::GameObject& stray = world().createObject("Crate");
  stray.setTag("enemytarget");
  auto& box = stray.addComponent<gl::CircleCollider2D>(0.4f);
  BlastDamage& blast = *pool().Spawn(blastTemplate(50), {0, 0}, 0.0f).getComponent<BlastDamage>();
  blast.onTriggerEnter(box);
  // The blast's own collider stays on, so the stray box has not used it up.
  EXPECT_TRUE(blast.col->enabled());
}

// The pivot of an enemy far from its target; the goal is a quarter turn right.
struct AimCase {
  bool seen;
  bool reload;
  bool fast;
};
void PrintTo(const AimCase& c, std::ostream* os) {
  *os << (c.seen ? "seen" : "not seen") << (c.reload ? ", reloading" : "");
}
class Aiming : public ProjectileTest, public testing::WithParamInterface<AimCase> {};

// Full aiming speed needs both conditions: the player has been seen and the enemy is not
// reloading. Otherwise the slower idle rate applies.
TEST_P(Aiming, TurnsAtTheRecordsSpeedOnlyOnceItHasSeenThePlayerAndIsNotReloading) {
  attackPlayer& tpl = arena.enemyTemplate({.name = "Guard", .attackDistance = 5.0f});
  arena.records.back().AimSpeed = 6.0f;
  // A full clip keeps the enemy from starting a reload by itself and upsetting the chosen state.
  arena.records.back().bulletsinclip = 100;
  gl::GameObject& pivot = world().templates().createChild(tpl.gameObject(), "AimingGO");
  pivot.addComponent<gravelock::LookTowardsPlayer>();
  gl::GameObject& marker = world().createObject("Marker");
  marker.transform().setPosition({10.0f, 0.0f});

  attackPlayer& enemy = pool().Spawn(tpl, {0, 0});
  enemy.transform().setPosition({0, 0});
  auto& look =
      *enemy.transform().child(0).gameObject().getComponent<gravelock::LookTowardsPlayer>();
  look.Target = marker;
  // Set on the spawned copy before its first frame, so that frame's turn already uses them.
  enemy.seenPlayer = GetParam().seen;
  enemy.reload = GetParam().reload;
  arena.frames(1);
  EXPECT_EQ(look.aP.get(), &enemy);
  const float factor = GetParam().fast ? 6.0f : gravelock::LookTowardsPlayer::kIdleTurnRate;
  // The marker on the right lies at -90 degrees, and one frame covers the rate times the frame
  // time of that arc. At rate 6 and 60 frames a second this is a tenth, or -9 degrees.
  EXPECT_NEAR(look.transform().rotation(), -90.0f * factor * kFrame, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(States, Aiming,
                         testing::Values(AimCase{true, false, true}, AimCase{true, true, false},
                                         AimCase{false, false, false}));

TEST(LookTowardsPlayerMath, TurnsTheShorterWayAndPointsItsUpAxis) {
  using gravelock::LookTowardsPlayer;
  // Angles are measured from the up axis and grow to the left, so straight up is 0 and left is 90.
  EXPECT_FLOAT_EQ(LookTowardsPlayer::aimAngle({0, 1}), 0.0f);
  EXPECT_FLOAT_EQ(LookTowardsPlayer::aimAngle({-1, 0}), 90.0f);
  // From 170 to -170 the short way is 20 degrees across the half turn, so halfway is 180 and not
  // 0.
  EXPECT_FLOAT_EQ(LookTowardsPlayer::slerpAngle(170.0f, -170.0f, 0.5f), 180.0f);
  // A factor above 1, as a long frame could give, is held at 1, so the turn ends on the goal and
  // does not overshoot.
  EXPECT_FLOAT_EQ(LookTowardsPlayer::slerpAngle(10.0f, 50.0f, 2.0f), 50.0f);
}

TEST_F(ProjectileTest, AStunnedPlayersSpriteFlickersUntilTheStunEnds) {
  // The odd height is there for the sorting order: -100 times 1.234, cut to a whole number, is
  // -123.
  CharacterStats& player = addPlayer({0.0f, 1.234f});
  gl::GameObject& body = world().createObject("Body");
  body.transform().setParent(&player.transform(), false);
  auto& sprite = body.addComponent<gl::SpriteRenderer>();
  gl::GameObject& sparkObject = world().createObject("Spark");
  sparkObject.transform().setParent(&body.transform(), false);
  auto& spark = sparkObject.addComponent<gl::SpriteRenderer>();
  auto& stun = body.addComponent<gravelock::Stunned>();
  stun.childspriterender = spark;
  auto colour = [&] { return sprite.material().getFloat(gl::Material::kColourAmount); };

  arena.frames(3);
  EXPECT_EQ(sprite.sortingOrder(), -123);
  // At rest the colour amount is 2 and the spark is off; during the flicker an amount of 0 goes
  // with the spark being on.
  EXPECT_FLOAT_EQ(colour(), 2.0f);
  EXPECT_FALSE(spark.enabled());

  // How often the flash turned on or off over some frames; the spark must follow it.
  auto changesOver = [&](int frames) {
    int changes = 0;
    for (int f = 0; f < frames; ++f) {
      const float before = colour();
      arena.frames(1);
      EXPECT_EQ(spark.enabled(), colour() == 0.0f);
      if (colour() != before) ++changes;
    }
    return changes;
  };
  player.stunned = true;
  // 60 frames are one second, so at 0.05 s there are at most about 20 changes and one for the
  // start. Waits that end on whole frames can stretch, which is why the lower bound is just 12.
  const int changes = changesOver(60);
  EXPECT_GE(changes, 12) << "every 0.05 s";
  EXPECT_LE(changes, 21);

  // The end of the stun must restore both sprites within one frame, wherever the flicker stood,
  // and leave no timer that goes on switching.
  player.stunned = false;
  arena.frames(1);
  EXPECT_FLOAT_EQ(colour(), 2.0f);
  EXPECT_FALSE(spark.enabled());
  EXPECT_EQ(changesOver(10), 0);

  player.stunned = true;
  // Twelve frames are 0.2 s, enough for about four changes; two already prove that it runs.
  EXPECT_GE(changesOver(12), 2) << "a new stun flickers again";
  // Hidden and shown again mid-stun: its flicker went with the hiding and starts anew.
  body.setActive(false);
  arena.frames(1);
  body.setActive(true);
  // The stun flag stayed up through the hiding, so the restart cannot wait for the flag to change.
  EXPECT_GE(changesOver(12), 2);
}

TEST_F(ProjectileTest, AMeleeStrikePlaysOneOfTheHitSounds) {
  // The silent output lets the source play without a sound device on the machine.
  gl::AudioService audio(world(), {gl::AudioOutput::Silent});
  // A whole second of samples, so the sound is still playing when it is checked right after the
  // strike.
  std::vector<float> second(gl::AudioClip::kSampleRate, 0.1f);
  gl::GameObject& enemy = world().createObject("Enemy");
  auto& source = enemy.addComponent<gl::AudioSource>();
  source.setPlayOnAwake(false);
  auto& hit = enemy.addComponent<gravelock::GetHit>();
  hit.HitSound = {gl::AudioClip::fromFloat("hit0", second),
                  gl::AudioClip::fromFloat("hit1", second)};
  gl::GameObject& bullet = world().createObject("Bullet");
  bullet.setTag("Bullet");
  auto& bulletCollider = bullet.addComponent<gl::CircleCollider2D>(0.1f);
  gl::GameObject& pipe = world().createObject("Pipe");
  pipe.setTag("PlayerMelee");
  auto& pipeCollider = pipe.addComponent<gl::CircleCollider2D>(0.1f);

  // A collider tagged as a bullet comes first, to show that the tag selects the sound and not just
  // any contact.
  hit.onTriggerEnter(bulletCollider);
  EXPECT_FALSE(source.isPlaying());
  hit.onTriggerEnter(pipeCollider);
  EXPECT_TRUE(source.isPlaying());
  // The enemy with its playing source is destroyed, and a frame runs, while the local audio
  // service still exists.
  world().destroy(enemy);
  arena.frames(1);
}

// A body with a sprite under it and another under that, or a single sprite of its own.
class BodyFade : public ProjectileTest, public testing::WithParamInterface<bool> {};

// The fade must find its sprites in either layout, and a reused body must start again fully opaque
// with a new wait. The second life repeats the same checks on the same object.
TEST_P(BodyFade, StartsFourSecondsInAndStartsAfreshEachTimeItIsReused) {
  const bool nested = GetParam();
  gl::GameObject& tpl = world().templates().create("Corpse");
  tpl.addComponent<gravelock::DeadSpriteFade>();
  if (nested) {
    gl::GameObject& look = world().templates().createChild(tpl, "Body");
    look.addComponent<gl::SpriteRenderer>();
    world().templates().createChild(look, "Blood").addComponent<gl::SpriteRenderer>();
  } else {
    tpl.addComponent<gl::SpriteRenderer>();
  }

  gl::GameObject& corpse = pool().Spawn(tpl, {0, 0}, 0.0f);
  auto& fade = *corpse.getComponent<gravelock::DeadSpriteFade>();
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life == 0 ? "first life" : "reused");
    if (life == 1) {
      ASSERT_EQ(&pool().Spawn(tpl, {0, 0}, 0.0f), &corpse);
    }
    const double start = now();
    arena.frames(1);
    ASSERT_TRUE(corpse.activeInHierarchy());
    ASSERT_TRUE(fade.ChildSprite);
    // The second sprite is set only in the nested layout; with a single sprite it must stay empty
    // and the fade must do without it.
    ASSERT_EQ(static_cast<bool>(fade.ChildChildSprite), nested);
    while (now() < start + 3.9)
      arena.frames(1);
    EXPECT_FLOAT_EQ(fade.ChildSprite->color().a, 1.0f);
    EXPECT_FALSE(fade.FadeOutBool);
    // By 4.6 s the fade has run 0.6 s at 0.7 a second, so alpha is near 0.58 and safely under the
    // bound of 0.7.
    while (now() < start + 4.6)
      arena.frames(1);
    EXPECT_TRUE(fade.FadeOutBool);
    EXPECT_LT(fade.ChildSprite->color().a, 0.7f);
    if (nested) {
      EXPECT_FLOAT_EQ(fade.ChildChildSprite->color().a, fade.ChildSprite->color().a);
    }
    ASSERT_GT(arena.runUntil([&] { return parked(fade); }, 200), 0);
    // Four seconds of waiting and 1 / 0.7, or about 1.43 s, of fading put the return to the pool
    // near 5.43 s.
    EXPECT_NEAR(now() - start, 4.0 + 1.0 / 0.7, 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BodyFade, testing::Bool());

}  // namespace
}  // namespace gltest
