// SpritePass: draws the world's sprites by sorting layer, then order, then creation.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawPass.h"

namespace gl {

class Camera;
class SpriteRenderer;

class SpritePass final : public DrawPass {
 public:
  static constexpr int kDrawOrder = 0;

  struct Stats {
    int drawn = 0;      // sprites that reached the target
    int culled = 0;     // sprites wholly outside it
    int drawCalls = 0;  // copies issued: a greyed, flashed or tinted sprite takes more than one
  };

  SpritePass() { visible_.reserve(1024); }
  int drawOrder() const override { return kDrawOrder; }
  void draw(World& world, RenderTarget& target) override;

  // The renderers of the last frame in the order they were drawn (culled ones included).
  const std::vector<SpriteRenderer*>& lastOrder() const { return visible_; }
  const Stats& stats() const { return stats_; }

 private:
  void drawOne(const SpriteRenderer& renderer, const Camera& camera, RenderTarget& target);
  std::vector<SpriteRenderer*> visible_;
  Stats stats_;
  uint64_t frame_ = 0;
  bool software_ = false;
};

}  // namespace gl
