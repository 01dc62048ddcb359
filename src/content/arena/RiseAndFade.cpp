#include "content/arena/RiseAndFade.h"

#include <algorithm>

#include "core/ObjectPool.h"

namespace gravelock::arena {

void RiseAndFade::onCreated() {
  group_ = gameObject().getComponent<gl::CanvasGroup>();
}

void RiseAndFade::onEnabled() {
  // Each time the pool hands it out: a reused popup starts its life over.
  age_ = 0.0f;
  if (gl::CanvasGroup* group = group_.get()) group->alpha = 1.0f;
}

void RiseAndFade::onFrameStep() {
  const float dt = world().time().deltaTime;
  age_ += dt;
  if (age_ >= lifetime) {
    ObjectPool::instance(world()).Recycle(gameObject());
    return;
  }
  gl::Transform& t = transform();
  t.setLocalPosition(t.localPosition() + gl::Vec2{0.0f, riseSpeed * dt});
  if (gl::CanvasGroup* group = group_.get())
    group->alpha = fadeTime > 0.0f ? std::clamp((lifetime - age_) / fadeTime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace gravelock::arena
