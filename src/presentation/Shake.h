// Shake: shakes the camera while the shared strength `shake` is above zero.
#pragma once

#include "platform/math/Vec2.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace gravelock {

class Shake : public gl::Component {
  GL_COMPONENT(Shake)

  // The newest instance, registered when it is created.
  static gl::Ref<Shake> s;
  // Remaining shake, shared by every screen. Writers replace it, never add to it: a blast of 1
  // during a swing's 0.1 lasts a full second from then.
  static float shake;

  float Shaking = 0.0f;  // `shake` as this frame saw it
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  gl::Ref<gl::Transform> camTransform;  // empty: the component's own transform
  gl::Vec2 originalPos{};               // rest position, in the parent's space

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFrameStep() override;
};

}  // namespace gravelock
