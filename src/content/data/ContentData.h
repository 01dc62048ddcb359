// ContentData: the level's tables under content/, loaded and checked as a whole.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Enemy.h"

namespace gravelock {

// One thing wrong with the content: which file, which entry in it (empty for the whole file) and
// what is wrong.
struct ContentProblem {
  std::string file;
  std::string entry;
  std::string problem;

  // "file: entry: problem", or "file: problem" when no entry applies.
  std::string message() const;
};

// Every problem found in one load, so an author can fix them in one pass; what() lists them one
// per line.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::vector<ContentProblem> problems);
  const std::vector<ContentProblem>& problems() const { return problems_; }

 private:
  std::vector<ContentProblem> problems_;
};

// Settings the level author gives the arena's components (level.json).
struct LevelValues {
  struct WaveManagerValues {
    int MaxEnemiesOnScreen = 0;
    int maxEnemyDifficultyWeight = 20;
    int PlayerCount = 1;
    bool SkipCountdown = false;
    int SpawnCount = 8;
    int CurrentWave = 1;
  } waveManager;
  struct PlayerModelValues {
    float timeTotal = 0.0f;
    int bulletTotal = 0;
    int Lives = 0;
  } playerModel;
  struct CharacterStatsValues {
    float Health = 0.0f;
    float Stamina = 0.0f;
    float greyAmount = 1.0f;
  } characterStats;
  // The character settings record `Player` that `PlayerSettings` points at.
  struct PlayerValues {
    float Health = 0.0f;
    float MoveSpeed = 0.0f;
    float ColliderSize = 0.0f;
  } player;
  struct AttackPlayerValues {
    int WeaponChanceMax = 0;
  } attackPlayer;
  // The weapon store's starting prices, one per item it sells.
  struct WeaponPurchasesManagerValues {
    float knifeCost = 0.0f;
    float pipeCost = 0.0f;
    float pistolCost = 0.0f;
    float machinegunCost = 0.0f;
    float shotgunCost = 0.0f;
    float sniperCost = 0.0f;
    float minigunCost = 0.0f;
    float needleCost = 0.0f;
    float pillsCost = 0.0f;
    float milkCost = 0.0f;
    float powderCost = 0.0f;
  } weaponPurchasesManager;
};

// Enemy records, wave lists, the item list and the level's settings, as read from the folder.
struct ContentData {
  std::vector<Enemy> enemies;  // in file order; names are unique
  // Wave lists hold record names; riotSets[n - 1] is `set<n>Enemies`.
  std::array<std::vector<std::string>, 10> riotSets;
  std::vector<std::string> ZombieEnemies;
  std::vector<std::string> BruteEnemies;
  std::vector<std::string> BossEnemies;
  // `ItemSpawner.Items`: pickup template names.
  std::vector<std::string> Items;
  LevelValues level;

  const Enemy* findEnemy(std::string_view name) const;
};

// Every name the content refers to, sorted and without repeats, for checking against the sprite
// atlas, the sound table and the template store once those exist.
struct ContentNames {
  std::vector<std::string> sprites;
  std::vector<std::string> sounds;
  std::vector<std::string> templates;
};

// The folder the game ships its content in.
std::filesystem::path defaultContentFolder();

// Reads enemies.json, waves.json, items.json and level.json from the folder. Throws ContentError
// naming every problem found.
ContentData loadContent(const std::filesystem::path& folder);
inline ContentData loadContent() {
  return loadContent(defaultContentFolder());
}

// "set3Enemies" for n = 3.
std::string riotSetName(int n);
// The template that carries a record: "Enemy_" followed by the record's name.
std::string enemyTemplateName(std::string_view recordName);
// Floor-item tags that pickup templates ("Pickup_<tag>") may carry.
const std::vector<std::string_view>& floorItemTags();

ContentNames referencedNames(const ContentData& data);

}  // namespace gravelock
