// CameraAspectRatio: sizes the camera to show 40 world units across on every screen shape, times
// the zoom other components (fury) ask of it.
#pragma once

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class CameraAspectRatio : public gl::Component {
  GL_COMPONENT(CameraAspectRatio)

  gl::Ref<gl::Camera> cam;  // empty: the camera on the same object
  // A factor on the aspect's size: 1 shows the 40 units, below 1 zooms in. The size is set
  // every frame, so a zoom that wrote the camera's size itself would be overwritten; it asks
  // here instead.
  float zoom = 1.0f;

  // 1920 / (aspect × 0.5) / 192, which is 20 / aspect.
  static float orthographicSizeFor(float aspect);

 protected:
  void onCreated() override;
  // Every frame, so that a rotation or resize takes effect at once.
  void onFrameStep() override;
};

}  // namespace gravelock
