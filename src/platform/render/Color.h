// Colours as the game and its content write them: four floats, straight alpha, 1 is full.
#pragma once

#include <algorithm>
#include <cstdint>

namespace gl {

// 0xAARRGGBB, straight (not premultiplied) alpha.
using Rgba = uint32_t;

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB, as the art direction writes colours.
  static constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
  }
  static constexpr Color fromRgba(Rgba p) {
    return {static_cast<float>((p >> 16) & 0xFF) / 255.0f,
            static_cast<float>((p >> 8) & 0xFF) / 255.0f, static_cast<float>(p & 0xFF) / 255.0f,
            static_cast<float>(p >> 24) / 255.0f};
  }

  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  Rgba toRgba() const {
    return (Rgba{toByte(a)} << 24) | (Rgba{toByte(r)} << 16) | (Rgba{toByte(g)} << 8) |
           Rgba{toByte(b)};
  }
  static uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

constexpr Color lerp(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace gl
