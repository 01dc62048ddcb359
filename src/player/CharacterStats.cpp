#include "player/CharacterStats.h"

#include "core/PrefKeys.h"
#include "difficulty/PlayerModel.h"
#include "platform/prefs/Preferences.h"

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

// The run start, with the player model's part of it: its clock, its health and FindPlayer.
void CharacterStats::onFirstFrame() {
  HealthStarting = startingHealth = Health;
  Dead = false;
  if (PlayerModel* model = PlayerModel::PM.get()) {
    model->TimeLeft = 100.0f;
    model->timePlayed = 0.0f;
    model->Health = 100.0f;
    model->FindPlayer();
    // The increment of the last run is not carried over; the running figure is.
    model->EnemySpawnAmount =
        world().hasPrefs() ? world().prefs().getInt(PrefKeys::SpawnAmount) : 0;
    model->EnemyAdd = 0;
  }
}

}  // namespace gravelock
