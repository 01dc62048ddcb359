// The art direction's palette, and the shading rules every generated sprite shares.
#pragma once

#include "platform/render/Color.h"

namespace gravelock::art {

using gl::Color;

namespace palette {
constexpr Color kPrisonOrange = Color::hex(0xE8792B);
constexpr Color kPrisonOrangeShade = Color::hex(0xB4551A);
constexpr Color kGuardNavy = Color::hex(0x1F3A5F);
constexpr Color kGuardCap = Color::hex(0x14263E);
constexpr Color kBadgeGold = Color::hex(0xD8B04A);
constexpr Color kRiotBlack = Color::hex(0x1A1D24);
constexpr Color kShieldSmoke = Color::hex(0x9FB3C8, 0.6f);
constexpr Color kSwatCharcoal = Color::hex(0x33373D);
constexpr Color kSwatVisor = Color::hex(0x5FB3E8);
constexpr Color kSniperOlive = Color::hex(0x4E5A3A);
constexpr Color kDeepRed = Color::hex(0x7A1E1E);
constexpr Color kGoldTrim = Color::hex(0xD8B04A);
constexpr Color kDogBrown = Color::hex(0x6B4A2F);
constexpr Color kDogTan = Color::hex(0xA07A52);
constexpr Color kZombieSkin = Color::hex(0x7FA35B);
constexpr Color kZombieCloth = Color::hex(0x6D6F66);
constexpr Color kConcrete = Color::hex(0x8A8C8F);
constexpr Color kAsphalt = Color::hex(0x4A4D52);
constexpr Color kBrick = Color::hex(0x6E4B3A);
constexpr Color kBlood = Color::hex(0x8E1414);
constexpr Color kBloodPool = Color::hex(0x5C0B0B);
constexpr Color kCoinGold = Color::hex(0xF2C230);
constexpr Color kUiPanel = Color::hex(0x15171C, 0.85f);
constexpr Color kUiAccent = Color::hex(0xE8792B);
constexpr Color kUiDanger = Color::hex(0xD93636);
constexpr Color kUiOk = Color::hex(0x52B36B);

// Skin tones in the order of the `Ethnic` enumeration.
constexpr Color kSkinWhite = Color::hex(0xF1C9A5);
constexpr Color kSkinHispanic = Color::hex(0xD9A066);
constexpr Color kSkinBrown = Color::hex(0xA8703F);
constexpr Color kSkinDarkerBrown = Color::hex(0x6E4527);

// Our own additions, chosen to sit with the colours above.
constexpr Color kSteel = Color::hex(0x7D858F);
constexpr Color kGunmetal = Color::hex(0x3A3F46);
constexpr Color kWood = Color::hex(0x8A5A33);
constexpr Color kBrass = Color::hex(0xC9A24A);
constexpr Color kBone = Color::hex(0xEDE6D6);
constexpr Color kWhite = Color::hex(0xF4F1EA);
constexpr Color kShadow = Color::hex(0x0B0D12);
}  // namespace palette

inline Color scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Color mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// The outline colour of an object: its own hue, far darker and a little richer (squaring the
// channels pushes the hue towards its strongest channel), never black.
inline Color darkest(Color c) {
  return {c.r * 0.14f + c.r * c.r * 0.2f + 0.012f, c.g * 0.14f + c.g * c.g * 0.2f + 0.012f,
          c.b * 0.14f + c.b * c.b * 0.2f + 0.018f, c.a};
}
// The light rim on the upper-left edge: towards a warm white.
inline Color lit(Color c) {
  return mixed(c, Color{1.0f, 0.96f, 0.88f, c.a}, 0.3f);
}
// The dark rim on the lower-right edge: darker and a touch cooler.
inline Color shaded(Color c) {
  return {c.r * 0.68f, c.g * 0.7f, c.b * 0.76f, c.a};
}

}  // namespace gravelock::art
