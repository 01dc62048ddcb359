/*
 * Maps a pointer's place along a track, or a left or right move, to a value and draws the track,
 * fill and handle from it. Both kinds of input go through setValue, which constrains first and
 * notifies last. Pointer mapping and drawing share trackOf, so the handle's centre sits under the
 * pointer.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UiPainter.h"

namespace gl {
namespace {

// The handle stays inside the slider's rectangle: its travel is the width less its size.
struct Track {
  float left, width, radius, centerY;
};
Track trackOf(const ScreenRect& r) {
  // A 200 by 40 slider has radius 20, so the handle's centre travels 160 pixels. The quarter-width
  // cap keeps a narrow slider's handle from filling it, and the 1-pixel minimum below keeps
  // setFromPointer from dividing by zero.
  const float radius = std::min(r.h * 0.5f, r.w * 0.25f);
  return {r.x + radius, std::max(1.0f, r.w - 2 * radius), radius, r.y + r.h * 0.5f};
}

}  // namespace

float Slider::constrain(float v) const {
  // Sorted because clamp needs low before high, and a reversed range is allowed.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = constrain(v);
  // Compared after constraining, so dragging past an end or within one whole number notifies
  // nobody.
  if (v == value_) return;
  value_ = v;
  onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrain(v);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: 7.5 in 10 to 0 gives -2.5 / -10 =
  // 0.25.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setFromPointer(Vec2 screen) {
  if (!isInteractable()) return;
  const UiRect* r = gameObject().getComponent<UiRect>();
  if (!r) return;
  const Track t = trackOf(r->screenRect());
  const float f = std::clamp((screen.x - t.left) / t.width, 0.0f, 1.0f);
  setValue(minValue + (maxValue - minValue) * f);
}

void Slider::onPointerDown(const PointerEvent& event) {
  setFromPointer(event.position);
}

void Slider::onPointerDrag(const PointerEvent& event) {
  setFromPointer(event.position);
}

bool Slider::onMove(Vec2 direction) {
  if (direction.x == 0.0f) return false;  // up and down move the selection on
  // Reported as used, so a disabled slider holds the selection on a sideways move.
  if (!isInteractable()) return true;
  // A tenth of the range: 5 for 0 to 50.
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  setValue(value_ + (direction.x > 0 ? step : -step));
  return true;
}

void Slider::drawUi(UiPainter& painter, const UiNode& node) {
  const ScreenRect& r = node.screen;
  const Track t = trackOf(r);
  const float barHeight = std::max(2.0f, r.h * 0.3f);
  const ScreenRect bar{t.left, t.centerY - barHeight * 0.5f, t.width, barHeight};
  const Color look = colors.of(state());
  const float alpha = node.alpha * look.a;
  painter.fillRoundedRect(bar, barHeight * 0.5f, faded(trackColor, alpha));
  const float x = t.left + t.width * normalizedValue();
  // The fill ends under the handle's centre, so the handle, drawn later, covers its end.
  painter.fillRoundedRect({bar.x, bar.y, x - bar.x, bar.h}, barHeight * 0.5f,
                          faded(fillColor, alpha));
  const Vec2 handle{x, t.centerY};
  painter.fillCircle(handle, t.radius, faded(palette::kTextOutline, alpha));
  // The smaller circle leaves a ring of the outline colour. The state's alpha is already in alpha,
  // so the tint is made opaque here to avoid applying it twice.
  painter.fillCircle(handle, t.radius * 0.82f,
                     faded(multiply(handleColor, look.withAlpha(1.0f)), alpha));
}

}  // namespace gl
