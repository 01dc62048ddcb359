/*
 * Checks a melee swing from both sides: the player's own weapon and one carried by an enemy, plus
 * the hand sprites that follow the chosen inmate. The base fixture builds a small physics world
 * and wires the weapon up while it is inactive. Tests then set the character's fields and call
 * Attack directly, reading results from stamina, the weapon's timer, health, animator triggers and
 * spawned effects. Critical hits are random, so tests that deal damage read the critical counter
 * first or assert over many swings. Enemy and character behaviours are switched off, which leaves
 * the swing as the cause of the changes measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/StaticVariables.h"
#include "enemies/attackPlayer.h"
#include "frontend/PauseMenu.h"
#include "platform/Log.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/Fists.h"
#include "player/MeleeWeapon.h"
#include "presentation/Shake.h"
#include "records/Stats.h"
#include "support/CountingNew.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::attackPlayer;
using gravelock::CharacterStats;
using gravelock::Fists;
using gravelock::MeleeWeapon;
using gravelock::ObjectPool;
using gravelock::StaticVariables;
using gravelock::Stats;
using gravelock::WaveManager;
using Weapon = CharacterStats::Weapon;
using Ethnic = CharacterStats::Ethnic;

// Spawned hit effects are counted by this tag. The template carries it too, yet tests expect a
// count of zero before an effect is spawned, so the template must stay out of the world's tag
// search.
constexpr const char* kHitTag = "HitEffect";
// Serves both as the weapon's local position and as the world centre of the tests' own circle
// queries. The two agree because player and pivot sit at the origin without rotation; moving
// either would make those queries differ from the swing's.
constexpr gl::Vec2 kWeaponAt{0.5f, 0.0f};

// Table rows print as their names.
template <class Row>
requires requires(const Row& r) {
  r.name;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// row types. The constraint keeps it from matching types that have no name member.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

std::shared_ptr<const gl::AnimatorController> hookController() {
  using Type = gl::AnimatorParameterType;
  gl::AnimatorControllerDef def;
  def.name = "Hooks";
  // No transitions: a trigger stays set, so the test can read which ones a swing fired.
  def.parameters = {
      {"rightHook", Type::Trigger, 0}, {"leftHook", Type::Trigger, 0}, {"Melee", Type::Trigger, 0}};
  def.states = {{"Idle", {}, 1.0f}};
  return gl::AnimatorController::create(def);
}

// A player at the origin holding a melee weapon half a unit to its right (player → pivot →
// weapon), enemies placed around it, all in a world with physics so the swing's circle query
// works.
struct MeleeTest : testing::Test {
  TinyArena arena;
  // Declared after the arena, so it leaves the world first.
  std::unique_ptr<gl::PhysicsWorld> physics = std::make_unique<gl::PhysicsWorld>(arena.world);
  // These pointers do not own anything. The objects live in the arena's world, so they are valid
  // only as long as the arena is.
  CharacterStats* cs = nullptr;
  MeleeWeapon* weapon = nullptr;
  gl::Animator* hooks = nullptr;
  gl::CircleCollider2D* weaponCollider = nullptr;
  gl::GameObject* hitTemplate = nullptr;
  // Null until the first enemyAt call, which builds the template and its pool. Later calls spawn
  // from the same template.
  attackPlayer* guardTemplate = nullptr;

  ObjectPool& pool() { return ObjectPool::instance(arena.world); }
  int layer(const char* name) const { return physics->layers().index(name); }

  // Order matters here: the sounds, the effect object and the hit templates are in place before
  // the weapon is activated and runs its first frame. A derived fixture that overrides this must
  // call it before using the player.
  void SetUp() override {
    gl::GameObject& player = arena.addPlayer();
    player.setLayer(layer("Player"));
    player.addComponent<gl::CircleCollider2D>(0.4f);
    cs = arena.player;
    // The character's own steps (stamina refill, the special inmate's damage roll every step,
    // death) stay out of these swings: the tests set its fields and call the weapon directly.
    cs->setEnabled(false);
    cs->Health = 100.0f;
    cs->CanShoot = true;
    // Five clips, because the enemy weapon's test expects to find exactly five sounds copied from
    // the character and the first of them chosen as its attack sound.
    for (int k = 0; k < 5; ++k) {
      const std::array<float, 4> samples{0.1f, -0.1f, 0.1f, -0.1f};
      cs->impact.push_back(gl::AudioClip::fromFloat("impact" + std::to_string(k), samples));
    }
    gl::GameObject& sound = arena.world.templates().create("ImpactSound");
    sound.addComponent<gl::AudioSource>();
    cs->ImpactSound = sound;
    // Starts hidden, so a test that later finds it active knows that a hit on the player switched
    // it on.
    gl::GameObject& flash = arena.world.createObject("SteroidEffect");
    flash.setActive(false);
    cs->SteroidEffect = flash;

    hitTemplate = &arena.world.templates().create("Hit");
    hitTemplate->setTag(kHitTag);
    gl::GameObject& number = arena.world.templates().create("HitText");
    // The text sits on a child of the number object, which is why lastNumber searches children for
    // it.
    arena.world.templates().createChild(number, "Label").addComponent<gl::Text>();
    cs->hittext = number;

    gl::GameObject& pivot = arena.world.createObject("Aim");
    pivot.transform().setParent(&player.transform(), false);
    gl::GameObject& w = arena.world.createObject("MeleeSlot");
    // Inactive while its fields are set, so its creation sees them.
    w.setActive(false);
    w.transform().setParent(&pivot.transform(), false);
    w.transform().setLocalPosition(kWeaponAt);
    weapon = &w.addComponent<MeleeWeapon>();
    weapon->Hit = *hitTemplate;
    weapon->hittext = cs->hittext;
    hooks = &w.addComponent<gl::Animator>(hookController());
    w.addComponent<gl::AudioSource>();
    weaponCollider = &w.addComponent<gl::CircleCollider2D>(0.3f);
    // A trigger, so it overlaps others without pushing them. Tests read its enabled flag
    // afterwards: a swing that hits turns it off and one that misses leaves it on.
    weaponCollider->setTrigger(true);
    w.setActive(true);
    arena.frames(1);  // the weapon's first frame
  }

  attackPlayer& makeTemplate(const char* name, gravelock::EnemyType kind) {
    attackPlayer& t = arena.enemyTemplate({.name = name, .kind = kind, .health = 1000.0f});
    t.gameObject().setLayer(layer("Enemy"));
    t.gameObject().addComponent<gl::CircleCollider2D>(0.25f);
    // The first child is the world canvas the hit numbers appear on.
    arena.world.templates().createChild(t.gameObject(), "WorldCanvas");
    pool().CreatePool(t);
    return t;
  }

  // An enemy that only takes hits: its own behaviour is switched off.
  attackPlayer& enemyAt(gl::Vec2 at, float health = 1000.0f) {
    if (!guardTemplate) guardTemplate = &makeTemplate("Guard", gravelock::EnemyType::Normal);
    attackPlayer& e = pool().Spawn(*guardTemplate, at);
    // With the behaviour off, the enemy neither moves nor acts, so its position and health change
    // only through the test and the swing.
    e.setEnabled(false);
    e.transform().setPosition(at);
    e.health = health;
    // Points the spawned enemy at its own child, so its hit numbers land where lastNumber looks
    // for them.
    e.WorldCanvas = e.transform().child(0).gameObject();
    return e;
  }

  float now() const { return static_cast<float>(arena.world.time().time); }

  // One player swing with the character as given; the weapon's own timer is not in the way.
  void swing(Weapon kind, float stamina, float damage = 10.0f) {
    cs->TypeofWeapon = kind;
    cs->Stamina = stamina;
    cs->Damage = damage;
    // MeleeTime is the moment from which the next swing is allowed. Resetting it lets a test swing
    // many times within a single frame, where the interval would otherwise refuse all but the
    // first.
    weapon->MeleeTime = 0.0f;
    weapon->Attack();
  }

  // Counts effects present now, not those ever spawned, so tests that need one swing's share take
  // the difference before and after.
  int hitEffects() const {
    std::vector<gl::GameObject*> found;
    arena.world.findAllWithTag(kHitTag, found);
    return static_cast<int>(found.size());
  }
};

// ---- Stamina, damage and interval of a fist swing ---------------------------------------------

struct FistCase {
  const char* name;
  float stamina;
  // At 0.2 a swing with Damage 10 takes 2 health, or 4 if it turns out critical.
  float damageFactor;  // of the character's Damage, before a critical
  float staminaAfter;
  float interval;
};

class FistSwing : public MeleeTest, public testing::WithParamInterface<FistCase> {};

// The order inside the swing is what matters: damage is worked out from the old stamina, then the
// cost is taken, then the wait is chosen from what is left. With 9 stamina the hit does the full
// 10, 4 remains, and the next swing waits a full second.
TEST_P(FistSwing, CostsFiveAndTheHitSeesTheStaminaFromBeforeTheCost) {
  const FistCase& c = GetParam();
  attackPlayer& enemy = enemyAt({1.0f, 0.0f});
  swing(Weapon::Fist, c.stamina, 10.0f);
  // The roll cannot be predicted, so the expected damage is doubled when the counter shows that
  // this single hit was critical.
  const float critical = Stats::Criticals == 1 ? 2.0f : 1.0f;
  EXPECT_FLOAT_EQ(1000.0f - enemy.health, 10.0f * c.damageFactor * critical);
  EXPECT_FLOAT_EQ(cs->Stamina, c.staminaAfter);
  EXPECT_FLOAT_EQ(weapon->MeleeInterval, c.interval);
  EXPECT_FLOAT_EQ(weapon->MeleeTime, now() + c.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Stamina, FistSwing,
    testing::Values(FistCase{"Fresh", 50.0f, 1.0f, 45.0f, 0.2f},
                    // 4 is left, so the next swing waits 1 s, yet this hit was struck at 9.
                    FistCase{"NineLeavesFour", 9.0f, 1.0f, 4.0f, 1.0f},
                    FistCase{"FiveHitsForAFifth", 5.0f, 0.2f, 0.0f, 1.0f},
                    FistCase{"BelowZeroStillSwings", 2.0f, 0.2f, -3.0f, 1.0f}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Intervals and costs of every kind, with and without the powder -----------------------------

struct KindCase {
  const char* name;
  Weapon kind;
  float stamina;
  // 1 is the normal value and 2 stands for the powder, which halves the wait. A tired fist is the
  // exception: its one second is not shortened.
  int movementMultiply;
  float staminaAfter;
  float interval;  // 0.5 is the weapon's starting value, kept by the swing
};

class KindSwing : public MeleeTest, public testing::WithParamInterface<KindCase> {};

// No enemy is placed, so cost and wait are shown to depend on the weapon kind, the stamina and the
// multiplier, not on hitting something.
TEST_P(KindSwing, SetsTheCostAndTheWaitToTheNextSwing) {
  const KindCase& c = GetParam();
  StaticVariables::MovementMultiply = c.movementMultiply;
  swing(c.kind, c.stamina);
  EXPECT_FLOAT_EQ(cs->Stamina, c.staminaAfter);
  EXPECT_FLOAT_EQ(weapon->MeleeInterval, c.interval);
  EXPECT_FLOAT_EQ(weapon->MeleeTime, now() + c.interval);
}

// The rows sit on both sides of the limits. A pipe at 30 pays 10, leaves 20 and sets 0.4; at 20 it
// still pays but leaves 10, so the starting 0.5 stays. At 11 neither pipe nor knife pays anything,
// while a knife at 12 drops to 2 and still sets 0.4.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindSwing,
    testing::Values(KindCase{"Fist", Weapon::Fist, 50.0f, 1, 45.0f, 0.2f},
                    KindCase{"FistPowder", Weapon::Fist, 50.0f, 2, 45.0f, 0.1f},
                    KindCase{"TiredFistPowderStillWaitsASecond", Weapon::Fist, 9.0f, 2, 4.0f, 1.0f},
                    KindCase{"Pipe", Weapon::Pipe, 30.0f, 1, 20.0f, 0.4f},
                    KindCase{"PipePowder", Weapon::Pipe, 30.0f, 2, 20.0f, 0.2f},
                    // 10 left is not above 15: the interval stays as it was.
                    KindCase{"PipeAtTwentyKeepsTheInterval", Weapon::Pipe, 20.0f, 1, 10.0f, 0.5f},
                    KindCase{"PipeAtElevenIsFree", Weapon::Pipe, 11.0f, 1, 11.0f, 0.5f},
                    KindCase{"Knife", Weapon::Knife, 12.0f, 1, 2.0f, 0.4f},
                    KindCase{"KnifePowder", Weapon::Knife, 12.0f, 2, 2.0f, 0.2f},
                    KindCase{"KnifeAtElevenIsFree", Weapon::Knife, 11.0f, 1, 11.0f, 0.5f},
                    KindCase{"ZombieHand", Weapon::ZombieHand, 0.0f, 1, 0.0f, 0.4f},
                    KindCase{"ZombieHandPowder", Weapon::ZombieHand, 0.0f, 2, 0.0f, 0.2f},
                    KindCase{"Sword", Weapon::Sword, 50.0f, 1, 50.0f, 0.3f},
                    KindCase{"SwordPowder", Weapon::Sword, 50.0f, 2, 50.0f, 0.15f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeleeTest, HeldFireSwingsOncePerIntervalTheFirstAtOnce) {
  // The sword costs no stamina, so the timer is the one thing that limits how often it swings.
  cs->TypeofWeapon = Weapon::Sword;
  int swings = 0;
  float last = -1.0f;
  for (int frame = 0; frame < 60; ++frame) {  // one second
    const float before = weapon->MeleeTime;
    weapon->Attack();
    // An accepted swing moves MeleeTime forward and a refused one leaves it alone, so a changed
    // value marks a swing. At 60 frames a second a 0.3 s wait spans about 18 frames, which puts
    // the fifth swing past the end of the loop.
    if (weapon->MeleeTime != before) {
      ++swings;
      if (last >= 0.0f) {
        EXPECT_GE(now() - last, 0.3f - 1e-4f);
      }
      last = now();
    }
    arena.frames(1);
  }
  EXPECT_EQ(swings, 4) << "at 0, 0.3, 0.6 and 0.9 s";
}

// The flag flips with each punch and picks the hook: the first plays the right one and sets
// leftPunch, the second plays the left one and clears it. Since triggers stay set here, rightHook
// is not checked again after the second punch.
TEST_F(MeleeTest, PunchesAlternateHooksAndHeavySwingsPlayMelee) {
  swing(Weapon::Fist, 10.0f);
  EXPECT_TRUE(weapon->leftPunch);
  EXPECT_TRUE(hooks->getBool("rightHook"));
  EXPECT_FALSE(hooks->getBool("leftHook"));
  EXPECT_FALSE(hooks->getBool("Melee")) << "5 left is not enough for the heavy swing";
  swing(Weapon::Fist, 10.0f);
  EXPECT_FALSE(weapon->leftPunch);
  EXPECT_TRUE(hooks->getBool("leftHook"));

  // Clears the trigger so that the pipe checks start from a known state. The pipe's limit lies
  // between the next two swings: 11 must not set it and 12 must.
  hooks->resetTrigger("Melee");
  swing(Weapon::Pipe, 11.0f);
  EXPECT_FALSE(hooks->getBool("Melee")) << "a pipe at 11 does not swing its animation";
  swing(Weapon::Pipe, 12.0f);
  EXPECT_TRUE(hooks->getBool("Melee"));
}

// ---- Gates --------------------------------------------------------------------------------------

struct GateCase {
  const char* name;
  // Puts one obstacle in the way just before the swing. It is a plain function pointer, so the row
  // lambdas cannot capture; they get the current time as an argument instead.
  void (*refuse)(CharacterStats&, MeleeWeapon&, float now);
};

class RefusedSwing : public MeleeTest, public testing::WithParamInterface<GateCase> {};

TEST_P(RefusedSwing, DoesNothingAndKeepsTheTimer) {
  attackPlayer& enemy = enemyAt({1.0f, 0.0f});
  cs->TypeofWeapon = Weapon::Fist;
  cs->Stamina = 50.0f;
  cs->Damage = 10.0f;
  GetParam().refuse(*cs, *weapon, now());
  // Read after the obstacle is in place, because the TooSoon row moves the timer itself, to half a
  // second ahead. The check is that Attack leaves whatever value it finds.
  const float timer = weapon->MeleeTime;
  weapon->Attack();
  EXPECT_FLOAT_EQ(weapon->MeleeTime, timer);
  EXPECT_FLOAT_EQ(cs->Stamina, 50.0f);
  EXPECT_FLOAT_EQ(enemy.health, 1000.0f);
  // An accepted first punch would set both this flag and the rightHook trigger, so both staying
  // false shows that the swing stopped before its animation.
  EXPECT_FALSE(weapon->leftPunch);
  EXPECT_FALSE(hooks->getBool("rightHook"));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, RefusedSwing,
    testing::Values(GateCase{"Stunned",
                             [](CharacterStats& c, MeleeWeapon&, float) { c.stunned = true; }},
                    GateCase{"Dead", [](CharacterStats& c, MeleeWeapon&, float) { c.Dead = true; }},
                    GateCase{"Paused", [](CharacterStats&, MeleeWeapon&,
                                          float) { gravelock::PauseMenu::isPaused = true; }},
                    GateCase{"FireReleased",
                             [](CharacterStats& c, MeleeWeapon&, float) { c.CanShoot = false; }},
                    GateCase{"TooSoon", [](CharacterStats&, MeleeWeapon& w,
                                           float at) { w.MeleeTime = at + 0.5f; }}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Hits -----------------------------------------------------------------------------------

TEST_F(MeleeTest, FiveEnemiesInReachAndOnlyTheFirstThreeTheQueryReturnsAreHit) {
  std::vector<attackPlayer*> enemies;
  for (gl::Vec2 at : {gl::Vec2{1.0f, 0.0f}, gl::Vec2{0.6f, 0.5f}, gl::Vec2{0.6f, -0.5f},
                      gl::Vec2{1.2f, 0.4f}, gl::Vec2{1.2f, -0.4f}})
    enemies.push_back(&enemyAt(at));
  // The same centre, radius and layer as the swing, asked beforehand, gives the order in which the
  // swing will meet the enemies. The farthest stands about 0.81 from the weapon, so all five are
  // inside, and eight slots leave room to notice extras.
  std::array<gl::Collider2D*, 8> order{};
  const int found = physics->overlapCircle(kWeaponAt, 1.0f, physics->layerMask({"Enemy"}), order);
  ASSERT_EQ(found, 5);

  swing(Weapon::Sword, 50.0f);
  EXPECT_EQ(weapon->hitsLimit, 3);
  for (int i = 0; i < found; ++i) {
    const auto* e = order[static_cast<size_t>(i)]->gameObject().getComponent<attackPlayer>();
    ASSERT_NE(e, nullptr);
    // Expects damage for positions 0 to 2 of the query and none for 3 and 4. It follows the
    // query's order rather than distance, so a different order from the physics code does not
    // break the test.
    EXPECT_EQ(e->health < 1000.0f, i < 3) << "query position " << i;
  }
  EXPECT_FLOAT_EQ(gravelock::Shake::shake, 0.1f);
  EXPECT_FALSE(weaponCollider->enabled()) << "the weapon's own collider is off after a hit";
}

TEST_F(MeleeTest, ASwingAtNothingStillCostsAndLeavesTheWeaponsColliderOn) {
  // 3.5 units from the weapon, well beyond the swing's radius of 1.
  enemyAt({4.0f, 0.0f});
  swing(Weapon::Fist, 50.0f);
  EXPECT_FLOAT_EQ(cs->Stamina, 45.0f);
  EXPECT_EQ(weapon->hitsLimit, 0);
  EXPECT_TRUE(weaponCollider->enabled());
  EXPECT_FLOAT_EQ(gravelock::Shake::shake, 0.0f);
}

TEST_F(MeleeTest, TheHoldersOwnColliderEndsTheSwingsTargets) {
  // A holder on the enemy layer (as a badly laid player would be) shields what the query lists
  // after it.
  cs->gameObject().setLayer(layer("Enemy"));
  // The swing stops going through its targets when it reaches this collider.
  weapon->ParentCollider = cs->gameObject().getComponent<gl::Collider2D>();
  attackPlayer& enemy = enemyAt({1.0f, 0.0f});
  std::array<gl::Collider2D*, 4> order{};
  ASSERT_EQ(physics->overlapCircle(kWeaponAt, 1.0f, physics->layerMask({"Enemy"}), order), 2);
  // The query's order is not fixed in advance, so the expectation adapts: the enemy is spared if
  // the holder comes first and is hit if it comes second.
  const bool holderFirst = order[0] == weapon->ParentCollider.get();
  swing(Weapon::Fist, 50.0f);
  EXPECT_EQ(enemy.health < 1000.0f, !holderFirst);
}

TEST_F(MeleeTest, TheSamuraisSwordHitsAreAllCriticals) {
  cs->Special = true;
  cs->samurai = true;
  attackPlayer& enemy = enemyAt({1.0f, 0.0f}, 100000.0f);
  // Each hit does 30 doubled to 60, so 20 hits take 1200. The enemy starts with 100000 to outlive
  // them all.
  for (int n = 0; n < 20; ++n)
    swing(Weapon::Sword, 50.0f, 30.0f);
  EXPECT_EQ(Stats::Criticals, 20);
  EXPECT_FLOAT_EQ(100000.0f - enemy.health, 20 * 60.0f);
  EXPECT_EQ(hitEffects(), 0) << "criticals show no hit effect";
}

TEST_F(MeleeTest, CriticalsComeOneInNineForARegularInmateAndOneInThreeForASpecial) {
  attackPlayer& enemy = enemyAt({1.0f, 0.0f});
  weapon->Hit = {};  // hundreds of hits: no effects or sounds to pile up
  cs->ImpactSound = {};
  for (bool special : {false, true}) {
    cs->Special = special;
    Stats::Criticals = 0;
    // Zero damage keeps the enemy alive through 1800 hits. The expected counts are 900/9 = 100 and
    // 900/3 = 300, and the tolerances of 30 and 45 are a little over three standard deviations, so
    // a failure by chance is rare.
    for (int hits = 0; hits < 900; ++hits)
      swing(Weapon::Sword, 50.0f, 0.0f);
    EXPECT_NEAR(Stats::Criticals, special ? 300 : 100, special ? 45 : 30) << "special " << special;
    // Looks at the last roll only: 1 to 3 for a special inmate and 1 to 9 for a regular one.
    EXPECT_TRUE(weapon->criticalHit >= 1 && weapon->criticalHit < (special ? 4 : 10));
  }
  EXPECT_FLOAT_EQ(enemy.health, 1000.0f);
}

// The number the enemy shows tells the flags the hit was passed with.
const gl::Text* lastNumber(const attackPlayer& enemy) {
  const gl::Transform& canvas = enemy.WorldCanvas->transform();
  // Null means no number has been shown yet, so callers assert on the result before reading it.
  if (canvas.childCount() == 0) return nullptr;
  // Takes the last child as the newest, which relies on new numbers being added at the end of the
  // canvas.
  return canvas.child(canvas.childCount() - 1).gameObject().getComponentInChildren<gl::Text>();
}

TEST_F(MeleeTest, TheNeedleMultipliesAFistHitByTenAndDoublesItOnACritical) {
  MeleeWeapon::DamageBoost = 10;
  attackPlayer& enemy = enemyAt({1.0f, 0.0f}, 100000.0f);
  const gl::Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
  const gl::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  bool sawNormal = false, sawCritical = false;
  // Runs until both kinds of hit have been seen. At one critical in nine, sixty swings without one
  // happen less than once in a thousand runs.
  for (int n = 0; n < 60 && !(sawNormal && sawCritical); ++n) {
    const int criticalsBefore = Stats::Criticals;
    const int effectsBefore = hitEffects();
    const float before = enemy.health;
    swing(Weapon::Fist, 50.0f, 10.0f);
    const bool critical = Stats::Criticals == criticalsBefore + 1;
    // Damage 10 times the boost of 10 gives 100, and a critical doubles that to 200. Even sixty
    // criticals would take 12000 of the enemy's 100000.
    EXPECT_FLOAT_EQ(before - enemy.health, critical ? 200.0f : 100.0f);
    EXPECT_EQ(hitEffects() - effectsBefore, critical ? 0 : 1);
    const gl::Text* number = lastNumber(enemy);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), critical ? "CRITICAL\n 200" : "100");
    EXPECT_EQ(number->color, critical ? red : yellow);
    (critical ? sawCritical : sawNormal) = true;
  }
  EXPECT_TRUE(sawNormal);
  EXPECT_TRUE(sawCritical);

  // Without the boost the same damage of 10 shows as a critical 20, so the critical text and the
  // boost are independent of each other.
  MeleeWeapon::DamageBoost = 1;
  cs->samurai = true;  // a critical, so the boost flag alone decides nothing here
  swing(Weapon::Sword, 50.0f, 10.0f);
  ASSERT_NE(lastNumber(enemy), nullptr);
  EXPECT_EQ(lastNumber(enemy)->text(), "CRITICAL\n 20");
}

TEST_F(MeleeTest, AHitEffectRisesAboveTheEnemyWithItsRotation) {
  attackPlayer& enemy = enemyAt({1.0f, 0.0f});
  // A rotation other than zero shows that the effect copies it, while the offsets below are still
  // measured along the world's axes.
  enemy.transform().setRotation(30.0f);
  for (int n = 0; n < 30; ++n)
    swing(Weapon::Fist, 50.0f);
  std::vector<gl::GameObject*> effects;
  arena.world.findAllWithTag(kHitTag, effects);
  // Criticals leave no effect, so the rest of the 30 swings must account for one each. Even 30
  // criticals at 20 damage take 600 of 1000 health, so the enemy stays alive throughout.
  ASSERT_EQ(static_cast<int>(effects.size()), 30 - Stats::Criticals);
  for (gl::GameObject* e : effects) {
    const gl::Vec2 offset = e->transform().position() - enemy.transform().position();
    EXPECT_GE(offset.x, -0.2f - 1e-5f);
    EXPECT_LE(offset.x, 0.2f + 1e-5f);
    EXPECT_GE(offset.y, 0.3f - 1e-5f);
    EXPECT_LE(offset.y, 0.8f + 1e-5f);
    EXPECT_NEAR(e->transform().rotation(), 30.0f, 1e-4f);
  }
}

struct KillSide {
  const char* name;
  gl::Vec2 enemyAt;
  float health;
  // Expected to be true only when the blow kills and the enemy stands to the right, meaning it was
  // struck from the left.
  bool flipped;
};

class KillingBlow : public MeleeTest, public testing::WithParamInterface<KillSide> {};

TEST_P(KillingBlow, FromTheLeftThrowsTheBodyTheOtherWay) {
  // A sword hit of 30 kills an enemy with 5 health whether critical or not, and at most 60 leaves
  // one with 1000 standing. The random roll therefore cannot change the outcome.
  attackPlayer& enemy = enemyAt(GetParam().enemyAt, GetParam().health);
  swing(Weapon::Sword, 50.0f, 30.0f);
  EXPECT_EQ(enemy.flipped, GetParam().flipped);
}

INSTANTIATE_TEST_SUITE_P(Sides, KillingBlow,
                         testing::Values(KillSide{"KillFromTheLeft", {1.2f, 0.0f}, 5.0f, true},
                                         KillSide{"KillFromTheRight", {-0.2f, 0.0f}, 5.0f, false},
                                         KillSide{"NoKill", {1.2f, 0.0f}, 1000.0f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeleeTest, HitEffectsAndImpactSoundsComeFromPoolsMadeBeforeTheFirstHit) {
  enemyAt({1.0f, 0.0f});
  // Capture starts after the enemy's own pool has been made, so the log holds just what the swings
  // write.
  gl::LogCapture log;
  for (int n = 0; n < 10; ++n)
    swing(Weapon::Fist, 50.0f);
  // Guards against an empty pass: without at least one effect, the missing warning would prove
  // nothing.
  ASSERT_GT(hitEffects(), 0);
  EXPECT_FALSE(log.contains("without precreating pool"));
}

TEST_F(MeleeTest, ASwingAtNothingAllocatesNothing) {
  // Lets one-time allocations happen before counting begins, so the count covers repeated swings
  // alone.
  swing(Weapon::Fist, 50.0f);  // warm
  const size_t before = allocationCount();
  for (int n = 0; n < 50; ++n)
    swing(Weapon::Fist, 50.0f);
  EXPECT_EQ(allocationCount() - before, 0u);
}

// ---- Enemy holders ------------------------------------------------------------------------------

struct EnemyMeleeTest : MeleeTest {
  attackPlayer* holder = nullptr;
  MeleeWeapon* enemyWeapon = nullptr;
  gl::CircleCollider2D* enemyWeaponCollider = nullptr;

  // An enemy of the record (base damage 10) a unit left of the player, its weapon between them.
  void makeHolder(bool stunWand) {
    // The weapon is built on the template rather than on a spawned enemy, so the spawned copy has
    // to be searched for its own weapon below.
    attackPlayer& t =
        makeTemplate(stunWand ? "RiotStun" : "StandardGuardMelee",
                     stunWand ? gravelock::EnemyType::StunWand : gravelock::EnemyType::Normal);
    gl::GameObject& pivot = arena.world.templates().createChild(t.gameObject(), "Pivot");
    gl::GameObject& w = arena.world.templates().createChild(pivot, "Baton");
    w.transform().setLocalPosition({0.5f, 0.0f});
    auto& mw = w.addComponent<MeleeWeapon>();
    mw.whichholder = MeleeWeapon::WhichHolder::Player;  // the root's tag decides
    mw.Hit = *hitTemplate;
    w.addComponent<gl::AudioSource>();
    w.addComponent<gl::CircleCollider2D>(0.3f).setTrigger(true);

    // With the holder at -1 and the weapon half a unit to its right, the weapon ends up at -0.5,
    // half a unit from the player and within reach.
    holder = &pool().Spawn(t, {-1.0f, 0.0f});
    holder->setEnabled(false);
    holder->transform().setPosition({-1.0f, 0.0f});
    enemyWeapon = holder->gameObject().getComponentInChildren<MeleeWeapon>();
    enemyWeaponCollider = enemyWeapon->gameObject().getComponent<gl::CircleCollider2D>();
    enemyWeapon->isStunWand = stunWand;
    // The weapon looks up its holder, colliders and sounds in its first frame, so this must run
    // before a test swings it.
    arena.frames(1);
  }
};

TEST_F(EnemyMeleeTest, TheFirstFrameFindsTheHolderAndTheCharactersSounds) {
  makeHolder(false);
  EXPECT_EQ(enemyWeapon->whichholder, MeleeWeapon::WhichHolder::Enemy);
  EXPECT_EQ(enemyWeapon->ParentGO.get(), &holder->gameObject());
  EXPECT_EQ(enemyWeapon->ParentGOScript.get(), holder);
  EXPECT_EQ(enemyWeapon->ParentCollider.get(), holder->gameObject().getComponent<gl::Collider2D>());
  EXPECT_EQ(enemyWeapon->MeleeSounds.size(), 5u);
  EXPECT_EQ(enemyWeapon->attackSound, cs->impact[0]);
  // The weapon keeps its own collider here, apart from the holder's, which ParentCollider refers
  // to.
  ASSERT_EQ(enemyWeapon->selfCollider.size(), 1u);
  EXPECT_EQ(weapon->whichholder, MeleeWeapon::WhichHolder::Player);
  EXPECT_EQ(weapon->ParentGO.get(), &cs->gameObject());
}

TEST_F(EnemyMeleeTest, AHitTakesTheMultiplierTimesTheRecordsBaseDamage) {
  makeHolder(false);
  // Base damage 10 times 1.5 gives 15, so 100 health falls to 85. Had the holder's own Damage of
  // 99 been used, 1 would be left.
  WaveManager::DamageMultiplier = 1.5f;
  holder->Damage = 99.0f;  // the spawn-time roll is for shots, not for the swing
  enemyWeapon->Attack();
  EXPECT_FLOAT_EQ(cs->Health, 85.0f);
  EXPECT_FALSE(cs->stunned);
  EXPECT_FALSE(enemyWeaponCollider->enabled());
  EXPECT_FLOAT_EQ(gravelock::Shake::shake, 0.1f);
  EXPECT_EQ(hitEffects(), 1);
  EXPECT_TRUE(cs->SteroidEffect->activeSelf());
  // Fifteen frames are 0.25 s, just short of the 0.3 s limit; five more bring it to about 0.33 s,
  // just past it.
  arena.frames(15);  // 0.25 s
  EXPECT_TRUE(cs->SteroidEffect->activeSelf());
  arena.frames(5);
  EXPECT_FALSE(cs->SteroidEffect->activeSelf()) << "hidden again 0.3 s after the hit";
}

TEST_F(EnemyMeleeTest, TheStunWandStunsInsteadOfDamaging) {
  makeHolder(true);
  // The hit still registers and shows the flash object, but health stays full and no hit effect
  // appears.
  enemyWeapon->Attack();
  EXPECT_TRUE(cs->stunned);
  EXPECT_FLOAT_EQ(cs->Health, 100.0f);
  EXPECT_EQ(hitEffects(), 0);
  EXPECT_TRUE(cs->SteroidEffect->activeSelf());
}

TEST_F(EnemyMeleeTest, SwingsOnlyWhileTheGameRunsAndThePlayerLives) {
  makeHolder(false);
  gravelock::PauseMenu::isPaused = true;
  enemyWeapon->Attack();
  // Each obstacle is lifted before the next is tried, so the pause and the dead player are tested
  // separately.
  gravelock::PauseMenu::isPaused = false;
  cs->Dead = true;
  enemyWeapon->Attack();
  EXPECT_FLOAT_EQ(cs->Health, 100.0f);
  cs->Dead = false;
  enemyWeapon->Attack();
  EXPECT_FLOAT_EQ(cs->Health, 90.0f);
  // Two swings in the same frame both land, taking 90 down to 80. An enemy's weapon does not check
  // its own interval, so its caller has to space the swings.
  enemyWeapon->Attack();
  EXPECT_FLOAT_EQ(cs->Health, 80.0f) << "the enemy behaviour times the swings, not the weapon";
}

TEST_F(EnemyMeleeTest, AKillingBlowFromTheLeftFlipsTheCharactersFall) {
  makeHolder(false);
  // Less than the base damage of 10, so a single hit kills. The holder stands to the left of the
  // player.
  cs->Health = 5.0f;
  enemyWeapon->Attack();
  EXPECT_LE(cs->Health, 0.0f);
  EXPECT_TRUE(CharacterStats::flipped);
}

TEST_F(EnemyMeleeTest, OutOfReachNothingHappens) {
  makeHolder(false);
  // Moves the weapon along to -2.5, well over its reach of 1 from the player.
  holder->transform().setPosition({-3.0f, 0.0f});
  enemyWeapon->Attack();
  EXPECT_FLOAT_EQ(cs->Health, 100.0f);
  EXPECT_TRUE(enemyWeaponCollider->enabled());
}

// ---- Fists ----------------------------------------------------------------------------------

struct ToneCase {
  const char* name;
  int inmate;
  Ethnic authored;  // the tone before the first frame
  // The tone worked out from the inmate's number, which replaces the authored one except for the
  // special inmates, who keep theirs.
  Ethnic derived;
};

class FistsTone : public MeleeTest, public testing::WithParamInterface<ToneCase> {
 protected:
  std::array<std::shared_ptr<gl::Sprite>, 4> hands, deadHands;
  Fists* fists = nullptr;

  void SetUp() override {
    MeleeTest::SetUp();
    gl::GameObject& o = arena.world.createObject("Fists");
    o.addComponent<gl::SpriteRenderer>();
    fists = &o.addComponent<Fists>();
    // The arrays are indexed by the Ethnic value, so slot k must hold the sprite for tone k. Every
    // sprite is a separate object, which lets the tests compare by pointer.
    for (size_t k = 0; k < 4; ++k) {
      hands[k] = std::make_shared<gl::Sprite>();
      hands[k]->name = "hand" + std::to_string(k);
      deadHands[k] = std::make_shared<gl::Sprite>();
      deadHands[k]->name = "hand_dead" + std::to_string(k);
      fists->EthnicHands[k] = hands[k];
      fists->EthnicDeathHands[k] = deadHands[k];
    }
  }
  const gl::Sprite* shown() const { return fists->sr->sprite().get(); }
};

// In a frame the hands are drawn first and the tone is updated after, so a change shows one frame
// late. Inmate 24 starts Hispanic, shows that hand once, and shows the Brown one a frame later.
// The character's own steps are off, so the new tone comes from Fists.
TEST_P(FistsTone, FollowsTheInmateFromTheNextFrame) {
  const ToneCase& c = GetParam();
  CharacterStats::CharacterSpriteID = c.inmate;
  cs->EthnicCharacter = c.authored;
  arena.frames(1);
  EXPECT_EQ(shown(), hands[static_cast<size_t>(c.authored)].get()) << "the old tone this frame";
  EXPECT_EQ(cs->EthnicCharacter, c.derived);
  arena.frames(1);
  EXPECT_EQ(shown(), hands[static_cast<size_t>(c.derived)].get());
  // Death shows in the very next frame, since the tone is already settled and just the set of
  // sprites changes.
  cs->Dead = true;
  arena.frames(1);
  EXPECT_EQ(shown(), deadHands[static_cast<size_t>(c.derived)].get());
}

// The regular inmates start with a tone different from the one derived, so an update that never
// ran would fail the row. For 42 and 44 the two are equal, because their tone must not be touched.
INSTANTIATE_TEST_SUITE_P(
    Inmates, FistsTone,
    testing::Values(ToneCase{"Inmate0", 0, Ethnic::Brown, Ethnic::White},
                    ToneCase{"Inmate1", 1, Ethnic::White, Ethnic::Brown},
                    ToneCase{"Inmate2", 2, Ethnic::White, Ethnic::Hispanic},
                    ToneCase{"Inmate24", 24, Ethnic::Hispanic, Ethnic::Brown},
                    ToneCase{"Inmate37", 37, Ethnic::White, Ethnic::Hispanic},
                    ToneCase{"Inmate39", 39, Ethnic::DarkerBrown, Ethnic::White},
                    ToneCase{"SpecialKeepsItsOwn", 42, Ethnic::DarkerBrown, Ethnic::DarkerBrown},
                    ToneCase{"SamuraiKeepsItsOwn", 44, Ethnic::Hispanic, Ethnic::Hispanic}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeleeTest, OnlyThePlayersFistsFollowTheCharacter) {
  gl::GameObject& o = arena.world.createObject("OtherHands");
  auto& renderer = o.addComponent<gl::SpriteRenderer>();
  auto& fists = o.addComponent<Fists>();
  fists.whichholder = Fists::WhichHolder::Other;
  fists.EthnicHands[0] = std::make_shared<gl::Sprite>();
  // Inmate 1 would turn the tone Brown if these hands followed the character. The tone staying
  // White and the renderer staying empty, despite a sprite in slot 0, show that they neither write
  // nor draw.
  CharacterStats::CharacterSpriteID = 1;
  arena.frames(2);
  EXPECT_EQ(renderer.sprite(), nullptr);
  EXPECT_EQ(cs->EthnicCharacter, Ethnic::White);
}

}  // namespace
}  // namespace gltest
