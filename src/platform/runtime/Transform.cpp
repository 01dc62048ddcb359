/*
 * Computes world position, rotation and scale on demand by walking up the parents, and maintains
 * the hierarchy links. Only local values are stored, so moving a parent needs no update of its
 * children beyond touch, which raises their change counts. parent_ and the parent's children_ must
 * always agree: detach and setSiblingIndex erase the result of a search without checking that it
 * was found. setParent ends by telling World, which brings scene and activity into line with the
 * new place.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace gl {

// Scale, then rotation, then offset, then the same in each ancestor. With scale (2, 1), no
// rotation, position (5, 0) and no parent, local (1, 0) becomes (7, 0).
Vec2 Transform::transformPoint(Vec2 local) const {
  Vec2 inParent =
      rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotation_) + localPosition_;
  return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Undoes transformPoint from the outermost ancestor inwards, in reverse order. An axis with zero
// scale has no inverse and yields 0.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  p = rotate(p - localPosition_, -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f,
          localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec2 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation between the levels, so it is exact only
// while rotated parents scale evenly.
Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

void Transform::setPosition(Vec2 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

void Transform::setRotation(float worldDegrees) {
  setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

// Descendants are touched too, because their world placement changes although their local values
// do not.
void Transform::touch() {
  ++changeCount_;
  for (Transform* c : children_)
    c->touch();
}

void Transform::detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal: of three children, index 5 becomes 2, which is the end of the
  // remaining two.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// Takes the first living child of each name in sibling order. An empty path returns this transform
// itself.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part && c->gameObject().alive()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  if (!self.alive() || newParent == parent_) return;
  if (newParent) {
    if (newParent == this || newParent->isChildOf(*this)) {
      log("Transform: '" + self.name() + "' can't become a child of its own descendant");
      return;
    }
    if (!newParent->gameObject().alive() ||
        newParent->gameObject().isTemplate() != self.isTemplate()) {
      log("Transform: '" + self.name() + "' can't be parented to '" +
          newParent->gameObject().name() + "'");
      return;
    }
  }
  // Read before detach, since all three depend on the old parent.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  detach();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // With world scale 2 under a parent of scale 4, the local scale becomes 0.5. A zero parent
    // scale can't be divided out, so the world scale is kept as the local one.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
  }
  touch();
  // Needed even if nothing moved: the new parent may be inactive or belong to another scene.
  if (!self.isTemplate()) self.world().reparented(self);
}

}  // namespace gl
