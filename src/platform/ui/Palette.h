// The UI's palette from the art direction, and the colour arithmetic the UI's looks use.
#pragma once

#include "platform/render/Color.h"

namespace gl {

// Channel by channel: a state's tint on a graphic's colour.
constexpr Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// The same colour with its alpha scaled (canvas groups fade everything under them).
constexpr Color faded(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

namespace palette {
inline constexpr Color kPanel = Color::hex(0x15171C, 0.85f);
inline constexpr Color kAccent = Color::hex(0xE8792B);
inline constexpr Color kDanger = Color::hex(0xD93636);
inline constexpr Color kOk = Color::hex(0x52B36B);
// Behind text, so it reads on any floor.
inline constexpr Color kTextOutline = Color::hex(0x0B0C0F, 0.9f);
}  // namespace palette

}  // namespace gl
