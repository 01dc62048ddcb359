// CameraAspectRatio: sizes the camera to show 40 world units across on every screen shape.
#pragma once

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class CameraAspectRatio : public gl::Component {
  GL_COMPONENT(CameraAspectRatio)

  gl::Ref<gl::Camera> cam;  // empty: the camera on the same object

  // 1920 / (aspect × 0.5) / 192, which is 20 / aspect.
  static float orthographicSizeFor(float aspect);

 protected:
  void onCreated() override;
  // Every frame, so that a rotation or resize takes effect at once.
  void onFrameStep() override;
};

}  // namespace gravelock
