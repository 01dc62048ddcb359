// SpriteRenderer: draws a sprite at its object's transform, with colour, order and material.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Component.h"

namespace gl {

class SpriteRenderer final : public Component {
  GL_COMPONENT(SpriteRenderer)

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}
  // A copy draws on its own: it keeps the fields, not the original's place among the drawn.
  SpriteRenderer(const SpriteRenderer& other)
      : Component(other),
        sprite_(other.sprite_),
        color_(other.color_),
        material_(other.material_),
        sortingLayer_(other.sortingLayer_),
        sortingOrder_(other.sortingOrder_),
        flipX_(other.flipX_),
        flipY_(other.flipY_) {}
  ~SpriteRenderer() override;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }

  // The layer's index in kSortingLayers; an unknown name leaves the layer as it was, with one
  // log line per name.
  int sortingLayer() const { return sortingLayer_; }
  std::string_view sortingLayerName() const;
  void setSortingLayer(std::string_view name);
  void setSortingLayer(int index);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Each renderer has its own material, so setting a parameter changes this sprite only.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // Among equal layers and orders, renderers draw in the order they were created.
  uint64_t drawSerial() const { return drawSerial_; }

  // Every enabled renderer on an active object, of every world, in no particular order.
  static const std::vector<SpriteRenderer*>& enabledRenderers();

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_ = Color::white();
  Material material_;
  int sortingLayer_ = kDefaultSortingLayer;
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  uint64_t drawSerial_ = 0;
  size_t registryIndex_ = kNotRegistered;
  static constexpr size_t kNotRegistered = static_cast<size_t>(-1);
};

}  // namespace gl
