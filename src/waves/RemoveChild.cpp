#include "waves/RemoveChild.h"

#include "core/ObjectPool.h"

namespace gravelock {

void RemoveChild::onEnabled() {
  Player = world().findWithTag("Player");
  // With no player there is nowhere to fly: it goes at its next frame.
  Target = Player ? Player->transform().position() : transform().position();
}

void RemoveChild::onFirstFrame() {
  // The children stay where they are, at the scene's root.
  while (transform().childCount() > 0)
    transform().child(0).setParent(nullptr);
}

void RemoveChild::onFrameStep() {
  const gl::Vec2 here = transform().position();
  const gl::Vec2 toTarget = Target - here;
  const float distance = toTarget.length();
  const float step = kSpeed * world().time().deltaTime;
  transform().setPosition(distance <= step ? Target : here + toTarget * (step / distance));
  if (transform().position() == Target) ObjectPool::instance(world()).Recycle(gameObject());
}

}  // namespace gravelock
