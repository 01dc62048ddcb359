/*
 * Derives a tile's texture, rectangles and size from its sprite, with fixed fallbacks when there
 * is none.
 */
#include "presentation/Tile.h"

namespace gravelock {

std::shared_ptr<gl::Texture> Tile::GetTexture() const {
  return sprite ? sprite->texture : nullptr;
}

gl::Rect Tile::GetTextureRect() const {
  return sprite ? sprite->rect() : gl::Rect{};
}

// A sprite without a texture gives zeros too. In a 256 by 256 texture, a rectangle 64 wide and 32
// high gives 0.25 and 0.125.
gl::Rect Tile::GetUVRect() const {
  if (!sprite || !sprite->texture) return {};
  const gl::Rect r = sprite->rect();
  const float w = static_cast<float>(sprite->texture->width());
  const float h = static_cast<float>(sprite->texture->height());
  return {r.x / w, r.y / h, r.width / w, r.height / h};
}

gl::Vec2 Tile::GetSize(bool real) const {
  if (tileType != TileType::Sprite) return {1.0f, 1.0f};
  if (real && !multiSprite) return realSize;
  const gl::Rect r = GetTextureRect();
  return {r.width, r.height};
}

}  // namespace gravelock
