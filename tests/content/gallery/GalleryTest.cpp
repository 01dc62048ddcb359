// The "Gallery": every sprite of the atlas gets one cell of its own with its picture and its name
// inside, and drawn off-screen the cells really show a picture and a label.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/arena/ArenaWorld.h"
#include "content/gallery/GalleryScene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/ui/UiSystem.h"

namespace gltest {
namespace {

using namespace gravelock::gallery;

// Each side has a slack of 1e-4 world units, so a picture that touches its cell's edge exactly is
// not rejected over float rounding.
bool inside(const Box& inner, const Box& outer) {
  constexpr float e = 1e-4f;
  return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e &&
         inner.max.x <= outer.max.x + e && inner.max.y <= outer.max.y + e;
}

// The parameter is the screen's aspect, width over height, and goes straight into layoutGallery.
class Layout : public testing::TestWithParam<float> {};

TEST_P(Layout, GivesEverySpriteOneCellOfItsOwn) {
  const auto& atlas = gameAssets()->atlas;
  const GalleryLayout layout = layoutGallery(atlas, GetParam());
  // Counting by name separates the two ways to fail: a sprite with two cells reads 2, and a
  // forgotten one reads 0, because the map's operator[] inserts a zero for an absent key.
  std::map<std::string, int> seen;
  for (const GalleryCell& c : layout.cells)
    ++seen[c.name];
  for (const std::string& name : atlas.names())
    EXPECT_EQ(seen[name], 1) << name;
  // The loop above looks only at names the atlas has. Comparing the totals also catches a cell
  // whose name is not in the atlas.
  EXPECT_EQ(layout.cells.size(), atlas.names().size());

  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const GalleryCell& c = layout.cells[i];
    EXPECT_TRUE(inside(c.picture, c.cell)) << c.name << ": the picture spills out of its cell";
    EXPECT_TRUE(inside(c.cell, layout.bounds)) << c.name << ": outside the camera's box";
    EXPECT_GT(c.labelCentre.y, c.cell.min.y) << c.name;
    // World y grows upwards, so the label lies below the picture. Its top edge is half a label
    // size above its centre and must stay under the picture's lower edge, or the letters would
    // cover the sprite.
    EXPECT_LT(c.labelCentre.y + kLabelSize * 0.5f, c.picture.min.y) << c.name;
    EXPECT_LE(std::max(c.picture.size().x, c.picture.size().y), kMaxSpriteSize + 1e-4f) << c.name;
    // A sprite shown at another size than its own says so.
    EXPECT_EQ(c.scale != 1.0f, c.label != c.name) << c.name;
    // Starting at i + 1 tests each pair once and never compares a cell with itself.
    for (size_t j = i + 1; j < layout.cells.size(); ++j)
      EXPECT_FALSE(c.cell.overlaps(layout.cells[j].cell))
          << c.name << " and " << layout.cells[j].name << " overlap";
  }
  // Fills the screen's shape: neither side of the box is much short of the screen's.
  const gl::Vec2 size = layout.bounds.size();
  // The tolerance is a share of the aspect itself. At 16:9, about 1.78, the box may be between
  // roughly 1.16 and 2.40 wide for each unit of height, which leaves room for a partly filled
  // grid.
  EXPECT_NEAR(size.x / size.y, GetParam(), GetParam() * 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, Layout, testing::Values(16.0f / 9.0f, 4.0f / 3.0f, 21.0f / 9.0f));

TEST(GallerySections, GroupSpritesByWhatTheyAre) {
  struct Case {
    const char* name;
    const char* section;
  };
  // Some names would go wrong if only their first or last word counted: boss_02 is a brute but
  // boss_icon belongs to the HUD, and shadow_dog is a shadow, not a dog. A name that fits no group
  // must land in "Other".
  for (const Case& c : {Case{"inmate_07", "Inmates"}, Case{"portrait_40_zombie", "Portraits"},
                        Case{"guard_melee_01", "Guards, police and the warden"},
                        Case{"boss_02", "Brutes and bosses"}, Case{"boss_icon", "HUD icons"},
                        Case{"dog_tail_00", "Dogs and zombies"}, Case{"wall_15", "Tiles"},
                        Case{"shadow_dog", "Hands and shadows"}, Case{"killstreak_3", "Interface"},
                        Case{"something_new", "Other"}})
    EXPECT_EQ(sectionOf(c.name), c.section) << c.name;
}

// The gallery drawn as the screenshot option draws it: off-screen, with the UI on top.
class GalleryShot : public testing::Test {
 protected:
  static constexpr int kWidth = 2560, kHeight = 1440;

  // Runs once before the suite's first test. It draws the scene, copies what the tests need into
  // the static members and tears the world down again, so the tests work on the copies alone.
  static void SetUpTestSuite() {
    auto* arena = new ArenaWorld();
    auto* render = new gl::RenderService(gl::RenderBackend::createSoftware(kWidth, kHeight));
    auto* ui = new gl::UiSystem();
    ui->attach(arena->world);
    render->addPass(*ui);
    arena->world.addService(*render);
    arena->load(kSceneName);
    const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) / "gallery.png";
    // One frame runs before the shot is requested and one after it, so the request is made on a
    // scene that has already been through a frame and has a further frame in which to be carried
    // out.
    arena->frames(1);
    render->requestScreenshot(shot.string());
    arena->frames(1);
    saved_ = render->screenshotSaved() == true;
    render->backend().readPixels(pixels_);
    // The layout is computed again here with the default aspect. It has to agree with the one the
    // scene drew, otherwise onScreen would point at the wrong pixels.
    layout_ = layoutGallery(gameAssets()->atlas);
    // The camera goes away with the arena, so its size and position are copied by value. Without a
    // main camera the flag stays false and the test stops on it.
    if (const gl::Camera* camera = gl::Camera::main(arena->world)) {
      hasCamera_ = true;
      cameraSize_ = camera->orthographicSize();
      cameraPosition_ = camera->transform().position();
    }
    // The service is taken out of the world before it is deleted, so the world is not left with a
    // reference to a dead renderer. The arena goes last because the UI was attached to its world.
    arena->world.removeService(*render);
    delete ui;
    delete render;
    delete arena;
  }

  // Screen pixels of a world box, as the camera that drew the shot maps it.
  static SDL_Rect onScreen(const Box& box) {
    // The orthographic size is half the visible height in world units. With a size of 10 the
    // screen shows 20 units, so one unit is 1440 / 20 = 72 pixels.
    const float ppu = static_cast<float>(kHeight) / (2.0f * cameraSize_);
    const auto x = [&](float wx) { return (wx - cameraPosition_.x) * ppu + kWidth * 0.5f; };
    // Pixel rows count downwards while world y counts upwards, hence the subtraction. At 72 pixels
    // a unit, a point 2 units above the camera falls on row 720 - 144 = 576. For the same reason
    // the rectangle's top comes from the box's max.y.
    const auto y = [&](float wy) { return kHeight * 0.5f - (wy - cameraPosition_.y) * ppu; };
    return {static_cast<int>(x(box.min.x)), static_cast<int>(y(box.max.y)),
            static_cast<int>(x(box.max.x) - x(box.min.x)),
            static_cast<int>(y(box.min.y) - y(box.max.y))};
  }

  // Counts the pixels of a rectangle that pass the test. The rectangle is clipped to the image
  // first, so parts beyond the screen add nothing and cannot index outside pixels_, which is
  // stored row by row.
  template <class F>
  static int count(const SDL_Rect& r, F test) {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(kHeight, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(kWidth, r.x + r.w); ++x)
        n += test(pixels_[static_cast<size_t>(y * kWidth + x)]) ? 1 : 0;
    return n;
  }

  static const GalleryCell& cell(const std::string& name) {
    for (const GalleryCell& c : layout_.cells)
      if (c.name == name) return c;
    // A missing name is reported as a failure, but a reference must still be returned. The static
    // empty cell outlives the call, so the caller can go on with it.
    static const GalleryCell none;
    ADD_FAILURE() << "no cell for " << name;
    return none;
  }

  static inline bool saved_ = false;
  static inline std::vector<gl::Rgba> pixels_;
  static inline GalleryLayout layout_;
  static inline bool hasCamera_ = false;
  // The default is not zero because onScreen divides by it.
  static inline float cameraSize_ = 1.0f;
  static inline gl::Vec2 cameraPosition_;
};

TEST_F(GalleryShot, IsSavedAndEveryCheckedCellShowsItsPictureAndLabel) {
  EXPECT_TRUE(saved_);
  // This has to be fatal: count indexes pixels_ by kWidth and kHeight, and a smaller buffer would
  // be read past its end.
  ASSERT_EQ(pixels_.size(), static_cast<size_t>(kWidth * kHeight));
  ASSERT_TRUE(hasCamera_);
  const auto& names = gameAssets()->atlas.names();
  ASSERT_FALSE(names.empty());
  // The first, middle and last names follow whatever the atlas holds. The known names are added
  // only if present, and that lookup is a binary search, so it relies on names() being sorted. A
  // name listed twice is merely checked twice.
  std::vector<std::string> checked = {names.front(), names[names.size() / 2], names.back()};
  for (const char* known : {"coin", "wall_05", "inmate_00", "killstreak_0"})
    if (std::binary_search(names.begin(), names.end(), known)) checked.push_back(known);

  // Must equal the colour the gallery paints behind its pictures, since a pixel counts as drawn
  // only by differing from it.
  const auto backing = gl::Color::hex(0x60646C);
  for (const std::string& name : checked) {
    const GalleryCell& c = cell(name);
    const SDL_Rect picture = onScreen(c.picture);
    ASSERT_GT(picture.w * picture.h, 0) << name;
    // Pixels of the picture that are not the cell's plain backing.
    const int drawn = count(picture, [&](gl::Rgba p) {
      const gl::Color k = gl::Color::fromRgba(p);
      return std::abs(k.r - backing.r) + std::abs(k.g - backing.g) + std::abs(k.b - backing.b) >
             0.1f;
    });
    // More than a fiftieth of the area must differ from the backing: a picture of 100 by 100
    // pixels needs over 200. For pictures under 250 pixels the floor of 4 takes over, so a few
    // stray pixels do not pass.
    EXPECT_GT(drawn, std::max(4, picture.w * picture.h / 50)) << name << ": no picture";
    // The label's light letters under it.
    const Box line{{c.cell.min.x, c.labelCentre.y - kLabelSize * 0.6f},
                   {c.cell.max.x, c.labelCentre.y + kLabelSize * 0.6f}};
    // The band is as wide as the cell and 1.2 label sizes high. Requiring all three channels to be
    // bright counts whitish pixels and leaves out strongly coloured ones.
    const int letters = count(onScreen(line), [](gl::Rgba p) {
      const gl::Color k = gl::Color::fromRgba(p);
      return k.r > 0.6f && k.g > 0.6f && k.b > 0.6f;
    });
    // The demand grows with the text, at more than two light pixels a character: a label of 9
    // characters needs at least 19.
    EXPECT_GT(letters, 2 * static_cast<int>(c.label.size())) << name << ": no label";
  }
}

}  // namespace
}  // namespace gltest
