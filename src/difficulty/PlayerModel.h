// PlayerModel: scores the player at the end of each wave and tunes the next one from the score.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats;

class PlayerModel : public gl::Component {
  GL_COMPONENT(PlayerModel)

  enum class State { zero = 0, one = 1, two = 2, three = 3, four = 4, five = 5 };

  // What one evaluation saw and chose, for the run summary.
  struct Evaluation {
    int wave = 0;
    float healthPercentage = 0.0f;
    float timeLeft = 0.0f;  // truncated, as the score used it
    float stateValue = 0.0f;
    std::string state;
    float enemySpeed = 0.0f;
    int itemAmount = 0;
    int enemyAdd = 0;
    int enemySpawnAmount = 0;  // after this evaluation's increment
    bool spawnBrute = false;
  };

  // Set on its first frame; the wave director reaches the model through it.
  static inline gl::Ref<PlayerModel> PM;
  float Health = 100.0f;
  int bulletTotal = 0;
  int bulletsUsed = 0;
  int Lives = 0;
  // Loaded from "LivesLost"; each player death adds 10.
  static inline int LivesLost = 0;
  float timeTotal = 100.0f;
  float timePlayed = 0.0f;
  int EnemyAdd = 0;
  int EnemySpawnAmount = 0;
  float StateValue = 0.0f;
  // 0 means a brute joins the next wave; a new model has rolled nothing yet.
  float BossSpawnChance = 0.0f;
  State PlayerState = State::three;
  gl::Ref<CharacterStats> Character;
  bool CheckState = false;
  bool checkPlayer = false;
  int PlayerCigs = 0;
  std::string StateName;
  // Every object tagged "Enemy", refreshed at the start of each frame step.
  std::vector<gl::GameObject*> EnemieGOs;
  std::vector<gl::Ref<gl::GameObject>> AllEnemies;
  std::vector<gl::Ref<gl::GameObject>> AllEnemiesStillAlive;
  bool checkingEnemiesInList = false;
  // The enemy-list check is running.
  static inline bool CheckingWhosLeft = false;
  int HealthLeft = 0;
  int BulletsLeft = 0;
  int LivesLeft = 0;
  float TimeLeft = 0.0f;
  float TotalTimePlayed = 0.0f;
  float healthpercentage = 0.0f;

  std::vector<Evaluation> evaluations;

  // Links the player and reloads the stored outputs; the player calls it at its run start.
  void FindPlayer();
  void CheckEnemies();
  void CheckEnemiesStillAlive();
  void CheckingState();

  static constexpr float kFirstStateValue = 50.0f;
  static constexpr int kMinSpawnAmount = 2;
  static constexpr int kMaxSpawnAmount = 20;
  static constexpr float kEnemyCheckDelay = 1.0f;

  static void resetStatics() {
    PM = {};
    LivesLost = 0;
    CheckingWhosLeft = false;
  }

  const gl::InvokeTable* invokeTable() const override;

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  gl::Routine SetPrefs();
  // The row of the state table for the current state, applied to the outputs.
  void applyState();
  void checkListedEnemies();
};

}  // namespace gravelock
