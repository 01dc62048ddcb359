// The sorting layers, in drawing order: one list, so the order is a decision written once.
#pragma once

#include <array>
#include <string_view>

namespace gl {

// Floor: ground tiles. Decals: blood pools and splats on the ground. Shadows: the soft ellipses
// under characters. Default: characters, props and walls, ordered among themselves by height.
// Effects: muzzle flashes, blasts, sparks. Overhead: roofs and ceilings that hide what is under.
inline constexpr std::array<std::string_view, 6> kSortingLayers = {
    "Floor", "Decals", "Shadows", "Default", "Effects", "Overhead"};

inline constexpr int kDefaultSortingLayer = 3;

// The layer's place in the drawing order, or -1 for a name that is not in the list.
constexpr int sortingLayerIndex(std::string_view name) {
  for (size_t i = 0; i < kSortingLayers.size(); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

static_assert(sortingLayerIndex("Default") == kDefaultSortingLayer);

}  // namespace gl
