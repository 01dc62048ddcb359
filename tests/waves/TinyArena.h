// TinyArena: a small arena built in the test, with a player, spawn points and a wave director.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/StaticState.h"
#include "enemies/attackPlayer.h"
#include "frontend/UIManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"
#include "player/CharacterStats.h"
#include "waves/WaveManager.h"

namespace gltest {

constexpr float kFrame = 1.0f / 60.0f;

// Removes its folder when it goes, after whatever was kept in it.
struct TempFolder {
  std::filesystem::path path;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// A folder of its own under the test's temporary directory, emptied first.
inline std::filesystem::path freshFolder(const char* what) {
  static int serial = 0;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(what) + "-" + std::to_string(serial++);
  if (test) name += std::string("-") + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  return folder;
}

// A world on a fresh preference folder with one empty scene loaded; a player tagged "Player",
// spawn points, enemy records and templates, and a director are added as a test needs them.
class TinyArena {
 public:
  explicit TinyArena(uint64_t seed = 1)
      : folder{freshFolder("gravelock-arena")}, prefs(folder.path), world(seed) {
    gravelock::resetStaticState();
    world.setPrefs(&prefs);
    world.scenes().registerScene("Arena", [](gl::World&) {});
    world.scenes().loadSceneNow("Arena");
  }
  ~TinyArena() { gravelock::resetStaticState(); }
  TinyArena(const TinyArena&) = delete;
  TinyArena& operator=(const TinyArena&) = delete;

  struct RecordSpec {
    std::string name;
    float weight = 5.0f;
    gravelock::EnemyType kind = gravelock::EnemyType::Normal;
    float health = 30.0f;
    int damage = 10;
    float attackDistance = 2.0f;
    float moveSpeed = 6.0f;
  };

  // Records never move once made: templates point at them.
  const gravelock::Enemy& record(const RecordSpec& spec) {
    gravelock::Enemy& r = records.emplace_back();
    r.name = spec.name;
    r.DifficultyWeight = spec.weight;
    r.enemyType = spec.kind;
    r.Health = spec.health;
    r.Damage = spec.damage;
    r.AttackDistance = spec.attackDistance;
    r.MoveSpeed = spec.moveSpeed;
    return r;
  }

  gravelock::attackPlayer& enemyTemplate(const RecordSpec& spec) {
    const gravelock::Enemy& r = record(spec);
    gl::GameObject& t = world.templates().create("Enemy_" + r.name);
    t.setTag("Enemy");
    auto& enemy = t.addComponent<gravelock::attackPlayer>();
    enemy.EnemyType = &r;
    return enemy;
  }

  gl::GameObject& addPlayer(gl::Vec2 at = {}) {
    gl::GameObject& p = world.createObject("Player");
    p.setTag("Player");
    p.transform().setPosition(at);
    player = &p.addComponent<gravelock::CharacterStats>();
    return p;
  }

  void addSpawnPoints(std::initializer_list<gl::Vec2> points) {
    for (gl::Vec2 at : points) {
      gl::GameObject& o = world.createObject("SpawnPoint");
      o.transform().setPosition(at);
      spawnPoints.push_back(o.transform());
    }
  }

  // A director with a guard of weight 5 in every riot set, a zombie set, five brutes named
  // "Brute0" … "Brute4" and one boss. Its first frame comes with the next frame.
  gravelock::WaveManager& addDirector() {
    guard = &enemyTemplate({.name = "Guard", .weight = 5});
    zombie = &enemyTemplate({.name = "Zombie", .weight = 1, .kind = gravelock::EnemyType::Zombie});
    for (int b = 0; b < 5; ++b)
      brutes.push_back(&enemyTemplate({.name = "Brute" + std::to_string(b),
                                       .weight = 3,
                                       .kind = gravelock::EnemyType::MiniBoss}));
    boss = &enemyTemplate({.name = "Boss", .weight = 10, .kind = gravelock::EnemyType::Boss});

    gl::GameObject& o = world.createObject("GameManager");
    auto& wm = o.addComponent<gravelock::WaveManager>();
    for (int n = 1; n <= 10; ++n)
      wm.riotSet(n) = {*guard};
    wm.ZombieEnemies = {*zombie};
    for (gravelock::attackPlayer* b : brutes)
      wm.BruteEnemies.push_back(*b);
    wm.BossEnemies = {*boss};
    wm.EnemySpawnLocations = spawnPoints;
    wm.MaxEnemiesOnScreen = 10;
    director = &wm;
    return wm;
  }

  // The usual arena: player at the centre, four spawn points in the corners, the director.
  gravelock::WaveManager& standard() {
    addPlayer();
    addSpawnPoints({{-15, -10}, {15, -10}, {-15, 10}, {15, 10}});
    return addDirector();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.frame(kFrame);
  }
  // Runs frames until the condition holds; how many it took, or -1 when it never did.
  int runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 1; i <= maxFrames; ++i) {
      world.frame(kFrame);
      if (done()) return i;
    }
    return -1;
  }
  // Up to the end of the frame in which spawning was switched on: the next frame spawns.
  int runUntilSpawning() {
    return runUntil([this] { return director->spawn; });
  }

  // The wave's enemies that exist and are active.
  int aliveCount() const {
    int n = 0;
    for (const auto& e : director->EnemiesSpawned)
      if (e && e->gameObject().activeInHierarchy()) ++n;
    return n;
  }
  void kill(gravelock::attackPlayer& enemy) {
    enemy.DamagedByPlayer(gravelock::WaveManager::kKillAllDamage, false, false);
  }

  std::deque<gravelock::Enemy> records;  // outlives the world, which points into it
  TempFolder folder;
  gl::Preferences prefs;
  gl::World world;
  gravelock::CharacterStats* player = nullptr;
  std::vector<gl::Ref<gl::Transform>> spawnPoints;
  gravelock::attackPlayer* guard = nullptr;
  gravelock::attackPlayer* zombie = nullptr;
  std::vector<gravelock::attackPlayer*> brutes;
  gravelock::attackPlayer* boss = nullptr;
  gravelock::WaveManager* director = nullptr;
};

}  // namespace gltest
