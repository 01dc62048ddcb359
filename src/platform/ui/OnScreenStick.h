// OnScreenStick: a touch stick (walk or aim). The finger (or mouse) that goes down on it
// drives it until it lifts, other fingers leave it alone; it reports its deflection to the
// input's stick of the same name, and exactly zero once released.
#pragma once

#include <optional>

#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"

namespace gl {

// Touch controls show (and take pointers) only while the last input came from touch, unless
// told to show always.
enum class TouchVisibility : uint8_t { TouchOnly, Always };

class OnScreenStick final : public Selectable {
  GL_COMPONENT(OnScreenStick)

  OnScreenStick() { navigable = false; }
  OnScreenStick(const OnScreenStick& other);

  Stick stick = Stick::Walk;
  TouchVisibility visibility = TouchVisibility::TouchOnly;
  // How far the knob travels from the centre, in canvas units; 0 for 40 % of the smaller side.
  float travel = 0.0f;
  // Deflections shorter than this fraction of the travel read as zero.
  float deadZone = 0.1f;
  Color baseColor = Color::hex(0x15171C, 0.55f);
  Color ringColor = Color::hex(0xFFFFFF, 0.35f);
  Color knobColor = Color::hex(0xE8792B, 0.9f);

  // +y up, no longer than 1; exactly zero while released.
  Vec2 direction() const { return direction_; }
  bool engaged() const { return pointer_.has_value(); }

  bool visibleWith(const Input* input) const override;
  void drawUi(UiPainter& painter, const UiNode& node) override;

 protected:
  void onPointerDown(const PointerEvent& event) override;
  void onPointerDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event, bool over) override;
  void onDisabled() override;

 private:
  float travelPixels(const ScreenRect& r, float pixelScale) const;
  void follow(const PointerEvent& event);
  void release(Input* input);

  std::optional<int64_t> pointer_;
  Vec2 direction_;
};

}  // namespace gl
