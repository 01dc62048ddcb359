/*
 * Plays a controller's state graph by keeping one state index, the time spent in it and one value
 * per parameter. Callers only change those values; update later tests them, moves to another state
 * if a transition passes, and apply turns the result into a sprite, a colour and transform
 * offsets. A state_ of -1 means nothing has started, and play and update then do nothing.
 * Activation rebuilds all values through restart, so parameters set earlier do not survive it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace gl {
namespace {

const char* describe(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "";
}

}  // namespace

// On an inactive animator this only clears the old run; onEnabled then starts the new controller.
// The applied offsets are kept, because the next apply has to subtract them.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  if (isActiveAndEnabled()) restart();
}

// Every setter and getter goes through here, so a -1 makes setters do nothing and getters return
// false or zero. With orTrigger, a trigger also passes for the requested type.
int Animator::find(std::string_view name, AnimatorParameterType type, bool orTrigger) const {
  if (!controller_) {
    if (!reportedNoController_)
      log(fmt::format("Animator on '{}': there is no controller to take '{}'", gameObject().name(),
                      name));
    reportedNoController_ = true;
    return -1;
  }
  const int index = controller_->parameterIndex(name);
  if (index < 0) {
    controller_->reportOnce(name, fmt::format("Animator: controller '{}' has no parameter '{}'",
                                              controller_->name(), name));
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  if (actual != type && !(orTrigger && actual == AnimatorParameterType::Trigger)) {
    // The key includes the requested type, which keeps this report apart from the one for an
    // unknown name.
    controller_->reportOnce(fmt::format("{}#{}", name, static_cast<int>(type)),
                            fmt::format("Animator: parameter '{}' of controller '{}' is not {}",
                                        name, controller_->name(), describe(type)));
    return -1;
  }
  // Values are made on activation; a template's animator has none yet and keeps none.
  return static_cast<size_t>(index) < values_.size() ? index : -1;
}

void Animator::setTrigger(std::string_view name) {
  if (int i = find(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<size_t>(i)].b = true;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = find(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<size_t>(i)].b = false;
}
void Animator::setBool(std::string_view name, bool value) {
  if (int i = find(name, AnimatorParameterType::Bool); i >= 0)
    values_[static_cast<size_t>(i)].b = value;
}
bool Animator::getBool(std::string_view name) const {
  const int i = find(name, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::setFloat(std::string_view name, float value) {
  if (int i = find(name, AnimatorParameterType::Float); i >= 0)
    values_[static_cast<size_t>(i)].f = value;
}
float Animator::getFloat(std::string_view name) const {
  const int i = find(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  if (int i = find(name, AnimatorParameterType::Int); i >= 0)
    values_[static_cast<size_t>(i)].i = value;
}
int Animator::getInteger(std::string_view name) const {
  const int i = find(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

// The start point is a share of the clip: 0.5 of a 2 second clip enters at 1 second. The pose is
// applied at once instead of waiting for the next late step.
void Animator::play(std::string_view state, float normalizedTime) {
  if (!controller_ || state_ < 0) return;
  const int index = controller_->stateIndex(state);
  if (index < 0) {
    controller_->reportOnce(
        fmt::format("state:{}", state),
        fmt::format("Animator: controller '{}' has no state '{}'", controller_->name(), state));
    return;
  }
  const float length = controller_->states()[static_cast<size_t>(index)].clip.length();
  enter(index, normalizedTime * length);
  apply();
}

std::string_view Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[static_cast<size_t>(state_)].name;
}

// The value is not wrapped for looping clips: 1.25 seconds into a 0.5 second clip gives 2.5.
float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  const float length = controller_->states()[static_cast<size_t>(state_)].clip.length();
  // A clip that plays nothing is over as soon as it starts.
  return length > 0.0f ? stateTime_ / length : 1.0f;
}

bool Animator::holds(const AnimatorController::Condition& c) const {
  const Value& v = values_[static_cast<size_t>(c.parameter)];
  const bool isInt = controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                     AnimatorParameterType::Int;
  const float number = isInt ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return v.b;
    case AnimatorConditionMode::IfNot:
      return !v.b;
    case AnimatorConditionMode::Greater:
      return number > c.threshold;
    case AnimatorConditionMode::Less:
      return number < c.threshold;
    case AnimatorConditionMode::Equals:
      // Equality works on whole numbers, with the threshold's fraction cut off, so 2.7 tests as 2.
      return v.i == static_cast<int>(c.threshold);
    case AnimatorConditionMode::NotEqual:
      return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

void Animator::update(float deltaSeconds) {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& current = controller_->states()[static_cast<size_t>(state_)];
  // Both speeds multiply: a 0.1 second step at animator speed 2 and state speed 0.5 advances the
  // state by 0.1 seconds.
  stateTime_ += deltaSeconds * speed_ * current.speed;
  for (const AnimatorController::Transition* t : controller_->transitionsFrom(state_)) {
    // A negative from marks a transition that is not tied to one state. Without this check it
    // would re-enter its own target on each step its conditions hold, and keep the clip at its
    // start.
    if (t->from < 0 && t->to == state_ && !t->canTransitionToSelf) continue;
    // Since normalised time keeps growing, an exit time of 0.75 on a 2 second clip opens at 1.5
    // seconds and stays open through later loops.
    if (t->hasExitTime && normalizedTime() < t->exitTime) continue;
    // A transition without conditions passes as soon as its exit time allows.
    bool all = true;
    for (const auto& c : t->conditions)
      all = all && holds(c);
    if (!all) continue;
    // The transition that fires takes the triggers it tested; others stay set for later.
    for (const auto& c : t->conditions)
      if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
          AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(c.parameter)].b = false;
    enter(t->to, 0.0f);
    // The list being walked belongs to the state just left, so the walk has to stop here; list
    // order thus decides between several passing transitions.
    break;
  }
  apply();
}

void Animator::restart() {
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  values_.reserve(controller_->parameters().size());
  // Values are pushed in parameter order because find and holds index them by parameter number.
  // Each default is stored in all three forms: 2.5 becomes 2.5, 2 and true.
  for (const AnimatorParameter& p : controller_->parameters()) {
    Value v;
    v.f = p.defaultValue;
    v.i = static_cast<int>(p.defaultValue);
    v.b = p.defaultValue != 0.0f;
    values_.push_back(v);
  }
  if (!renderer_) renderer_ = gameObject().getComponent<SpriteRenderer>();
  drivingColor_ = false;
  enter(controller_->entryState(), 0.0f);
  apply();
}

// Only records the state; the caller must run apply for it to show.
void Animator::enter(int state, float stateTime) {
  state_ = state;
  stateTime_ = stateTime;
}

void Animator::apply() {
  const AnimationClip& clip = controller_->states()[static_cast<size_t>(state_)].clip;
  const float t = clip.localTime(stateTime_);
  if (SpriteRenderer* r = renderer_.get()) {
    // A clip without frames leaves the current sprite in place.
    if (const auto* frame = clip.frameAt(t); frame && r->sprite() != *frame) r->setSprite(*frame);
    // A state that animates colour takes the sprite's colour over; the first state after it
    // that does not gives back the colour the sprite had before.
    if (!clip.color.empty()) {
      // The colour is saved only on the first coloured state, so passing straight to a second one
      // does not save the first one's tint as the rest colour.
      if (!drivingColor_) restColor_ = r->color();
      drivingColor_ = true;
      r->setColor(clip.color.sample(t));
    } else if (drivingColor_) {
      drivingColor_ = false;
      r->setColor(restColor_);
    }
  }
  // Only real changes touch the transform: a touched transform moves its physics body.
  Transform& tr = transform();
  const Vec2 position = clip.position.sample(t);
  if (position != appliedPosition_) {
    // Swaps the old offset for the new one: at x 5 with offset 1 applied, a new offset of 3 gives
    // 7, and the underlying 4 is kept. A track without keys samples as zero, which removes the
    // offset.
    tr.setLocalPosition(tr.localPosition() - appliedPosition_ + position);
    appliedPosition_ = position;
  }
  const float rotation = clip.rotation.sample(t);
  if (rotation != appliedRotation_) {
    tr.setLocalRotation(tr.localRotation() - appliedRotation_ + rotation);
    appliedRotation_ = rotation;
  }
  const Vec2 scale = clip.scale.sample(t);
  if (scale != appliedScale_) {
    tr.setLocalScale(tr.localScale() - appliedScale_ + scale);
    appliedScale_ = scale;
  }
}

void Animator::onEnabled() {
  restart();
}

void Animator::onDisabled() {
  Transform& tr = transform();
  if (appliedPosition_ != Vec2{}) tr.setLocalPosition(tr.localPosition() - appliedPosition_);
  if (appliedRotation_ != 0.0f) tr.setLocalRotation(tr.localRotation() - appliedRotation_);
  if (appliedScale_ != Vec2{}) tr.setLocalScale(tr.localScale() - appliedScale_);
  // Zeroed after being taken back, or the first apply of the next activation would subtract them
  // again.
  appliedPosition_ = {};
  appliedRotation_ = 0.0f;
  appliedScale_ = {};
  if (SpriteRenderer* r = renderer_.get(); r && drivingColor_) r->setColor(restColor_);
  drivingColor_ = false;
}

void Animator::onLateFrameStep() {
  const Time& time = world().time();
  // A step of zero seconds still tests transitions, so one without an exit time can fire while
  // scaled time stands still.
  update(unscaledTime_ ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace gl
