// FrameCounterLabel: writes the frame number with immediate-mode text every frame, the way
// debug read-outs and the text instructions screen draw.
#pragma once

#include <string>

#include "platform/math/Vec2.h"
#include "platform/runtime/Component.h"

namespace gravelock {

class FrameCounterLabel final : public gl::Component {
  GL_COMPONENT(FrameCounterLabel)

  FrameCounterLabel() = default;
  FrameCounterLabel(const FrameCounterLabel& other) : Component(other), margin(other.margin) {}

  // From the screen's top-right corner to the text's, in pixels.
  gl::Vec2 margin{40.0f, 40.0f};

 protected:
  void onLateFrameStep() override;

 private:
  std::string line_;
  std::string digits_;
};

}  // namespace gravelock
