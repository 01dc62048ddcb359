// OnScreenButton: a round touch button (fire, dodge, reload, ...) that holds an input button
// while a finger or the mouse holds it down, and tells its listeners when that changes.
#pragma once

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gl {

class OnScreenButton final : public Selectable {
  GL_COMPONENT(OnScreenButton)

  OnScreenButton() { navigable = false; }
  OnScreenButton(const OnScreenButton& other);

  InputButton action = InputButton::Fire;
  TouchVisibility visibility = TouchVisibility::TouchOnly;
  std::string label;
  float fontSize = 30.0f;  // canvas units
  Color color = Color::hex(0x15171C, 0.7f);
  Color pressedColor = palette::kAccent;
  Color labelColor = Color::white();

  // True when it went down, false when the last pointer holding it lifted.
  UiEvent<bool> onPressedChanged;

  bool visibleWith(const Input* input) const override;
  void drawUi(UiPainter& painter, const UiNode& node) override;

 protected:
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event, bool over) override;
  void onDisabled() override;

 private:
  bool down_ = false;
};

}  // namespace gl
