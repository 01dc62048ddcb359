/*
 * Derives the camera's orthographic size from its current pixel shape and zoom; without a camera,
 * the frame step does nothing.
 */
#include "presentation/CameraAspectRatio.h"

#include "platform/runtime/GameObject.h"

namespace gravelock {

float CameraAspectRatio::orthographicSizeFor(float aspect) {
  // Half the visible height: 1920 by 1080 gives 11.25, so 22.5 units high.
  return 1920.0f / (aspect * 0.5f) / 192.0f;
}

void CameraAspectRatio::onCreated() {
  if (!cam) cam = gameObject().getComponent<gl::Camera>();
}

void CameraAspectRatio::onFrameStep() {
  gl::Camera* c = cam.get();
  if (!c) return;
  const float aspect = static_cast<float>(c->pixelWidth()) / static_cast<float>(c->pixelHeight());
  c->setOrthographicSize(orthographicSizeFor(aspect) * zoom);
}

}  // namespace gravelock
