/*
 * Feeds a player rig injected stick positions and button presses, advances it by fixed steps and
 * reads back what the character made of them, such as its push, the pivot's angle and the dust
 * puffs. StickRig holds the set-up and the readers the tests share, and the table-driven tests
 * build a new one per case so nothing carries over. Injected input stays as it is until the next
 * injection, so a held stick needs only one call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "frontend/Tutorial.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/PlayerRig.h"

namespace gltest {
namespace {

using gl::Stick;
using gl::Vec2;
using gravelock::CharacterStats;
namespace Keys = gravelock::PrefKeys;

// The same direction however many turns apart.
float wrapped(float degrees) {
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
  // is enough: 270 becomes -90, and -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
// The difference is wrapped, not the two angles, so a pivot at 180 passes for an expected -180:
// 360 wraps to 0.
void expectAngle(float actual, float expected, const char* what) {
  EXPECT_NEAR(wrapped(actual - expected), 0.0f, 0.01f) << what << ": " << actual;
}

Vec2 at(float degrees, float length = 1.0f) {
  return gl::rotate({length, 0.0f}, degrees);
}

// A player that can walk and aim, unturned as the arena builds it.
struct StickRig : PlayerRig {
  explicit StickRig(int controlType = 1) : PlayerRig({.input = true}) {
    cs->ControlType = controlType;
    addWeapons();
    gl::GameObject& puff = world().templates().create("DodgeHorizontal");
    puff.setTag("Puff");
    cs->DodgeHorizontal = puff;
    gravelock::Tutorial::allowAim = true;
  }
  float pivot() const { return cs->AimingGO->transform().rotation(); }
  // Sets both sticks, so an empty vector centres that stick instead of leaving its last position
  // in place.
  void sticks(Vec2 walk, Vec2 aim) {
    input->injectStick(Stick::Walk, walk);
    input->injectStick(Stick::Aim, aim);
  }
  int puffs() {
    std::vector<gl::GameObject*> out;
    world().findAllWithTag("Puff", out);
    return static_cast<int>(out.size());
  }
};

TEST(TestAnalogs, TheWalkStickIsShapedTowardsTheAxes) {
  struct Case {
    const char* name;
    Vec2 stick;
    Vec2 push;
    float turned = 0.0f;  // the character's rotation
  };
  const float c30 = std::cos(30.0f * gl::kDegToRad), s30 = std::sin(30.0f * gl::kDegToRad);
  const Case cases[] = {
      {"right", {1, 0}, {1, 0}},
      {"down", {0, -1}, {0, -1}},
      {"45 degrees", at(45.0f), {0.5f, 0.5f}},
      {"135 degrees", at(135.0f), {-0.5f, 0.5f}},
      {"30 degrees", at(30.0f), {c30 * c30, s30 * s30}},
      {"half way left", {-0.5f, 0}, {-0.5f, 0}},
      {"right, turned a quarter", {1, 0}, {0, 1}, 90.0f},
  };
  for (const Case& c : cases) {
    StickRig rig;
    rig.body->transform().setRotation(c.turned);
    rig.startMoving();
    rig.sticks(c.stick, {});
    rig.steps(1);
    EXPECT_NEAR(rig.cs->leftJoystickInput.x, c.push.x, 1e-5f) << c.name;
    EXPECT_NEAR(rig.cs->leftJoystickInput.y, c.push.y, 1e-5f) << c.name;
  }
}

// The stick points straight up, where shaping leaves its length at 1, so the result is speed times
// multiplier, times 3 for inmate 44: 1.5 * 1 * 3 = 4.5.
TEST(TestAnalogs, SpeedScalesThePushAndTheSamuraiTriplesIt) {
  struct Case {
    int inmate;
    int multiply;
    float length;
  };
  const Case cases[] = {{0, 1, 1.5f}, {0, 2, 3.0f}, {44, 1, 4.5f}};
  for (const Case& c : cases) {
    StickRig rig;
    rig.arena.prefs.setInt(Keys::ORBIS_CURRENT_CHARACTER, c.inmate);
    rig.cs->PlayerSettings.MoveSpeed = 1.5f;
    rig.startMoving();
    gravelock::StaticVariables::MovementMultiply = c.multiply;
    rig.sticks({0, 1}, {});
    rig.steps(1);
    EXPECT_NEAR(rig.cs->leftJoystickInput.length(), c.length, 1e-4f) << "inmate " << c.inmate;
  }
}

// The aim is shaped like the walk: at 30 degrees it becomes (0.75, 0.25), whose angle is
// atan(1/3), about 18.4 degrees. The pivot counts from straight up, so it ends at -90 + 18.4 =
// -71.6. xAmount keeps the raw stick, 0.866 in that case.
TEST(TestAnalogs, TheAimStickTurnsThePivot) {
  struct Case {
    const char* name;
    Vec2 aim;
    float pivot;
  };
  const Case cases[] = {{"up", {0, 1}, 0.0f},
                        {"right", {1, 0}, -90.0f},
                        {"left", {-1, 0}, 90.0f},
                        {"down", {0, -1}, -180.0f},
                        {"30 degrees", at(30.0f), -90.0f + std::atan(1.0f / 3.0f) * gl::kRadToDeg}};
  for (const Case& c : cases) {
    StickRig rig;
    rig.startMoving();
    rig.sticks({}, c.aim);
    rig.steps(1);
    expectAngle(rig.pivot(), c.pivot, c.name);
    EXPECT_NEAR(CharacterStats::xAmount, c.aim.x, 1e-5f);
  }
  StickRig rig;
  rig.startMoving();
  rig.sticks({}, at(30.0f));
  rig.steps(1);
  EXPECT_NEAR(rig.pivot(), -72.0f, 0.5f) << "about 18 degrees above the x axis";
}

TEST(TestAnalogs, ButtonAimingAimsOnlyWhileWalkingAndTheTutorialAllowsIt) {
  StickRig rig(0);
  rig.startMoving();
  rig.sticks({}, {0, 1});
  rig.steps(1);
  expectAngle(rig.pivot(), -180.0f, "standing still the aim stick does nothing");
  rig.sticks({1, 0}, {0, 1});
  rig.steps(1);
  expectAngle(rig.pivot(), 0.0f, "walking it aims");

  gravelock::Tutorial::allowAim = false;
  // Obeying this aim would turn the pivot to -90, so an angle still at 0 shows that the earlier
  // aim was kept.
  rig.sticks({1, 0}, {1, 0});
  rig.steps(1);
  expectAngle(rig.pivot(), 0.0f, "not before the tutorial allows aiming");
  EXPECT_NEAR(rig.cs->leftJoystickInput.x, 1.0f, 1e-5f) << "but it walks";
}

TEST(TestAnalogs, AnalogAimingFiresWhileTheAimStickIsDeflected) {
  StickRig rig;
  rig.startMoving();
  rig.sticks({}, {0, 1});
  rig.steps(1);
  EXPECT_TRUE(rig.cs->CanShoot);
  rig.sticks({}, {});
  rig.steps(1);
  EXPECT_FALSE(rig.cs->CanShoot) << "released, closed on the same step";
}

TEST(TestAnalogs, ButtonAimingFiresWithTheFireButton) {
  StickRig rig(0);
  rig.startMoving();
  rig.sticks({}, {0, 1});
  rig.steps(1);
  EXPECT_FALSE(rig.cs->CanShoot);
  rig.input->inject(gl::InputButton::Fire, true);
  rig.steps(1);
  EXPECT_TRUE(rig.cs->CanShoot);
  rig.input->inject(gl::InputButton::Fire, false);
  rig.steps(1);
  EXPECT_FALSE(rig.cs->CanShoot);
}

TEST(TestAnalogs, ReleasedSticksRestTheWeaponByItsIndex) {
  for (int weapon = 0; weapon < CharacterStats::kWeaponCount; ++weapon) {
    StickRig rig;
    rig.startMoving();
    // Aiming right first puts the pivot at -90, which is neither rest angle, so a release that
    // turned nothing would fail.
    rig.sticks({}, {1, 0});
    rig.steps(1);
    CharacterStats::WeaponID = weapon;
    rig.sticks({}, {});
    rig.steps(1);
    expectAngle(rig.pivot(), weapon < 3 ? -180.0f : 90.0f, "released");
    rig.sticks({0, 1}, {});
    rig.steps(1);
    expectAngle(rig.pivot(), weapon < 3 ? -180.0f : 90.0f, "walking without aiming");
  }
}

TEST(TestAnalogs, WalkingLeavesADustPuffAfterATenthOfASecondAndEveryTenthAfter) {
  StickRig rig;
  rig.startMoving();
  rig.sticks({1, 0}, {});
  // Gaps of six steps also show that the timer restarts from zero: were the extra 0.02 s carried
  // over, the second puff would come at step 11.
  std::vector<int> puffedAt;
  for (int step = 1; step <= 18; ++step) {
    const int before = rig.puffs();
    rig.steps(1);
    if (rig.puffs() > before) puffedAt.push_back(step);
  }
  // The timer has to pass 0.1 s: five steps of 0.02 s reach it, the sixth passes it.
  EXPECT_EQ(puffedAt, (std::vector<int>{6, 12, 18}));

  // Four steps bring the timer to 0.08 s. Without the restart on release, the five walking steps
  // below would pass 0.1 s and leave a puff.
  rig.steps(4);
  rig.sticks({}, {});
  rig.steps(1);
  rig.sticks({1, 0}, {});
  const int before = rig.puffs();
  rig.steps(5);
  EXPECT_EQ(rig.puffs(), before) << "stopping starts the count again";
  rig.steps(1);
  EXPECT_EQ(rig.puffs(), before + 1);
}

TEST(TestAnalogs, TheDodgeButtonDodges) {
  StickRig rig;
  rig.startMoving();
  rig.cs->Stamina = 99.0f;  // where the refill rests
  rig.input->inject(gl::InputButton::Dodge, true);
  rig.steps(1);
  EXPECT_TRUE(rig.cs->evading);
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 99.0f - CharacterStats::kDodgeCost);
  rig.steps(3);
  EXPECT_FLOAT_EQ(rig.cs->Stamina, 66.0f) << "one dodge per press";
}

TEST(TestAnalogs, ADodgeMovesTheCharacterAlongTheShapedStick) {
  StickRig rig;
  rig.startMoving();
  rig.sticks(at(45.0f), {});
  rig.steps(1);
  // Read after the first walking step, so only the dodging step is measured: 0.5 * 2 * 0.02 = 0.02
  // on each axis. Two steps are too few for a walking puff, so the smoke counted below comes from
  // the dodge.
  const Vec2 from = rig.body->transform().position();
  rig.cs->Dodge();
  rig.steps(1);
  const Vec2 moved = rig.body->transform().position() - from;
  EXPECT_NEAR(moved.x, 0.5f * 2.0f * kStep, 1e-5f) << "MoveSpeed 1, twice for the dodge";
  EXPECT_NEAR(moved.y, 0.5f * 2.0f * kStep, 1e-5f);
  EXPECT_GE(rig.puffs(), 1) << "and leaves smoke";
}

TEST(ControlChoice, TheChoiceIsStoredLabelledAndShowsItsControls) {
  struct Case {
    int choice;
    const char* label;
    bool buttonsShown;
    gl::AimMode mode;
  };
  const Case cases[] = {{0, "Aim Controls: Button", true, gl::AimMode::Buttons},
                        {1, "Aim Controls: Analog", false, gl::AimMode::Analog}};
  for (const Case& c : cases) {
    StickRig rig;
    rig.start();
    // Given after the start, as the choice buttons call it.
    rig.cs->Controls = {rig.child("FireButtons"), rig.child("AimStick")};
    rig.cs->ControlChoiceText = rig.widget<gl::Text>("ControlChoice");
    rig.cs->ControlChoice(c.choice);
    EXPECT_EQ(rig.cs->ControlType, c.choice);
    // The fallback of -1 is neither choice, so a 0 that was never stored cannot pass as stored.
    EXPECT_EQ(rig.arena.prefs.getInt(Keys::Controls, -1), c.choice);
    EXPECT_EQ(rig.cs->ControlChoiceText->text(), c.label);
    EXPECT_EQ(rig.cs->Controls[0]->activeSelf(), c.buttonsShown);
    EXPECT_EQ(rig.cs->Controls[1]->activeSelf(), !c.buttonsShown);
    EXPECT_EQ(rig.input->aimMode(), c.mode);
  }
}

}  // namespace
}  // namespace gltest
