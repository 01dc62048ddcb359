// Animator: plays an animator controller on its object's sprite and transform.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gl {

class Animator final : public Component {
  GL_COMPONENT(Animator)

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller)
      : controller_(std::move(controller)) {}

  // Starts the new controller from its entry state with its parameters' defaults.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // An unknown name, or one of another type, is ignored with one log line per controller and
  // name. A trigger stays set until a transition that tests it fires, or it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  // Reads triggers too.
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  // Jumps to a state at once, at a point of its clip given in normalised time.
  void play(std::string_view state, float normalizedTime = 0.0f);
  // Empty without a controller.
  std::string_view currentStateName() const;
  bool isInState(std::string_view state) const { return currentStateName() == state; }
  // Time in the current state over its clip's length (1 at the end of the first play).
  float normalizedTime() const;

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  // Menus animate while the game is paused.
  bool useUnscaledTime() const { return unscaledTime_; }
  void setUseUnscaledTime(bool on) { unscaledTime_ = on; }

  // One step of the graph: time passes, at most one transition fires, the clip is applied. The
  // late frame step calls it with the frame's time.
  void update(float deltaSeconds);

 protected:
  // Each activation starts over from the entry state with default parameters, so a copy taken
  // again from the pool plays as a new one.
  void onEnabled() override;
  // Takes back the offsets it added and the colour it set, leaving the object as the rest of the
  // game has it.
  void onDisabled() override;
  void onLateFrameStep() override;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  // The parameter's index, or -1 (with its one log line) when the name or type is wrong.
  int find(std::string_view name, AnimatorParameterType type, bool orTrigger = false) const;
  void restart();
  void enter(int state, float stateTime);
  void apply();
  bool holds(const AnimatorController::Condition& c) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int state_ = -1;
  float stateTime_ = 0.0f;
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
  Ref<SpriteRenderer> renderer_;
  // What this animator has added to the transform, so the next step replaces it.
  Vec2 appliedPosition_{};
  float appliedRotation_ = 0.0f;
  Vec2 appliedScale_{};
  Color restColor_ = Color::white();
  bool drivingColor_ = false;
  mutable bool reportedNoController_ = false;
};

}  // namespace gl
