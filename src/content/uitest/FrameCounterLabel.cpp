/*
 * Builds its line in two member strings, refilled each late frame step so their storage can be
 * reused, and draws nothing without a UI service.
 */
#include "content/uitest/FrameCounterLabel.h"

#include "platform/runtime/World.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/UiSystem.h"

namespace gravelock {

void FrameCounterLabel::onLateFrameStep() {
  gl::UiSystem* ui = world().findService<gl::UiSystem>();
  if (!ui) return;
  gl::formatZeroPadded(digits_, world().time().frameCount, 6);
  line_.assign("immediate text, frame ");
  line_.append(digits_);
  gl::TextStyle style;
  style.size = 24.0f;
  style.align = gl::TextAlign::UpperRight;
  style.wrap = false;
  style.color = gl::Color::hex(0xD8D8D8);
  // Right-aligned, so x is the text's right edge: 1880 on a screen 1920 wide.
  ui->drawText(line_, gl::Vec2{ui->screenWidth() - margin.x, margin.y}, style);
}

}  // namespace gravelock
