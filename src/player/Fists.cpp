#include "player/Fists.h"

namespace gravelock {

namespace {

using Ethnic = CharacterStats::Ethnic;
constexpr Ethnic W = Ethnic::White;
constexpr Ethnic H = Ethnic::Hispanic;
constexpr Ethnic B = Ethnic::Brown;

// By `CharacterSpriteID`, for the regular inmates 0 to 39.
constexpr std::array<Ethnic, CharacterStats::kFirstSpecialInmate> kInmateTone = {
    W, B, H, B, W, W, H, W, B, H,  // 0..9
    B, H, W, W, B, W, H, H, W, B,  // 10..19
    B, W, H, W, B, H, W, W, B, H,  // 20..29
    B, W, H, H, W, B, B, H, W, W,  // 30..39
};

}  // namespace

std::optional<CharacterStats::Ethnic> Fists::toneOf(int characterSpriteID) {
  if (characterSpriteID < 0 || characterSpriteID >= static_cast<int>(kInmateTone.size()))
    return std::nullopt;
  return kInmateTone[static_cast<size_t>(characterSpriteID)];
}

void Fists::onFirstFrame() {
  sr = gameObject().getComponent<gl::SpriteRenderer>();
}

void Fists::onFrameStep() {
  if (whichholder != WhichHolder::Player) return;
  CharacterStats* cs = CharacterStats::CS.get();
  if (!cs) return;
  // The sprite shows the tone as it stood before this frame's update, so a new inmate's tone
  // shows from the next frame.
  const auto tone = static_cast<size_t>(cs->EthnicCharacter);
  if (gl::SpriteRenderer* renderer = sr.get(); renderer && tone < EthnicHands.size())
    renderer->setSprite(cs->Dead ? EthnicDeathHands[tone] : EthnicHands[tone]);
  if (const auto derived = toneOf(CharacterStats::CharacterSpriteID))
    cs->EthnicCharacter = *derived;
}

}  // namespace gravelock
