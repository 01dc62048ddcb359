/*
 * Each frame pulls the item toward a player within kMagnetRange, then ages it and recycles it once
 * timer has reached lifeTime.
 */
#include "waves/ItemLifeSpan.h"

#include "core/ObjectPool.h"
#include "player/CharacterStats.h"

namespace gravelock {

void ItemLifeSpan::onEnabled() {
  lifeTime = kLifeTime;
  trig = false;
}

void ItemLifeSpan::onFirstFrame() {
  anim = gameObject().getComponent<gl::Animator>();
}

void ItemLifeSpan::onFrameStep() {
  const float dt = world().time().deltaTime;
  if (const CharacterStats* player = CharacterStats::CS.get()) {
    const gl::Vec2 here = transform().position();
    const gl::Vec2 toPlayer = player->transform().position() - here;
    const float distance = toPlayer.length();
    if (distance < kMagnetRange) {
      const float step = kMagnetSpeed * dt;
      // A step that covers the whole distance lands exactly on the player, so the item cannot
      // overshoot and a distance of 0 is never divided by.
      transform().setPosition(distance <= step ? here + toPlayer
                                               : here + toPlayer * (step / distance));
    }
  }
  if (timer >= lifeTime) {
    ObjectPool::instance(world()).Recycle(gameObject());
    // Reset here, so a copy taken again from the pool lives a whole life.
    timer = 0.0f;
  } else {
    timer += dt;
  }
  // With a life of 10 s this fires once, at 8 s; just after a recycle timer is 0, so it stays
  // quiet.
  if (!trig && timer >= lifeTime - kWarningSeconds) {
    trig = true;
    if (gl::Animator* a = anim.get()) a->setTrigger("Flicker");
  }
}

}  // namespace gravelock
