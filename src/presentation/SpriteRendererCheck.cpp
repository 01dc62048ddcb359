/*
 * Collects the sprite renderers once, on the first frame, and then writes their enabled state
 * every frame, so a change made elsewhere lasts until the next step.
 */
#include "presentation/SpriteRendererCheck.h"

#include "platform/runtime/GameObject.h"

namespace gravelock {

std::vector<gl::Ref<gl::SpriteRenderer>> SpriteRendererCheck::sprites;

void SpriteRendererCheck::onFirstFrame() {
  std::vector<gl::SpriteRenderer*> found;
  gameObject().getComponentsInChildren(found);
  sprites.assign(found.begin(), found.end());
}

void SpriteRendererCheck::onFrameStep() {
  for (const gl::Ref<gl::SpriteRenderer>& r : sprites)
    if (gl::SpriteRenderer* sr = r.get()) sr->setEnabled(!SROFF);
}

}  // namespace gravelock
