/*
 * Scores how well the player did in a wave and turns the score into settings for the next.
 * CheckEnemies makes the next frame step list the tagged enemies; after a delay the step checks
 * them each frame until none is left alive, which raises CheckState. CheckingState then computes
 * the score, picks a state, applies its row and appends a record. Results go out through
 * StaticVariables, ItemSpawner and WaveManager, and into the preferences, from which FindPlayer
 * reads them back.
 */
#include "difficulty/PlayerModel.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "enemies/attackPlayer.h"
#include "platform/prefs/Preferences.h"
#include "player/CharacterStats.h"
#include "records/Stats.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveManager.h"

namespace gravelock {

namespace {

// A world without a store (some tools and tests) reads every key as absent and keeps nothing.
gl::Preferences* store(const gl::World& world) {
  // Callers must test for null: it means there is no store, and reads then fall back to defaults.
  return world.hasPrefs() ? &world.prefs() : nullptr;
}

float storedStateValue(const gl::Preferences* prefs) {
  if (prefs && prefs->hasKey(PrefKeys::State)) return prefs->getFloat(PrefKeys::State);
  return PlayerModel::kFirstStateValue;
}

struct StateRow {
  const char* name;
  int enemyAdd;  // kKeep: unchanged
  int itemChange;
  float enemySpeed;  // kKeepSpeed: unchanged
  int rollBound;     // exclusive; 0: no roll
};
// -1 marks no change because 0 is a real setting: state three sets enemyAdd to 0.
constexpr int kKeep = -1;
constexpr float kKeepSpeed = -1.0f;

const StateRow& rowOf(PlayerModel::State state) {
  static constexpr StateRow rows[] = {
      {"", kKeep, 0, kKeepSpeed, 0},
      {"One (Hardest State)", 3, -5, 1.3f, 1},
      {"Two (Hard State)", 1, -2, 1.1f, 3},
      {"Three (Flow State)", 0, 0, kKeepSpeed, 0},
      {"Four (Easy State)", kKeep, 2, 0.9f, 0},
      {"Five (Easiest State)", kKeep, 5, 0.7f, 0},
  };
  // The state's integer value is the index, so the rows must stay in the enum's order.
  return rows[static_cast<int>(state)];
}

}  // namespace

const gl::InvokeTable* PlayerModel::invokeTable() const {
  // Maps the name passed to invoke() onto the method; the two spellings must match for the delayed
  // call to find it.
  static const auto table = gl::InvokeTable::of<PlayerModel>({
      {"CheckEnemiesStillAlive", &PlayerModel::CheckEnemiesStillAlive},
  });
  return &table;
}

void PlayerModel::onFirstFrame() {
  // The latest model to start becomes the shared one, which the debug panel falls back on.
  PM = *this;
  const gl::Preferences* prefs = store(world());
  StateValue = storedStateValue(prefs);
  PlayerCigs = prefs ? prefs->getInt(PrefKeys::Cigs) : 0;
  checkingEnemiesInList = false;
  LivesLost = prefs ? prefs->getInt(PrefKeys::LivesLost) : 0;
}

void PlayerModel::FindPlayer() {
  gl::GameObject* player = world().findWithTag("Player");
  // With no player this stays empty, and onFrameStep then stops before timing or evaluating
  // anything.
  Character = player ? player->getComponent<CharacterStats>() : nullptr;
  const gl::Preferences* prefs = store(world());
  StateValue = storedStateValue(prefs);
  EnemySpawnAmount = prefs ? prefs->getInt(PrefKeys::SpawnAmount) : 0;
  EnemyAdd = prefs ? prefs->getInt(PrefKeys::EnemyAdd) : 0;
  // Absent on a first run, so 0 until the first enemy puts it back to 1; readers that divide by
  // it go through StaticVariables::safeEnemySpeed().
  StaticVariables::EnemySpeed = prefs ? prefs->getFloat(PrefKeys::EnemyMoveSpeed, 0.0f) : 0.0f;
}

void PlayerModel::CheckEnemies() {
  checkingEnemiesInList = true;
}

void PlayerModel::CheckEnemiesStillAlive() {
  CheckingWhosLeft = true;
}

void PlayerModel::onFrameStep() {
  // Rebuilt every frame because these are raw pointers; the lists kept across frames hold
  // references instead.
  EnemieGOs.clear();
  world().findAllWithTag("Enemy", EnemieGOs);

  if (checkingEnemiesInList) {
    for (gl::GameObject* enemy : EnemieGOs)
      AllEnemies.emplace_back(enemy);
    // Two lists are kept: AllEnemies stays whole while the wave is checked, and
    // AllEnemiesStillAlive shrinks as enemies die.
    AllEnemiesStillAlive.insert(AllEnemiesStillAlive.end(), AllEnemies.begin(), AllEnemies.end());
    checkingEnemiesInList = false;
    invoke("CheckEnemiesStillAlive", kEnemyCheckDelay);
  }
  if (CheckingWhosLeft) checkListedEnemies();

  CharacterStats* player = Character.get();
  if (player) healthpercentage = player->Health / player->HealthStarting * 100.0f;

  if (EnemySpawnAmount > kMaxSpawnAmount) EnemySpawnAmount = kMaxSpawnAmount;
  if (EnemySpawnAmount <= kMinSpawnAmount) EnemySpawnAmount = kMinSpawnAmount;

  checkPlayer = player != nullptr;
  // Without a living player the clocks stand still, and a raised CheckState waits until there is
  // one.
  if (!player || player->Dead) return;

  const float dt = world().time().deltaTime;
  TotalTimePlayed += dt;
  timePlayed += dt;

  HealthLeft = static_cast<int>(healthpercentage);
  BulletsLeft = bulletTotal - bulletsUsed;
  TimeLeft = timeTotal - timePlayed;
  LivesLeft = Lives - LivesLost;

  Stats::TimePlayed = static_cast<int>(TotalTimePlayed);

  if (CheckState) {
    CheckingState();
    CheckState = false;
    EnemySpawnAmount += EnemyAdd;
    // CheckingState recorded the amount from before the add, so the newest record is brought up to
    // date.
    if (!evaluations.empty()) evaluations.back().enemySpawnAmount = EnemySpawnAmount;
  }
}

// Every listed enemy that is now dead leaves the still-alive list; an empty list counts as a
// cleared wave.
void PlayerModel::checkListedEnemies() {
  for (const gl::Ref<gl::GameObject>& listed : AllEnemies) {
    gl::GameObject* enemy = listed.get();
    if (!enemy || !enemy->compareTag("Enemy")) continue;
    const attackPlayer* behaviour = enemy->getComponent<attackPlayer>();
    // Health of exactly 0 counts as dead.
    if (!behaviour || behaviour->health > 0.0f) continue;
    auto it = std::find(AllEnemiesStillAlive.begin(), AllEnemiesStillAlive.end(), listed);
    // The whole list is scanned each frame, so an enemy removed earlier is met again and simply
    // not found.
    if (it != AllEnemiesStillAlive.end()) AllEnemiesStillAlive.erase(it);
  }
  if (AllEnemiesStillAlive.empty()) CheckState = true;
}

void PlayerModel::CheckingState() {
  // Must drop along with the lists: an empty still-alive list would otherwise raise CheckState
  // again on the next frame.
  CheckingWhosLeft = false;
  const int timeLeft = static_cast<int>(TimeLeft);
  // The mean of health percentage and whole seconds left: 80 and 45.7 give (80 + 45) / 2 = 62.5,
  // state two. Full health alone reaches only 50, so state one needs time in hand as well.
  StateValue = (healthpercentage + static_cast<float>(timeLeft)) * 0.5f;
  AllEnemiesStillAlive.clear();
  AllEnemies.clear();

  // Each bound belongs to the higher state; a value that is not a number matches no row.
  if (StateValue >= 90.0f)
    PlayerState = State::one;
  else if (StateValue >= 60.0f && StateValue < 90.0f)
    PlayerState = State::two;
  else if (StateValue >= 40.0f && StateValue < 60.0f)
    PlayerState = State::three;
  else if (StateValue >= 20.0f && StateValue < 40.0f)
    PlayerState = State::four;
  else if (StateValue < 20.0f)
    PlayerState = State::five;

  if (gl::Preferences* prefs = store(world())) {
    prefs->setFloat(PrefKeys::State, StateValue);
    prefs->setInt(PrefKeys::SpawnAmount, EnemySpawnAmount);
  }

  // Without a character the score is still stored and recorded, but no setting changes.
  if (Character) applyState();
  if (BossSpawnChance == 0.0f) WaveManager::SpawnBrute = true;

  // The next wave's clock starts here; the record below uses the local timeLeft taken before.
  timePlayed = 0.0f;
  bulletsUsed = 0;

  Evaluation& e = evaluations.emplace_back();
  e.wave = WaveManager::WM ? WaveManager::WM->CurrentWave : 0;
  e.healthPercentage = healthpercentage;
  e.timeLeft = static_cast<float>(timeLeft);
  e.stateValue = StateValue;
  e.state = StateName;
  e.enemySpeed = StaticVariables::EnemySpeed;
  e.itemAmount = ItemSpawner::ItemAmount;
  e.enemyAdd = EnemyAdd;
  e.enemySpawnAmount = EnemySpawnAmount;
  e.spawnBrute = WaveManager::SpawnBrute;
}

void PlayerModel::applyState() {
  // No row has been chosen yet, so the current settings stand.
  if (PlayerState == State::zero) return;
  const StateRow& row = rowOf(PlayerState);
  if (row.enemyAdd != kKeep) EnemyAdd = row.enemyAdd;
  // Items accumulate while enemyAdd and speed are replaced: two evaluations in state five add 10
  // items, but the speed is 0.7 both times.
  ItemSpawner::ItemAmount += row.itemChange;
  if (row.enemySpeed != kKeepSpeed) StaticVariables::EnemySpeed = row.enemySpeed;
  if (row.rollBound > 0) {
    // The bound is exclusive: state one can only roll 0, while state two rolls 0, 1 or 2. A 0
    // makes CheckingState ask for a brute.
    const int roll = world().random().range(0, row.rollBound);
    BossSpawnChance = static_cast<float>(roll);
  }
  StateName = row.name;
  if (PlayerState != State::three) startRoutine(SetPrefs());
}

// Kept as a routine so the store happens as one step of the frame that evaluated.
gl::Routine PlayerModel::SetPrefs() {
  // The add and the speed are stored only here; FindPlayer restores both.
  if (gl::Preferences* prefs = store(world())) {
    prefs->setFloat(PrefKeys::State, StateValue);
    prefs->setInt(PrefKeys::EnemyAdd, EnemyAdd);
    prefs->setFloat(PrefKeys::EnemyMoveSpeed, StaticVariables::EnemySpeed);
  }
  co_await gl::nextFrame();
}

}  // namespace gravelock
