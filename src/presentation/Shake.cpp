/*
 * Moves the target transform to a random offset around its rest position each frame until the
 * shared strength has been counted down, then puts it back.
 */
#include "presentation/Shake.h"

#include "platform/runtime/World.h"

namespace gravelock {

gl::Ref<Shake> Shake::s;
float Shake::shake = 0.0f;

void Shake::onCreated() {
  s = *this;
  if (!camTransform) camTransform = transform();
}

void Shake::onEnabled() {
  if (camTransform) originalPos = camTransform->localPosition();
}

void Shake::onFrameStep() {
  Shaking = shake;
  gl::Transform* t = camTransform.get();
  if (shake > 0.0f) {
    const gl::Vec3 r = world().random().insideUnitSphere();
    // Strength sets how long the shake lasts, not its reach: the offset stays within shakeAmount,
    // 0.7 by default.
    if (t) t->setLocalPosition(originalPos + gl::Vec2{r.x, r.y} * shakeAmount);
    shake -= world().time().deltaTime * decreaseFactor;
  } else {
    // A negative strength is no shake at all.
    shake = 0.0f;
    if (t && t->localPosition() != originalPos) t->setLocalPosition(originalPos);
  }
}

}  // namespace gravelock
