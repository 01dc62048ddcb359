// RiseAndFade: the life of a popup — a kill's score, a coin's cash, a kill-streak banner: it
// drifts up, fades out at the end and goes back to the pool.
#pragma once

#include "platform/runtime/World.h"
#include "platform/ui/CanvasGroup.h"

namespace gravelock::arena {

class RiseAndFade final : public gl::Component {
  GL_COMPONENT(RiseAndFade)

  RiseAndFade() = default;
  // A copy keeps the settings and takes its own canvas group when it is created.
  RiseAndFade(const RiseAndFade& other)
      : Component(other),
        riseSpeed(other.riseSpeed),
        lifetime(other.lifetime),
        fadeTime(other.fadeTime) {}

  // In the parent's units per second: canvas units on a HUD, world units for a world canvas.
  float riseSpeed = 60.0f;
  // Seconds from spawn to the pool.
  float lifetime = 1.0f;
  // The closing seconds of its life, over which the canvas group on its object fades out.
  float fadeTime = 0.3f;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFrameStep() override;

 private:
  gl::Ref<gl::CanvasGroup> group_;
  float age_ = 0.0f;
};

}  // namespace gravelock::arena
