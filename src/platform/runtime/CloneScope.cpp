/*
 * Redirects ids from a copied object tree to the copy while a scope is alive. Scopes nest like a
 * stack through previous_, so they must end in reverse order, and the pair list must outlive its
 * scope.
 */
#include <algorithm>

#include "platform/runtime/Ref.h"

namespace gl {

CloneScope::CloneScope(const std::vector<Pair>& pairs) : pairs_(pairs), previous_(current_) {
  current_ = this;
}

CloneScope::~CloneScope() {
  current_ = previous_;
}

// Pairs are sorted by the original's index.
ObjectId CloneScope::lookup(ObjectId id) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), id.index,
                             [](const Pair& p, uint32_t index) { return p.from.index < index; });
  // The whole id is compared, so a stale handle whose slot index matches but whose generation
  // differs passes through unchanged, as does an id outside the copied tree.
  if (it != pairs_.end() && it->from == id) return it->to;
  return id;
}

}  // namespace gl
