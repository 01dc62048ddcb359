// IgnoreSpriteOrder: marks a sprite that keeps the sorting order the level gave it.
#pragma once

#include "platform/runtime/Component.h"

namespace gravelock {

class IgnoreSpriteOrder : public gl::Component {
  GL_COMPONENT(IgnoreSpriteOrder)
};

}  // namespace gravelock
