/*
 * Paints small effect sprites and registers their painters with the ArtBook by name. Each painter
 * sets up a Canvas with the design origin at a chosen pixel, lays shapes on it from back to front,
 * and returns the finished Image. Variation comes from the gl::Random passed in, so the order of
 * the random draws is part of the picture: adding or moving one changes what follows it.
 */
#include <string>

#include "content/art/ArtBook.h"

namespace gravelock::art {
namespace {

// Replaces the colour's alpha rather than multiplying it.
Color alpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// Appends a zero and one digit, so blood_pool with 1 gives "blood_pool_01". Keep i within 0 to 9:
// 10 would append a colon.
std::string framed(const char* kind, int i) {
  std::string name = kind;
  name += "_0";
  name += static_cast<char>('0' + i);
  return name;
}

// Light has no outline: a dark edge would make a flash read as a solid object.
Image muzzleFlash(gl::Random& rng) {
  // The origin sits 3 pixels above the bottom edge, leaving 31 above it for a tongue that reaches
  // at most 27.
  Canvas cv(26, 34, {13.0f, 31.0f});
  cv.draw(Shape::circle({0.0f, 4.0f}, 7.0f), Paint::glow(alpha(Color::hex(0xFFB347), 0.55f), 6.0f));
  // Drawn once, outside the loop, so the three layers share one outline and nest instead of
  // crossing.
  const float length = rng.range(20.0f, 27.0f);
  const float side = rng.range(8.0f, 12.0f);
  const float lean = rng.range(-2.0f, 2.0f);
  const Color layers[3] = {Color::hex(0xFF8A1E), Color::hex(0xFFD23A), Color::hex(0xFFF8D8)};
  for (int i = 0; i < 3; ++i) {
    // Scales 1, 0.72 and 0.44 shrink each hotter layer towards the origin: a length of 25 becomes
    // 18, then 11.
    const float k = 1.0f - 0.28f * static_cast<float>(i);
    const Paint paint = Paint::flat(layers[i]).outsideSilhouette();
    cv.draw(Shape::polygon({{-4.0f * k, 0.0f}, {lean * k, length * k}, {4.0f * k, 0.0f}}, 0.8f),
            paint);
    cv.draw(
        Shape::polygon({{-1.5f * k, 1.0f}, {-side * k, side * 0.9f * k}, {0.0f, 4.5f * k}}, 0.6f),
        paint);
    cv.draw(Shape::polygon({{1.5f * k, 1.0f}, {side * k, side * 0.8f * k}, {0.0f, 4.5f * k}}, 0.6f),
            paint);
  }
  return cv.finish(0);
}

Image spark(gl::Random& rng, Color core, Color glow) {
  Canvas cv(26, 26, {13.0f, 13.0f});
  cv.draw(Shape::circle({0.0f, 0.0f}, 6.0f), Paint::glow(alpha(glow, 0.6f), 5.0f));
  const int rays = rng.range(6, 9);
  const float offset = rng.range(0.0f, 60.0f);
  for (int i = 0; i < rays; ++i) {
    const float jitter = rng.range(-12.0f, 12.0f);
    const float length = rng.range(6.0f, 11.0f);
    // Even spacing plus jitter. With 6 rays, 60 degrees apart, two neighbours leaning 12 degrees
    // towards each other still keep 36 between them.
    const Vec2 d =
        direction(offset + 360.0f * static_cast<float>(i) / static_cast<float>(rays) + jitter);
    cv.draw(Shape::taper(d * 1.5f, d * length, 1.1f, 0.2f), Paint::flat(core).outsideSilhouette());
  }
  // Painted last to cover the rays' inner ends, which start 1.5 from the centre.
  cv.draw(Shape::circle({0.0f, 0.0f}, 2.2f), Paint::flat(Color::hex(0xFFFFFF)).outsideSilhouette());
  return cv.finish(0);
}

Image energyImpact(gl::Random& rng) {
  Canvas cv(30, 30, {15.0f, 15.0f});
  const Color cyan = Color::hex(0x5FE3FF);
  cv.draw(Shape::circle({0.0f, 0.0f}, 9.0f), Paint::glow(alpha(cyan, 0.45f), 6.0f));
  cv.draw(Shape::circle({0.0f, 0.0f}, 8.0f).ring(1.0f),
          Paint::flat(alpha(Color::hex(0xCFF8FF), 0.9f)));
  // The angles are fixed at 30, 90, 150 and so on; only the lengths vary, and at 9 or more they
  // cross the ring of radius 8.
  for (int i = 0; i < 6; ++i) {
    const float length = rng.range(9.0f, 13.0f);
    const Vec2 d = direction(30.0f + 60.0f * static_cast<float>(i));
    cv.draw(Shape::taper(d * 3.0f, d * length, 0.9f, 0.2f), Paint::flat(Color::hex(0xE6FCFF)));
  }
  cv.draw(Shape::circle({0.0f, 0.0f}, 3.0f), Paint::flat(Color::hex(0xFFFFFF)));
  return cv.finish(0);
}

// The splat a dying character shows: a wet blob with droplets thrown round it.
Image bloodSplat(gl::Random& rng) {
  Canvas cv(44, 44, {22.0f, 22.0f});
  const Paint blood = Paint::solid(palette::kBlood).withLine(0.0f).withRim(0.6f);
  for (int i = 0; i < 5; ++i) {
    // Separate statements fix the order of the random draws; as arguments of one call, C++ would
    // leave that order open.
    const Vec2 c = rng.insideUnitCircle() * 6.0f;
    const float r = rng.range(4.0f, 7.0f);
    cv.draw(Shape::circle(c, r), blood);
  }
  for (int i = 0; i < 9; ++i) {
    const Vec2 d = direction(rng.range(0.0f, 360.0f));
    const float reach = rng.range(11.0f, 18.0f);
    const float r = rng.range(1.0f, 2.2f);
    // The tail ends at 0.35 of the droplet's radius, so the droplet stands out as a head. The
    // farthest reaches 18 + 2.2 = 20.2 of the 22 pixels available, leaving room for the outline.
    cv.draw(Shape::taper(d * 5.0f, d * reach, r * 0.9f, r * 0.35f), blood);
    cv.draw(Shape::circle(d * reach, r), blood);
  }
  // Painted atop, so the highlight can't spill past the blood or alter its outline.
  cv.draw(Shape::ellipse({-3.0f, 3.0f}, 3.0f, 1.5f, 30.0f),
          Paint::detail(alpha(Color::hex(0xFFB0A0), 0.35f)));
  return cv.finish(1);
}

Image bloodPool(gl::Random& rng) {
  Canvas cv(56, 34, {28.0f, 17.0f});
  const Paint pool = Paint::solid(palette::kBloodPool).withLine(0.0f).withRim(0.5f);
  cv.draw(Shape::ellipse({0.0f, 0.0f}, 18.0f, 9.0f), pool);
  // Lobe centres stay inside the base ellipse even at (14, 4), so the pool remains one piece.
  for (int i = 0; i < 4; ++i) {
    const float x = rng.range(-14.0f, 14.0f);
    const float y = rng.range(-4.0f, 4.0f);
    const float rx = rng.range(5.0f, 9.0f);
    const float ry = rng.range(3.5f, 6.0f);
    cv.draw(Shape::ellipse({x, y}, rx, ry), pool);
  }
  cv.draw(Shape::ellipse({-6.0f, 3.0f}, 6.0f, 1.6f, 8.0f),
          Paint::detail(alpha(Color::hex(0xFF9A8A), 0.3f)));
  return cv.finish(1);
}

// A stain on the floor is old and flat: translucent, no outline, darker round its edge.
Image bloodStain(gl::Random& rng) {
  Canvas cv(52, 52, {26.0f, 26.0f});
  const Color dried = Color::hex(0x5E1712);
  const Paint paint = Paint::glow(dried, 1.2f);
  for (int i = 0; i < 6; ++i) {
    const Vec2 c = rng.insideUnitCircle() * 9.0f;
    const float r = rng.range(5.0f, 10.0f);
    cv.draw(Shape::circle(c, r), paint);
  }
  for (int i = 0; i < 6; ++i) {
    const Vec2 c = rng.insideUnitCircle() * 21.0f;
    const float r = rng.range(0.8f, 2.0f);
    cv.draw(Shape::circle(c, r), paint);
  }
  // Drawn opaque and faded as a whole, so overlapping blots don't show their seams.
  Image image = cv.finish(0);
  // Blots blended at 0.68 each would reach about 0.90 where two overlap (1 - 0.32 * 0.32).
  fade(image, 0.68f);
  return image;
}

Image smokePuff(gl::Random& rng) {
  Canvas cv(32, 32, {16.0f, 16.0f});
  for (int i = 0; i < 5; ++i) {
    const Vec2 c = rng.insideUnitCircle() * 5.0f;
    const float r = rng.range(5.0f, 8.0f);
    const float shade = rng.range(0.75f, 0.95f);
    // Here overlaps are meant to build up: one puff covers 0.45 at full strength, two about 0.70,
    // so the middle looks denser.
    cv.draw(Shape::circle(c, r),
            Paint::glow(alpha(scaled(Color::hex(0xE4E2DC), shade), 0.45f), 4.0f));
  }
  return cv.finish(0);
}

Image aimMarker() {
  Canvas cv(24, 24, {12.0f, 12.0f});
  const Paint white = Paint::solid(palette::kWhite)
                          .withLineColor(Color::hex(0x2A2D33))
                          .withLine(0.0f)
                          .withRim(0.0f);
  cv.draw(Shape::circle({0.0f, 0.0f}, 6.0f).ring(0.9f), white);
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = direction(90.0f * static_cast<float>(i));
    // The radius matches the ring's half width, giving ticks and ring equal thickness. Ticks start
    // 4 out, which keeps a gap around the centre dot.
    cv.draw(Shape::capsule(d * 4.0f, d * 9.0f, 0.9f), white);
  }
  cv.draw(Shape::circle({0.0f, 0.0f}, 1.0f), Paint::flat(palette::kUiDanger));
  return cv.finish(1);
}

}  // namespace

// Numbered names share one painter, so frames differ only through the Random they receive. Lambdas
// adapt the painters whose parameters differ: spark needs its colours, aimMarker takes no Random.
void addEffectArt(ArtBook& book) {
  for (int i = 0; i < 3; ++i) {
    book.add(framed("muzzle_flash", i), muzzleFlash);
    book.add(framed("impact_spark", i),
             [](gl::Random& r) { return spark(r, Color::hex(0xFFF4C8), Color::hex(0xFFB347)); });
    book.add(framed("blood_splat", i), bloodSplat);
    book.add(framed("blood_stain", i), bloodStain);
    book.add(framed("smoke_puff", i), smokePuff);
  }
  for (int i = 0; i < 2; ++i)
    book.add(framed("blood_pool", i), bloodPool);
  book.add("impact_energy", energyImpact);
  book.add("aim_marker", [](gl::Random&) { return aimMarker(); });
}

}  // namespace gravelock::art
