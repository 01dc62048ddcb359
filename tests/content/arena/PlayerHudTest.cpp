// The player's HUD drawn off-screen at the 1920 × 1080 reference: its texts are big enough to
// read, its bars show the vitals in their colours, the corners hold what the layout says, the
// touch controls appear only once the last input was a touch, and the game-over panel covers it
// all. The pictures are saved to look at ($GL_SCREENSHOT_DIR, else the test's temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "content/endscreens/EndScreens.h"
#include "core/ObjectPool.h"
#include "enemies/attackPlayer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/CharacterStats.h"

namespace gltest {
namespace {

namespace arena = gravelock::arena;
using gravelock::CharacterStats;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::filesystem::path shotPath(const char* name) {
  const char* dir = std::getenv("GL_SCREENSHOT_DIR");
  return std::filesystem::path(dir ? dir : testing::TempDir()) / name;
}

bool near(gl::Rgba p, gl::Color c, int tolerance = 14) {
  const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
            b = static_cast<int>(p & 0xFF);
  return std::abs(r - gl::Color::toByte(c.r)) <= tolerance &&
         std::abs(g - gl::Color::toByte(c.g)) <= tolerance &&
         std::abs(b - gl::Color::toByte(c.b)) <= tolerance;
}

class DrawnHud : public testing::Test {
 protected:
  DrawnHud() : render(gl::RenderBackend::createSoftware(kWidth, kHeight)) {
    a.load(arena::kSceneName);
    input.attach(a.world, nullptr);
    input.setScreenSize(kWidth, kHeight);
    ui.attach(a.world);
    render.addPass(ui);
    a.world.addService(render);
    character = CharacterStats::CS.get();
  }
  ~DrawnHud() override {
    render.removePass(ui);
    a.world.removeService(render);
  }

  void shoot(const char* name) {
    const std::filesystem::path path = shotPath(name);
    render.requestScreenshot(path.string());
    a.frames(1);
    EXPECT_TRUE(render.screenshotSaved()) << path;
    render.backend().readPixels(pixels);
  }
  gl::Rgba pixel(gl::Vec2 at) const {
    return pixels[static_cast<size_t>(static_cast<int>(at.y) * kWidth + static_cast<int>(at.x))];
  }
  static gl::ScreenRect rectOf(const gl::Component& c) {
    return c.gameObject().getComponent<gl::UiRect>()->screenRect();
  }

  ArenaWorld a;
  gl::RenderService render;
  gl::Input input;
  gl::UiSystem ui;
  std::vector<gl::Rgba> pixels;
  CharacterStats* character = nullptr;
};

TEST_F(DrawnHud, ReadsAtTheReferenceSizeWithTheVitalsInTheirCorners) {
  ASSERT_NE(character, nullptr);
  a.frames(3);
  shoot("player-hud.png");

  // Every text on the HUD is drawn at 18 pixels or more.
  std::vector<gl::Text*> texts;
  character->PlayerHUD->getComponentsInChildren(texts);
  ASSERT_GT(texts.size(), 10u);
  for (const gl::Text* t : texts) {
    const float pixelsHigh = t->fontSize * t->gameObject().getComponent<gl::UiRect>()->pixelScale();
    EXPECT_GE(pixelsHigh, 18.0f) << t->gameObject().name() << " '" << t->text() << "'";
  }

  // Full health and stamina fill their bars in green and yellow, top left.
  for (const gl::ProgressBar* bar : {character->HealthBar.get(), character->StaminaGO.get()}) {
    const gl::ScreenRect r = rectOf(*bar);
    EXPECT_LT(r.x + r.w, kWidth / 2.0f);
    EXPECT_LT(r.y, 200.0f);
    EXPECT_TRUE(near(pixel({r.x + r.w * 0.9f, r.center().y}), bar->fillColor))
        << bar->gameObject().name();
  }
  // The score top right, the weapon bottom centre.
  const gl::ScreenRect score = rectOf(*character->ScoreText);
  EXPECT_GT(score.x, kWidth / 2.0f);
  EXPECT_LT(score.y, 200.0f);
  EXPECT_EQ(character->ScoreText->text(), "000000");
  const gl::ScreenRect weapon = rectOf(*character->WeaponGUI);
  EXPECT_NEAR(weapon.center().x, kWidth / 2.0f, 2.0f);
  EXPECT_GT(weapon.y, kHeight - 200.0f);
}

TEST_F(DrawnHud, TheTouchControlsShowOnceTheLastInputWasATouch) {
  ASSERT_NE(character, nullptr);
  a.frames(3);
  gl::GameObject& hud = *character->PlayerHUD;
  std::vector<gl::OnScreenStick*> sticks;
  hud.getComponentsInChildren(sticks);
  std::vector<gl::OnScreenButton*> buttons;
  hud.getComponentsInChildren(buttons);
  ASSERT_EQ(sticks.size(), 2u) << "walk and aim; the analog aiming starts with its stick";
  ASSERT_EQ(buttons.size(), 1u) << "the dodge; the fire button waits for button aiming";
  shoot("player-hud-keyboard.png");
  const gl::Vec2 walk = rectOf(*sticks[0]).center();
  const gl::Rgba floorThere = pixel(walk);
  for (const gl::Selectable* s :
       {static_cast<gl::Selectable*>(sticks[0]), static_cast<gl::Selectable*>(sticks[1]),
        static_cast<gl::Selectable*>(buttons[0])})
    EXPECT_FALSE(s->visibleWith(&input)) << s->gameObject().name();

  // A tap on open floor makes touch the last input.
  input.injectTouch(1, {kWidth * 0.5f, kHeight * 0.6f}, true);
  a.frames(1);
  input.injectTouch(1, {kWidth * 0.5f, kHeight * 0.6f}, false);
  a.frames(1);
  ASSERT_EQ(input.lastDevice(), gl::InputDevice::Touch);
  shoot("player-hud-touch.png");
  for (const gl::Selectable* s :
       {static_cast<gl::Selectable*>(sticks[0]), static_cast<gl::Selectable*>(sticks[1]),
        static_cast<gl::Selectable*>(buttons[0])})
    EXPECT_TRUE(s->visibleWith(&input)) << s->gameObject().name();
  EXPECT_NE(pixel(walk), floorThere) << "the walk stick is drawn over the floor";
  EXPECT_LT(walk.x, kWidth / 2.0f);
  EXPECT_GT(walk.y, kHeight / 2.0f) << "bottom left";
  const gl::Vec2 aim = rectOf(*sticks[1]).center();
  EXPECT_GT(aim.x, kWidth / 2.0f);
  EXPECT_GT(aim.y, kHeight / 2.0f) << "bottom right";
}

// A hit enemy shows the number on the canvas over its head, large enough to read; the number
// then goes back to the pool.
TEST_F(DrawnHud, AHitNumberShowsOverTheEnemyAndReads) {
  ASSERT_NE(character, nullptr);
  a.frames(3);
  const std::string name = gravelock::enemyTemplateName(gameAssets()->content.enemies.front().name);
  gl::GameObject* t = a.world.templates().find(name);
  ASSERT_NE(t, nullptr) << name;
  gravelock::attackPlayer& enemy = gravelock::ObjectPool::instance(a.world).Spawn(
      *t->getComponent<gravelock::attackPlayer>(),
      character->transform().position() + gl::Vec2{5.0f, 0.0f});
  a.frames(1);
  enemy.DamagedByPlayer(1.0f, false, false);  // its very first hit finds the canvas
  enemy.DamagedByPlayer(7.0f, false, false);
  a.frames(2);
  shoot("hit-number.png");
  std::vector<gl::Text*> texts;
  enemy.gameObject().getComponentsInChildren(texts);
  const gl::Text* number = nullptr;
  for (const gl::Text* text : texts)
    if (text->text() == "7") number = text;
  ASSERT_NE(number, nullptr) << "the number is on the enemy";
  EXPECT_GE(number->fontSize * number->gameObject().getComponent<gl::UiRect>()->pixelScale(),
            18.0f);
  const gl::Camera* camera = gl::Camera::main(a.world);
  ASSERT_NE(camera, nullptr);
  const gl::Vec2 over = camera->worldToScreenPoint(enemy.transform().position());
  const gl::ScreenRect at = rectOf(*number);
  EXPECT_NEAR(at.center().x, over.x, 60.0f);
  EXPECT_LT(at.center().y, over.y) << "above the enemy";
  EXPECT_GT(at.center().y, over.y - 160.0f);
  a.frames(60);
  EXPECT_FALSE(number->gameObject().activeInHierarchy()) << "back in the pool";
}

// The game-over panel lies over the HUD in the middle of the screen, large enough to read, and
// takes the input: the touch and HUD controls under it get none.
TEST_F(DrawnHud, TheGameOverPanelLiesOverTheHudAndReads) {
  ASSERT_NE(character, nullptr);
  a.frames(3);
  gravelock::CharacterStats::Score = 420;
  a.world.scenes().loadSceneNow(gravelock::endscreens::kDeathScreen, true);
  a.frames(2);
  shoot("death-screen.png");
  gl::GameObject* screen = a.world.find(gravelock::endscreens::kDeathScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(input.overlayOpen());
  std::vector<gl::Text*> texts;
  screen->getComponentsInChildren(texts);
  bool score = false;
  for (const gl::Text* t : texts) {
    EXPECT_GE(t->fontSize * t->gameObject().getComponent<gl::UiRect>()->pixelScale(), 24.0f)
        << t->text();
    const gl::ScreenRect r = rectOf(*t);
    EXPECT_GT(r.x, kWidth * 0.25f) << t->text();
    EXPECT_LT(r.x + r.w, kWidth * 0.75f) << t->text();
    score = score || t->text() == "000420";
  }
  EXPECT_TRUE(score);
  std::vector<gl::Button*> buttons;
  screen->getComponentsInChildren(buttons);
  ASSERT_EQ(buttons.size(), 1u);
  const gl::ScreenRect restart = rectOf(*buttons[0]);
  EXPECT_NEAR(restart.center().x, kWidth / 2.0f, 2.0f);
  EXPECT_TRUE(
      near(pixel(restart.center() + gl::Vec2{0.0f, restart.h * 0.4f}), gl::palette::kAccent))
      << "the button stands out in the accent colour";
}

}  // namespace
}  // namespace gltest
