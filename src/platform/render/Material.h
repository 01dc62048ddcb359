// A sprite's material: the float parameters the game sets by name, realised as colour transforms.
#pragma once

#include <string_view>

#include "platform/render/Color.h"

namespace gl {

// "_GrayScale": how much of the sprite's own colouring is left: 1 (the default) draws its own
// colours, 0 its luminance, between them a blend. The game fades a dead body from 1 to 0.
// "_EffectAmount": the hit flash; 0 none, 1 a white silhouette.
// "_ColourAmount": how much of the sprite's own colour shows; at 1 or above (the game rests at
// 2) none of the tint, at 0 a flat silhouette in the tint colour (the stun flicker's flash).
// Amounts outside 0..1 are read as the nearest end.
class Material {
 public:
  static constexpr std::string_view kGrayScale = "_GrayScale";
  static constexpr std::string_view kEffectAmount = "_EffectAmount";
  static constexpr std::string_view kColourAmount = "_ColourAmount";
  // A pale electric blue: what a stun wand's shock looks like.
  static constexpr Color kDefaultTint = Color::hex(0x9FD8FF);

  // An unknown name is ignored, with one log line per name.
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  bool hasFloat(std::string_view name) const;

  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }

  // What the drawing needs, each in 0..1.
  float greyAmount() const;
  float flashAmount() const;
  float tintAmount() const;

 private:
  // The field behind a name, const or not as the material is; nullptr for an unknown name.
  template <class Self>
  static auto* slot(Self& self, std::string_view name);
  float grayScale_ = 1.0f;
  float effectAmount_ = 0.0f;
  float colourAmount_ = 1.0f;
  Color tint_ = kDefaultTint;
};

}  // namespace gl
