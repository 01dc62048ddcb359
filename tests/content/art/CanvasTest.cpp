/*
 * Draws shapes of known geometry on small canvases and measures the pixels that come back. A test
 * builds a Canvas from its size, the pixel where the shapes' origin lies and sometimes a scale,
 * draws shapes with their paint on it, then calls finish with an outline width, 0 for none. Pixels
 * are packed with alpha in the top byte, then red, green and blue. The last test checks the sine
 * and cosine helpers alone, against constants.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/Canvas.h"
#include "content/art/DetMath.h"

namespace gltest {
namespace {

using namespace gravelock::art;

// A covered pixel counts 1 and a half covered one about 0.5, so the sum is an area in pixels
// whatever the colour.
float alphaSum(const Image& image) {
  float sum = 0.0f;
  for (gl::Rgba p : image.pixels)
    sum += static_cast<float>(p >> 24) / 255.0f;
  return sum;
}

float luma(gl::Rgba p) {
  return 0.299f * static_cast<float>((p >> 16) & 0xFF) +
         0.587f * static_cast<float>((p >> 8) & 0xFF) + 0.114f * static_cast<float>(p & 0xFF);
}

// Coverage adds up to the shape's true area: a wrong sign, distance, bound or skip loses or
// gains whole pixels.
TEST(ArtCanvas, CoverageMatchesTheAreaOfEachShape) {
  const float pi = 3.14159265f;
  struct Case {
    const char* what;
    Shape shape;
    float area;
  };
  // Boxes are given by half their size, so {18, 11} is 36 by 22. Rounding the corners by 5 takes
  // (4 - pi) * 25 = 21.5 off the 792. The capsule's ends make one circle of radius 6; its middle
  // is 12 wide and sqrt(24 * 24 + 10 * 10) = 26 long.
  const Case cases[] = {
      {"circle", Shape::circle({1.3f, -2.2f}, 17.0f), pi * 17.0f * 17.0f},
      {"ellipse", Shape::ellipse({0.0f, 0.0f}, 20.0f, 9.0f, 30.0f), pi * 20.0f * 9.0f},
      {"box", Shape::box({0.5f, 0.0f}, {18.0f, 11.0f}, 0.0f, 0.0f), 36.0f * 22.0f},
      {"rounded box", Shape::box({0.0f, 0.0f}, {18.0f, 11.0f}, 5.0f, 0.0f),
       36.0f * 22.0f - (4.0f - pi) * 25.0f},
      {"turned box", Shape::box({0.0f, 0.0f}, {16.0f, 9.0f}, 0.0f, 37.0f), 32.0f * 18.0f},
      {"capsule", Shape::capsule({-12.0f, -5.0f}, {12.0f, 5.0f}, 6.0f), pi * 36.0f + 12.0f * 26.0f},
      {"triangle", Shape::polygon({{-20.0f, -15.0f}, {22.0f, -15.0f}, {0.0f, 19.0f}}),
       0.5f * 42.0f * 34.0f},
      {"ring", Shape::circle({0.0f, 0.0f}, 15.0f).ring(3.0f), pi * (18.0f * 18.0f - 12.0f * 12.0f)},
      {"half disc",
       Shape::circle({0.0f, 0.0f}, 16.0f).within(Shape::box({0.0f, 20.0f}, {30.0f, 20.0f})),
       pi * 128.0f},
      {"disc minus disc",
       Shape::circle({0.0f, 0.0f}, 16.0f).minus(Shape::circle({0.0f, 0.0f}, 8.0f)),
       pi * (256.0f - 64.0f)},
  };
  for (const Case& c : cases) {
    // At scale 1.5 areas grow by 2.25; the triangle's corner at 22 lands 33 pixels out, still
    // inside the 40 available.
    for (float scale : {1.0f, 1.5f}) {
      Canvas canvas(80, 80, {40.0f, 40.0f}, scale);
      canvas.draw(c.shape, Paint::flat(Color::hex(0x336699)));
      const float area = alphaSum(canvas.finish(0));
      EXPECT_NEAR(area, c.area * scale * scale, c.area * scale * scale * 0.01f)
          << c.what << " at scale " << scale;
    }
  }
}

TEST(ArtCanvas, EdgesAreAntiAliased) {
  Canvas canvas(40, 40, {20.0f, 20.0f});
  canvas.draw(Shape::circle({0.0f, 0.0f}, 12.3f), Paint::flat(Color::hex(0xFFFFFF)));
  const Image image = canvas.finish(0);
  int partial = 0;
  for (gl::Rgba p : image.pixels)
    partial += (p >> 24) > 20 && (p >> 24) < 235;
  // A hard edge would have none; a circle's edge crosses about 2 pi r pixels.
  EXPECT_GT(partial, 40);
  EXPECT_EQ(image.at(20, 20) >> 24, 255u);
  EXPECT_EQ(image.at(0, 0) >> 24, 0u);
}

TEST(ArtCanvas, OutlineIsADarkerShadeOfTheFillOutsideTheShape) {
  const Color fill = Color::hex(0xE8792B);
  Canvas canvas(40, 40, {20.0f, 20.0f});
  canvas.draw(Shape::circle({0.0f, 0.0f}, 10.0f), Paint::flat(fill));
  const Image plain = canvas.finish(0);
  // finish runs twice on one canvas, so it must leave the drawing as it was. The outline fills the
  // band from radius 10 to 12, about 2 * pi * 11 * 2 = 138 pixels.
  const Image outlined = canvas.finish(2);
  // Two pixels more all round.
  EXPECT_NEAR(alphaSum(outlined) - alphaSum(plain), 2.0f * 3.14159f * 11.0f * 2.0f, 12.0f);
  const gl::Rgba edge = outlined.at(20 + 11, 20), inside = outlined.at(20, 20);
  EXPECT_EQ(plain.at(20 + 11, 20) >> 24, 0u);
  EXPECT_GT(edge >> 24, 240u);
  EXPECT_LT(luma(edge), luma(inside) * 0.5f);
  // Its own hue, not black: red still leads blue.
  EXPECT_GT((edge >> 16) & 0xFF, (edge & 0xFF) + 20);
  EXPECT_GT((edge >> 16) & 0xFF, 30u);
}

TEST(ArtCanvas, DetailsPaintOnlyOverWhatIsThere) {
  Canvas canvas(40, 40, {20.0f, 20.0f});
  // The box spans x from -16 to 0, so only the left half of the circle has something under it.
  canvas.draw(Shape::box({-8.0f, 0.0f}, {8.0f, 8.0f}), Paint::flat(Color::hex(0x224466)));
  canvas.draw(Shape::circle({0.0f, 0.0f}, 6.0f), Paint::detail(Color::hex(0xFFFFFF)));
  const Image image = canvas.finish(0);
  EXPECT_EQ(image.at(20 - 3, 20), 0xFFFFFFFFu);  // over the box
  EXPECT_EQ(image.at(20 + 3, 20) >> 24, 0u);     // beside it: nothing to paint on
  EXPECT_EQ(image.at(20 - 12, 20), 0xFF224466u);
}

TEST(ArtCanvas, LightFallsFromTheTopLeft) {
  Canvas canvas(40, 40, {20.0f, 20.0f});
  const Color fill = Color::hex(0x808080);
  canvas.draw(Shape::circle({0.0f, 0.0f}, 14.0f), Paint::solid(fill).withLine(0.0f));
  const Image image = canvas.finish(0);
  const float centre = luma(image.at(20, 20));
  // Pixels 10 and 29 have their centres 9.5 to either side of 20, so both points lie 13.4 from the
  // middle, just inside radius 14.
  EXPECT_GT(luma(image.at(10, 10)), centre + 10.0f);  // upper left (rows run down)
  EXPECT_LT(luma(image.at(29, 29)), centre - 10.0f);
}

TEST(ArtCanvas, SineAndCosineNeedNoLibrary) {
  // Angles below zero or beyond one turn must fold back: 765 is two turns plus 45.
  const struct {
    float degrees, sine;
  } cases[] = {{0.0f, 0.0f},          {30.0f, 0.5f},    {90.0f, 1.0f},
               {135.0f, 0.70710678f}, {-150.0f, -0.5f}, {270.0f, -1.0f},
               {765.0f, 0.70710678f}, {-720.0f, 0.0f},  {12.5f, 0.21643961f},
               {359.0f, -0.01745241f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(sinDegrees(c.degrees), c.sine, 2e-7f) << c.degrees;
    // cos(x - 90) equals sin(x), so one table tests both: 30 becomes cos(-60) = 0.5.
    EXPECT_NEAR(sinCosDegrees(c.degrees - 90.0f).c, c.sine, 2e-7f) << c.degrees;
  }
}

}  // namespace
}  // namespace gltest
