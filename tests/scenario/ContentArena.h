// ContentArena: the tiny arena furnished from the shipped content, for whole-scene runs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/data/ContentData.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/ItemLifeSpan.h"
#include "waves/ItemSpawner.h"
#include "waves/TinyArena.h"
#include "waves/WaveHud.h"

namespace gltest {

// A disc with a darker rim, lit from the top-left, at 96 pixels per unit.
inline std::shared_ptr<const gl::Sprite> discSprite(gl::Color fill, float units) {
  // The cast drops any fraction: 0.5 units gives 48 pixels, while 1.2 units gives 115 rather than
  // 115.2, so that disc is drawn a hair under 1.2 units wide.
  const int size = static_cast<int>(units * 96.0f);
  const float r = static_cast<float>(size) * 0.5f;
  // Zero is fully transparent, so the corners the loop skips stay clear and the square texture
  // shows as a disc.
  std::vector<gl::Rgba> pixels(static_cast<size_t>(size * size), 0);
  const gl::Color rim{fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 1};
  // Clamped because a bright fill overshoots: the red of 0xE8792B is about 0.91, and 1.25 times
  // that is about 1.14.
  const gl::Color lit{std::min(1.0f, fill.r * 1.25f), std::min(1.0f, fill.g * 1.25f),
                      std::min(1.0f, fill.b * 1.25f), 1};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, hence the half, which keeps the disc symmetric about the
      // middle of the texture.
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      // The rim is tested first, so it stays unbroken round the lit side. It is 4 pixels wide at
      // any size, while the lit part scales: a 96-pixel disc has r = 48 and is lit where dx + dy
      // is below -28.8.
      const gl::Color c = d > r - 4.0f ? rim : (dx + dy < -r * 0.6f ? lit : fill);
      pixels[static_cast<size_t>(y * size + x)] = c.toRgba();
    }
  auto s = std::make_shared<gl::Sprite>();
  s->texture = std::make_shared<gl::Texture>(size, size, std::move(pixels));
  s->width = s->height = size;
  s->pixelsPerUnit = 96.0f;
  return s;
}

// Kills the director's oldest living enemy at a steady rate, standing in for the player's fists.
class Reaper : public gl::Component {
  GL_COMPONENT(Reaper)
  float interval = 1.0f;
  int kills = 0;

 protected:
  void onFrameStep() override {
    // Time is summed over frames and set back to zero at each attempt, so the excess over the
    // interval is dropped and at most one enemy is struck per frame. An attempt that finds no one
    // still costs a full interval.
    timer_ += world().time().deltaTime;
    if (timer_ < interval) return;
    timer_ = 0.0f;
    gravelock::WaveManager* wm = gravelock::WaveManager::WM.get();
    if (!wm) return;
    // Entries can be empty or inactive, so both are passed over. Returning straight after the hit
    // also means the loop never walks on through a list the hit may have changed.
    for (const auto& enemy : wm->EnemiesSpawned)
      if (enemy && enemy->gameObject().activeInHierarchy()) {
        enemy->DamagedByPlayer(gravelock::WaveManager::kKillAllDamage, false, false);
        ++kills;
        return;
      }
  }

 private:
  float timer_ = 0.0f;
};

struct ArenaOptions {
  uint64_t seed = 1;
  bool zombie = false;
  int startingWave = 0;         // 0: no chooser, the level's wave
  int maxEnemiesOnScreen = -1;  // -1: the level's value
  // Can only switch the skip on: false leaves the level's own setting in force.
  bool skipCountdown = false;
  int spawnCount = -1;          // -1: the level's value
  float reaperInterval = 0.0f;  // 0: no one kills
};

// Every enemy record as a template with a body, a collider and a sprite; the content's wave
// lists and the level's director settings; an item spawner with the content's items and places
// to throw them in; the wave HUD.
class ContentArena {
 public:
  explicit ContentArena(const ArenaOptions& options)
      : content(gravelock::loadContent()), arena(options.seed) {
    gl::World& w = arena.world;
    physics = std::make_unique<gl::PhysicsWorld>(w);
    // Shared by the whole process, so it is written for either mode; otherwise an earlier arena's
    // choice would carry over into this one.
    gravelock::UIManager::ZombieMode = options.zombie;

    gl::GameObject& eye = w.createObject("Main Camera");
    eye.setTag("MainCamera");
    gl::Camera& camera = eye.addComponent<gl::Camera>();
    // The size is half the view's height: 2 * 11.25 = 22.5 units, and 22.5 * 16 / 9 = 40.
    camera.setOrthographicSize(11.25f);  // 40 units across at 16:9
    camera.setBackgroundColor(gl::Color::hex(0x4A4D52));
    const auto floor = discSprite(gl::Color::hex(0x8A8C8F), 30.0f);
    w.createObject("Yard").addComponent<gl::SpriteRenderer>(floor).setSortingOrder(-100);

    if (options.startingWave > 0) {
      gl::GameObject& menu = w.createObject("ChosenWaveHandler");
      menu.addComponent<gravelock::ChosenWaveHandler>().startingWave = options.startingWave;
    }

    gl::GameObject& player = arena.addPlayer({0, 0});
    player.addComponent<gl::SpriteRenderer>(discSprite(gl::Color::hex(0xE8792B), 1.0f));
    // Kinematic, so enemies pressing against the player cannot push it away from the origin.
    player.addComponent<gl::Rigidbody2D>().setKinematic(true);
    player.addComponent<gl::CircleCollider2D>(0.5f);
    if (options.reaperInterval > 0.0f)
      player.addComponent<Reaper>().interval = options.reaperInterval;

    // Six points 60 degrees apart on an ellipse of 18 by 10 units, which fits inside the camera's
    // 20 by 11.25 half extents. The 0.3 radians turn them off the axes: the first lands near
    // (17.2, 3.0).
    for (int k = 0; k < 6; ++k) {
      const float a = static_cast<float>(k) * gl::kPi / 3.0f + 0.3f;
      arena.addSpawnPoints({{18.0f * std::cos(a), 10.0f * std::sin(a)}});
    }

    for (const gravelock::Enemy& record : content.enemies) {
      gl::GameObject& t = w.templates().create(gravelock::enemyTemplateName(record.name));
      t.setTag("Enemy");
      t.setLayer(2);
      const float size = record.enemyType == gravelock::EnemyType::Boss       ? 2.0f
                         : record.enemyType == gravelock::EnemyType::MiniBoss ? 1.2f
                                                                              : 1.0f;
      t.addComponent<gl::SpriteRenderer>(discSprite(colourOf(record), size));
      t.addComponent<gl::Rigidbody2D>().setFixedRotation(true);
      // Slightly inside the drawn disc: a boss is 2 units across with a radius of 0.9, so sprites
      // overlap a little before the bodies touch.
      t.addComponent<gl::CircleCollider2D>(0.45f * size);
      // Points at the record inside content, not at a copy, so content.enemies must keep its
      // elements in place for as long as the world lives.
      t.addComponent<gravelock::attackPlayer>().EnemyType = &record;
    }
    const auto items = discSprite(gl::Color::hex(0xF2C230), 0.5f);
    for (const std::string& name : content.Items) {
      // A name listed more than once gets a single template; the spawner's list below still keeps
      // each repeat.
      if (w.templates().find(name)) continue;
      gl::GameObject& t = w.templates().create(name);
      t.setTag("Item");
      t.addComponent<gl::SpriteRenderer>(items);
      t.addComponent<gravelock::ItemLifeSpan>();
    }

    // Authored while inactive, as a level builds it, so each is created with its settings.
    gl::GameObject& spawnerObject = w.createObject("ItemSpawner");
    spawnerObject.setActive(false);
    auto& spawner = spawnerObject.addComponent<gravelock::ItemSpawner>();
    // The loop above left a template for each of these names, so the lookup can be dereferenced
    // unchecked.
    for (const std::string& name : content.Items)
      spawner.Items.push_back(*w.templates().find(name));
    gl::GameObject& places = w.createObject("ItemSpawnPos");
    for (gl::Vec2 at : {gl::Vec2{-10, 6}, gl::Vec2{10, 6}, gl::Vec2{-10, -6}, gl::Vec2{10, -6}}) {
      gl::GameObject& place = w.createObject("ItemPlace");
      place.transform().setParent(&places.transform());
      place.transform().setPosition(at);
    }
    // The spawner is handed only the parent; the four places hang beneath it as children.
    spawner.ItemSpawnPos = places.transform();
    spawnerObject.setActive(true);

    gravelock::WaveManager& wm = arena.addDirector();
    const auto& level = content.level.waveManager;
    // Zero counts as a real override here and for the spawn count; only a negative value falls
    // back to the level's.
    wm.MaxEnemiesOnScreen =
        options.maxEnemiesOnScreen >= 0 ? options.maxEnemiesOnScreen : level.MaxEnemiesOnScreen;
    wm.maxEnemyDifficultyWeight = level.maxEnemyDifficultyWeight;
    wm.PlayerCount = level.PlayerCount;
    wm.SkipCountdown = options.skipCountdown || level.SkipCountdown;
    wm.SpawnCount = options.spawnCount >= 0 ? options.spawnCount : level.SpawnCount;
    wm.CurrentWave = level.CurrentWave;
    // The director numbers its riot sets from 1 and the content from 0, so riotSet(1) is filled
    // from riotSets[0].
    for (int n = 1; n <= 10; ++n)
      wm.riotSet(n) = templates(content.riotSets[static_cast<size_t>(n - 1)]);
    wm.ZombieEnemies = templates(content.ZombieEnemies);
    wm.BruteEnemies = templates(content.BruteEnemies);
    wm.BossEnemies = templates(content.BossEnemies);
    buildWaveHud(w, wm);
    director = &wm;
  }

  // Turns record names into the enemy components of their templates, keeping order and repeats.
  // Each name must belong to a record in content.enemies, and the templates must already exist,
  // which is why the constructor fills the director's lists last.
  gravelock::WaveManager::EnemyList templates(const std::vector<std::string>& names) {
    gravelock::WaveManager::EnemyList out;
    for (const std::string& name : names)
      out.push_back(*arena.world.templates()
                         .find(gravelock::enemyTemplateName(name))
                         ->getComponent<gravelock::attackPlayer>());
    return out;
  }

  static gl::Color colourOf(const gravelock::Enemy& record) {
    switch (record.enemyType) {
      case gravelock::EnemyType::Boss:
        return gl::Color::hex(0x7A1E1E);
      case gravelock::EnemyType::Dog:
        return gl::Color::hex(0x6B4A2F);
      case gravelock::EnemyType::Zombie:
        return gl::Color::hex(0x7FA35B);
      case gravelock::EnemyType::MiniBoss:
        return gl::Color::hex(0x33373D);
      default:
        return gl::Color::hex(0x1F3A5F);
    }
  }

  void frames(int n) { arena.frames(n); }

  gravelock::ContentData content;  // before the world, whose enemies point into it
  TinyArena arena;
  std::unique_ptr<gl::PhysicsWorld> physics;  // leaves the world before it goes
  // Borrowed from the arena's world, and set once the director has its settings and HUD.
  gravelock::WaveManager* director = nullptr;
};

}  // namespace gltest
