// Image: a sprite, or a plain (optionally rounded) rectangle when it has none, in a colour.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace gl {

class Image final : public Graphic {
  GL_COMPONENT(Image)

  Image() = default;
  explicit Image(Color c) { color = c; }

  Sprite sprite;  // none while it has no texture
  bool keepProportions = false;
  float cornerRadius = 0.0f;  // canvas units; plain rectangles only

  bool hasSprite() const { return sprite.texture != nullptr; }
  void drawUi(UiPainter& painter, const UiNode& node) override;
};

}  // namespace gl
