// ItemLifeSpan: a dropped item drifts to a near player, flickers, then goes back to the pool.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/runtime/World.h"

namespace gravelock {

// Items are spawned from game-object templates and recycled as such.
class ItemLifeSpan : public gl::Component {
  GL_COMPONENT(ItemLifeSpan)

  float lifeTime = kLifeTime;
  // Seconds alive in this life.
  float timer = 0.0f;
  gl::Ref<gl::Animator> anim;
  // The end-of-life warning has been shown.
  bool trig = false;

  static constexpr float kLifeTime = 10.0f;
  static constexpr float kWarningSeconds = 2.0f;
  static constexpr float kMagnetRange = 5.0f;
  static constexpr float kMagnetSpeed = 10.0f;

 protected:
  void onEnabled() override;
  void onFirstFrame() override;
  void onFrameStep() override;
};

}  // namespace gravelock
