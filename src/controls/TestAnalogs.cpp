// CharacterStats and the sticks: walking by force, aiming the weapon pivot, the aiming mode.
#include <cmath>

#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "frontend/Tutorial.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "player/CharacterStats.h"

namespace gravelock {
namespace {

constexpr float kPuffInterval = 0.1f;
constexpr float kForceScale = 1000.0f;
// Weapon indices below this rest pointing down, the guns rest sideways.
constexpr int kFirstGun = 3;

// The stick contract: a released stick reports the zero vector.
bool released(gl::Vec2 v) {
  return v.length() < 0.00001f;
}

// Keeps the quadrant but pulls directions towards the axes and shortens diagonals, so a full
// deflection at 45 degrees gives (0.5, 0.5).
gl::Vec2 shape(gl::Vec2 v) {
  const float theta = std::atan2(v.y, v.x);
  return {v.x * std::abs(std::cos(theta)), v.y * std::abs(std::sin(theta))};
}

}  // namespace

void CharacterStats::ControlChoice(int i) {
  ControlType = i;
  if (world().hasPrefs()) world().prefs().setInt(PrefKeys::Controls, i);
  const bool analog = i != 0;
  if (gl::Text* label = ControlChoiceText.get())
    label->setText(analog ? "Aim Controls: Analog" : "Aim Controls: Button");
  setShown(Controls[0], !analog);
  setShown(Controls[1], analog);
  // Button aiming lets the mouse pointer aim without a button held.
  if (gl::Input* in = input()) in->setAimMode(analog ? gl::AimMode::Analog : gl::AimMode::Buttons);
}

void CharacterStats::TestAnalogs() {
  const float dt = stepLength();
  const float speed = PlayerSettings.MoveSpeed * (samurai ? 3.0f : 1.0f);
  const int multiply = StaticVariables::MovementMultiply;

  if (gl::Rigidbody2D* body = r.get()) {
    vel = body->velocity();
    if (vel.length() > maxVel) {
      vel = vel.normalized() * maxVel;
      body->setVelocity(vel);
    }
  }

  leftJoystickInput = walkStick_;
  rightJoystickInput = aimStick_;
  const gl::Vec2 aim = rightJoystickInput;
  xAmount = aim.x;
  const bool walking = !released(leftJoystickInput);
  const bool aiming = !released(aim);

  if (walking) {
    smokeTimer += dt;
    if (smokeTimer > kPuffInterval) {
      if (gl::GameObject* puff = DodgeHorizontal.get())
        ObjectPool::instance(world()).Spawn(
            *puff, transform().position() - gl::Vec2{0.0f, kPuffDrop}, transform().rotation());
      smokeTimer = 0.0f;
    }
  } else {
    smokeTimer = 0.0f;
  }

  gl::Transform* pivot = AimingGO ? &AimingGO->transform() : nullptr;
  auto walk = [&] {
    leftJoystickInput = gl::rotate(-shape(leftJoystickInput), transform().rotation() + kRigFacing) *
                        (speed * static_cast<float>(multiply));
    if (!evading) {
      if (multiply == 1) setBothBools("Walk", true);
      if (multiply == 2) setBothBools("FastWalk", true);
    }
    if (gl::Rigidbody2D* body = r.get())
      body->addForce(leftJoystickInput * (dt * MoveForce * kForceScale));
  };
  auto aimPivot = [&] {
    if (!pivot) return;
    const float phi = std::atan2(aim.y, aim.x);
    const gl::Vec2 a{aim.x * std::abs(std::cos(phi)), -aim.y * std::abs(std::sin(phi))};
    // Up gives 0, right -90, left 90, down -180.
    pivot->setRotation(a == gl::Vec2{} ? -180.0f : -90.0f - std::atan2(a.y, a.x) * gl::kRadToDeg);
  };
  auto restPose = [&] {
    if (pivot) pivot->setRotation(WeaponID < kFirstGun ? -180.0f : 90.0f);
  };

  if (walking && !aiming) {
    walk();
    restPose();
  } else if (!walking && aiming && ControlType == 1) {
    aimPivot();
  } else if (walking && aiming) {
    // Aiming while walking works in either mode, once the tutorial allows aiming.
    if (Tutorial::allowAim) aimPivot();
    walk();
  }
  if (released(leftJoystickInput) && !aiming) restPose();

  if (ControlType == 1) CanShoot = aiming;
  if (released(leftJoystickInput)) {
    if (multiply == 1) setBothBools("Walk", false);
    if (multiply == 2) setBothBools("FastWalk", false);
  }
}

}  // namespace gravelock
