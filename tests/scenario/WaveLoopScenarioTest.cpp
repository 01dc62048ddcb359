// The wave loop in the arena a player sees: a cleared riot wave opens the weapon store, which
// holds all input while it shows; closing it — by key, click or tap — begins the next wave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWiring.h"
#include "content/arena/ArenaWorld.h"
#include "content/arena/WaveScreens.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/CharacterStats.h"
#include "player/CoinController.h"
#include "scenario/ScreenArena.h"
#include "waves/WaveManager.h"

namespace gltest {
namespace {

using gravelock::WaveManager;

enum class Press { Submit, Click, Tap };

const char* nameOf(Press p) {
  return p == Press::Submit ? "Submit" : p == Press::Click ? "click" : "tap";
}

// The game arena with the input and the UI a player drives it through, on a 1920 × 1080 screen.
struct WaveLoop : ScreenArena {
  using ScreenArena::ScreenArena;

  // Presses a control the way a player would.
  void press(const gl::GameObject& control, Press how) {
    const gl::Vec2 at = control.getComponent<gl::UiRect>()->screenRect().center();
    switch (how) {
      case Press::Submit:
        input.inject(gl::InputButton::Submit, true);
        a.frames(1);
        input.inject(gl::InputButton::Submit, false);
        break;
      case Press::Click:
        input.injectPointer(at, true);
        a.frames(1);
        input.injectPointer(at, false);
        break;
      case Press::Tap:
        input.injectTouch(1, at, true);
        a.frames(1);
        input.injectTouch(1, at, false);
        break;
    }
    // One frame for the release to press the control, one for the closed overlay to hand the
    // input back.
    a.frames(2);
  }

  // Arrow presses, one at a time, towards a control, as a keyboard player walks the selection.
  bool navigateTo(const gl::GameObject& target) {
    for (int i = 0; i < 20 && ui.selectedObject() != &target; ++i) {
      const gl::GameObject* from = ui.selectedObject();
      if (!from) return false;
      const gl::Vec2 d = target.getComponent<gl::UiRect>()->screenRect().center() -
                         from->getComponent<gl::UiRect>()->screenRect().center();
      const bool across = std::abs(d.x) >= std::abs(d.y);
      const gl::InputAxis axis = across ? gl::InputAxis::Horizontal : gl::InputAxis::Vertical;
      // Screen y runs down; "Vertical" is up.
      const float value = across ? (d.x > 0 ? 1.0f : -1.0f) : (d.y > 0 ? -1.0f : 1.0f);
      input.injectAxis(axis, value);
      a.frames(1);
      input.injectAxis(axis, 0.0f);
      a.frames(1);
    }
    return ui.selectedObject() == &target;
  }
};

class StoreWindow : public testing::TestWithParam<Press> {};

TEST_P(StoreWindow, OpensWhenARiotWaveIsClearedAndClosingItBeginsTheNextWave) {
  WaveLoop loop;
  WaveManager& wm = loop.director();
  ASSERT_EQ(wm.CurrentWave, 1);
  loop.clearWave();
  gl::GameObject* store = wm.WeaponStoreGO.get();
  ASSERT_NE(store, nullptr);
  ASSERT_GT(loop.runUntil([&] { return store->activeInHierarchy(); }, 3 * 60), 0);
  loop.a.frames(1);

  // The store holds the input: gameplay reads no fire, and its close control is selected.
  EXPECT_TRUE(loop.input.overlayOpen());
  loop.input.inject(gl::InputButton::Fire, true);
  loop.a.frames(1);
  EXPECT_FALSE(loop.input.held(gl::InputButton::Fire));
  loop.input.inject(gl::InputButton::Fire, false);
  const gl::GameObject* close = loop.a.world.find(gravelock::arena::kStoreCloseButton);
  ASSERT_NE(close, nullptr);
  // The first item is selected, so "Submit" buys it; the close control is a walk away.
  EXPECT_EQ(loop.ui.selectedObject(), loop.a.world.find(gravelock::arena::kStoreItemButtons[0]));
  EXPECT_EQ(wm.CurrentWave, 1) << "the store waits for the player";
  // While the wave is over every coin flies in, wherever it fell.
  std::vector<gravelock::CoinController*> coins;
  EXPECT_GT(loop.runUntil(
                [&] {
                  coins.clear();
                  loop.a.world.findObjectsOfType(coins);
                  return coins.empty();
                },
                10 * 60),
            0)
      << coins.size() << " coins still lying about";

  if (GetParam() == Press::Submit) {
    ASSERT_TRUE(loop.navigateTo(*close));
  }
  loop.press(*close, GetParam());
  EXPECT_FALSE(store->activeInHierarchy()) << nameOf(GetParam());
  EXPECT_FALSE(loop.input.overlayOpen());
  EXPECT_EQ(wm.CurrentWave, 2);
  EXPECT_FALSE(WaveManager::WaveComplete);
  ASSERT_GT(loop.runUntil([&] { return wm.spawn; }), 0) << "the second wave spawns";
  EXPECT_EQ(wm.runStats.wavesCleared, 1);
  EXPECT_EQ(wm.runStats.storeOpenings, 1);

  // The kills paid: points for each, and the coins' cash.
  EXPECT_GT(gravelock::CharacterStats::Score, 0);
  EXPECT_EQ(gravelock::CharacterStats::Score, WaveManager::ScoreTotal);
  ASSERT_TRUE(gravelock::CharacterStats::CS);
  EXPECT_GT(gravelock::CharacterStats::CS->Cash, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StoreWindow,
                         testing::Values(Press::Submit, Press::Click, Press::Tap),
                         [](const testing::TestParamInfo<Press>& param) {
                           return std::string(nameOf(param.param));
                         });

TEST(StageScreen, ClearingBossWave10ShowsTheStageCompleteAndContinueBeginsWave11) {
  WaveLoop loop(10);
  WaveManager& wm = loop.director();
  ASSERT_EQ(wm.CurrentWave, 10);
  loop.clearWave();
  gl::GameObject* screen = wm.StageCompleteGO.get();
  ASSERT_NE(screen, nullptr);
  ASSERT_GT(loop.runUntil([&] { return screen->activeInHierarchy(); }, 3 * 60), 0);
  loop.a.frames(1);
  EXPECT_FALSE(wm.WeaponStoreGO->activeInHierarchy()) << "no store after a boss wave";
  const gl::GameObject* next = loop.a.world.find(gravelock::arena::kContinueButton);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(loop.ui.selectedObject(), next);
  loop.press(*next, Press::Submit);
  EXPECT_FALSE(screen->activeInHierarchy());
  EXPECT_EQ(wm.CurrentWave, 11);
  ASSERT_GT(loop.runUntil([&] { return wm.spawn; }), 0);
}

// Draws the open store off-screen, saves it to look at ($GL_SCREENSHOT_DIR, else the test's
// temporary folder), and checks the window's look: the arena dimmed, the dark panel, the first
// item's rim lit as the selection and the close control unlit.
TEST(StoreScreenshot, TheStoreStandsOverTheDimmedArenaWithItsFirstItemSelected) {
  WaveLoop loop;
  WaveManager& wm = loop.director();
  loop.clearWave();
  ASSERT_GT(loop.runUntil([&] { return wm.WeaponStoreGO->activeInHierarchy(); }, 3 * 60), 0);
  gl::RenderService render(gl::RenderBackend::createSoftware(1920, 1080));
  render.addPass(loop.ui);
  loop.a.world.addService(render);
  const char* dir = std::getenv("GL_SCREENSHOT_DIR");
  const std::filesystem::path path =
      std::filesystem::path(dir ? dir : testing::TempDir()) / "store_window.png";
  render.requestScreenshot(path.string());
  loop.a.frames(1);
  std::vector<gl::Rgba> pixels;
  const bool read = render.backend().readPixels(pixels);
  loop.a.world.removeService(render);
  render.removePass(loop.ui);
  ASSERT_TRUE(read);
  EXPECT_EQ(render.screenshotSaved(), true);

  auto at = [&](gl::Vec2 p) {
    const gl::Rgba c =
        pixels[static_cast<size_t>(static_cast<int>(p.y) * 1920 + static_cast<int>(p.x))];
    return gl::Color{static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(c & 0xFF) / 255.0f, 1.0f};
  };
  auto near = [](gl::Color a, gl::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
           std::abs(a.b - b.b) < 0.05f;
  };
  const gl::GameObject* close = loop.a.world.find(gravelock::arena::kStoreCloseButton);
  ASSERT_NE(close, nullptr);
  const gl::ScreenRect button = close->getComponent<gl::UiRect>()->screenRect();
  // Beside the caption, inside the button's face.
  EXPECT_TRUE(near(at({button.x + 12, button.y + button.h * 0.5f}), gl::Color::hex(0x2A2E36)));
  const gl::GameObject* first = loop.a.world.find(gravelock::arena::kStoreItemButtons[0]);
  ASSERT_NE(first, nullptr);
  const gl::ScreenRect card = first->getComponent<gl::UiRect>()->screenRect();
  EXPECT_TRUE(near(at({card.x + 3, card.y + card.h * 0.5f}), gl::palette::kAccent));
  const gl::ScreenRect panel =
      close->transform().parent()->gameObject().getComponent<gl::UiRect>()->screenRect();
  EXPECT_TRUE(near(at({panel.x + 30, panel.y + panel.h * 0.5f}), gl::Color::hex(0x15171C)));
  const gl::Color corner = at({4, 1075});
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 0.45f) << "the arena is dimmed behind the window";
}

}  // namespace
}  // namespace gltest
