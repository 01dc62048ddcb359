#include "controls/LookTowardsMouse.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace gravelock {

float LookTowardsMouse::angleTowards(gl::Vec2 d) {
  return -std::atan2(d.x, d.y) * gl::kRadToDeg;
}

void LookTowardsMouse::onFrameStep() {
  const gl::Input* input = world().findService<gl::Input>();
  const gl::Camera* camera = gl::Camera::main(world());
  if (!input || !camera) return;
  const gl::Vec2 here = camera->worldToScreenPoint(transform().position());
  const gl::Vec2 pointer = input->pointerPosition();
  // Screen points run y down; the angle is taken with y up, as the world has it.
  transform().setRotation(angleTowards({pointer.x - here.x, here.y - pointer.y}));
}

}  // namespace gravelock
