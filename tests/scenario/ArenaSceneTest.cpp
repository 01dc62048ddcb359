// The "GameMode" arena as the game builds it, run headless: its named objects are in place, its
// walls stand where the map has them, and the player stays inside them whichever way it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "content/endscreens/EndScreens.h"
#include "controls/FlipSprite.h"
#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "enemies/attackPlayer.h"
#include "frontend/Tutorial.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/WeaponManager.h"
#include "presentation/CameraAspectRatio.h"
#include "presentation/FollowObject.h"
#include "presentation/Shake.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

namespace arena = gravelock::arena;

gl::GameObject* descendantTagged(gl::GameObject& root, std::string_view tag) {
  for (gl::Transform* child : root.transform().children()) {
    gl::GameObject& o = child->gameObject();
    if (o.compareTag(tag)) return &o;
    if (gl::GameObject* found = descendantTagged(o, tag)) return found;
  }
  return nullptr;
}

// Runs the player at a steady velocity every physics step, as the walk stick will.
class Runner : public gl::Component {
  GL_COMPONENT(Runner)
  gl::Vec2 velocity;

 protected:
  void onFixedStep() override {
    if (auto* body = gameObject().getComponent<gl::Rigidbody2D>()) body->setVelocity(velocity);
  }
};

TEST(ArenaScene, RunsWithThePlayerStandingInsideTheWallsAndNoEnemiesYet) {
  ArenaWorld a;
  a.load(arena::kSceneName);
  gl::GameObject* player = a.world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  const gl::Vec2 start = player->transform().position();
  a.frames(120);

  const arena::ArenaMap& map = arena::gameArena();
  player = a.world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  const gl::Vec2 at = player->transform().position();
  EXPECT_LT(gl::distance(at, start), 0.01f) << "nothing moves a player who stands still";
  EXPECT_TRUE(map.inside(map.cellAt(at)));
  EXPECT_FALSE(map.solid(map.cellAt(at)));
  std::vector<gl::GameObject*> enemies;
  a.world.findAllWithTag("Enemy", enemies);
  EXPECT_TRUE(enemies.empty());
  // The camera has the player in the middle of its view.
  const gl::GameObject* eye = a.world.find(arena::kMainCamera);
  ASSERT_NE(eye, nullptr);
  EXPECT_LT(gl::distance(eye->transform().position(), at), 0.05f);
}

TEST(ArenaScene, HasTheObjectsTheGamesPartsLookFor) {
  ArenaWorld a;
  a.prefs.setInt(gravelock::PrefKeys::ORBIS_CURRENT_CHARACTER, 42);
  a.load(arena::kSceneName);
  const gravelock::LevelValues& level = gameAssets()->content.level;

  gl::GameObject* player = a.world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name(), arena::kPlayer);
  EXPECT_EQ(player->layer(), a.physics.layers().index("Player"));
  const auto* body = player->getComponent<gl::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->fixedRotation());
  EXPECT_FALSE(body->isKinematic());
  const auto* circle = player->getComponent<gl::CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->radius(), level.player.ColliderSize);
  EXPECT_NE(descendantTagged(*player, "shadow"), nullptr);
  EXPECT_NE(descendantTagged(*player, "bulletSpawn"), nullptr);
  // The chosen inmate's picture.
  const auto* look = player->getComponentInChildren<gl::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->sprite(), nullptr);
  EXPECT_EQ(look->sprite()->name, gravelock::art::inmateSpriteName(42));

  gl::GameObject* spawns = a.world.find(arena::kEnemySpawnLocations);
  ASSERT_NE(spawns, nullptr);
  EXPECT_GE(spawns->transform().childCount(), 6);
  gl::GameObject* items = a.world.find(arena::kItemSpawnPos);
  ASSERT_NE(items, nullptr);
  EXPECT_GE(items->transform().childCount(), 1);
  EXPECT_NE(a.world.find(arena::kGameManager), nullptr);
  EXPECT_NE(a.world.find(arena::kItemSpawner), nullptr);
  gl::GameObject* model = a.world.findWithTag("PlayerModel");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name(), arena::kPlayerModel);
  gl::GameObject* hud = a.world.find(arena::kPlayersHUD);
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->getComponent<gl::Canvas>(), nullptr);

  gl::GameObject* eye = a.world.find(arena::kMainCamera);
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(gl::Camera::main(a.world), eye->getComponent<gl::Camera>());
  EXPECT_NE(eye->getComponent<gravelock::Shake>(), nullptr);
  EXPECT_NE(eye->getComponent<gravelock::CameraAspectRatio>(), nullptr);
  ASSERT_NE(eye->transform().parent(), nullptr);
  const auto* follow =
      eye->transform().parent()->gameObject().getComponent<gravelock::FollowObject>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), &player->transform());
}

// Every wall and closed door of the map has a collider on "Collisions" right over it, tagged as
// what it is, and no floor cell has one.
TEST(ArenaScene, WallsStandExactlyWhereTheMapHasThem) {
  ArenaWorld a;
  a.load(arena::kSceneName);
  a.frames(1);
  const arena::ArenaMap& map = arena::gameArena();
  const uint32_t walls = a.physics.layerMask({"Collisions"});
  gl::Collider2D* hits[4];
  int wrong = 0;
  for (int y = 0; y < map.height(); ++y)
    for (int x = 0; x < map.width(); ++x) {
      const arena::Cell c{x, y};
      const int n = a.physics.overlapCircle(map.centre(c), 0.2f, walls, hits);
      if (map.solid(c) != (n > 0)) {
        ADD_FAILURE() << "cell " << x << "," << y << " ('" << map.at(c) << "') has " << n
                      << " colliders";
        if (++wrong > 10) return;
        continue;
      }
      if (n == 0) continue;
      const gl::GameObject& o = hits[0]->gameObject();
      if (map.at(c) == 'D') {
        EXPECT_EQ(o.tag(), "Door") << x << "," << y;
      } else {
        // A wall standing alone in its row runs north to south.
        const bool inRow = map.at({x - 1, y}) == '#' || map.at({x + 1, y}) == '#';
        EXPECT_EQ(o.tag(), inRow ? "Wall" : "VerticalWall") << x << "," << y;
      }
    }
}

bool showsText(const gl::GameObject& root, std::string_view text) {
  std::vector<gl::Text*> texts;
  root.getComponentsInChildren(texts);
  return std::any_of(texts.begin(), texts.end(),
                     [&](const gl::Text* t) { return t->text().find(text) != std::string::npos; });
}

// No tutorial in the arena: every gate is open once it runs, and the run starts on the fists.
TEST(ArenaScene, OpensEveryControlAndStartsOnTheFists) {
  ArenaWorld a;
  a.load(arena::kSceneName);
  a.frames(1);
  for (bool gate : {gravelock::Tutorial::allowMove, gravelock::Tutorial::allowAim,
                    gravelock::Tutorial::allowSwitch, gravelock::Tutorial::AllowAttack,
                    gravelock::Tutorial::AllowCombo, gravelock::Tutorial::AllowReload})
    EXPECT_TRUE(gate);
  ASSERT_TRUE(gravelock::WeaponManager::WM);
  EXPECT_EQ(gravelock::WeaponManager::WM->currentWeaponIndex, 0);
  const gravelock::CharacterStats* character = gravelock::CharacterStats::CS.get();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->TypeofWeapon, gravelock::CharacterStats::Weapon::Fist);
  ASSERT_TRUE(character->Weapons[0]);
  EXPECT_TRUE(character->Weapons[0]->activeInHierarchy()) << "the fists are in hand";
}

// Every enemy that holds a weapon turns it the right way up towards the player, and tells the
// enemy which way it faces.
TEST(ArenaScene, EnemyWeaponsFaceThePlayer) {
  ArenaWorld a;
  a.load(arena::kSceneName);
  a.frames(1);
  int held = 0;
  for (const gravelock::Enemy& record : gameAssets()->content.enemies) {
    gl::GameObject* t = a.world.templates().find(gravelock::enemyTemplateName(record.name));
    ASSERT_NE(t, nullptr) << record.name;
    gl::Transform* weapon = t->transform().find("AimingGO/Weapon");
    if (!weapon) continue;
    ++held;
    const auto* flip = weapon->gameObject().getComponent<gravelock::FlipSprite>();
    ASSERT_NE(flip, nullptr) << record.name;
    EXPECT_FALSE(flip->PlayerGO) << record.name;
  }
  EXPECT_GT(held, 5);

  const gravelock::Enemy& guard = gameAssets()->content.enemies.front();
  gl::GameObject* t = a.world.templates().find(gravelock::enemyTemplateName(guard.name));
  ASSERT_TRUE(t && t->transform().find("AimingGO/Weapon"));
  const gl::Vec2 player = gravelock::CharacterStats::CS->transform().position();
  gravelock::attackPlayer& enemy = gravelock::ObjectPool::instance(a.world).Spawn(
      *t->getComponent<gravelock::attackPlayer>(), player + gl::Vec2{8.0f, 0.0f});
  a.frames(2);
  EXPECT_FLOAT_EQ(enemy.flipLook, -1.0f) << "the player is to its left";
  EXPECT_LT(enemy.transform().find("AimingGO/Weapon")->localScale().x, 0.0f);
}

struct GameOverCase {
  const char* name;
  int gamesBefore;
  bool rateMe;
};
class GameOver : public testing::TestWithParam<GameOverCase> {};

// The last life lost lays the game-over panel over the arena, with the run's score; the fifth
// game over adds the rating prompt on top. Restart brings a fresh arena.
TEST_P(GameOver, TheLastLifeLostShowsTheScoreAndRestartBringsAFreshArena) {
  ArenaWorld a;
  a.prefs.setInt(gravelock::PrefKeys::GamesPlayed, GetParam().gamesBefore);
  a.load(arena::kSceneName);
  a.frames(5);
  gravelock::CharacterStats* character = gravelock::CharacterStats::CS.get();
  ASSERT_NE(character, nullptr);
  gravelock::CharacterStats::Score = 1234;
  gravelock::WaveManager::ScoreTotal = 5678;
  character->Damaged(character->Health + 1.0f);
  a.frames(30);
  EXPECT_EQ(a.world.find(gravelock::endscreens::kDeathScreen), nullptr) << "a second's pause";
  a.frames(45);

  gl::GameObject* screen = a.world.find(gravelock::endscreens::kDeathScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(a.world.scenes().findLoaded(arena::kSceneName), nullptr) << "laid over the arena";
  EXPECT_TRUE(showsText(*screen, "GAME OVER"));
  EXPECT_TRUE(showsText(*screen, "001234"));
  EXPECT_TRUE(showsText(*screen, "005678")) << "the riot total";
  const auto* overlay = screen->getComponent<gl::ModalOverlay>();
  ASSERT_NE(overlay, nullptr);
  gl::GameObject* rate = a.world.find(gravelock::endscreens::kRateMe);
  EXPECT_EQ(rate != nullptr, GetParam().rateMe);

  // The top panel's Restart: the rating prompt's when it is there.
  gl::GameObject* top = rate ? rate : screen;
  ASSERT_NE(top->getComponent<gl::ModalOverlay>()->firstSelected, nullptr);
  gl::Transform* restart = nullptr;
  std::vector<gl::Button*> buttons;
  top->getComponentsInChildren(buttons);
  for (gl::Button* b : buttons)
    if (b->gameObject().name() == gravelock::endscreens::kRestart) restart = &b->transform();
  ASSERT_NE(restart, nullptr);
  EXPECT_TRUE(showsText(restart->gameObject(), "Restart"));
  restart->gameObject().getComponent<gl::Button>()->press();
  a.frames(1);
  EXPECT_EQ(a.world.find(gravelock::endscreens::kDeathScreen), nullptr);
  EXPECT_EQ(a.world.find(gravelock::endscreens::kRateMe), nullptr);
  ASSERT_NE(a.world.scenes().currentScene(), nullptr);
  EXPECT_EQ(a.world.scenes().currentScene()->name(), arena::kSceneName);
  ASSERT_TRUE(gravelock::CharacterStats::CS);
  EXPECT_FALSE(gravelock::CharacterStats::CS->Dead) << "a new inmate";
}

INSTANTIATE_TEST_SUITE_P(Runs, GameOver,
                         testing::Values(GameOverCase{"First", 0, false},
                                         GameOverCase{"Fifth", 4, true}),
                         [](const testing::TestParamInfo<GameOverCase>& p) {
                           return std::string(p.param.name);
                         });

// Each open cell door lets the player through: walking at it from the corridor below with the
// walk stick, a little to either side of its middle or straight at it, the player ends up inside
// the cell.
TEST(ArenaScene, ThePlayerWalksThroughEveryOpenCellDoor) {
  ArenaWorld a;
  gl::Input input;
  input.attach(a.world, nullptr);
  a.load(arena::kSceneName);
  a.frames(3 * 60);  // the run lets the player walk from about two seconds in
  gl::GameObject* player = a.world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  const arena::ArenaMap& map = arena::gameArena();
  int doors = 0;
  for (const arena::Cell c : map.find("d")) {
    if (map.at({c.x - 1, c.y}) == 'd') continue;  // the doorway's first cell names it
    int width = 1;
    while (map.at({c.x + width, c.y}) == 'd')
      ++width;
    ++doors;
    const gl::Vec2 door = (map.centre(c) + map.centre({c.x + width - 1, c.y})) * 0.5f;
    const gl::Vec2 in = (map.centre({c.x, c.y - 1}) - map.centre(c)).normalized();
    for (const float aside : {-0.4f, 0.0f, 0.4f}) {
      player->transform().setPosition(door - in * 1.5f + gl::Vec2{-in.y, in.x} * aside);
      for (int frame = 0; frame < 90; ++frame) {
        input.injectStick(gl::Stick::Walk, in);
        a.frames(1);
      }
      const gl::Vec2 at = player->transform().position();
      EXPECT_GT(gl::dot(at - door, in), 1.0f)
          << "door at " << door.x << "," << door.y << ", " << aside << " aside: stopped at " << at.x
          << "," << at.y;
    }
  }
  EXPECT_GT(doors, 0);
}

struct RunCase {
  const char* name;
  gl::Vec2 direction;
};
class RunIntoTheWalls : public testing::TestWithParam<RunCase> {};

// Running flat out for five seconds takes the player to the walls, never through them.
TEST_P(RunIntoTheWalls, ThePlayerStopsAtTheWall) {
  ArenaWorld a;
  a.load(arena::kSceneName);
  gl::GameObject* player = a.world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  const gl::Vec2 start = player->transform().position();
  const gl::Vec2 d = GetParam().direction;
  player->addComponent<Runner>().velocity = d * (10.0f / std::sqrt(gl::dot(d, d)));
  const arena::ArenaMap& map = arena::gameArena();
  const float radius = gameAssets()->content.level.player.ColliderSize;
  for (int frame = 0; frame < 300; ++frame) {
    a.frames(1);
    const gl::Vec2 at = player->transform().position();
    // The body's edge never gets more than a hair into a solid cell.
    for (const gl::Vec2 edge : {gl::Vec2{radius * 0.9f, 0}, gl::Vec2{-radius * 0.9f, 0},
                                gl::Vec2{0, radius * 0.9f}, gl::Vec2{0, -radius * 0.9f}})
      ASSERT_FALSE(map.solid(map.cellAt(at + edge)))
          << "frame " << frame << " at " << at.x << "," << at.y;
  }
  const gl::Vec2 end = player->transform().position();
  EXPECT_GT(gl::distance(end, start), 3.0f) << "it ran";
  // Stopped by a wall: it touches one, on some side of it or at a corner.
  bool touching = false;
  for (int degrees = 0; degrees < 360; degrees += 10)
    touching =
        touching ||
        map.solid(map.cellAt(end + gl::rotate({radius + 0.1f, 0.0f}, static_cast<float>(degrees))));
  EXPECT_TRUE(touching) << "ended at " << end.x << "," << end.y << " with no wall at hand";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, RunIntoTheWalls,
    testing::Values(RunCase{"North", {0, 1}}, RunCase{"South", {0, -1}}, RunCase{"East", {1, 0}},
                    RunCase{"West", {-1, 0}}, RunCase{"NorthEast", {1, 1}},
                    RunCase{"SouthWest", {-1, -1}}, RunCase{"NorthWest", {-1, 0.35f}},
                    RunCase{"SouthEast", {1, -0.35f}}),
    [](const testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gltest
