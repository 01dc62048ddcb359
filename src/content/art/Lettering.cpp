/*
 * Turns text into thick strokes, with no font involved. Each character is looked up as a string of
 * grid points, which the drawing loop scales to the wanted height and joins with round-ended
 * capsules. Measuring and drawing share the same advance, so a caller can place a line by its
 * width.
 */
#include "content/art/Lettering.h"

namespace gravelock::art {
namespace {

// Each glyph is strokes on a 4 by 6 grid (y up): digit pairs are points, a space starts a new
// stroke.
const char* glyph(char c) {
  // 'A' runs (0,0), (0,4), (2,6), (4,4), (4,0), then its bar from (0,3) to (4,3). Digits must come
  // in pairs, because the reader takes two at a time. Any other character, a space included, gives
  // no strokes but still takes up an advance.
  switch (c) {
    case 'A':
      return "0004264440 0343";
    case 'B':
      return "00063645443303 3342413000";
    case 'C':
      return "4536160501103041";
    case 'D':
      return "00062644422000";
    case 'E':
      return "46060040 0333";
    case 'F':
      return "460600 0333";
    case 'G':
      return "45361605011030414323";
    case 'H':
      return "0006 4046 0343";
    case 'I':
      return "1636 2620 1030";
    case 'J':
      return "4641301001";
    case 'K':
      return "0006 4602 1340";
    case 'L':
      return "060040";
    case 'M':
      return "0006234640";
    case 'N':
      return "00064046";
    case 'O':
      return "100105163645413010";
    case 'P':
      return "00063645443303";
    case 'Q':
      return "100105163645413010 2240";
    case 'R':
      return "00063645443303 2340";
    case 'S':
      return "453616050413334241301001";
    case 'T':
      return "0646 2620";
    case 'U':
      return "060110304146";
    case 'V':
      return "062046";
    case 'W':
      return "0610243046";
    case 'X':
      return "0046 0640";
    case 'Y':
      return "062346 2320";
    case 'Z':
      return "06460040";
    case '!':
      return "2622 2020";
    default:
      return "";
  }
}

constexpr float kAdvance = 5.6f;  // grid units from one letter to the next

}  // namespace

float lettersWidth(std::string_view text, float height) {
  if (text.empty()) return 0.0f;
  const float unit = height / 6.0f;
  // The last letter's gap of 1.6 units is taken off: two letters 12 tall measure (11.2 - 1.6) * 2
  // = 19.2.
  return (static_cast<float>(text.size()) * kAdvance - (kAdvance - 4.0f)) * unit;
}

void drawLetters(Canvas& canvas, std::string_view text, Vec2 at, float height, float weight,
                 const Paint& paint, const ColourAt* colour) {
  const float unit = height / 6.0f;
  float x = at.x;
  for (char c : text) {
    const char* g = glyph(c);
    Vec2 prev{};
    bool open = false;
    for (const char* s = g; *s; ++s) {
      if (*s == ' ') {
        open = false;
        continue;
      }
      const Vec2 p{x + static_cast<float>(s[0] - '0') * unit,
                   at.y + static_cast<float>(s[1] - '0') * unit};
      ++s;
      // A stroke's first point has nothing to join to, so it becomes a dot; the '!' gets its point
      // this way.
      const Vec2 from = open ? prev : p;
      const Shape stroke = Shape::capsule(from, p, weight * 0.5f);
      if (colour)
        canvas.draw(stroke, paint, *colour);
      else
        canvas.draw(stroke, paint);
      prev = p;
      open = true;
    }
    x += kAdvance * unit;
  }
}

}  // namespace gravelock::art
