// Transform: an object's place in the world (position, rotation about the view axis, scale) and
// its place in the hierarchy (parent and ordered children).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/runtime/Component.h"

namespace gl {

class Transform final : public Component {
  GL_COMPONENT(Transform)

  Transform() = default;
  // Copies only the local values; the copy machinery rebuilds the hierarchy links.
  Transform(const Transform& other)
      : Component(other),
        localPosition_(other.localPosition_),
        localRotation_(other.localRotation_),
        localScale_(other.localScale_) {}

  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void setLocalPosition(Vec2 p) {
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touch();
  }
  void setLocalScale(Vec2 s) {
    localScale_ = s;
    touch();
  }

  Vec2 position() const;
  float rotation() const;
  Vec2 lossyScale() const;
  void setPosition(Vec2 world);
  void setRotation(float worldDegrees);
  void translate(Vec2 delta) { setPosition(position() + delta); }

  // Local point to world and back.
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;
  // The local +x and +y axes in world space.
  Vec2 right() const { return rotate({1, 0}, rotation()); }
  Vec2 up() const { return rotate({0, 1}, rotation()); }

  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world position, rotation and scale.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& child(int index) const { return *children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path "a/b/c" of names; nullptr when absent.
  Transform* find(std::string_view path) const;
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // Bumped whenever this transform or one of its ancestors moves; services that mirror
  // transforms (physics bodies) compare it with the value they last saw.
  uint32_t changeCount() const { return changeCount_; }

 private:
  friend class World;
  void touch();
  void detach();

  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t changeCount_ = 0;
};

}  // namespace gl
