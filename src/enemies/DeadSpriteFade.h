// DeadSpriteFade: lets a body lie for a while, fades it out, then puts it back in the pool.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

// Template: a game object whose first child has a sprite renderer (`ChildSprite`) and whose
// first grandchild under it has another (`ChildChildSprite`); both are found when it starts
// unless authored. With no child sprite its own renderer fades. Copies are spawned by that game
// object and recycle themselves as such.
class DeadSpriteFade : public gl::Component {
  GL_COMPONENT(DeadSpriteFade)

  gl::Ref<gl::SpriteRenderer> ChildSprite;
  gl::Ref<gl::SpriteRenderer> ChildChildSprite;
  // Alpha of both sprites while fading.
  float FadeOut = 1.0f;
  bool FadeOutBool = false;

  static constexpr float kLieSeconds = 4.0f;
  // Alpha lost per second: the fade takes 1/0.7 s.
  static constexpr float kFadeRate = 0.7f;

 protected:
  // Every activation starts a fresh wait and a full alpha: a copy from the pool was left
  // invisible by its last fade.
  void onEnabled() override;
  void onFrameStep() override;

 private:
  gl::Routine WaitThenFade();
  void setAlpha(float alpha, bool white);
};

}  // namespace gravelock
