// Draws the "UITest" scene off-screen with SDL's software renderer, saves it as a PNG to look at
// and checks that each widget put its colours where its layout says.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/uitest/UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawPass.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace gltest {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrame = 1.0f / 60.0f;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDestroy {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

struct Rgb {
  int r, g, b;
};

class UiScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    input.attach(world, nullptr);
    ui.attach(world);
    gravelock::registerUiTestScene(world);
    world.scenes().loadSceneNow("UITest");
    world.frame(kFrame);
    // A finger pushes the walk stick up and to the right, half way.
    walkCenter = rectOf("WalkStick").center();
    finger(SDL_FINGERDOWN, walkCenter);
    world.frame(kFrame);
    finger(SDL_FINGERMOTION, walkCenter + gl::Vec2{60, -60});
    world.frame(kFrame);

    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface) << SDL_GetError();
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    const gl::Camera* camera = gl::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    const gl::Color bg = camera->backgroundColor();
    SDL_SetRenderDrawColor(renderer.get(), gl::Color::toByte(bg.r), gl::Color::toByte(bg.g),
                           gl::Color::toByte(bg.b), 255);
    SDL_RenderClear(renderer.get());
    gl::RenderTarget target{renderer.get(), kWidth, kHeight};
    ui.draw(world, target);
    SDL_RenderFlush(renderer.get());
  }

  void TearDown() override {
    if (renderer) {
      // Textures made for the renderer go before it.
      ui.releaseRenderer(renderer.get());
      gl::Texture::forgetRenderer(renderer.get());
    }
    renderer.reset();
    surface.reset();
  }

  Rgb pixel(float x, float y) const {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[static_cast<size_t>(x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }

  static void expectNear(Rgb actual, gl::Color expected, int tolerance = 6) {
    EXPECT_NEAR(actual.r, gl::Color::toByte(expected.r), tolerance);
    EXPECT_NEAR(actual.g, gl::Color::toByte(expected.g), tolerance);
    EXPECT_NEAR(actual.b, gl::Color::toByte(expected.b), tolerance);
  }

  void finger(Uint32 type, gl::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = at.x / kWidth;
    e.tfinger.y = at.y / kHeight;
    input.handleEvent(e);
  }

  gl::ScreenRect rectOf(const char* name) const {
    const gl::GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<gl::UiRect>()->screenRect() : gl::ScreenRect{};
  }

  // Pixels in a rectangle that pass a test.
  template <class F>
  int count(const gl::ScreenRect& r, F test) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
        n += test(pixel(static_cast<float>(x), static_cast<float>(y)));
    return n;
  }

  gl::World world;
  gl::Input input;
  gl::UiSystem ui;
  std::unique_ptr<SDL_Surface, SurfaceFree> surface;
  std::unique_ptr<SDL_Renderer, RendererDestroy> renderer;
  gl::Vec2 walkCenter;
};

TEST_F(UiScreenshot, EveryWidgetDrawsWhereItIsLaidOut) {
  const char* path = std::getenv("GL_UI_SCREENSHOT");
  const std::string file = path ? path : "/tmp/gravelock-uitest.png";
  EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();

  // The selected button shows the selected look; the others their own.
  const gl::ScreenRect store = rectOf("Store");
  expectNear(pixel(store.x + 24, store.y + 8), gl::palette::kAccent);
  const gl::ScreenRect play = rectOf("Play");
  expectNear(pixel(play.x + 24, play.y + 8), gl::Color::hex(0x2A2E36));
  const gl::ScreenRect locked = rectOf("Locked");
  const Rgb dim = pixel(locked.x + 24, locked.y + 8);
  EXPECT_GT(dim.r, 0x2A) << "a disabled button is see-through";

  // Labels: light letters inside a dark outline.
  const gl::ScreenRect playLabel{play.x + 100, play.y + 10, play.w - 200, play.h - 20};
  EXPECT_GT(count(playLabel, [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }), 100);
  const gl::ScreenRect title = rectOf("Title");
  EXPECT_GT(count(title, [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }), 1000);
  EXPECT_GT(count(title, [](Rgb p) { return p.r < 30 && p.g < 30 && p.b < 30; }), 1000);

  // The health bar is 65 % full: green before that point, the dark back after it.
  const gl::ScreenRect bar = rectOf("HealthBar");
  expectNear(pixel(bar.x + bar.w * 0.6f, bar.y + bar.h * 0.5f), gl::palette::kOk);
  const Rgb back = pixel(bar.x + bar.w * 0.7f, bar.y + bar.h * 0.5f);
  EXPECT_LT(back.g, 60);

  // The slider's fill runs to its value (12 of 20), in the accent colour.
  const gl::ScreenRect slider = rectOf("Music");
  expectNear(pixel(slider.x + slider.w * 0.3f, slider.y + slider.h * 0.5f), gl::palette::kAccent);

  // Both sticks: the aim knob at rest in its middle, the walk knob where the finger pushed it
  // (half its travel of 120 pixels, up and to the right), and the walk stick reads that too.
  auto knobAt = [this](gl::Vec2 p) {
    const Rgb knob = pixel(p.x, p.y);
    return knob.r > 180 && knob.b < 80;
  };
  EXPECT_TRUE(knobAt(rectOf("AimStick").center()));
  EXPECT_TRUE(knobAt(walkCenter + gl::Vec2{60, -60}));
  EXPECT_FALSE(knobAt(walkCenter + gl::Vec2{-45, 45}));
  EXPECT_NEAR(input.stick(gl::Stick::Walk).x, 0.5f, 1e-4f);
  EXPECT_NEAR(input.stick(gl::Stick::Walk).y, 0.5f, 1e-4f);

  // The coin image has its sprite's gold.
  const gl::ScreenRect coin = rectOf("Coin");
  EXPECT_GT(count(coin, [](Rgb p) { return p.r > 220 && p.g > 170 && p.b < 90; }), 1000);

  // World-space canvas: the red hit number over its spot.
  const gl::ScreenRect hit = rectOf("HitText");
  EXPECT_GT(count(hit, [](Rgb p) { return p.r > 200 && p.g < 40 && p.b < 40; }), 200);

  // Immediate-mode text at the top-right corner.
  const gl::ScreenRect corner{kWidth - 500.0f, 40, 460, 30};
  EXPECT_GT(count(corner, [](Rgb p) { return p.r > 190 && p.g > 190; }), 100);
}

}  // namespace
}  // namespace gltest
