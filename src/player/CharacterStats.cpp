// Placeholder bodies so the game links while the character is being written; its owner
// replaces this file.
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
float CharacterStats::xAmount = 0.0f;

void CharacterStats::resetStatics() {
  CS = {};
  CharacterSpriteID = 0;
  Score = 0;
  Combo = 0;
  WeaponID = 0;
  allowMovement = false;
  flipped = false;
  timeplayed = 0.0f;
  ScoringSceneLevelToLoad.clear();
  GamesPlayed = 0;
  xAmount = 0.0f;
}

void CharacterStats::onCreated() {
  CS = *this;
}

void CharacterStats::onFirstFrame() {
  HealthStarting = startingHealth = Health;
  Dead = false;
  if (PlayerModel* model = PlayerModel::PM.get()) {
    model->TimeLeft = 100.0f;
    model->timePlayed = 0.0f;
    model->Health = 100.0f;
    model->FindPlayer();
    model->EnemySpawnAmount =
        world().hasPrefs() ? world().prefs().getInt(PrefKeys::SpawnAmount) : 0;
    model->EnemyAdd = 0;
  }
}

void CharacterStats::onFixedStep() {}
void CharacterStats::Damaged(float dmg) {
  Health -= dmg;
}
void CharacterStats::Stun() {}
bool CharacterStats::DamageShield() {
  return false;
}
void CharacterStats::Dodge() {}
void CharacterStats::ShootButton(bool pushed) {
  CanShoot = pushed;
}
void CharacterStats::AllowToMove() {
  allowMovement = true;
}
void CharacterStats::RemoveStun() {}
void CharacterStats::AddScore(int score) {
  Score += score;
}
void CharacterStats::CheckEnemies() {}
void CharacterStats::UpdateText() {}
void CharacterStats::RegenerateHealth() {}
void CharacterStats::ProcessEvasion() {}
void CharacterStats::MoveForward() {}
void CharacterStats::PlayerModelHandler() {}
void CharacterStats::ControlChoice(int i) {
  ControlType = i;
}
void CharacterStats::TestAnalogs() {}
void CharacterStats::BuildWeaponList() {}
void CharacterStats::UpdateWeapon(int i) {
  WhichWeapon = i;
}
void CharacterStats::ShootingHandler() {}
void CharacterStats::BurstFireHandler() {}
void CharacterStats::ComboHandler() {}
void CharacterStats::CheckSpecial() {}

const gl::InvokeTable* CharacterStats::invokeTable() const {
  static const auto table = gl::InvokeTable::of<CharacterStats>(
      {{"AllowToMove", &CharacterStats::AllowToMove}, {"RemoveStun", &CharacterStats::RemoveStun}});
  return &table;
}

}  // namespace gravelock
