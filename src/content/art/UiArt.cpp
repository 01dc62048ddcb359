/*
 * Paints the menu and HUD images in code and registers each one in the art book under a fixed
 * name. Nearly all the painters work alike: they open a canvas whose origin is the image's middle,
 * with y pointing up, draw shapes from back to front, and finish it into an Image. A banner is the
 * exception in using two canvases, one for the ribbon and one for the letters, joined at the end.
 * addUiArt ties names to painters through small lambdas, which ignore the random source they are
 * given, so these images come out the same each time.
 */
#include <string>

#include "content/art/ArtBook.h"
#include "content/art/Lettering.h"

namespace gravelock::art {
namespace {

constexpr Color kButton = Color::hex(0x2A2F38);
constexpr Color kButtonEdge = Color::hex(0x414856);
constexpr Color kInk = Color::hex(0x0E1014);

// Replaces the colour's own alpha with a instead of multiplying the two, so nesting calls does not
// compound the fade.
Color alpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

Paint edged(Color fill, Color edge, float width) {
  return Paint::solid(fill).withLineColor(edge).withLine(width).withRim(0.0f);
}

// Puts the origin at half the width and height, so a shape at (0, 0) lands in the middle. draw
// runs to its end before the canvas is finished.
Image centred(int w, int h, const std::function<void(Canvas&)>& draw) {
  Canvas cv(w, h, {w * 0.5f, h * 0.5f});
  draw(cv);
  return cv.finish(0);
}

// Panels and buttons are drawn to be nine-sliced: their corners fit in 16 pixels.
Image panel() {
  return centred(96, 96, [](Canvas& cv) {
    // The half-size of 46 on a half-canvas of 48 leaves 2 pixels for the edge line. With the
    // corner radius of 12 the rounding ends 14 pixels in, within the 16 the slicing allows.
    cv.draw(Shape::box({0.0f, 0.0f}, {46.0f, 46.0f}, 12.0f),
            edged(palette::kUiPanel, alpha(Color::hex(0x3A404B), 0.9f), 1.5f));
  });
}

enum class Look : uint8_t { Normal, Highlighted, Pressed, Disabled };

Image button(Look look) {
  return centred(192, 64, [look](Canvas& cv) {
    const Vec2 half{92.0f, 27.0f};
    // The shadow comes first so the button covers all but its lower fringe. It reaches down to
    // -2.5 - 27 = -29.5, inside the canvas edge at -32. Pressed and disabled buttons go without it
    // and so look flat.
    if (look != Look::Disabled && look != Look::Pressed)
      cv.draw(Shape::box({0.0f, -2.5f}, half, 12.0f), Paint::glow(alpha(kInk, 0.5f), 3.0f));
    // A pressed button sinks by 1.5 pixels. The body and the sheen both take this y, so they move
    // together.
    const float y = look == Look::Pressed ? -1.5f : 0.0f;
    switch (look) {
      case Look::Normal:
        cv.draw(Shape::box({0.0f, y}, half, 12.0f), edged(kButton, kButtonEdge, 2.0f));
        break;
      case Look::Highlighted:
        cv.draw(Shape::box({0.0f, y}, half, 12.0f),
                edged(Color::hex(0x353B47), palette::kUiAccent, 3.0f));
        break;
      case Look::Pressed:
        cv.draw(Shape::box({0.0f, y}, half, 12.0f),
                edged(Color::hex(0x1E2229), palette::kPrisonOrangeShade, 2.5f));
        break;
      case Look::Disabled:
        cv.draw(Shape::box({0.0f, y}, half, 12.0f),
                edged(alpha(kButton, 0.55f), alpha(kButtonEdge, 0.55f), 2.0f));
        break;
    }
    // The sheen on the upper half: light from above, like every sprite.
    const float sheen = look == Look::Pressed ? 0.03f : (look == Look::Disabled ? 0.02f : 0.07f);
    // Spans y + 1 to y + 21 and stops 4 pixels short of each side, which keeps it inside the body
    // and clear of the edge line.
    cv.draw(Shape::box({0.0f, y + 11.0f}, {half.x - 4.0f, 10.0f}, 8.0f),
            Paint::detail(alpha(Color::hex(0xFFFFFF), sheen)));
  });
}

Image barFrame() {
  return centred(256, 28, [](Canvas& cv) {
    cv.draw(Shape::box({0.0f, 0.0f}, {126.0f, 12.0f}, 6.0f),
            edged(alpha(kInk, 0.85f), kButtonEdge, 2.0f));
  });
}

// White so the HUD can tint it per bar; lighter along its top edge.
Image barFill() {
  return centred(248, 20, [](Canvas& cv) {
    // The mix runs on height: at y = 4 and above it is 0 and the bar stays white, at y = 0 it is a
    // third, and from y = -8 down it is 1, the full grey.
    cv.draw(
        Shape::box({0.0f, 0.0f}, {123.0f, 9.0f}, 4.5f), Paint::flat(palette::kWhite), [](Vec2 p) {
          return mixed(Color::hex(0xFFFFFF), Color::hex(0xC9CCD1), clamp01((4.0f - p.y) / 12.0f));
        });
  });
}

Image stickRing() {
  return centred(192, 192, [](Canvas& cv) {
    cv.draw(Shape::circle({0.0f, 0.0f}, 90.0f), Paint::flat(alpha(Color::hex(0xFFFFFF), 0.07f)));
    cv.draw(Shape::circle({0.0f, 0.0f}, 87.0f).ring(3.5f),
            edged(alpha(Color::hex(0xFFFFFF), 0.4f), alpha(kInk, 0.5f), 1.5f));
  });
}

Image stickKnob() {
  return centred(96, 96, [](Canvas& cv) {
    // Larger than the knob by 2 and lower by 2, so its top is level with the knob's at 40 and the
    // shadow shows mostly below.
    cv.draw(Shape::circle({0.0f, -2.0f}, 42.0f), Paint::glow(alpha(kInk, 0.4f), 4.0f));
    cv.draw(Shape::circle({0.0f, 0.0f}, 40.0f), Paint::solid(alpha(Color::hex(0xE9EBEE), 0.6f))
                                                    .withLineColor(alpha(kInk, 0.6f))
                                                    .withLine(2.0f));
  });
}

// The position here becomes the digit in the registered name, so reordering the list changes which
// words killstreak_0 to killstreak_5 show.
constexpr const char* kStreaks[6] = {"RUCKUS!",   "RAMPAGE!",   "MAYHEM!",
                                     "LOCKDOWN!", "JAILBREAK!", "UNTOUCHABLE!"};

// The kill-streak banners: the streak's name in bold orange on a dark slanted ribbon.
Image banner(const char* text) {
  constexpr int kW = 384, kH = 96;
  Canvas ribbon(kW, kH, {kW * 0.5f, kH * 0.5f});
  const float halfW = 170.0f, halfH = 30.0f, slant = 12.0f;
  // The top edge is shifted 12 right and the bottom edge 12 left, so the corners reach x = 182 and
  // -182 on a canvas that ends at 192 either side.
  ribbon.draw(Shape::polygon({{-halfW + slant, halfH},
                              {halfW + slant, halfH},
                              {halfW - slant, -halfH},
                              {-halfW - slant, -halfH}},
                             3.0f),
              Paint::solid(alpha(palette::kUiPanel, 0.92f))
                  .withLineColor(palette::kUiAccent)
                  .withLine(2.5f)
                  .withRim(0.0f));
  float height = 38.0f;
  float weight = 8.0f;
  // The ribbon's 340 less 36 of padding leaves 304 for the letters.
  const float room = 2.0f * halfW - 36.0f;
  if (lettersWidth(text, height) > room) {
    // Relies on text width growing in step with height. A text 380 wide gives k = 0.8, so the
    // height drops from 38 to 30.4. The stroke weight stops shrinking at 0.8, or 6.4, to keep
    // small letters bold.
    const float k = room / lettersWidth(text, height);
    height *= k;
    weight *= k > 0.8f ? k : 0.8f;
  }
  // Measured again with the final height, so shrunken text is still centred.
  const Vec2 at{-lettersWidth(text, height) * 0.5f, -height * 0.5f};
  const Color orange = palette::kUiAccent;
  // Runs from the brightened orange at the letters' top to the darkened one at their foot. It
  // copies at and height, so it has to be made after the shrinking above.
  const ColourAt gradient = [orange, at, height](Vec2 p) {
    return mixed(lit(lit(orange)), scaled(orange, 0.85f), clamp01((at.y + height - p.y) / height));
  };
  // The letters on their own canvas, so their outline and cast shadow fall on the ribbon.
  Canvas letters(kW, kH, {kW * 0.5f, kH * 0.5f});
  drawLetters(letters, text, at, height, weight, Paint::flat(orange), &gradient);
  Image image = ribbon.finish(1);
  layOver(image, letters.finish(2), 2, 3, alpha(darkest(orange), 0.9f));
  return image;
}

Image bossIcon() {
  Canvas cv(48, 48, {24.0f, 24.0f});
  const Color bone = palette::kBone;
  cv.draw(Shape::circle({0.0f, 0.0f}, 21.0f),
          Paint::solid(palette::kDeepRed).withLineColor(palette::kGoldTrim).withLine(2.5f));
  // The jaw's top at -3 lies under the circle drawn next, whose lowest point is -8.5, so the two
  // join into one skull without a seam.
  cv.draw(Shape::box({0.0f, -7.5f}, {6.0f, 4.5f}, 2.0f), Paint::solid(bone));
  cv.draw(Shape::circle({0.0f, 2.5f}, 11.0f), Paint::solid(bone));
  for (float x : {-4.5f, 4.5f})
    cv.draw(Shape::ellipse({x, 1.5f}, 3.2f, 3.6f),
            Paint::solid(Color::hex(0x2A1414)).withLine(0.0f).withRim(0.0f));
  cv.draw(Shape::polygon({{0.0f, -2.0f}, {1.6f, -5.0f}, {-1.6f, -5.0f}}),
          Paint::flat(Color::hex(0x2A1414)));
  for (float x : {-3.0f, 0.0f, 3.0f})
    cv.draw(Shape::capsule({x, -8.0f}, {x, -11.0f}, 0.5f), Paint::detail(Color::hex(0x6B5A4A)));
  return cv.finish(1);
}

}  // namespace

void addUiArt(ArtBook& book) {
  book.add("ui_panel", [](gl::Random&) { return panel(); });
  const std::pair<const char*, Look> looks[] = {{"ui_button_normal", Look::Normal},
                                                {"ui_button_highlighted", Look::Highlighted},
                                                {"ui_button_pressed", Look::Pressed},
                                                {"ui_button_disabled", Look::Disabled}};
  for (const auto& entry : looks) {
    // A copy of the value, because looks is a local array and a lambda that kept a reference into
    // it would dangle once this function returns.
    const Look look = entry.second;
    book.add(entry.first, [look](gl::Random&) { return button(look); });
  }
  book.add("ui_bar_frame", [](gl::Random&) { return barFrame(); });
  book.add("ui_bar_fill", [](gl::Random&) { return barFill(); });
  book.add("ui_stick_ring", [](gl::Random&) { return stickRing(); });
  book.add("ui_stick_knob", [](gl::Random&) { return stickKnob(); });
  for (int i = 0; i < 6; ++i) {
    const char* text = kStreaks[i];
    // The text pointer is safe to keep, as string literals live for the whole program. Adding i to
    // '0' gives a single digit, which holds for up to ten banners.
    book.add(std::string("killstreak_") + static_cast<char>('0' + i),
             [text](gl::Random&) { return banner(text); });
  }
  book.add("boss_icon", [](gl::Random&) { return bossIcon(); });
}

}  // namespace gravelock::art
