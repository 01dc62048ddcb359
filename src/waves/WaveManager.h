// WaveManager: the wave director — configures, counts down and spawns each wave of an arena,
// ends it, and moves the run on through the weapon store and the stage screens.
#pragma once

#include <string>
#include <vector>

#include "enemies/attackPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "waves/WaveRunStats.h"

namespace gravelock {

class WaveManager : public gl::Component {
  GL_COMPONENT(WaveManager)

  using EnemyList = std::vector<gl::Ref<attackPlayer>>;

  // Class-level state shared with the rest of the game.
  static gl::Ref<WaveManager> WM;
  static int ScoreTotal;
  static bool WaveComplete;
  static bool SpawnBrute;
  static float DamageMultiplier;
  static float HealthMultiplier;
  static float ScoreMultiplier;

  // Settings the level author gives.
  int MaxEnemiesOnScreen = 0;
  int maxEnemyDifficultyWeight = 20;
  int PlayerCount = 1;
  bool SkipCountdown = false;
  int SpawnCount = 8;
  float countdownTimer = 10.0f;
  int CurrentWave = 1;
  // The riot enemy sets, by the last digit of the wave (set10Enemies for waves ending in 0).
  EnemyList set1Enemies, set2Enemies, set3Enemies, set4Enemies, set5Enemies;
  EnemyList set6Enemies, set7Enemies, set8Enemies, set9Enemies, set10Enemies;
  EnemyList ZombieEnemies;
  // Entry 0 for zombie mode, 1 to 4 for the riot stages' waves.
  EnemyList BruteEnemies;
  EnemyList BossEnemies;
  std::vector<gl::Ref<gl::Transform>> EnemySpawnLocations;
  std::vector<gl::Ref<gl::GameObject>> SectionLocationSpawns;

  // The HUD; every piece may be absent.
  gl::Ref<gl::Text> WaveCounter;
  gl::Ref<gl::Text> EnemiesToKill;
  gl::Ref<gl::Text> CountdownText;
  gl::Ref<gl::Text> EnemyHealth;
  gl::Ref<gl::Text> EnemyStrength;
  gl::Ref<gl::Text> ScoreText;
  gl::Ref<gl::ProgressBar> EnemyCountBar;
  gl::Ref<gl::GameObject> EnemiesLeftParent;
  std::vector<gl::Ref<gl::Animator>> WaveHUDAnims;
  gl::Ref<gl::Animator> WaveStats;
  gl::Ref<gl::Animator> StageAnim;
  gl::Ref<gl::Image> StageGO;
  std::vector<gl::Sprite> Stages;  // the pictures of stages one to five
  gl::Ref<gl::AudioSource> CountDownTimer;
  // The screens between waves; each may be absent.
  gl::Ref<gl::GameObject> WeaponStoreGO;
  gl::Ref<gl::GameObject> HideShopButton;
  gl::Ref<gl::GameObject> StageCompleteGO;
  gl::Ref<gl::GameObject> StageCompleteGO2;

  // Run-time state.
  bool ZombieMode = false;
  EnemyList EnemiesToSpawn;
  gl::Ref<attackPlayer> BruteEnemiesToSpawn;
  int spawnLimit = 0;
  int spawnCount = 0;
  int WeightUsed = 0;
  EnemyList EnemiesSpawned;
  EnemyList EnemiesSpawnedForCount;
  int EnemiesLeft = 0;
  gl::Vec2 GeneralSpawnPosition;
  // The live player object, found by its tag.
  gl::Ref<gl::GameObject> Player;
  bool spawn = false;
  bool SpawnBoss = false;
  bool Countdown = false;
  bool CheckAllowed = false;
  bool allowOpen = false;
  // Zombie mode: cleared waves since the store last opened, 0 to 2.
  int zombieWaveCounter = 0;
  WaveRunStats runStats;

  // set1Enemies for 1 … set10Enemies for 10.
  EnemyList& riotSet(int n);

  void StartingtheGame();
  void WaveCheck();
  void AssignMultipliers();
  void NextWave();
  void StartRound();
  void SpawnEnemies();
  void RiotSpawning();
  void ZombieSpawning();
  void FindFurthestSpawn();
  void EnemiesSurroundPlayer();
  void ChooseRandomPosition(attackPlayer& enemy, int index, gl::Vec2 playerPosition);
  void RemoveEnemyFromList(const gl::Transform& enemy);
  void KillAllEnemies();
  void turnOnCheckAllow();

  // The wave's end and what follows it.
  void FinishedWave();
  void BeginNextWave();
  void ShowShopWindow();
  void ClosedWeaponScreen();
  void ShowStageComplete();
  void GameComplete();
  // From the UI: the wave arena again, in zombie mode, through the loading screen.
  void LoadZombieLevel();

  const gl::InvokeTable* invokeTable() const override;

  static constexpr const char* kCountdownMessage = "NEXT WAVE STARTS IN...";
  static constexpr int kLastRiotWave = 50;
  // At or below this many enemies left the HUD shows the number instead of the bar.
  static constexpr int kShowNumberAt = 5;
  static constexpr float kKillAllDamage = 100000.0f;
  // Seconds from a wave's end to the store, the screens or the next wave.
  static constexpr float kAfterWaveDelay = 2.0f;
  // Each zombie wave is this many bigger than the last, and its zombies this much tougher.
  static constexpr int kZombieSpawnGrowth = 2;
  static constexpr float kZombieHealthGrowth = 0.35f;
  // Zombie mode opens the store after this many cleared waves.
  static constexpr int kZombieWavesPerStore = 3;
  // The scene of the wave arena.
  static constexpr const char* kArenaScene = "GameMode";

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  gl::Routine StartWave();
  // The wave's set, size and brute by the riot composition table.
  void riotComposition();
  void showStagePicture(int stage);
  void spawnOne(attackPlayer& original);
  void spawnBrute();
  void spawnBoss();
  void capVisibleEnemies();
  void refreshHud();
  // The wave-end check of the frame.
  void checkWaveEnd();
  void reportAchievement(int slot);
  void markGameCompleted(int mark);
  void showFullScreenAdvert();
  void renewItemSpawner();
  void playBeep();
  gl::GameObject* player();
  // A usable template of the list at a random index; nullptr (with a line in the log, once)
  // when the list has none.
  attackPlayer* pickTemplate(const EnemyList& list, const char* listName);

  // Reused every frame, so the HUD and the spawn choice allocate nothing.
  struct SpawnDistance {
    float distance;
    gl::Vec2 position;
  };
  std::vector<SpawnDistance> spawnScratch_;
  std::vector<attackPlayer*> killScratch_;
  std::string numberText_;
  std::string hudText_;
  bool toldNoSpawnLocations_ = false;
  bool toldEmptyList_ = false;
};

}  // namespace gravelock
