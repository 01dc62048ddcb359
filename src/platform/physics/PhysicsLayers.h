// Named physics layers (up to 32) and the matrix that says which layers' colliders touch.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gl {

// Every layer; the default mask of queries.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 32;

  // "Default" (0), "Player" (1), "Enemy" (2), "Collisions" (3), "Pickups" (4), "Bullet" (5),
  // "EnemyBullet" (6) and "Wall" (7), every pair colliding; content narrows the matrix.
  PhysicsLayers();

  // Names an unused index; false (and a log line) for a bad index or a name already taken.
  bool define(int index, std::string_view name);
  // -1 for a name that is not defined.
  int index(std::string_view name) const;
  // Empty for an unnamed or bad index.
  const std::string& name(int index) const;

  // The bits of the named layers; unknown names are logged and left out.
  uint32_t mask(std::initializer_list<std::string_view> names) const;
  static constexpr uint32_t bit(int layer) {
    return layer >= 0 && layer < kMaxLayers ? 1u << layer : 0u;
  }

  // The matrix is symmetric: setting (a, b) sets (b, a).
  void setCollision(int a, int b, bool collide);
  bool collides(int a, int b) const;
  // The layers that layer collides with; 0 for a bad index.
  uint32_t collisionMask(int layer) const;

 private:
  std::array<std::string, kMaxLayers> names_;
  std::array<uint32_t, kMaxLayers> matrix_;
};

}  // namespace gl
