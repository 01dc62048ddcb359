/*
 * Takes a body from full alpha back to the pool. Enabling finds the sprites, resets the fade and
 * starts the wait; the wait only raises FadeOutBool, and the frame step does the fading. The alpha
 * of ChildSprite, not FadeOut itself, decides when the object is recycled.
 */
#include "enemies/DeadSpriteFade.h"

#include "core/ObjectPool.h"

namespace gravelock {

void DeadSpriteFade::onEnabled() {
  const gl::Transform& self = transform();
  if (!ChildSprite && self.childCount() > 0)
    ChildSprite = self.child(0).gameObject().getComponent<gl::SpriteRenderer>();
  if (!ChildChildSprite && self.childCount() > 0 && self.child(0).childCount() > 0)
    ChildChildSprite = self.child(0).child(0).gameObject().getComponent<gl::SpriteRenderer>();
  // A single sprite (a spent casing) is its own: without one to watch it would never go back.
  if (!ChildSprite) ChildSprite = gameObject().getComponent<gl::SpriteRenderer>();
  FadeOut = 1.0f;
  FadeOutBool = false;
  // Keeps each sprite's tint, and must run before the next frame step, which would recycle a copy
  // still at zero alpha.
  setAlpha(FadeOut, false);
  startRoutine(WaitThenFade());
}

gl::Routine DeadSpriteFade::WaitThenFade() {
  co_await gl::waitSeconds(kLieSeconds);
  FadeOutBool = true;
}

void DeadSpriteFade::onFrameStep() {
  if (const gl::SpriteRenderer* child = ChildSprite.get(); child && child->color().a <= 0.0f) {
    ObjectPool::instance(world()).Recycle(gameObject());
    return;
  }
  if (!FadeOutBool) return;
  FadeOut -= kFadeRate * world().time().deltaTime;
  setAlpha(FadeOut, true);
}

void DeadSpriteFade::setAlpha(float alpha, bool white) {
  for (gl::SpriteRenderer* sprite : {ChildSprite.get(), ChildChildSprite.get()})
    if (sprite)
      sprite->setColor(white ? gl::Color::white().withAlpha(alpha)
                             : sprite->color().withAlpha(alpha));
}

}  // namespace gravelock
