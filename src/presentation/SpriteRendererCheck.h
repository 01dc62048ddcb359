// SpriteRendererCheck: switches the sprites under it off while `SROFF` is set.
#pragma once

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

class SpriteRendererCheck : public gl::Component {
  GL_COMPONENT(SpriteRendererCheck)

  bool SROFF = false;  // set from outside: hide the group
  // The group: a class-level list, so the newest such component defines it.
  static std::vector<gl::Ref<gl::SpriteRenderer>> sprites;

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;
};

}  // namespace gravelock
