// Slider: a value in a range, set by dragging its handle, by "Horizontal" while it is selected,
// or by code; its listeners hear every change.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gl {

class Slider final : public Selectable {
  GL_COMPONENT(Slider)

  Slider() = default;
  Slider(const Slider&) = default;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Color trackColor = palette::kPanel;
  Color fillColor = palette::kAccent;
  Color handleColor = Color::white();

  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range and, for whole numbers, rounded; listeners run when it changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;

  void drawUi(UiPainter& painter, const UiNode& node) override;

 protected:
  void onPointerDown(const PointerEvent& event) override;
  void onPointerDrag(const PointerEvent& event) override;
  bool onMove(Vec2 direction) override;

 private:
  float constrain(float v) const;
  void setFromPointer(Vec2 screen);
  float value_ = 0.0f;
};

}  // namespace gl
