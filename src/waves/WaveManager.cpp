/*
 * Runs the wave loop as a chain of delayed calls. WaveCheck composes a wave and schedules
 * NextWave, which leads through the countdown to StartRound and then SpawnEnemies. From there
 * onFrameStep spawns enemies and watches for the list to empty; FinishedWave then schedules the
 * store, an end screen or BeginNextWave, which returns to WaveCheck. EnemiesSpawned loses an enemy
 * when it is removed and sets EnemiesLeft, while EnemiesSpawnedForCount keeps the wave's whole
 * intake for the bar's maximum. Riot and zombie modes share this path but differ in composition,
 * in what stops spawning and in what follows a wave.
 */
#include "waves/WaveManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "difficulty/PlayerModel.h"
#include "frontend/UIManager.h"
#include "frontend/levelload.h"
#include "platform/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/OutsideServices.h"
#include "platform/ui/NumberFormat.h"
#include "player/CharacterStats.h"
#include "records/AchievementHandler.h"
#include "rewards/AdvertHandler.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/ItemSpawner.h"

namespace gravelock {

gl::Ref<WaveManager> WaveManager::WM;
int WaveManager::ScoreTotal = 0;
bool WaveManager::WaveComplete = false;
bool WaveManager::SpawnBrute = false;
float WaveManager::DamageMultiplier = 1.0f;
float WaveManager::HealthMultiplier = 1.0f;
float WaveManager::ScoreMultiplier = 1.0f;

namespace {

// Riot composition by the last digit of the wave (index 0 for waves ending in 1, 9 for 0).
constexpr int kRiotSpawnLimit[10] = {15, 19, 24, 29, 34, 39, 44, 49, 54, 54};
// These are indices into BruteEnemies, not numbers of brutes; entry 0 is the one zombie mode uses.
constexpr int kRiotBrute[10] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 4};

struct StageMultipliers {
  int wave;
  float health, damage, score;
};
constexpr StageMultipliers kStageMultipliers[] = {
    {1, 1.0f, 1.0f, 1.0f},   {11, 2.0f, 1.0f, 1.25f}, {21, 2.0f, 2.0f, 1.5f},
    {31, 2.5f, 2.0f, 1.75f}, {41, 2.5f, 2.5f, 2.0f},
};

constexpr float kNextWaveDelay = 3.0f;
constexpr float kSpawnDelay = 2.0f;
constexpr float kCheckAllowDelay = 1.0f;
constexpr float kCountdownMessageSeconds = 2.0f;
constexpr int kCountdownBeeps = 10;
// Each enemy has one chance in 100 per frame of a new target, so at 60 frames a second it gets one
// about every 1.7 s.
constexpr int kSurroundChance = 100;
constexpr float kSurroundJitter = 1.1f;

// Room for a wave's enemies, so spawning does not grow the lists in play.
constexpr size_t kEnemyListCapacity = 256;

// Writes a whole number into the buffer; the view is valid while the buffer is.
std::string_view digits(char (&buffer)[16], int value) {
  // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion always fits and
  // ec needs no check.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, static_cast<size_t>(end - buffer)};
}

// The HUD calls this every frame; comparing first means an unchanged text is not set again.
void showText(gl::Text* text, std::string_view value) {
  if (text && text->text() != value) text->setText(value);
}

void setActive(gl::Component* c, bool active) {
  if (c) c->gameObject().setActive(active);
}

void setActive(const gl::Ref<gl::GameObject>& object, bool active) {
  if (gl::GameObject* o = object.get()) o->setActive(active);
}

// Special inmates earn no achievements and skip the store.
bool playingSpecialInmate() {
  const CharacterStats* player = CharacterStats::CS.get();
  return player && player->Special;
}

// A riot stage is ten waves; finishing stage n (waves 10 to 40) earns slot n.
constexpr int kStageWaves = 10;
constexpr int kZombieHalfwayWave = 50;
constexpr int kZombieLastAchievementWave = 100;
constexpr int kRiotCompleteSlot = 5;
constexpr int kZombieHalfwaySlot = 6;
constexpr int kZombieCompleteSlot = 7;
// The game-completion marks of the two modes.
constexpr int kRiotCompleteMark = 1;
constexpr int kZombieCompleteMark = 2;

}  // namespace

// Links the names given to invoke() with the methods they run. A method that is to be called after
// a delay needs an entry here under the same name.
const gl::InvokeTable* WaveManager::invokeTable() const {
  static const auto table = gl::InvokeTable::of<WaveManager>({
      {"NextWave", &WaveManager::NextWave},
      {"SpawnEnemies", &WaveManager::SpawnEnemies},
      {"turnOnCheckAllow", &WaveManager::turnOnCheckAllow},
      {"BeginNextWave", &WaveManager::BeginNextWave},
      {"ShowShopWindow", &WaveManager::ShowShopWindow},
      {"ShowStageComplete", &WaveManager::ShowStageComplete},
      {"GameComplete", &WaveManager::GameComplete},
  });
  return &table;
}

// Takes 1 to 10. Any value outside 1 to 9 gives the tenth set, so the caller must keep to the
// range.
WaveManager::EnemyList& WaveManager::riotSet(int n) {
  switch (n) {
    case 1:
      return set1Enemies;
    case 2:
      return set2Enemies;
    case 3:
      return set3Enemies;
    case 4:
      return set4Enemies;
    case 5:
      return set5Enemies;
    case 6:
      return set6Enemies;
    case 7:
      return set7Enemies;
    case 8:
      return set8Enemies;
    case 9:
      return set9Enemies;
    default:
      return set10Enemies;
  }
}

void WaveManager::onCreated() {
  WM = *this;
  // The mode is copied once. LoadZombieLevel changes the shared flag while this manager still
  // exists, and the wave logic here goes on using its own copy.
  ZombieMode = UIManager::ZombieMode;
  EnemiesSpawned.reserve(kEnemyListCapacity);
  EnemiesSpawnedForCount.reserve(kEnemyListCapacity);
  EnemiesToSpawn.reserve(16);
  killScratch_.reserve(kEnemyListCapacity);
  spawnScratch_.reserve(std::max<size_t>(32, EnemySpawnLocations.size() * 2));
  numberText_.reserve(16);
  hudText_.reserve(32);
}

void WaveManager::onFirstFrame() {
  if (ZombieMode) {
    CurrentWave = 1;
  } else if (const ChosenWaveHandler* chooser = ChosenWaveHandler::instance.get()) {
    // Without a chooser, CurrentWave keeps the value it already has.
    CurrentWave = chooser->startingWave;
  }
  // Must follow the choice of CurrentWave, because WaveCheck composes the first wave from it.
  StartingtheGame();
  Player = world().findWithTag("Player");
  if (gl::Text* text = CountdownText.get()) {
    text->setEnabled(true);
    text->setText(kCountdownMessage);
  }
  allowOpen = true;
  ScoreTotal = 0;
}

void WaveManager::StartingtheGame() {
  WaveCheck();
  EnemiesSpawned.clear();
}

void WaveManager::WaveCheck() {
  if (ZombieMode) {
    // SpawnCount is the wave size that grows from wave to wave; spawnCount, which differs only in
    // its capital, counts the regular enemies spawned so far in this wave.
    SpawnCount += kZombieSpawnGrowth;
    spawnLimit = PlayerCount * SpawnCount;
    EnemiesToSpawn.assign(ZombieEnemies.begin(), ZombieEnemies.end());
    BruteEnemiesToSpawn = BruteEnemies.empty() ? gl::Ref<attackPlayer>() : BruteEnemies[0];
  } else {
    riotComposition();
  }
  // A provisional figure until the first spawn step replaces it with the length of EnemiesSpawned.
  // Being above 0, it also keeps checkWaveEnd from ending the wave before any enemy exists.
  EnemiesLeft = spawnLimit;
  invoke("NextWave", kNextWaveDelay);
}

void WaveManager::riotComposition() {
  // A wave outside the campaign leaves the previous composition and limit in place.
  if (CurrentWave < 1 || CurrentWave > kLastRiotWave) return;
  // Wave 27 gives row 6 and stage 2: it uses set 7, a limit of 44 per player and brute index 3.
  const int row = (CurrentWave - 1) % 10;  // 0 for waves 1, 11, 21, ...
  const int stage = (CurrentWave - 1) / 10;
  const EnemyList& set = riotSet(row + 1);
  EnemiesToSpawn.assign(set.begin(), set.end());
  // RiotSpawning stops on the weight budget, not on this limit, which here only supplies the
  // EnemiesLeft shown until spawning begins.
  spawnLimit = kRiotSpawnLimit[row] * PlayerCount;
  const size_t brute = static_cast<size_t>(kRiotBrute[row]);
  BruteEnemiesToSpawn = brute < BruteEnemies.size() ? BruteEnemies[brute] : gl::Ref<attackPlayer>();
  if (row == 0) {
    // FinishedWave switches this object off after each riot wave, so it is switched on again
    // before its trigger is set. The multipliers are assigned in between, ahead of the display
    // that shows them.
    if (gl::Animator* stats = WaveStats.get()) stats->gameObject().setActive(true);
    AssignMultipliers();
    if (gl::Animator* area = StageAnim.get()) area->setTrigger("ShowAreaStage");
    if (gl::Animator* stats = WaveStats.get()) stats->setTrigger("ShowStats");
    showStagePicture(stage);
  } else if (row == 1) {
    // Setting up a wave that ends in 2 means the first wave of a stage has been cleared, or that
    // the run began there.
    reportAchievement(0);
  } else if (row == 9) {
    // The flag waits through the countdown until the first riot spawn step spends it in spawnBoss.
    SpawnBoss = true;
  }
}

void WaveManager::showStagePicture(int stage) {
  gl::Image* picture = StageGO.get();
  if (!picture || stage < 0 || stage >= static_cast<int>(Stages.size())) return;
  picture->sprite = Stages[static_cast<size_t>(stage)];
  picture->setEnabled(true);
}

// Only an exact match changes anything, so waves 12 to 20 keep what wave 11 set: health 2, damage
// 1 and score 1.25. A run can start at the first wave of any stage and still get the right row.
void WaveManager::AssignMultipliers() {
  for (const StageMultipliers& m : kStageMultipliers) {
    if (m.wave != CurrentWave) continue;
    HealthMultiplier = m.health;
    DamageMultiplier = m.damage;
    ScoreMultiplier = m.score;
  }
}

void WaveManager::NextWave() {
  spawnCount = 0;
  // Grows once per wave, the first included, and before any of that wave's enemies are spawned.
  if (ZombieMode) HealthMultiplier += kZombieHealthGrowth;
  if (SkipCountdown)
    StartRound();
  else
    startRoutine(StartWave());
}

// Takes 12 s in all: 2 s for the message, then ten beeps one second apart. StartRound adds an
// eleventh beep, and enemies begin to appear kSpawnDelay after that.
gl::Routine WaveManager::StartWave() {
  if (gl::Text* text = CountdownText.get()) {
    text->setEnabled(true);
    text->setText(kCountdownMessage);
  }
  co_await gl::waitSeconds(kCountdownMessageSeconds);
  renewItemSpawner();
  // Raised only after the message has had its time, because from here refreshHud overwrites the
  // same text with the number.
  Countdown = true;
  countdownTimer = static_cast<float>(kCountdownBeeps);
  playBeep();
  co_await gl::waitSeconds(1.0f);
  for (int beep = 1; beep < kCountdownBeeps; ++beep) {
    playBeep();
    co_await gl::waitSeconds(1.0f);
  }
  StartRound();
}

void WaveManager::renewItemSpawner() {
  // The copy takes over as ItemSpawner.i and empties ItemAmount as it is created.
  if (ItemSpawner* current = ItemSpawner::i.get())
    ObjectPool::instance(world()).Spawn(*current, gl::Vec2{});
}

void WaveManager::playBeep() {
  if (gl::AudioSource* beep = CountDownTimer.get()) beep->play();
}

void WaveManager::StartRound() {
  playBeep();
  if (gl::GameObject* parent = EnemiesLeftParent.get()) parent->setActive(true);
  // Stops refreshHud from writing the countdown before its text is hidden.
  Countdown = false;
  if (gl::Text* text = CountdownText.get()) text->setEnabled(false);
  // The number and the bar are both switched on here; the next refreshHud keeps one of them,
  // depending on EnemiesLeft.
  setActive(EnemiesToKill.get(), true);
  setActive(EnemyCountBar.get(), true);
  if (WaveHUDAnims.size() > 1)
    if (gl::Animator* show = WaveHUDAnims[1].get()) show->setTrigger("ShowWave");
  invoke("SpawnEnemies", kSpawnDelay);
  allowOpen = true;
}

// Spawns nothing itself: it raises the flag that makes onFrameStep take a spawn step each frame.
void WaveManager::SpawnEnemies() {
  spawn = true;
  if (gl::Text* text = WaveCounter.get()) text->setEnabled(true);
  if (gl::Text* text = EnemiesToKill.get()) text->setEnabled(true);
}

// The frame, in this order: the HUD (bar, countdown, multipliers, wave counter, bar or number),
// one spawn step, the wave-end check, the cap on visible riot enemies, then the ring around the
// player.
void WaveManager::onFrameStep() {
  refreshHud();
  if (spawn) {
    if (ZombieMode)
      ZombieSpawning();
    else
      RiotSpawning();
    EnemiesLeft = static_cast<int>(EnemiesSpawned.size());
    // Scheduled on every spawning frame, so the first call arrives one second after spawning
    // begins. Until then a new wave has not yet allowed its own end check.
    invoke("turnOnCheckAllow", kCheckAllowDelay);
  }
  // Must come after the spawn step. In zombie mode the list can empty before spawnLimit is
  // reached; the step then adds an enemy first, so the wave is not taken for finished.
  checkWaveEnd();
  // Waits until riot spawning has stopped, so the cap is applied to the complete list.
  if (!ZombieMode && !spawn) capVisibleEnemies();
  EnemiesSurroundPlayer();
}

void WaveManager::refreshHud() {
  char buffer[16];
  if (gl::ProgressBar* bar = EnemyCountBar.get()) {
    // The maximum is the number spawned so far in this wave, so it rises while spawning goes on
    // and stays put as enemies die.
    bar->maxValue = static_cast<int>(EnemiesSpawnedForCount.size());
    bar->setCurrent(EnemiesLeft);
  }
  if (Countdown) {
    countdownTimer -= world().time().deltaTime;
    // Rounding up shows 10 from the start and holds each number for its full second: 9.4 still
    // reads 10, and 9.0 reads 9.
    showText(CountdownText.get(),
             digits(buffer, static_cast<int>(std::ceil(static_cast<double>(countdownTimer)))));
  }
  if (!ZombieMode) {
    const std::pair<gl::Text*, float> multipliers[] = {{EnemyHealth.get(), HealthMultiplier},
                                                       {EnemyStrength.get(), DamageMultiplier},
                                                       {ScoreText.get(), ScoreMultiplier}};
    for (const auto& [text, value] : multipliers) {
      if (!text) continue;
      // Both strings are members reserved in onCreated, so rebuilding these texts each frame
      // reuses their storage.
      gl::formatFloat(numberText_, value);
      hudText_.assign("x");
      hudText_.append(numberText_);
      showText(text, hudText_);
    }
  }
  if (gl::Text* counter = WaveCounter.get()) {
    hudText_.assign("Wave ");
    hudText_.append(digits(buffer, CurrentWave));
    showText(counter, hudText_);
  }
  // Exactly one of the two displays is active after this method: the number at or below
  // kShowNumberAt, the bar above it.
  const bool showNumber = EnemiesLeft <= kShowNumberAt;
  if (gl::Text* number = EnemiesToKill.get()) {
    if (showNumber) showText(number, digits(buffer, EnemiesLeft));
    number->gameObject().setActive(showNumber);
  }
  setActive(EnemyCountBar.get(), !showNumber);
}

gl::GameObject* WaveManager::player() {
  // Searches again whenever the reference is empty, so a player that appears after the first frame
  // is still found. Callers must handle null, which means there is none.
  if (!Player) Player = world().findWithTag("Player");
  return Player.get();
}

// Returns null for an empty list and also when the entry drawn is itself empty. The message is
// logged once per manager, whichever list caused it, since zombie mode would otherwise repeat it
// every frame.
attackPlayer* WaveManager::pickTemplate(const EnemyList& list, const char* listName) {
  attackPlayer* chosen = nullptr;
  if (!list.empty()) {
    const int index = world().random().range(0, static_cast<int>(list.size()));
    chosen = list[static_cast<size_t>(index)].get();
  }
  if (!chosen && !toldEmptyList_) {
    toldEmptyList_ = true;
    gl::log(std::string("WaveManager: wave ") + std::to_string(CurrentWave) +
            " has no template in " + listName + " to spawn");
  }
  return chosen;
}

void WaveManager::spawnOne(attackPlayer& original) {
  attackPlayer& enemy = ObjectPool::instance(world()).Spawn(original, GeneralSpawnPosition, 0.0f);
  // Activation has picked the copy's kind already, so its weight is read from the copy.
  if (enemy.EnemyType) WeightUsed += static_cast<int>(enemy.EnemyType->DifficultyWeight);
  // The two lists part ways later: RemoveEnemyFromList takes the enemy out of the first, while the
  // second is kept until FinishedWave clears it.
  EnemiesSpawned.push_back(enemy);
  EnemiesSpawnedForCount.push_back(enemy);
  ++runStats.enemiesSpawned;
  runStats.maxEnemiesAliveSeen =
      std::max(runStats.maxEnemiesAliveSeen, static_cast<int>(EnemiesSpawned.size()));
}

void WaveManager::RiotSpawning() {
  // The budget is tested before spawning, so the last enemy may exceed it. With a budget of 20 and
  // 19 used, an enemy of weight 3 still comes, and the next step stops at 22.
  if (WeightUsed >= PlayerCount * maxEnemyDifficultyWeight) {
    spawn = false;
    return;
  }
  FindFurthestSpawn();
  attackPlayer* original = pickTemplate(EnemiesToSpawn, "EnemiesToSpawn");
  if (!original) {
    // Nothing can ever spend the budget: the wave stops where it is.
    spawn = false;
    return;
  }
  spawnOne(*original);
  ++spawnCount;
  // A waiting brute or boss joins the regular enemy in the same frame and at the same spawn point.
  spawnBrute();
  spawnBoss();
}

void WaveManager::ZombieSpawning() {
  // The flag stays up at either limit, so spawning resumes as enemies die and room appears.
  // checkWaveEnd lowers it when the wave is over.
  if (static_cast<int>(EnemiesSpawned.size()) >= MaxEnemiesOnScreen || spawnCount >= spawnLimit)
    return;
  FindFurthestSpawn();
  attackPlayer* original = pickTemplate(EnemiesToSpawn, "EnemiesToSpawn");
  // Unlike riot mode, this leaves spawning on and draws again at the next frame.
  if (!original) return;
  spawnOne(*original);
  ++spawnCount;
  spawnBrute();
}

// A brute goes through spawnOne, so it uses up weight and a place on the screen, but it is not
// counted in spawnCount.
void WaveManager::spawnBrute() {
  if (!SpawnBrute) return;
  // The fifth wave of each riot stage never brings a brute; the flag is spent all the same.
  const bool bruteFree = CurrentWave >= 5 && CurrentWave <= 45 && CurrentWave % 10 == 5;
  if (!bruteFree) {
    if (attackPlayer* brute = BruteEnemiesToSpawn.get()) {
      ++EnemiesLeft;
      spawnOne(*brute);
    }
  }
  // Cleared even when no brute template was available, so a request never carries over to a later
  // spawn step.
  SpawnBrute = false;
}

void WaveManager::spawnBoss() {
  if (!SpawnBoss) return;
  // With no usable template the wave goes on without a boss, and the flag is still cleared below.
  if (attackPlayer* original = pickTemplate(BossEnemies, "BossEnemies")) {
    ++EnemiesLeft;
    // The boss is not weighed against the budget.
    attackPlayer& boss = ObjectPool::instance(world()).Spawn(*original, GeneralSpawnPosition, 0.0f);
    EnemiesSpawned.push_back(boss);
    EnemiesSpawnedForCount.push_back(boss);
    ++runStats.enemiesSpawned;
    runStats.maxEnemiesAliveSeen =
        std::max(runStats.maxEnemiesAliveSeen, static_cast<int>(EnemiesSpawned.size()));
  }
  SpawnBoss = false;
}

void WaveManager::FindFurthestSpawn() {
  const gl::GameObject* p = player();
  // With no player, distances are measured from this manager's own position.
  const gl::Vec2 from = p ? p->transform().position() : transform().position();
  spawnScratch_.clear();
  for (const gl::Ref<gl::Transform>& location : EnemySpawnLocations)
    if (const gl::Transform* t = location.get())
      spawnScratch_.push_back({gl::distance(from, t->position()), t->position()});
  const int count = static_cast<int>(spawnScratch_.size());
  if (count == 0) {
    if (!toldNoSpawnLocations_) {
      toldNoSpawnLocations_ = true;
      gl::log("WaveManager: no EnemySpawnLocations; enemies spawn at the last spawn point");
    }
    // GeneralSpawnPosition keeps its earlier value, so spawning can go on.
    return;
  }
  // Nearest first. An insertion sort: a handful of points, no allocation, and equal distances
  // keep the level's order on every compiler.
  for (int a = 1; a < count; ++a)
    for (int b = a; b > 0 && spawnScratch_[static_cast<size_t>(b - 1)].distance >
                                 spawnScratch_[static_cast<size_t>(b)].distance;
         --b)
      std::swap(spawnScratch_[static_cast<size_t>(b - 1)], spawnScratch_[static_cast<size_t>(b)]);
  // One of the three furthest, or of all of them when there are fewer.
  const int back = world().random().range(1, std::min(3, count) + 1);
  // With 8 places, back is 1 to 3 and picks index 7, 6 or 5; with 2 places it is 1 or 2 and picks
  // index 1 or 0.
  GeneralSpawnPosition = spawnScratch_[static_cast<size_t>(count - back)].position;
}

// Hidden enemies stay on the list and count as left. When an earlier one is removed, those behind
// it move to lower indices, and the next pass switches on any that now fall within the cap.
void WaveManager::capVisibleEnemies() {
  for (size_t index = 0; index < EnemiesSpawned.size(); ++index)
    if (attackPlayer* enemy = EnemiesSpawned[index].get())
      enemy->gameObject().setActive(static_cast<int>(index) <= MaxEnemiesOnScreen);
}

void WaveManager::EnemiesSurroundPlayer() {
  // Also guards the division by EnemiesLeft in ChooseRandomPosition.
  if (EnemiesSpawned.empty() || EnemiesLeft <= 0) return;
  const gl::GameObject* p = player();
  if (!p) return;
  const gl::Vec2 centre = p->transform().position();
  // EnemiesLeft and the list can differ in length, so the smaller bounds the loop.
  const int count = std::min(EnemiesLeft, static_cast<int>(EnemiesSpawned.size()));
  for (int index = 0; index < count; ++index)
    if (attackPlayer* enemy = EnemiesSpawned[static_cast<size_t>(index)].get())
      ChooseRandomPosition(*enemy, index, centre);
}

void WaveManager::ChooseRandomPosition(attackPlayer& enemy, int index, gl::Vec2 playerPosition) {
  const float d = enemy.EnemyType ? enemy.EnemyType->AttackDistance : 0.0f;
  // Neighbours are 5π / EnemiesLeft apart. With 10 left that is a quarter turn, so indices 0 to 3
  // take four sides of the player and index 4 returns to the first.
  const float a =
      static_cast<float>(index) * gl::kPi / (static_cast<float>(EnemiesLeft) / 5.0f) + 5.0f;
  const gl::Vec2 offset{d * std::cos(a), d * std::sin(a) - 1.0f};
  // Zero enemies left at index 0 would divide 0 by 0; this keeps such a result out of
  // targetPosition.
  if (std::isnan(offset.x) || std::isnan(offset.y)) return;
  // Now and then, not every frame, so the ring drifts instead of jittering.
  if (world().random().range(0, kSurroundChance) != 0) return;
  const gl::Vec2 jitter = world().random().insideUnitCircle();
  // The target is fixed to where the player stands now and is not moved along with the player
  // until this enemy's next draw.
  enemy.targetPosition = playerPosition + jitter * kSurroundJitter + offset;
}

// Matches by the address of the transform, so the caller must pass the enemy's own, not a copy.
// EnemiesLeft is updated at once, and the next checkWaveEnd can end the wave.
void WaveManager::RemoveEnemyFromList(const gl::Transform& enemy) {
  const size_t removed =
      std::erase_if(EnemiesSpawned, [&enemy](const gl::Ref<attackPlayer>& entry) {
        const attackPlayer* e = entry.get();
        return e && &e->transform() == &enemy;
      });
  // An enemy is on the list once, so this counts each death once however often it is reported.
  if (removed > 0) ++runStats.enemiesKilled;
  EnemiesLeft = static_cast<int>(EnemiesSpawned.size());
}

void WaveManager::KillAllEnemies() {
  // The enemies are collected into a separate list first, so deaths that change EnemiesSpawned do
  // not disturb the loop.
  killScratch_.clear();
  world().findObjectsOfType(killScratch_);
  for (attackPlayer* enemy : killScratch_)
    enemy->DamagedByPlayer(kKillAllDamage, false, false);
}

void WaveManager::turnOnCheckAllow() {
  CheckAllowed = true;
}

// Stale turnOnCheckAllow calls can raise CheckAllowed again after a wave has ended; allowOpen,
// set again only by StartRound, keeps the end from being handled twice.
void WaveManager::checkWaveEnd() {
  if (!CheckAllowed || EnemiesLeft > 0) return;
  if (allowOpen) {
    // The player model evaluates the wave at its next frame.
    if (PlayerModel* model = PlayerModel::PM.get()) model->CheckState = true;
    if (gl::Text* text = WaveCounter.get()) text->setEnabled(false);
    if (gl::Text* text = EnemiesToKill.get()) text->setEnabled(false);
    FinishedWave();
    setActive(EnemiesLeftParent, false);
    allowOpen = false;
  }
  // Outside the allowOpen test, so spawning stops whenever the list is found empty. This is also
  // what ends it in zombie mode.
  spawn = false;
}

void WaveManager::FinishedWave() {
  WaveComplete = true;
  // Gives the next riot wave its whole weight budget; without this RiotSpawning would stop at
  // once.
  WeightUsed = 0;
  EnemiesSpawnedForCount.clear();
  ++runStats.wavesCleared;
  const bool special = playingSpecialInmate();
  if (ZombieMode) {
    if (CurrentWave == kZombieLastAchievementWave) {
      reportAchievement(kZombieCompleteSlot);
      markGameCompleted(kZombieCompleteMark);
    }
    if (CurrentWave == kZombieHalfwayWave) reportAchievement(kZombieHalfwaySlot);
    // A special player's waves do not advance the store counter.
    if (special) {
      invoke("BeginNextWave", kAfterWaveDelay);
    } else if (++zombieWaveCounter < kZombieWavesPerStore) {
      invoke("BeginNextWave", kAfterWaveDelay);
    } else {
      invoke("ShowShopWindow", kAfterWaveDelay);
      // The button's object appears at once, while the store window follows after the delay.
      setActive(HideShopButton, true);
      zombieWaveCounter = 0;
    }
  } else {
    if (gl::Animator* stats = WaveStats.get()) stats->gameObject().setActive(false);
    if (CurrentWave == kLastRiotWave) {
      invoke("GameComplete", kAfterWaveDelay);
      reportAchievement(kRiotCompleteSlot);
      markGameCompleted(kRiotCompleteMark);
    } else if (CurrentWave > 0 && CurrentWave < kLastRiotWave && CurrentWave % kStageWaves == 0) {
      // Even a special inmate sees the end of a stage.
      invoke("ShowStageComplete", kAfterWaveDelay);
      // Wave 30 earns slot 3; the final wave was handled above with its own slot.
      reportAchievement(CurrentWave / kStageWaves);
    } else {
      invoke(special ? "BeginNextWave" : "ShowShopWindow", kAfterWaveDelay);
    }
  }
  // No full memory collection here: nothing in the game is garbage-collected, and a steady wave
  // allocates nothing that one could reclaim.
  CheckAllowed = false;
}

void WaveManager::reportAchievement(int slot) {
  if (!playingSpecialInmate()) AchievementHandler::WhichAchievement(world(), slot);
}

void WaveManager::markGameCompleted(int mark) {
  if (playingSpecialInmate()) return;
  // Written before the check is called, so that the check can take this mode into account.
  AchievementHandler::completedallgameID[static_cast<size_t>(mark)] = 1;
  AchievementHandler::CheckCompletedAllGame(world());
}

void WaveManager::ShowShopWindow() {
  // Tested again because this runs kAfterWaveDelay after FinishedWave made its choice.
  if (playingSpecialInmate()) {
    invoke("BeginNextWave", kAfterWaveDelay);
    return;
  }
  // No next wave is scheduled here: the loop rests until ClosedWeaponScreen or BeginNextWave is
  // called.
  setActive(WeaponStoreGO, true);
  setActive(HideShopButton, true);
  ++runStats.storeOpenings;
}

void WaveManager::BeginNextWave() {
  setActive(HideShopButton, false);
  WaveComplete = false;
  // The campaign ends with wave 50: whatever asks, no wave comes after it.
  if (!ZombieMode && CurrentWave >= kLastRiotWave) return;
  // Raised before WaveCheck, which composes the wave from the new number.
  CurrentWave += 1;
  WaveCheck();
  // The first wave is set up by StartingtheGame instead, so items from outside begin with the
  // second wave of a run.
  if (ItemSpawner* spawner = ItemSpawner::i.get()) spawner->SpawnOutsideInmates();
}

void WaveManager::ClosedWeaponScreen() {
  BeginNextWave();
  setActive(WeaponStoreGO, false);
}

// Like GameComplete, it only opens a screen; going on to another wave takes a separate call.
void WaveManager::ShowStageComplete() {
  showFullScreenAdvert();
  setActive(StageCompleteGO, true);
}

void WaveManager::GameComplete() {
  showFullScreenAdvert();
  setActive(StageCompleteGO2, true);
}

void WaveManager::LoadZombieLevel() {
  // Set before the scene change, so the next manager created copies zombie mode. The loading scene
  // is what opens here, and the arena's name is left in the preferences for it.
  UIManager::ZombieMode = true;
  if (world().hasPrefs()) world().prefs().setString(PrefKeys::LevelToLoad, kArenaScene);
  world().scenes().loadScene(levelload::kSceneName);
}

// Only where the game carries an advert handler; the screen shows whether an advert does or not.
void WaveManager::showFullScreenAdvert() {
  if (!AdvertHandler::instance) return;
  const gl::OutsideServices* services = world().findService<gl::OutsideServices>();
  if (!services) return;
  // An advert that is not ready is skipped rather than waited for, so the screen opens without
  // delay.
  gl::Adverts& adverts = services->adverts();
  if (adverts.isReady(gl::AdvertKind::FullScreen, gl::kGameScreenPlacement))
    adverts.show(gl::AdvertKind::FullScreen, gl::kGameScreenPlacement, nullptr);
}

}  // namespace gravelock
