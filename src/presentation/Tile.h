// Tile: one placed tile of a level's tile map, as the level tools store it with the scene.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace gravelock {

enum class TileType { Sprite = 0, ComplexeSprite = 1, TemplateSprite = 2 };
enum class TileColliderType { Circle = 0, Box = 1, Polygon = 2 };

class Tile {
 public:
  std::string name = "Sprite";
  gl::Vec3 position{};
  int sortingLayer = 0;
  gl::Vec2 offset{};
  gl::Vec2 scale{1.0f, 1.0f};
  float angle = 0.0f;
  bool resize = true;
  bool snap = true;
  TileType tileType = TileType::Sprite;
  bool multiSprite = false;
  std::string GUID;
  int tileRefIndex = 0;
  std::shared_ptr<const gl::Sprite> sprite;
  gl::Ref<gl::GameObject> obj;
  std::shared_ptr<gl::Texture> texture;
  gl::Vec2 realSize{};
  int importerSize = 0;
  float pixelsToWorld = 0.0f;  // pixels per world unit
  bool haveCollider = false;
  TileColliderType colliderType = TileColliderType::Circle;
  int layer = 0;
  bool isWait2Delete = false;

  Tile Clone() const { return *this; }
  // The sprite's texture, whatever the tile type; none without a sprite.
  std::shared_ptr<gl::Texture> GetTexture() const;
  // The sprite's rectangle in texture pixels; all zeros without a sprite.
  gl::Rect GetTextureRect() const;
  // That rectangle over the texture's size; all zeros without a sprite.
  gl::Rect GetUVRect() const;
  // A sprite tile's rectangle size, or realSize when real is asked and it is not multi-sprite;
  // (1, 1) for the other tile types.
  gl::Vec2 GetSize(bool real) const;
  // The texture's source size is known only to the level tools, so in the game it is (0, 0).
  void UpdateRealSize() { realSize = {}; }
};

}  // namespace gravelock
