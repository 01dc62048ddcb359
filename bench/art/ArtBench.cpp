// Time to generate the whole sprite atlas, the largest part of start-up. For reviewing the art:
//   ArtBench --save-atlas=DIR [--sheet=PREFIX] [--zoom=N] [--floor=RRGGBB]
// writes, instead of timing, every atlas page, a mock arena corner at the game's scale, and a
// contact sheet of the sprites whose names start with PREFIX, magnified on a floor colour, as
// PNG files in DIR.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/Canvas.h"
#include "content/art/SpriteAtlas.h"

namespace {

using gravelock::art::SpriteAtlas;

// Each thread count from the registration gets its own run. The atlas is a local of the loop body,
// so its destruction is timed along with its generation, and DoNotOptimize on the page data keeps
// the compiler from dropping the otherwise unused result.
void BM_GenerateAtlas(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SpriteAtlas atlas(SpriteAtlas::kDefaultSeed, threads);
    benchmark::DoNotOptimize(atlas.pages().data());
  }
  // One more atlas, built after the timed loop has ended, only to fill the counters. It costs
  // start-up time for the run but adds nothing to the measurement.
  SpriteAtlas atlas(SpriteAtlas::kDefaultSeed, 1);
  size_t pixels = 0;
  for (const auto& page : atlas.pages())
    pixels += static_cast<size_t>(page->width() * page->height());
  state.counters["sprites"] = static_cast<double>(atlas.names().size());
  state.counters["pages"] = static_cast<double>(atlas.pages().size());
  state.counters["atlas_px"] = static_cast<double>(pixels);
}
// Real time is reported because the CPU time the library shows by default is the main thread's
// alone, which would leave out work done on other threads.
BENCHMARK(BM_GenerateAtlas)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rasteriser throughput per kind of shape: a 40-pixel shape drawn with line and light.
void BM_DrawShape(benchmark::State& state) {
  using namespace gravelock::art;
  const int kind = static_cast<int>(state.range(0));
  // The benchmark's argument indexes this array, so the range registered below must end at its
  // last index: a new shape needs both changed.
  const Shape shapes[] = {
      Shape::circle({0.0f, 0.0f}, 20.0f),
      Shape::box({0.0f, 0.0f}, {20.0f, 14.0f}, 5.0f),
      Shape::ellipse({0.0f, 0.0f}, 20.0f, 12.0f),
      Shape::capsule({-14.0f, -8.0f}, {14.0f, 8.0f}, 6.0f),
      Shape::polygon({{-20.0f, -15.0f}, {20.0f, -10.0f}, {5.0f, 18.0f}, {-12.0f, 12.0f}}),
      Shape::circle({0.0f, 0.0f}, 20.0f)
          .within(Shape::polygon({{-30.0f, 0.0f}, {30.0f, 5.0f}, {30.0f, 30.0f}, {-30.0f, 30.0f}})),
  };
  const Paint paint = Paint::solid(palette::kPrisonOrange);
  for (auto _ : state) {
    // A fresh canvas each time keeps one drawing from blending onto the last; its construction is
    // therefore part of the measured time.
    Canvas canvas(48, 48, {24.0f, 24.0f});
    canvas.draw(shapes[kind], paint);
    benchmark::DoNotOptimize(&canvas);
  }
  state.SetItemsProcessed(state.iterations() * 96 * 96);
}
BENCHMARK(BM_DrawShape)->DenseRange(0, 5);

// The surface borrows the vector's memory instead of copying it, so the pixels must stay alive and
// unmoved until SDL_FreeSurface. The const_cast is there because SDL takes a mutable pointer;
// saving only reads. Rows must be tightly packed, w * 4 bytes apart.
bool savePng(const std::vector<uint32_t>& pixels, int w, int h, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), w, h,
                                                      32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
  return ok;
}

// Blends a straight-alpha ARGB colour over another and returns an opaque result, ignoring the
// alpha of dst.
uint32_t over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  auto ch = [&](int shift) {
    const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // Adding 127 before dividing rounds to nearest. With s = 255, d = 0 and a = 128 this is 32767
    // / 255 = 128. Alpha 255 gives exactly s and alpha 0 exactly d.
    return ((s * a + d * (255 - a) + 127) / 255) << shift;
  };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// Lays a sprite's pixels over an image with its pivot at (px, py), y down.
void stamp(std::vector<uint32_t>& image, int width, int height, const gl::Sprite& s, float px,
           float py) {
  const int left = static_cast<int>(px - s.pivot.x * static_cast<float>(s.width));
  // The pivot is a fraction of the sprite's size measured from the bottom, while image rows run
  // down, hence 1 - pivot.y. A sprite 40 pixels high with pivot.y 0.25 starts 30 pixels above py.
  const int top = static_cast<int>(py - (1.0f - s.pivot.y) * static_cast<float>(s.height));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const int ix = left + x, iy = top + y;
      // Sprites may hang over the edge of the image; the part outside is skipped.
      if (ix < 0 || iy < 0 || ix >= width || iy >= height) continue;
      uint32_t& dst = image[static_cast<size_t>(iy * width + ix)];
      dst = over(s.texture->pixel(s.x + x, s.y + y), dst);
    }
}

// A corner of an arena at the game's own scale (48 pixels to the unit), to judge how the art
// reads on screen.
void mockArena(const SpriteAtlas& atlas, const std::string& path) {
  const int cols = 24, rows = 14, w = cols * 48, h = rows * 48;
  std::vector<uint32_t> image(static_cast<size_t>(w * h), 0xFF000000u);
  // A name the atlas doesn't have is passed over, leaving a gap in the picture. Later calls draw
  // over earlier ones, so the order below is the layering: floor, walls, stains, people, then
  // props.
  auto put = [&](const std::string& name, float x, float y) {
    if (const gl::Sprite* s = atlas.find(name)) stamp(image, w, h, *s, x, y);
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // A fixed scatter of floor variants, the same on every run: v of 1, 2 or 3 picks that
      // variant and the other eight values pick 0. Row 1, column 2 gives 13 % 11 = 2, so
      // "floor_concrete_02".
      const int v = (r * 7 + c * 3) % 11;
      const std::string floor = c < 12 ? "floor_concrete_0" : "floor_asphalt_0";
      put(floor + static_cast<char>('0' + (v < 4 ? v : 0)), c * 48.0f + 24.0f, r * 48.0f + 24.0f);
    }
  for (int c = 0; c < cols; ++c) {
    if (c == 6) {
      put("door_closed", c * 48.0f + 24.0f, 24.0f);
      continue;
    }
    // Bit 8 is set when a wall adjoins on the left, bit 2 when one adjoins on the right. The door
    // in column 6 breaks the run, so column 5 gets 8, column 7 gets 2, and a column inside the run
    // gets 10. The name needs two digits, hence the padding.
    const int mask = (c > 0 && c != 7 ? 8 : 0) | (c < cols - 1 && c != 5 ? 2 : 0);
    put("wall_" + std::string(mask < 10 ? "0" : "") + std::to_string(mask), c * 48.0f + 24.0f,
        24.0f);
  }
  for (int c = 0; c < cols; ++c)
    put("floor_asphalt_03", c * 48.0f + 24.0f, 13 * 48.0f + 24.0f);
  put("blood_stain_01", 300.0f, 420.0f);
  const char* people[] = {"inmate_03",        "guard_00",           "riot_01",
                          "swat_02",          "sniper_01",          "captain_00",
                          "zombie_02",        "warden_00",          "dog_01",
                          "riot_stun_00",     "swat_demolition_00", "guard_melee_01",
                          "inmate_41_cyborg", "inmate_44_samurai",  "brute_riot_00",
                          "boss_00"};
  float x = 110.0f, y = 170.0f;
  for (const char* name : people) {
    const std::string n = name;
    const bool dog = n.rfind("dog", 0) == 0;
    const bool big = n.rfind("boss", 0) == 0;
    const bool brute = n.rfind("brute", 0) == 0;
    // Only moves the shadow down to the feet, 46 pixels for a boss against 23 for a person; the
    // sprite itself is not resized.
    const float scale = big ? 2.0f : (brute ? 1.2f : 1.0f);
    // The game scales bosses and brutes up; here they are drawn at their own pixel size, which
    // is what that scale shows on screen.
    put(dog ? "shadow_dog" : (big ? "shadow_boss" : (brute ? "shadow_brute" : "shadow")), x,
        y + (dog ? 17.0f : 23.0f * scale));
    // The tail goes down before the dog, so the body covers its root.
    if (dog) put("dog_tail_00", x - 15.0f, y - 2.0f);
    put(n, x, y);
    x += big ? 150.0f : 115.0f;
    // Wraps once the next figure would stand within 80 pixels of the right edge. At 1152 pixels
    // wide the first row holds nine, the last at x = 1030.
    if (x > w - 80.0f) {
      x = 110.0f;
      y += 150.0f;
    }
  }
  // These spots are written out to suit the first figures of the row above, such as the pistol 20
  // pixels right of the one at x = 110. They don't follow if the list or spacing changes.
  put("weapon_Pistol", 130.0f, 170.0f);
  put("bullet_Pistol", 130.0f, 120.0f);
  put("muzzle_flash_00", 130.0f, 142.0f);
  put("bullet_enemy", 236.0f, 120.0f);
  put("bullet_enemy", 350.0f, 100.0f);
  put("pickup_HealthPack", 160.0f, 600.0f);
  put("pickup_Shotgun", 260.0f, 600.0f);
  put("pickup_Cigs", 360.0f, 600.0f);
  put("pickup_Needle", 440.0f, 600.0f);
  put("pickup_PistolAmmo", 520.0f, 600.0f);
  put("coin", 600.0f, 600.0f);
  put("coin", 615.0f, 610.0f);
  put("blood_splat_00", 700.0f, 600.0f);
  put("blood_pool_00", 800.0f, 610.0f);
  put("impact_spark_00", 880.0f, 600.0f);
  put("killstreak_1", 900.0f, 560.0f);
  savePng(image, w, h, path);
}

int review(const std::string& dir, const std::string& prefix, int zoom, uint32_t floor) {
  SpriteAtlas atlas;
  mockArena(atlas, dir + "/arena.png");
  for (size_t k = 0; k < atlas.pages().size(); ++k) {
    const auto& page = atlas.pages()[k];
    savePng(page->pixels(), page->width(), page->height(),
            dir + "/atlas" + std::to_string(k) + ".png");
  }
  std::vector<const gl::Sprite*> chosen;
  // An empty prefix matches every name.
  for (const auto& name : atlas.names())
    if (name.rfind(prefix, 0) == 0) chosen.push_back(atlas.find(name));
  // The arena and the pages are already written by now, so no match just means no contact sheet.
  if (chosen.empty()) return 0;
  // Rows of at most 1600 pixels, each cell as large as its sprite plus a margin.
  const int maxWidth = 1600, margin = 6 * zoom;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  std::vector<std::pair<int, int>> at;
  for (const gl::Sprite* s : chosen) {
    const int w = s->width * zoom + margin, h = s->height * zoom + margin;
    // At zoom 2 a 48-pixel sprite takes a cell of 108, so fourteen fit (1512) and the fifteenth
    // starts a new row. The x > 0 test lets a sprite wider than the limit have a row to itself
    // without an empty one before it; the sheet then grows past 1600.
    if (x + w > maxWidth && x > 0) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    at.emplace_back(x, y);
    x += w;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, h);
  }
  // The last row was never added to y, so its height is added here.
  const int height = y + rowHeight;
  std::vector<uint32_t> sheet(static_cast<size_t>(width * height), floor);
  for (size_t i = 0; i < chosen.size(); ++i) {
    const gl::Sprite& s = *chosen[i];
    for (int py = 0; py < s.height * zoom; ++py)
      for (int px = 0; px < s.width * zoom; ++px) {
        // Integer division repeats each source pixel zoom times both ways, which keeps hard pixel
        // edges. Half the margin on each side centres the sprite in its cell.
        const uint32_t src = s.texture->pixel(s.x + px / zoom, s.y + py / zoom);
        uint32_t& dst = sheet[static_cast<size_t>((at[i].second + margin / 2 + py) * width +
                                                  at[i].first + margin / 2 + px)];
        dst = over(src, dst);
      }
  }
  savePng(sheet, width, height, dir + "/sheet_" + (prefix.empty() ? "all" : prefix) + ".png");
  return 0;
}

}  // namespace

// With --save-atlas given, the review runs and returns before the benchmark library is set up;
// otherwise the sprites are timed and the other review options have no effect.
int main(int argc, char** argv) {
  std::string dir, prefix;
  int zoom = 2;
  uint32_t floor = 0xFF8A8C8Fu;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--save-atlas=", 0) == 0) dir = arg.substr(13);
    if (arg.rfind("--sheet=", 0) == 0) prefix = arg.substr(8);
    // Text that isn't a number reads as 0 and is raised to 1, since the sheet divides by zoom.
    if (arg.rfind("--zoom=", 0) == 0) zoom = std::max(1, std::atoi(argv[i] + 7));
    // The colour is given without alpha, so full opacity is added: 202020 becomes 0xFF202020.
    // Otherwise the bare parts of the sheet would be transparent in the PNG.
    if (arg.rfind("--floor=", 0) == 0)
      floor = 0xFF000000u | static_cast<uint32_t>(std::strtoul(argv[i] + 8, nullptr, 16));
  }
  if (!dir.empty()) return review(dir, prefix, zoom, floor);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
