#include "presentation/SpriteRenderingOrderSystem.h"

#include "platform/runtime/World.h"
#include "presentation/IgnoreSpriteOrder.h"

namespace gravelock {

int SpriteRenderingOrderSystem::orderFor(float y) {
  return static_cast<int>(-100.0f * y);
}

void SpriteRenderingOrderSystem::onFirstFrame() {
  tempTimer = timer;
}

// The scan covers every sprite of the scene, so it runs once an interval; a sprite that moves
// in between keeps its old order until the next pass.
void SpriteRenderingOrderSystem::onFrameStep() {
  const double now = world().time().time;
  if (now <= static_cast<double>(timer)) return;
  renderers_.clear();
  world().findObjectsOfType(renderers_);
  for (gl::SpriteRenderer* r : renderers_)
    if (!r->gameObject().getComponent<IgnoreSpriteOrder>())
      r->setSortingOrder(orderFor(r->transform().position().y));
  timer = static_cast<float>(now) + tempTimer;
}

}  // namespace gravelock
