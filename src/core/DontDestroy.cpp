/*
 * Both steps repeat every frame; without a tagged player the object keeps its position.
 */
#include "core/DontDestroy.h"

namespace gravelock {

void DontDestroy::onFrameStep() {
  if (gl::GameObject* player = world().findWithTag("Player"))
    transform().setPosition(player->transform().position());
  world().dontDestroyOnLoad(gameObject());
}

}  // namespace gravelock
