// Draws the arena off-screen during the first riot wave, saves it as a PNG to look at, and checks
// that the wave HUD put its pieces where the layout says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentArena.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiSystem.h"

namespace gltest {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Runs headless, and draws only the frame it is asked for: the services join just before it.
struct DrawnArena {
  explicit DrawnArena(const ArenaOptions& options)
      : a(options), render(gl::RenderBackend::createSoftware(kWidth, kHeight)) {}
  ~DrawnArena() {
    render.removePass(ui);
    a.arena.world.removeService(render);
  }
  void shoot(const std::filesystem::path& path) {
    if (!drawing) {
      drawing = true;
      input.attach(a.arena.world, nullptr);
      input.setScreenSize(kWidth, kHeight);
      ui.attach(a.arena.world);
      render.addPass(ui);
      a.arena.world.addService(render);
    }
    render.requestScreenshot(path.string());
    a.frames(1);
  }
  gl::Rgba pixel(int x, int y) {
    render.backend().readPixels(pixels);
    return pixels[static_cast<size_t>(y * kWidth + x)];
  }

  ContentArena a;
  gl::RenderService render;
  gl::Input input;
  gl::UiSystem ui;
  std::vector<gl::Rgba> pixels;
  bool drawing = false;
};

bool near(gl::Rgba p, gl::Color c, int tolerance = 12) {
  const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
            b = static_cast<int>(p & 0xFF);
  return std::abs(r - gl::Color::toByte(c.r)) <= tolerance &&
         std::abs(g - gl::Color::toByte(c.g)) <= tolerance &&
         std::abs(b - gl::Color::toByte(c.b)) <= tolerance;
}

// Where the picture goes: $GL_SCREENSHOT_DIR when set, else the test's temporary folder.
std::filesystem::path shotPath(const char* name) {
  const char* dir = std::getenv("GL_SCREENSHOT_DIR");
  return std::filesystem::path(dir ? dir : testing::TempDir()) / name;
}

TEST(WaveHudScreenshot, TheFirstRiotWaveShowsTheWaveTheBarAndTheMultipliers) {
  DrawnArena d({.seed = 1});
  // Past the countdown and the spawning: the whole wave is out, the bar is full.
  d.a.frames(1300);
  const std::filesystem::path path = shotPath("wave-hud.png");
  d.shoot(path);
  ASSERT_EQ(d.render.screenshotSaved(), true) << path;

  gravelock::WaveManager& wm = *d.a.director;
  ASSERT_FALSE(wm.spawn);
  EXPECT_EQ(wm.WaveCounter->text(), "Wave 1");
  EXPECT_EQ(wm.EnemyCountBar->current(), wm.EnemyCountBar->maxValue);
  EXPECT_FALSE(wm.CountdownText->isActiveAndEnabled());
  const gl::ScreenRect bar =
      wm.EnemyCountBar->gameObject().getComponent<gl::UiRect>()->screenRect();
  EXPECT_NEAR(bar.center().x, kWidth / 2.0f, 1.0f);
  EXPECT_LT(bar.y, 160.0f) << "top centre";
  // The full bar is the danger red across its middle.
  for (float f : {0.1f, 0.5f, 0.9f})
    EXPECT_TRUE(near(d.pixel(static_cast<int>(bar.x + bar.w * f), static_cast<int>(bar.center().y)),
                     gl::palette::kDanger))
        << f;
  // The stage badge sits beside the wave counter and shows stage one.
  ASSERT_TRUE(wm.StageGO->isActiveAndEnabled());
  EXPECT_EQ(wm.StageGO->sprite.name, "stage_1");
}

TEST(WaveHudScreenshot, TheCountdownStandsInTheMiddleBeforeTheWave) {
  DrawnArena d({.seed = 1});
  d.a.frames(600);  // the numbers run from 5 s in
  const std::filesystem::path path = shotPath("wave-countdown.png");
  d.shoot(path);
  ASSERT_EQ(d.render.screenshotSaved(), true) << path;
  gravelock::WaveManager& wm = *d.a.director;
  ASSERT_TRUE(wm.CountdownText->isActiveAndEnabled());
  EXPECT_EQ(wm.CountdownText->text(), "5") << "ten from 5 s in, at 10 s";
  const gl::ScreenRect text =
      wm.CountdownText->gameObject().getComponent<gl::UiRect>()->screenRect();
  EXPECT_NEAR(text.center().x, kWidth / 2.0f, 1.0f);
  EXPECT_NEAR(text.center().y, kHeight / 2.0f - 160.0f, 1.0f) << "just above the player";
  EXPECT_FALSE(wm.EnemiesLeftParent->activeInHierarchy()) << "the bar comes with the round";
  EXPECT_FALSE(wm.WaveCounter->isActiveAndEnabled());
}

}  // namespace
}  // namespace gltest
