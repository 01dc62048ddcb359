// A held weapon's sprite stays the right way up: the player's follows the aim stick's x (a
// released stick shows the flipped pose), an enemy's the side the player stands on, and either
// can be drawn just above its owner's body.
#include <gtest/gtest.h>

#include "controls/FlipSprite.h"
#include "enemies/attackPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CharacterStats.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::FlipSprite;

// Returns the new child, so calls can be nested into a chain: weaponUnder builds owner, AimingGO
// and Weapon this way.
gl::GameObject& childOf(gl::World& world, gl::GameObject& parent, const char* name) {
  gl::GameObject& o = world.createObject(name);
  o.transform().setParent(&parent.transform(), false);
  return o;
}

// A weapon sprite at a local scale of 0.8 under an aiming pivot of its owner.
FlipSprite& weaponUnder(gl::World& world, gl::GameObject& owner) {
  gl::GameObject& pivot = childOf(world, owner, "AimingGO");
  gl::GameObject& weapon = childOf(world, pivot, "Weapon");
  weapon.transform().setLocalScale({0.8f, 0.8f});
  weapon.addComponent<gl::SpriteRenderer>();
  return weapon.addComponent<FlipSprite>();
}

// Pairs a horizontal facing with the sign, 1 or -1, that the sprite's x scale should take.
struct SignCase {
  float facing;
  float sign;
};

TEST(FlipSprite, OnlyAFacingToThePositiveSideKeepsTheSprite) {
  // The values of 1e-6 on either side of zero show that there is no dead zone. Zero itself falls
  // on the flipped side, which is where a released stick ends up.
  const SignCase cases[] = {{1.0f, 1.0f},  {0.5f, 1.0f},    {1e-6f, 1.0f},
                            {0.0f, -1.0f}, {-1e-6f, -1.0f}, {-0.7f, -1.0f}};
  for (const SignCase& c : cases)
    EXPECT_EQ(FlipSprite::signFor(c.facing), c.sign) << c.facing;
  // The player's x comes first and the enemy body's x second, so 2 against 1 means the player
  // stands to the right.
  EXPECT_EQ(FlipSprite::enemyFacing(2.0f, 1.0f), 1.0f);
  EXPECT_EQ(FlipSprite::enemyFacing(0.0f, 1.0f), -1.0f);
  EXPECT_EQ(FlipSprite::enemyFacing(1.0f, 1.0f), -1.0f) << "level with the body counts as left";
}

TEST(FlipSprite, ThePlayersWeaponMirrorsAcrossItsBarrelWithTheAimStick) {
  TinyArena arena;
  gl::GameObject& player = arena.addPlayer();
  FlipSprite& flip = weaponUnder(arena.world, player);
  // This flag makes the weapon follow the player's aim stick instead of an enemy's view of the
  // player.
  flip.PlayerGO = true;
  gl::Transform& weapon = flip.transform();
  // Two flipped cases in a row show that the sign is set afresh and not multiplied in each frame.
  // Multiplying would turn 0.8 into -0.8 at the second case and back to 0.8 at the third, where
  // -0.8 is expected.
  const SignCase cases[] = {{0.6f, 1.0f}, {0.0f, -1.0f}, {-0.4f, -1.0f}, {1.0f, 1.0f}};
  for (const SignCase& c : cases) {
    CharacterStats::xAmount = c.facing;
    arena.frames(1);
    EXPECT_FLOAT_EQ(weapon.localScale().x, 0.8f * c.sign) << "aim x " << c.facing;
    EXPECT_FLOAT_EQ(weapon.localScale().y, 0.8f) << "along the barrel it keeps its scale";
    // The field keeps the raw stick value, not the sign made from it.
    EXPECT_FLOAT_EQ(flip.x, c.facing);
  }
}

TEST(FlipSprite, NothingHappensWithoutAPlayerCharacter) {
  TinyArena arena;
  gl::GameObject& holder = arena.world.createObject("Holder");
  FlipSprite& flip = weaponUnder(arena.world, holder);
  flip.PlayerGO = true;
  // An aim to the left would mirror the weapon if the component acted, so an unchanged 0.8 after
  // three frames means that it did not.
  CharacterStats::xAmount = -1.0f;
  arena.frames(3);
  EXPECT_FLOAT_EQ(flip.transform().localScale().x, 0.8f);
}

TEST(FlipSprite, AnEnemysWeaponFacesThePlayerAndTellsTheEnemy) {
  TinyArena arena;
  gl::GameObject& player = arena.addPlayer();
  // No record: the enemy stands still and only its weapon's facing is under test.
  gl::GameObject& root = arena.world.createObject("Guard");
  root.setTag("Enemy");
  // The guard is switched off while it is put together and switched on once its body and weapon
  // type are set, so its components do not begin on a half-built enemy.
  root.setActive(false);
  gl::GameObject& body = childOf(arena.world, root, "Body");
  auto& bodySprite = body.addComponent<gl::SpriteRenderer>();
  auto& enemy = root.addComponent<gravelock::attackPlayer>();
  enemy.ChildSprite = body;
  FlipSprite& flip = weaponUnder(arena.world, root);
  // Type 1 is the kind drawn just above its owner's body. PlayerGO is left alone, so the weapon
  // takes the enemy's path.
  flip.TypeofWeapon = 1;
  root.setActive(true);
  arena.frames(1);
  ASSERT_EQ(flip.enemy.get(), &enemy) << "found two levels up";

  struct Side {
    float playerX;
    float facing;
  };
  // The third case returns to the first side, so a flip that worked only once would be noticed.
  for (const Side s : {Side{100.0f, 1.0f}, Side{-100.0f, -1.0f}, Side{100.0f, 1.0f}}) {
    player.transform().setPosition({s.playerX, 0.0f});
    // The body's order moves with each case, so the weapon has to follow it: 100 asks for 101 and
    // -100 for -99. A fixed order could not meet both.
    bodySprite.setSortingOrder(static_cast<int>(s.playerX));
    arena.frames(1);
    EXPECT_FLOAT_EQ(enemy.flipLook, s.facing) << s.playerX;
    EXPECT_FLOAT_EQ(flip.transform().localScale().x, 0.8f * s.facing) << s.playerX;
    EXPECT_EQ(flip.sr->sortingOrder(), bodySprite.sortingOrder() + 1)
        << "a sorting step above the enemy's body";
  }
}

TEST(FlipSprite, AWeaponDrawnAboveTheBodyFollowsTheBodysOrder) {
  TinyArena arena;
  gl::GameObject& player = arena.addPlayer();
  gl::GameObject& look = childOf(arena.world, player, "SpriteGO");
  auto& body = look.addComponent<gl::SpriteRenderer>();
  // The player's weapon takes its order from the renderer set here, so the test points it at the
  // body it is about to change.
  arena.player->spriteRenderer = body;
  FlipSprite& above = weaponUnder(arena.world, player);
  above.PlayerGO = true;
  above.TypeofWeapon = 1;
  // A second weapon under the same player keeps the default type, so the two differ only in the
  // setting under test.
  FlipSprite& byHeight = weaponUnder(arena.world, player);
  byHeight.PlayerGO = true;
  byHeight.gameObject().getComponent<gl::SpriteRenderer>()->setSortingOrder(-7);
  // One order above and one below the -7 given to the other weapon: the first weapon must read 41
  // and then -119, while -7 stays put both times.
  for (int order : {40, -120}) {
    body.setSortingOrder(order);
    arena.frames(1);
    EXPECT_EQ(above.sr->sortingOrder(), order + 1);
    EXPECT_EQ(byHeight.sr->sortingOrder(), -7) << "other kinds keep the order they are given";
  }
}

}  // namespace
}  // namespace gltest
