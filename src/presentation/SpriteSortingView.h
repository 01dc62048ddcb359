// SpriteSortingView: a marker the level tools place; it does nothing while the game runs.
#pragma once

#include "platform/runtime/Component.h"

namespace gravelock {

class SpriteSortingView : public gl::Component {
  GL_COMPONENT(SpriteSortingView)
};

}  // namespace gravelock
