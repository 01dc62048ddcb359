#include <cmath>
#include <memory>
#include <string>

#include "content/art/ArtBook.h"

namespace gravelock::art {
namespace {

// One tile is one world unit. Textures repeat every tile, so a floor of any size has no seams.
constexpr int kTile = 48;
constexpr float kHalf = 24.0f;

constexpr Color kMortar = Color::hex(0x4A372D);
constexpr Color kBrickTop = Color::hex(0xB08A70);
constexpr Color kBrickFace = Color::hex(0x4A3226);

std::string numbered(const char* kind, int i) {
  std::string name = kind;
  name += '_';
  name += static_cast<char>('0' + i / 10);
  name += static_cast<char>('0' + i % 10);
  return name;
}

Canvas tileCanvas() {
  return Canvas(kTile, kTile, {kHalf, kHalf});
}

// A shape a little larger than the tile, so the edge pixels are fully covered.
Shape wholeTile() {
  return Shape::box({0.0f, 0.0f}, {kHalf + 1.0f, kHalf + 1.0f});
}

// Tile coordinates from the top-left, in pixels, for the periodic textures.
float tx(Vec2 p) {
  return p.x + kHalf;
}
float ty(Vec2 p) {
  return kHalf - p.y;
}

// A crack wanders from a random start in short kinked steps and stays off the tile's edges.
void crack(Canvas& cv, gl::Random& rng, Color dark, float width) {
  const float x = rng.range(-14.0f, 14.0f);
  const float y = rng.range(-14.0f, 14.0f);
  Vec2 at{x, y};
  float heading = rng.range(0.0f, 360.0f);
  const int steps = rng.range(4, 8);
  for (int i = 0; i < steps; ++i) {
    heading += rng.range(-50.0f, 50.0f);
    const float length = rng.range(2.5f, 5.5f);
    Vec2 next = at + direction(heading) * length;
    next = {std::fmax(-20.0f, std::fmin(20.0f, next.x)),
            std::fmax(-20.0f, std::fmin(20.0f, next.y))};
    cv.draw(Shape::capsule(at, next, width), Paint::flat(dark).onTop());
    if (rng.range(0, 4) == 0) {
      const float side = heading + (rng.range(0, 2) == 0 ? 60.0f : -60.0f);
      const float twigLength = rng.range(1.5f, 3.5f);
      cv.draw(Shape::capsule(next, next + direction(side) * twigLength, width * 0.7f),
              Paint::flat(dark).onTop());
    }
    at = next;
  }
}

Image concrete(gl::Random& rng, int variant) {
  Canvas cv = tileCanvas();
  const uint32_t seed = rng.nextU32();
  const Color base = palette::kConcrete;
  cv.draw(wholeTile(), Paint::flat(base), [seed, base](Vec2 p) {
    const float u = tx(p), v = ty(p);
    const float broad = valueNoise(u / 8.0f, v / 8.0f, 6, seed) - 0.5f;
    const float fine = valueNoise(u / 1.5f, v / 1.5f, 32, seed + 1) - 0.5f;
    float k = 1.0f + broad * 0.07f + fine * 0.06f;
    // The slab joint along the top and left edges: a dark seam with a lit lip below it.
    if (u < 0.8f || v < 0.8f)
      k *= 0.82f;
    else if (u < 1.6f || v < 1.6f)
      k *= 1.06f;
    return scaled(base, k);
  });
  const Color dark = scaled(base, 0.62f);
  for (int i = 0; i < variant; ++i)
    crack(cv, rng, dark, 0.45f);
  if (variant == 3) {
    const float x = rng.range(-8.0f, 8.0f);
    const float y = rng.range(-8.0f, 8.0f);
    cv.draw(Shape::ellipse({x, y}, 9.0f, 6.0f),
            Paint::glow({0.25f, 0.24f, 0.22f, 0.18f}, 5.0f).onTop());
  }
  return cv.finish(0);
}

Image asphalt(gl::Random& rng, int variant) {
  Canvas cv = tileCanvas();
  const uint32_t seed = rng.nextU32();
  const Color base = palette::kAsphalt;
  cv.draw(wholeTile(), Paint::flat(base), [seed, base](Vec2 p) {
    const float u = tx(p), v = ty(p);
    const float broad = valueNoise(u / 12.0f, v / 12.0f, 4, seed) - 0.5f;
    // Aggregate: scattered light and dark grains on a fine grid that wraps with the tile.
    const int gx = static_cast<int>(std::floor(u * 0.75f)) % 36,
              gy = static_cast<int>(std::floor(v * 0.75f)) % 36;
    const float grain = hashUnit(gx, gy, seed + 7);
    float k = 1.0f + broad * 0.08f;
    if (grain > 0.93f)
      k *= 1.22f;
    else if (grain < 0.06f)
      k *= 0.82f;
    return scaled(base, k);
  });
  if (variant == 1) crack(cv, rng, scaled(base, 0.6f), 0.7f);
  if (variant == 2) {
    const float x = rng.range(-6.0f, 6.0f);
    const float y = rng.range(-6.0f, 6.0f);
    const float turn = rng.range(0.0f, 180.0f);
    cv.draw(Shape::ellipse({x, y}, 11.0f, 7.0f, turn),
            Paint::glow({0.05f, 0.05f, 0.07f, 0.35f}, 5.0f).onTop());
  }
  if (variant == 3) {
    // A worn yard marking straight across, so a row of these tiles paints a line.
    cv.draw(Shape::box({0.0f, 0.0f}, {kHalf + 1.0f, 2.6f}),
            Paint::flat(Color::hex(0xD8C25A, 0.8f)).onTop(), [seed](Vec2 p) {
              const float wear = valueNoise(tx(p) / 3.0f, ty(p) / 3.0f, 16, seed + 3);
              return Color::hex(0xD8C25A, wear > 0.7f ? 0.35f : 0.85f);
            });
  }
  return cv.finish(0);
}

Canvas brickCanvas(uint32_t seed) {
  Canvas cv = tileCanvas();
  const Color base = palette::kBrick;
  cv.draw(wholeTile(), Paint::flat(base), [seed, base](Vec2 p) {
    const float u = tx(p), v = ty(p);
    const int course = static_cast<int>(std::floor(v / 8.0f));
    const float offset = course % 2 ? 8.0f : 0.0f;
    const float bx = u + offset;
    const int brick = static_cast<int>(std::floor(bx / 16.0f)) % 3;
    const float inX = bx - 16.0f * std::floor(bx / 16.0f),
                inY = v - 8.0f * static_cast<float>(course);
    if (inX < 1.0f || inY < 1.0f) return kMortar;
    const float tint = 0.92f + 0.16f * hashUnit(brick, course, seed);
    const float grain = valueNoise(u / 2.0f, v / 2.0f, 24, seed + 5) - 0.5f;
    Color c = scaled(base, tint + grain * 0.08f);
    if (inY < 2.2f) c = mixed(c, lit(base), 0.35f);
    return c;
  });
  return cv;
}

// mask: which sides have a wall next to them, N = 1, E = 2, S = 4, W = 8. Open sides get the
// light top edge (north), the dark face (south) or a shaded side line (east, west).
Image wall(const Canvas& bricks, int mask) {
  Canvas cv = bricks;
  const Color base = palette::kBrick;
  if (!(mask & 1)) {
    cv.draw(Shape::box({0.0f, kHalf - 2.0f}, {kHalf + 1.0f, 2.0f}), Paint::flat(kBrickTop));
    cv.draw(Shape::box({0.0f, kHalf - 0.5f}, {kHalf + 1.0f, 0.6f}), Paint::flat(lit(kBrickTop)));
  }
  if (!(mask & 4)) {
    cv.draw(Shape::box({0.0f, -kHalf + 3.0f}, {kHalf + 1.0f, 3.0f}), Paint::flat(kBrickFace));
    cv.draw(Shape::box({0.0f, -kHalf + 0.6f}, {kHalf + 1.0f, 0.7f}), Paint::flat(darkest(base)));
  }
  if (!(mask & 2))
    cv.draw(Shape::box({kHalf - 0.9f, 0.0f}, {1.0f, kHalf + 1.0f}), Paint::flat(darkest(base)));
  if (!(mask & 8))
    cv.draw(Shape::box({-kHalf + 0.9f, 0.0f}, {1.0f, kHalf + 1.0f}), Paint::flat(lit(base)));
  return cv.finish(0);
}

// Cell doors are bars in a steel frame: open, the bars are slid aside into the frame's right.
Image door(bool open) {
  Canvas cv = tileCanvas();
  const Color steel = palette::kSteel;
  const Color frame = Color::hex(0x4B5058);
  cv.draw(Shape::box({0.0f, 0.0f}, {kHalf - 1.0f, kHalf - 1.0f}, 2.0f).ring(1.6f),
          Paint::solid(frame));
  const int bars = 6;
  for (int i = 0; i < bars; ++i) {
    const float x =
        open ? 13.0f + 1.8f * static_cast<float>(i) : -17.5f + 7.0f * static_cast<float>(i);
    cv.draw(Shape::capsule({x, -19.5f}, {x, 19.5f}, 1.3f), Paint::solid(steel).withLine(0.6f));
  }
  const float x0 = open ? 11.0f : -20.0f;
  for (float y : {-8.0f, 12.0f})
    cv.draw(Shape::box({(x0 + 21.0f) * 0.5f, y}, {(21.0f - x0) * 0.5f, 1.5f}, 0.6f),
            Paint::solid(steel).withLine(0.6f));
  cv.draw(Shape::box({open ? 17.0f : 2.0f, 2.0f}, {3.0f, 3.5f}, 0.8f),
          Paint::solid(Color::hex(0x33373D)).withLine(0.8f));
  return cv.finish(1);
}

Image roof(uint32_t seed, int variant) {
  Canvas cv = tileCanvas();
  if (variant == 0) {
    // Slate: offset rows of tiles, each lit along its top edge.
    const Color base = Color::hex(0x3E434B);
    cv.draw(wholeTile(), Paint::flat(base), [seed, base](Vec2 p) {
      const float u = tx(p), v = ty(p);
      const int row = static_cast<int>(std::floor(v / 6.0f));
      const float bx = u + (row % 2 ? 6.0f : 0.0f);
      const float inX = bx - 12.0f * std::floor(bx / 12.0f),
                  inY = v - 6.0f * static_cast<float>(row);
      const int slate = static_cast<int>(std::floor(bx / 12.0f)) % 4;
      Color c = scaled(base, 0.9f + 0.2f * hashUnit(slate, row, seed));
      if (inY < 1.0f) c = lit(c);
      if (inY > 5.0f || inX < 0.8f) c = darkest(base);
      return c;
    });
  } else {
    // Corrugated sheet: ridges across, lit on their upper-left flank.
    const Color base = Color::hex(0x6A7078);
    cv.draw(wholeTile(), Paint::flat(base), [seed, base](Vec2 p) {
      const float u = tx(p);
      const float phase = u / 6.0f - std::floor(u / 6.0f);
      const float ridge = phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
      const float rust = valueNoise(u / 4.0f, ty(p) / 4.0f, 12, seed);
      Color c = scaled(base, 0.78f + 0.36f * smoothstep(0.0f, 1.0f, ridge));
      if (rust > 0.78f) c = mixed(c, Color::hex(0x8B4A25), (rust - 0.78f) * 3.0f);
      return c;
    });
  }
  return cv.finish(0);
}

}  // namespace

void addTileArt(ArtBook& book) {
  for (int i = 0; i < 4; ++i) {
    book.add(numbered("floor_concrete", i), [i](gl::Random& r) { return concrete(r, i); });
    book.add(numbered("floor_asphalt", i), [i](gl::Random& r) { return asphalt(r, i); });
  }
  // Every wall tile shares one brick pattern, so neighbours line up whatever their edges; it is
  // drawn once and each tile adds its edges.
  const auto bricks = std::make_shared<const Canvas>(
      brickCanvas(static_cast<uint32_t>(book.seed() ^ (book.seed() >> 32)) ^ 0xB51C4u));
  for (int mask = 0; mask < 16; ++mask)
    book.add(numbered("wall", mask), [bricks, mask](gl::Random&) { return wall(*bricks, mask); });
  book.add("door_closed", [](gl::Random&) { return door(false); });
  book.add("door_open", [](gl::Random&) { return door(true); });
  for (int i = 0; i < 2; ++i)
    book.add(numbered("roof", i), [i](gl::Random& r) { return roof(r.nextU32(), i); });
}

}  // namespace gravelock::art
