#include "player/CharacterStats.h"

namespace gravelock {

gl::Ref<CharacterStats> CharacterStats::CS;
int CharacterStats::CharacterSpriteID = 0;
int CharacterStats::Score = 0;
int CharacterStats::Combo = 0;
int CharacterStats::WeaponID = 0;
bool CharacterStats::allowMovement = false;
bool CharacterStats::flipped = false;
float CharacterStats::timeplayed = 0.0f;
std::string CharacterStats::ScoringSceneLevelToLoad;
int CharacterStats::GamesPlayed = 0;

void CharacterStats::onCreated() {
  CS = *this;
}

// The run start. The player model's part of it (its clock, its health and FindPlayer) joins here
// once the player model exists; until then nothing else reads those values.
void CharacterStats::onFirstFrame() {
  HealthStarting = startingHealth = Health;
  Dead = false;
}

}  // namespace gravelock
