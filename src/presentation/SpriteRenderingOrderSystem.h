// SpriteRenderingOrderSystem: orders every sprite by its height, once an interval.
#pragma once

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"

namespace gravelock {

// Sprites lower on the screen draw over those above them.
class SpriteRenderingOrderSystem : public gl::Component {
  GL_COMPONENT(SpriteRenderingOrderSystem)

  SpriteRenderingOrderSystem() = default;
  SpriteRenderingOrderSystem(const SpriteRenderingOrderSystem& other)
      : gl::Component(other), timer(other.timer), tempTimer(other.tempTimer) {}

  // At start the interval in seconds; afterwards the game time of the next pass.
  float timer = 1.0f;
  float tempTimer = 0.0f;  // the interval

  // −100 × y, truncated toward zero.
  static int orderFor(float y);

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  std::vector<gl::SpriteRenderer*> renderers_;
};

}  // namespace gravelock
