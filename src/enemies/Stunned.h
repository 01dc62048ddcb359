// Stunned: on the player's body sprite; makes it flicker with a spark over it while the player
// is stunned, and orders it by its height.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

// Template: on the player's body sprite object (a child of the player). `characterparent` is
// the CharacterStats above it and `spriterender` its own renderer unless authored;
// `childspriterender` (authored: the spark sprite drawn over the body, e.g. a child sprite) is
// switched on and off.
class Stunned : public gl::Component {
  GL_COMPONENT(Stunned)

  gl::Ref<CharacterStats> characterparent;
  gl::Ref<gl::SpriteRenderer> spriterender;
  gl::Ref<gl::SpriteRenderer> childspriterender;
  // The flash half of the flicker.
  bool shock = true;
  // The flicker of this stun has been started.
  bool once = false;

  static constexpr float kFlickerSeconds = 0.05f;
  // "_ColourAmount" at rest and in the flash.
  static constexpr float kOwnColour = 2.0f;
  static constexpr float kFlashColour = 0.0f;

 protected:
  void onCreated() override;
  // The flicker routine is abandoned while the sprite is inactive; a stun still running when it
  // comes back starts a new one.
  void onEnabled() override;
  void onFrameStep() override;

 private:
  gl::Routine Flicker();
};

}  // namespace gravelock
