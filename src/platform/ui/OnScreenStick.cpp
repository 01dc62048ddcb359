/*
 * Follows one pointer and turns its offset from the centre into a direction for the input's stick.
 * The pointer id stored on the way down decides which drags and releases count. Lifting that
 * pointer or disabling the component clears the id and reports zero.
 */
#include "platform/ui/OnScreenStick.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiPainter.h"

namespace gl {

// The pointer and direction are left out, so a copy starts released.
OnScreenStick::OnScreenStick(const OnScreenStick& other)
    : Selectable(other),
      stick(other.stick),
      visibility(other.visibility),
      travel(other.travel),
      deadZone(other.deadZone),
      baseColor(other.baseColor),
      ringColor(other.ringColor),
      knobColor(other.knobColor) {}

bool OnScreenStick::visibleWith(const Input* input) const {
  return visibility == TouchVisibility::Always || engaged() ||
         (input && input->lastDevice() == InputDevice::Touch);
}

float OnScreenStick::travelPixels(const ScreenRect& r, float pixelScale) const {
  return travel > 0.0f ? travel * pixelScale : std::min(r.w, r.h) * 0.4f;
}

void OnScreenStick::follow(const PointerEvent& event) {
  const UiRect* rect = gameObject().getComponent<UiRect>();
  if (!rect) return;
  const ScreenRect& r = rect->screenRect();
  // At least one pixel, so a rectangle with no size cannot cause a division by zero.
  const float reach = std::max(1.0f, travelPixels(r, rect->pixelScale()));
  const Vec2 d = event.position - r.center();
  // Screen y runs downwards while the stick's +y is up, hence the sign change; drawUi flips it
  // back for the knob.
  Vec2 v{d.x / reach, -d.y / reach};
  const float length = v.length();
  // Only longer offsets are shortened: with reach 100, an offset of (120, 160) gives (1.2, -1.6),
  // length 2, and ends as (0.6, -0.8).
  if (length > 1.0f) v = v / length;
  direction_ = length < deadZone ? Vec2{} : v;
  if (event.input) event.input->setScreenStick(stick, direction_);
}

void OnScreenStick::release(Input* input) {
  pointer_.reset();
  direction_ = {};
  if (input) input->setScreenStick(stick, {});
}

void OnScreenStick::onPointerDown(const PointerEvent& event) {
  if (pointer_) return;  // another finger has it
  pointer_ = event.pointerId;
  follow(event);
}

void OnScreenStick::onPointerDrag(const PointerEvent& event) {
  // While no pointer is held the empty optional equals no id, so stray drags are ignored.
  if (pointer_ == event.pointerId) follow(event);
}

void OnScreenStick::onPointerUp(const PointerEvent& event, bool) {
  if (pointer_ == event.pointerId) release(event.input);
}

void OnScreenStick::onDisabled() {
  Selectable::onDisabled();
  // Runs even when no finger is down, which just reports zero again.
  release(world().findService<Input>());
}

void OnScreenStick::drawUi(UiPainter& painter, const UiNode& node) {
  const ScreenRect& r = node.screen;
  const Vec2 c = r.center();
  const float reach = travelPixels(r, node.frame.scale.y);
  const float baseRadius = std::min(r.w, r.h) * 0.5f;
  painter.fillCircle(c, baseRadius, faded(baseColor, node.alpha));
  painter.strokeCircle(c, baseRadius, std::max(2.0f, baseRadius * 0.04f),
                       faded(ringColor, node.alpha));
  const Vec2 knob = c + Vec2{direction_.x, -direction_.y} * reach;
  const float knobRadius = baseRadius * 0.42f;
  painter.fillCircle(knob, knobRadius, faded(palette::kTextOutline.withAlpha(0.6f), node.alpha));
  painter.fillCircle(knob, knobRadius * 0.9f, faded(knobColor, node.alpha));
}

}  // namespace gl
