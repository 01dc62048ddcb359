/*
 * Draws a rounded rectangle when there is no sprite, otherwise the sprite's part of its texture,
 * both in the combined draw colour.
 */
#include "platform/ui/Image.h"

#include <SDL.h>

#include <algorithm>

#include "platform/ui/UiPainter.h"

namespace gl {

void Image::drawUi(UiPainter& painter, const UiNode& node) {
  const Color c = drawColor(node);
  if (!hasSprite()) {
    painter.fillRoundedRect(node.screen, cornerRadius * node.frame.scale.y, c);
    return;
  }
  SDL_Texture* texture = sprite.texture->textureFor(painter.renderer());
  if (!texture) return;
  SDL_Rect src{sprite.x, sprite.y, sprite.width, sprite.height};
  // A sprite without a size of its own shows the whole texture.
  if (src.w <= 0 || src.h <= 0) src = {0, 0, sprite.texture->width(), sprite.texture->height()};
  ScreenRect dst = node.screen;
  if (keepProportions && src.w > 0 && src.h > 0) {
    const float scale =
        std::min(dst.w / static_cast<float>(src.w), dst.h / static_cast<float>(src.h));
    const float w = static_cast<float>(src.w) * scale, h = static_cast<float>(src.h) * scale;
    // Centred in the spare room: a 200 × 100 source in a 100 × 100 rectangle scales by 0.5 and
    // moves down 25.
    dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
  }
  painter.drawTexture(texture, &src, dst, c);
}

}  // namespace gl
