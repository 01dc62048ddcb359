// FollowObject: moves the camera rig smoothly after its target, once per physics step.
#pragma once

#include "platform/math/Vec2.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace gravelock {

// The camera hangs under the rig, so the rig's following and the camera's shaking do not undo
// each other.
class FollowObject : public gl::Component {
  GL_COMPONENT(FollowObject)

  gl::Ref<gl::Transform> target;
  float smoothTime = 0.3f;  // about the time it takes to catch up
  gl::Vec2 velocity{};      // the smoothing's state

 protected:
  void onFixedStep() override;
};

}  // namespace gravelock
