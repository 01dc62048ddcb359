/*
 * Orders the body by height each frame and shows shock as colour and spark; Flicker toggles shock
 * during a stun, and once keeps it from being started again on every frame.
 */
#include "enemies/Stunned.h"

#include <cmath>

#include "platform/render/Material.h"
#include "player/CharacterStats.h"

namespace gravelock {

void Stunned::onCreated() {
  if (!characterparent) characterparent = gameObject().getComponentInParent<CharacterStats>();
  if (!spriterender) spriterender = gameObject().getComponent<gl::SpriteRenderer>();
}

void Stunned::onEnabled() {
  once = false;
}

void Stunned::onFrameStep() {
  gl::SpriteRenderer* sprite = spriterender.get();
  gl::SpriteRenderer* spark = childspriterender.get();
  if (sprite) {
    const float y = transform().position().y;
    // A lower y gives a higher order: 1.25 becomes -125 and -1.25 becomes 125.
    sprite->setSortingOrder(-static_cast<int>(std::lround(y * 100.0f)));
    sprite->material().setFloat(gl::Material::kColourAmount, shock ? kFlashColour : kOwnColour);
  }
  if (spark) spark->setEnabled(shock);

  const CharacterStats* player = characterparent.get();
  if (!player) return;
  if (!player->stunned) {
    once = false;
    // shock may have stopped on true, so the flash set above is undone here.
    if (sprite) sprite->material().setFloat(gl::Material::kColourAmount, kOwnColour);
    if (spark) spark->setEnabled(false);
    return;
  }
  if (!once) {
    startRoutine(Flicker());
    once = true;
  }
}

// A loop rather than a routine that starts itself again, so it never recurses.
gl::Routine Stunned::Flicker() {
  for (;;) {
    const CharacterStats* player = characterparent.get();
    // Checked again after each wait, so the routine ends itself at the first wake that finds the
    // stun over.
    if (!player || !player->stunned) co_return;
    shock = !shock;
    co_await gl::waitSeconds(kFlickerSeconds);
  }
}

}  // namespace gravelock
