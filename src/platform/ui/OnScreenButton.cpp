/*
 * Turns pointer presses into a held input button. The first accepted press sets the button and
 * tells listeners, further fingers change nothing, and the release follows when the last one lifts
 * or the component is disabled. The down_ flag pairs each press with one release.
 */
#include "platform/ui/OnScreenButton.h"

#include <algorithm>

#include "platform/runtime/World.h"
#include "platform/ui/UiPainter.h"

namespace gl {

// The held state is not copied, so a copy starts released.
OnScreenButton::OnScreenButton(const OnScreenButton& other)
    : Selectable(other),
      action(other.action),
      visibility(other.visibility),
      label(other.label),
      fontSize(other.fontSize),
      color(other.color),
      pressedColor(other.pressedColor),
      labelColor(other.labelColor),
      onPressedChanged(other.onPressedChanged) {}

bool OnScreenButton::visibleWith(const Input* input) const {
  // A held button stays visible even if another device becomes the last one used.
  return visibility == TouchVisibility::Always || down_ ||
         (input && input->lastDevice() == InputDevice::Touch);
}

void OnScreenButton::onPointerDown(const PointerEvent& event) {
  if (down_ || !isInteractable()) return;
  down_ = true;
  if (event.input) event.input->setScreenButton(action, true);
  onPressedChanged.invoke(true);
}

// Interactability is not checked here, so a button made non-interactable while held still releases
// its input.
void OnScreenButton::onPointerUp(const PointerEvent& event, bool) {
  // Still held by another finger.
  if (!down_ || isPressed()) return;
  down_ = false;
  if (event.input) event.input->setScreenButton(action, false);
  onPressedChanged.invoke(false);
}

void OnScreenButton::onDisabled() {
  // The base class forgets its presses first; with no pointer event at hand, the input is then
  // looked up in the world.
  Selectable::onDisabled();
  if (!down_) return;
  down_ = false;
  if (Input* input = world().findService<Input>()) input->setScreenButton(action, false);
  onPressedChanged.invoke(false);
}

void OnScreenButton::drawUi(UiPainter& painter, const UiNode& node) {
  const ScreenRect& r = node.screen;
  const float radius = std::min(r.w, r.h) * 0.5f;
  const Color look = colors.of(state());
  const Color fill = multiply(down_ ? pressedColor : color, look.withAlpha(1.0f));
  const float alpha = node.alpha * look.a;
  painter.fillCircle(r.center(), radius, faded(fill, alpha));
  painter.strokeCircle(r.center(), radius, std::max(2.0f, radius * 0.05f),
                       Color::hex(0xFFFFFF, 0.35f * alpha));
  if (label.empty()) return;
  TextStyle style;
  style.size = fontSize * node.frame.scale.y;
  style.bold = true;
  style.color = labelColor;
  style.align = TextAlign::MiddleCenter;
  style.wrap = false;
  painter.drawText(objectId(), 0, label, r, style, alpha);
}

}  // namespace gl
