// ProgressBar: a bar with whole-number minimum, maximum and current values. Reading the
// current value clamps it to the range; writing stores it as given, so a later change of the
// range shows what was written.
#pragma once

#include "platform/ui/Palette.h"
#include "platform/ui/UiComponent.h"

namespace gl {

class ProgressBar final : public UiComponent {
  GL_COMPONENT(ProgressBar)

  int minValue = 0;
  int maxValue = 100;
  Color backgroundColor = palette::kPanel;
  Color fillColor = palette::kAccent;
  Color borderColor = palette::kTextOutline;
  float cornerRadius = 0.0f;  // canvas units
  float border = 2.0f;        // canvas units

  int current() const;
  void setCurrent(int value) { current_ = value; }
  // How full it is, 0 to 1.
  float fill() const;

  void drawUi(UiPainter& painter, const UiNode& node) override;

 private:
  int current_ = 0;
};

}  // namespace gl
