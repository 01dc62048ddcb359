/*
 * Keeps the names of up to 32 layers and, for each, a 32-bit row of the layers it collides with.
 * Names turn into indices by a linear search, and indices into single bits, which make up both the
 * rows and the masks. The arrays are indexed only after a range check; bad indices and unknown
 * names are logged or answered with an empty result.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/Log.h"

namespace gl {
namespace {
bool validIndex(int i) {
  return i >= 0 && i < PhysicsLayers::kMaxLayers;
}
}  // namespace

PhysicsLayers::PhysicsLayers() {
  matrix_.fill(kAllLayers);
  const char* defaults[] = {"Default", "Player", "Enemy",       "Collisions",
                            "Pickups", "Bullet", "EnemyBullet", "Wall"};
  for (int i = 0; i < static_cast<int>(std::size(defaults)); ++i)
    names_[static_cast<size_t>(i)] = defaults[i];
}

bool PhysicsLayers::define(int index, std::string_view name) {
  if (!validIndex(index) || name.empty()) {
    log("Physics: layer " + std::to_string(index) + " '" + std::string(name) +
        "' can't be defined; layers are 0 to 31 and need a name");
    return false;
  }
  // A layer may be given its own name again; a name held by another index is refused, so that a
  // name leads to one layer.
  if (int at = this->index(name); at >= 0 && at != index) {
    log("Physics: layer name '" + std::string(name) + "' is already layer " + std::to_string(at));
    return false;
  }
  names_[static_cast<size_t>(index)] = std::string(name);
  return true;
}

int PhysicsLayers::index(std::string_view name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& PhysicsLayers::name(int index) const {
  static const std::string none;
  return validIndex(index) ? names_[static_cast<size_t>(index)] : none;
}

uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
  uint32_t bits = 0;
  for (std::string_view n : names) {
    int i = index(n);
    if (i < 0)
      log("Physics: there is no layer named '" + std::string(n) + "'");
    else
      bits |= bit(i);
  }
  return bits;
}

void PhysicsLayers::setCollision(int a, int b, bool collide) {
  if (!validIndex(a) || !validIndex(b)) {
    log("Physics: no collision rule for layers " + std::to_string(a) + " and " + std::to_string(b) +
        "; layers are 0 to 31");
    return;
  }
  auto& ra = matrix_[static_cast<size_t>(a)];
  auto& rb = matrix_[static_cast<size_t>(b)];
  // Both rows change together: with a = 1 and b = 5, row 1 gains or loses 32 and row 5 gains or
  // loses 2.
  if (collide) {
    ra |= bit(b);
    rb |= bit(a);
  } else {
    ra &= ~bit(b);
    rb &= ~bit(a);
  }
}

// A bad index on either side yields 0, so the answer is false.
bool PhysicsLayers::collides(int a, int b) const {
  return (collisionMask(a) & bit(b)) != 0;
}

uint32_t PhysicsLayers::collisionMask(int layer) const {
  return validIndex(layer) ? matrix_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace gl
