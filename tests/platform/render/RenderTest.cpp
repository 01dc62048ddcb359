/*
 * Draws small scenes with the software renderer and compares chosen pixels with values worked out
 * by hand. Most tests share a fixture that joins a world, a camera and a render service: a test
 * adds sprites, advances the world by whole frames, then samples the picture or reads the sprite
 * pass's counters. Drawing happens as part of world.frame, so a change to a sprite, the camera or
 * the passes has to be followed by another frame before it can be checked. The last two tests
 * build worlds of their own, one with a back end that has no picture and one for sorting layer
 * names.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"

namespace gltest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// With the defaults, 20 pixels at 10 per unit make a sprite 2 units wide. The fixture's camera
// also shows 10 pixels per unit, so each texture pixel lands on one screen pixel and no scaling
// blurs the edges.
std::shared_ptr<gl::Sprite> solidSprite(gl::Rgba colour, int w = 20, int h = 20,
                                        float pixelsPerUnit = 10.0f) {
  auto s = std::make_shared<gl::Sprite>();
  s->texture = std::make_shared<gl::Texture>(
      w, h, std::vector<gl::Rgba>(static_cast<size_t>(w * h), colour));
  s->width = w;
  s->height = h;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

// Colours are packed as 0xAARRGGBB: 0xFFE8792B has red 0xE8 = 232, green 0x79 = 121 and blue 0x2B
// = 43. None of these helpers looks at alpha, so near ignores it too.
int red(gl::Rgba p) {
  return static_cast<int>((p >> 16) & 0xFF);
}
int green(gl::Rgba p) {
  return static_cast<int>((p >> 8) & 0xFF);
}
int blue(gl::Rgba p) {
  return static_cast<int>(p & 0xFF);
}

// Pixels within a small tolerance, as blending rounds.
testing::AssertionResult near(gl::Rgba actual, int r, int g, int b, int tolerance = 3) {
  // The limit is inclusive and applies to each channel alone: with a tolerance of 3, an expected
  // 128 accepts 125 to 131.
  if (std::abs(red(actual) - r) <= tolerance && std::abs(green(actual) - g) <= tolerance &&
      std::abs(blue(actual) - b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "pixel (" << red(actual) << ", " << green(actual) << ", " << blue(actual)
         << ") is not near (" << r << ", " << g << ", " << b << ")";
}

// A 200 × 100 software frame through a camera of size 5 at the origin: 10 pixels per world unit,
// world (0, 0) at pixel (100, 50), y up.
class RenderScene : public testing::Test {
 protected:
  RenderScene() : render_(gl::RenderBackend::createSoftware(200, 100)) {
    world.addService(render_);
    gl::GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    camera = &eye.addComponent<gl::Camera>();
    // The size is half the height of the view: 5 gives 10 units over 100 rows, and the 200 columns
    // then show 20 units, x from -10 to 10.
    camera->setOrthographicSize(5.0f);
    camera->setBackgroundColor(gl::Color::black());
  }
  // render_ is declared after world, so it is destroyed first. Removing it here keeps the world
  // from being torn down while it still has a service that no longer exists.
  ~RenderScene() override { world.removeService(render_); }

  gl::SpriteRenderer& addSprite(const char* name, gl::Rgba colour, gl::Vec2 at) {
    gl::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<gl::SpriteRenderer>(solidSprite(colour));
  }
  // Two frames: sizes the software back end sees twice are drawn from exact-size copies, so
  // pixels are checked on the path steady play takes.
  void settle() {
    world.frame(kFrame);
    world.frame(kFrame);
  }
  // Reads the whole last frame back on each call, then picks one entry from rows of width()
  // pixels, row 0 at the top: (100, 50) is entry 50 × 200 + 100 = 10100. The caller must keep x
  // within 0..199 and y within 0..99.
  gl::Rgba pixel(int x, int y) {
    render_.backend().readPixels(pixels_);
    return pixels_[static_cast<size_t>(y * render_.width() + x)];
  }
  gl::RenderService& render() { return render_; }

  gl::World world;
  gl::Camera* camera = nullptr;

 private:
  gl::RenderService render_;
  std::vector<gl::Rgba> pixels_;
};

TEST_F(RenderScene, SpritesLandWhereTheCameraMapsThem) {
  addSprite("red", 0xFFFF0000, {-5, 0});  // 2 × 2 units, 20 × 20 pixels
  gl::SpriteRenderer& moved = addSprite("green", 0xFF00FF00, {0, 0});
  // The camera moves right, so the world slides left on screen: x 0 is now 3 units left of the
  // centre, at 100 - 3 × 10 = 70.
  camera->transform().setPosition({3, 0});  // the green one is now at pixel 70
  settle();

  // Red at world x -5 is 8 units left of the camera: centred on pixel 20, spanning 10..29.
  EXPECT_TRUE(near(pixel(11, 50), 255, 0, 0));
  // The sprite covers rows 40..59, so row 41 is just inside its top edge. The samples keep a pixel
  // or so away from the edges, where rounding could decide the colour.
  EXPECT_TRUE(near(pixel(28, 41), 255, 0, 0));
  EXPECT_TRUE(near(pixel(9, 50), 0, 0, 0));
  EXPECT_TRUE(near(pixel(31, 50), 0, 0, 0));
  EXPECT_TRUE(near(pixel(70, 50), 0, 255, 0));
  EXPECT_TRUE(near(pixel(70, 61), 0, 0, 0));
  EXPECT_EQ(camera->worldToScreenPoint({0, 0}), (gl::Vec2{70, 50}));
  // Pixel y grows downwards and world y upwards, so row 40, ten above the centre row 50, is world
  // y +1.
  EXPECT_EQ(camera->screenToWorldPoint({70, 40}), (gl::Vec2{0, 1}));
  // The counters cover one frame: settle has drawn two sprites twice, and the count is still 2,
  // not 4.
  EXPECT_EQ(render().spritePass().stats().drawn, 2);

  // The view is 20 units wide around x 3, so a sprite at 500 is far outside it and must be counted
  // as culled instead of drawn.
  moved.transform().setPosition({500, 0});
  world.frame(kFrame);
  EXPECT_EQ(render().spritePass().stats().drawn, 1);
  EXPECT_EQ(render().spritePass().stats().culled, 1);
}

TEST_F(RenderScene, TheFirstFrameAndTheSteadyOnesLookTheSame) {
  // The first sight of a size draws by scaling the nearest level; from the second on, from a
  // copy made at that size. Both must show the same picture.
  std::vector<gl::Rgba> px(64 * 48);
  // Left half orange, upper right quarter dark blue, lower right quarter clear. The picture has a
  // vertical, a horizontal and a transparent edge, so both drawing paths are compared on each
  // kind.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      px[static_cast<size_t>(y * 64 + x)] =
          x < 32 ? 0xFFE8792B : (y < 24 ? 0xFF1F3A5F : 0x00000000);
  auto sprite = std::make_shared<gl::Sprite>();
  sprite->texture = std::make_shared<gl::Texture>(64, 48, std::move(px));
  sprite->width = 64;
  sprite->height = 48;
  sprite->pixelsPerUnit = 32.0f;  // 20 × 15 pixels on screen
  gl::GameObject& a = world.createObject("a");
  a.transform().setPosition({-4, 0});
  a.addComponent<gl::SpriteRenderer>(sprite).material().setFloat("_GrayScale", 0.5f);
  gl::GameObject& b = world.createObject("b");
  b.transform().setPosition({4, 1});
  auto& flipped = b.addComponent<gl::SpriteRenderer>(sprite);
  // Mirrored, the orange half is on the right. The sprite is centred on pixel 4 × 10 + 100 = 140,
  // so orange falls on columns 140..149.
  flipped.setFlipX(true);
  flipped.material().setFloat("_EffectAmount", 0.25f);

  // The frames are run one at a time instead of through settle, because the picture of the first
  // must be read back before the second replaces it.
  world.frame(kFrame);
  std::vector<gl::Rgba> first;
  render().backend().readPixels(first);
  world.frame(kFrame);
  std::vector<gl::Rgba> steady;
  render().backend().readPixels(steady);
  int differing = 0;
  // The tolerance is wide, 40 per channel, so small rounding differences between the two paths
  // pass and just clearly different pixels are counted.
  for (size_t i = 0; i < first.size(); ++i)
    if (!near(first[i], red(steady[i]), green(steady[i]), blue(steady[i]), 40)) ++differing;
  // Only a row straddling an edge inside the sprite may differ: averaged once, sampled once.
  EXPECT_LE(differing, 20);
  // Orange #E8792B half way to its luminance, 145.
  EXPECT_TRUE(near(steady[static_cast<size_t>(50 * 200 + 55)], 189, 133, 94, 4));
}

TEST_F(RenderScene, PivotAndFlipMirrorTheSpriteAboutItsPivot) {
  // Left half red, right half blue, pivot at the bottom-left corner.
  std::vector<gl::Rgba> px(20 * 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      px[static_cast<size_t>(y * 20 + x)] = x < 10 ? 0xFFFF0000 : 0xFF0000FF;
  auto sprite = std::make_shared<gl::Sprite>();
  sprite->texture = std::make_shared<gl::Texture>(20, 20, std::move(px));
  sprite->width = sprite->height = 20;
  sprite->pixelsPerUnit = 10.0f;
  // A pivot of (0, 0) puts the sprite's bottom-left corner on the object's position. The sprite
  // then covers columns 100..119 and rows 30..49, red up to column 109 and blue from 110.
  sprite->pivot = {0, 0};
  gl::GameObject& o = world.createObject("flag");
  auto& r = o.addComponent<gl::SpriteRenderer>(sprite);
  settle();
  // Up and to the right of the pivot at (100, 50).
  EXPECT_TRUE(near(pixel(105, 45), 255, 0, 0));
  EXPECT_TRUE(near(pixel(115, 45), 0, 0, 255));
  EXPECT_TRUE(near(pixel(95, 45), 0, 0, 0));

  // The flip mirrors about the pivot, not about the sprite's middle, so the sprite moves to
  // columns 80..99. Red stays next to the pivot at 90..99, blue goes to 80..89, and the old place
  // is left black.
  r.setFlipX(true);
  settle();
  EXPECT_TRUE(near(pixel(95, 45), 255, 0, 0));
  EXPECT_TRUE(near(pixel(85, 45), 0, 0, 255));
  EXPECT_TRUE(near(pixel(105, 45), 0, 0, 0));
}

TEST_F(RenderScene, ASpriteDrawnAtAQuarterOfItsSizeShowsTheAverageOfItsPixels) {
  // A fine checker of red and clear pixels, 40 × 40, drawn 10 × 10 over white: each screen pixel
  // covers sixteen texture pixels, half of them red. Transparent ones lend it no darkness.
  std::vector<gl::Rgba> px(40 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      px[static_cast<size_t>(y * 40 + x)] = (x + y) % 2 == 0 ? 0xFFFF0000 : 0x00000000;
  auto sprite = std::make_shared<gl::Sprite>();
  sprite->texture = std::make_shared<gl::Texture>(40, 40, std::move(px));
  sprite->width = sprite->height = 40;
  // 40 pixels at 40 per unit make 1 unit, which is 10 screen pixels: columns 95..104 and rows
  // 45..54.
  sprite->pixelsPerUnit = 40.0f;
  camera->setBackgroundColor(gl::Color::white());
  world.createObject("checker").addComponent<gl::SpriteRenderer>(sprite);
  settle();
  // Half red and half clear over white gives red 255 and green and blue 255 / 2 = 128. Had the
  // clear pixels been averaged in as black, red would drop to about 128 / 2 + 255 / 2 = 191 and
  // fail.
  EXPECT_TRUE(near(pixel(98, 48), 255, 128, 128, 8));
  EXPECT_TRUE(near(pixel(102, 52), 255, 128, 128, 8));
}

struct MaterialCase {
  const char* name;
  // At 1 the grey scale keeps the sprite's colours, at 0 it leaves luminance alone. The effect
  // amount fades towards white, 0 being none. The colour amount is the share of the sprite's own
  // colour, the rest coming from the tint.
  float grayScale, effectAmount, colourAmount;
  float alpha;
  int r, g, b;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
  // messages, where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.name; }
};
class MaterialLook : public RenderScene, public testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialLook, ParametersBecomeColourTransforms) {
  const MaterialCase& c = GetParam();
  gl::SpriteRenderer& s = addSprite("s", 0xFFFF0000, {0, 0});
  s.setColor(gl::Color::white().withAlpha(c.alpha));
  // Blue is set in every case but shows only where the colour amount is below 1: at 0.5, red 255
  // and blue 255 each keep half, giving (128, 0, 128).
  s.material().setTint(gl::Color{0, 0, 1, 1});
  // Values outside 0..1 behave like the nearest end: -3 looks like 0 and 3 like 1. In between the
  // colours mix: at 0.5, red is (255 + 76) / 2 ≈ 166 and green and blue are 76 / 2 = 38.
  s.material().setFloat("_GrayScale", c.grayScale);
  s.material().setFloat("_EffectAmount", c.effectAmount);
  s.material().setFloat("_ColourAmount", c.colourAmount);
  settle();
  EXPECT_TRUE(near(pixel(100, 50), c.r, c.g, c.b));
}

// A red sprite over black. Red's luminance is 0.299 × 255 = 76.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialLook,
    testing::Values(MaterialCase{"Plain", 1, 0, 1, 1, 255, 0, 0},
                    MaterialCase{"HalfTransparent", 1, 0, 1, 0.5f, 128, 0, 0},
                    MaterialCase{"Grey", 0, 0, 1, 1, 76, 76, 76},
                    MaterialCase{"HalfGrey", 0.5f, 0, 1, 1, 166, 38, 38},
                    MaterialCase{"GreyBelowZeroIsFullGrey", -3, 0, 1, 1, 76, 76, 76},
                    MaterialCase{"OwnColourAboveOne", 3, 0, 1, 1, 255, 0, 0},
                    MaterialCase{"Flash", 1, 1, 1, 1, 255, 255, 255},
                    MaterialCase{"HalfFlash", 1, 0.5f, 1, 1, 255, 128, 128},
                    MaterialCase{"FlashOverGrey", 0, 1, 1, 1, 255, 255, 255},
                    MaterialCase{"FlashKeepsTheSpritesAlpha", 1, 1, 1, 0.5f, 128, 128, 128},
                    MaterialCase{"TintWhenNoOwnColourIsLeft", 1, 0, 0, 1, 0, 0, 255},
                    MaterialCase{"HalfTint", 1, 0, 0.5f, 1, 128, 0, 128},
                    MaterialCase{"OwnColourAtTheGamesRestValue", 1, 0, 2, 1, 255, 0, 0}),
    [](const testing::TestParamInfo<MaterialCase>& param) { return param.param.name; });

struct OrderCase {
  const char* name;
  const char* firstLayer;
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  bool firstOnTop;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};
class DrawOrder : public RenderScene, public testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, LayerThenOrderThenCreationDecideWhatIsOnTop) {
  const OrderCase& c = GetParam();
  gl::SpriteRenderer& first = addSprite("first", 0xFFFF0000, {0, 0});
  // Half a unit to the right, this one covers columns 95..114 and the first 90..109, so pixel 100
  // lies in both. It is created second, which puts it on top when layer and order are equal.
  gl::SpriteRenderer& second = addSprite("second", 0xFF0000FF, {0.5f, 0});
  first.setSortingLayer(c.firstLayer);
  first.setSortingOrder(c.firstOrder);
  second.setSortingLayer(c.secondLayer);
  second.setSortingOrder(c.secondOrder);
  settle();
  // Where they overlap.
  if (c.firstOnTop)
    EXPECT_TRUE(near(pixel(100, 50), 255, 0, 0));
  else
    EXPECT_TRUE(near(pixel(100, 50), 0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    testing::Values(OrderCase{"HigherOrderOnTop", "Default", 5, "Default", -5, true},
                    OrderCase{"LowerOrderBelow", "Default", -5, "Default", 5, false},
                    OrderCase{"LaterLayerBeatsAnyOrder", "Effects", -1000, "Default", 1000, true},
                    OrderCase{"EarlierLayerLosesToAnyOrder", "Floor", 1000, "Shadows", -1000,
                              false},
                    OrderCase{"EqualsDrawInCreationOrder", "Default", 0, "Default", 0, false}),
    [](const testing::TestParamInfo<OrderCase>& param) { return param.param.name; });

TEST_F(RenderScene, HiddenDisabledDestroyedAndOtherWorldsSpritesAreNotDrawn) {
  addSprite("disabled", 0xFFFF0000, {-8, 0}).setEnabled(false);
  addSprite("inactive", 0xFFFF0000, {-4, 0}).gameObject().setActive(false);
  gl::SpriteRenderer& doomed = addSprite("doomed", 0xFFFF0000, {0, 0});
  // Destroyed before any frame has run, so it must not appear even once.
  world.destroy(doomed.gameObject());
  // The render service was never added to this world. Its sprite sits at the origin, so it would
  // show up at pixel 100 if the pass picked up sprites from outside the world it draws.
  gl::World other;
  gl::GameObject& stranger = other.createObject("stranger");
  stranger.addComponent<gl::SpriteRenderer>(solidSprite(0xFFFF0000));
  settle();
  EXPECT_EQ(render().spritePass().stats().drawn, 0);
  // World x -8, -4 and 0 map to these columns, the places where the sprites would have been.
  for (int x : {20, 60, 100})
    EXPECT_TRUE(near(pixel(x, 50), 0, 0, 0)) << x;
}

// Fills the whole frame with one colour, at a chosen place in the order of passes.
class FillPass final : public gl::DrawPass {
 public:
  FillPass(int order, gl::Color colour) : order_(order), colour_(colour) {}
  int drawOrder() const override { return order_; }
  void draw(gl::World&, gl::RenderTarget& target) override {
    SDL_SetRenderDrawColor(target.renderer, gl::Color::toByte(colour_.r),
                           gl::Color::toByte(colour_.g), gl::Color::toByte(colour_.b), 255);
    // A null rectangle means the whole target, so whatever earlier passes drew is covered.
    SDL_RenderFillRect(target.renderer, nullptr);
  }

 private:
  int order_;
  gl::Color colour_;
};

TEST_F(RenderScene, PassesDrawByOrderAroundTheWorldsSprites) {
  addSprite("s", 0xFFFF0000, {0, 0});
  // The world's sprites are drawn at an order between -10 and 100, so this pass ends up behind
  // them and the overlay below in front.
  FillPass before(-10, gl::Color{0, 1, 0, 1});
  render().addPass(before);
  settle();
  EXPECT_TRUE(near(pixel(100, 50), 255, 0, 0));  // the sprite over the early pass
  EXPECT_TRUE(near(pixel(10, 10), 0, 255, 0));

  FillPass overlay(100, gl::Color{0, 0, 1, 1});
  render().addPass(overlay);
  settle();
  EXPECT_TRUE(near(pixel(100, 50), 0, 0, 255));  // a UI canvas covers the world
  // The passes are locals while the service belongs to the fixture and outlives them, so both are
  // taken out before they go out of scope.
  render().removePass(overlay);
  render().removePass(before);
}

TEST_F(RenderScene, ScreenshotIsThePngOfTheNextFrame) {
  addSprite("s", 0xFF00FF00, {0, 0});
  const std::filesystem::path path = testing::TempDir() + "render-test-screenshot.png";
  render().requestScreenshot(path.string());
  // The answer has three states: empty while the request waits for a frame, then true or false
  // once a frame has tried to save it.
  EXPECT_EQ(render().screenshotSaved(), std::nullopt);
  world.frame(kFrame);
  ASSERT_EQ(render().screenshotSaved(), true);

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.c_str()),
                                                               &SDL_FreeSurface);
  ASSERT_TRUE(png) << IMG_GetError();
  // A loaded PNG may come in another pixel layout. Converting it to ARGB8888 makes each pixel a
  // 32-bit value that red, green and blue can unpack.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
      SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
  ASSERT_TRUE(argb);
  EXPECT_EQ(argb->w, 200);
  EXPECT_EQ(argb->h, 100);
  // The pitch is in bytes and may include padding, so row 50 is found through a byte pointer
  // before the row is read as pixels.
  const auto* row = static_cast<const uint8_t*>(argb->pixels) + 50 * argb->pitch;
  const gl::Rgba centre = reinterpret_cast<const gl::Rgba*>(row)[100];
  const gl::Rgba corner = static_cast<const gl::Rgba*>(argb->pixels)[0];
  EXPECT_TRUE(near(centre, 0, 255, 0));
  EXPECT_TRUE(near(corner, 0, 0, 0));
  EXPECT_EQ(corner >> 24, 0xFFu);
  std::filesystem::remove(path);
}

TEST(RenderHeadless, DrawsNothingAndHasNoScreenshotToSave) {
  gl::World world;
  gl::RenderService render(gl::RenderBackend::createNone(640, 360));
  world.addService(render);
  gl::GameObject& eye = world.createObject("Main Camera");
  gl::Camera& camera = eye.addComponent<gl::Camera>();
  world.createObject("s").addComponent<gl::SpriteRenderer>(solidSprite(0xFFFF0000));
  gl::LogCapture log;
  // With no picture to write, the request must still be settled by the next frame, with false and
  // a log line, instead of staying pending.
  render.requestScreenshot("/nonexistent/never.png");
  world.frame(kFrame);
  EXPECT_EQ(render.spritePass().stats().drawn, 0);
  EXPECT_EQ(render.screenshotSaved(), false);
  EXPECT_TRUE(log.contains("no frame to save"));
  // The camera still learns the size of the frame it would draw.
  EXPECT_EQ(camera.pixelWidth(), 640);
  EXPECT_EQ(camera.pixelHeight(), 360);
  world.removeService(render);
}

TEST(SortingLayer, UnknownNameKeepsTheLayerAndIsReportedOnce) {
  gl::World world;
  auto& r = world.createObject("s").addComponent<gl::SpriteRenderer>();
  r.setSortingLayer("Effects");
  // Capturing starts after the valid name was set, so the single line expected below can come only
  // from the two misspelt calls.
  gl::LogCapture log;
  r.setSortingLayer("Efects");
  r.setSortingLayer("Efects");
  EXPECT_EQ(r.sortingLayerName(), "Effects");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Efects"));
}

}  // namespace
}  // namespace gltest
