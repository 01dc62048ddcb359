// Fists: dresses the player's fists in the skin tone of the chosen inmate, and greys them on death.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "player/CharacterStats.h"

namespace gravelock {

class Fists : public gl::Component {
  GL_COMPONENT(Fists)

  enum class WhichHolder { Player = 0, Other = 1 };

  // ---- Set by the level author --------------------------------------------------------------
  // One hand sprite per tone, indexed by `CharacterStats::Ethnic` (hand_<Ethnic>, and
  // hand_dead_<Ethnic> for a dead character).
  std::array<std::shared_ptr<const gl::Sprite>, 4> EthnicHands;
  std::array<std::shared_ptr<const gl::Sprite>, 4> EthnicDeathHands;
  // Only the player's fists follow the character; other hands keep their sprite.
  WhichHolder whichholder = WhichHolder::Player;

  // ---- Taken on the first frame ---------------------------------------------------------------
  gl::Ref<gl::SpriteRenderer> sr;

  // The tone of a regular inmate; none for the special inmates (and unknown ids), whose tone is
  // the level author's.
  static std::optional<CharacterStats::Ethnic> toneOf(int characterSpriteID);

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;
};

}  // namespace gravelock
