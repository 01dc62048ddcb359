/*
 * Searches the placed tiles by position and keeps the order range of each sorting layer. Searches
 * run through the whole list and return indices into it, which go stale once tiles are removed or
 * reordered. A layer's range is held as two entries in one flat list, told apart by the suffix of
 * their key.
 */
#include "presentation/TileMap.h"

#include <algorithm>
#include <string>
#include <utility>

namespace gravelock {

void TileMap::CellX(int value) {
  cellX = std::clamp(value, kMinCells, kMaxCells);
}
void TileMap::CellY(int value) {
  cellY = std::clamp(value, kMinCells, kMaxCells);
}
void TileMap::GridSize(int value) {
  gridSize = std::clamp(value, kMinGridSize, kMaxGridSize);
}

// Compares the whole position, while the two list searches below look at x and y only.
int TileMap::FindTile(gl::Vec3 position, int layer) const {
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].position == position && tiles[i].sortingLayer == layer) return static_cast<int>(i);
  return -1;
}

std::vector<int> TileMap::FindTileFromLayer(gl::Vec3 position, int layer) const {
  std::vector<int> found;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    if (t.position.x == position.x && t.position.y == position.y && t.sortingLayer == layer)
      found.push_back(static_cast<int>(i));
  }
  return found;
}

std::vector<int> TileMap::FindTileFromPosition(gl::Vec3 position) const {
  std::vector<int> found;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].position.x == position.x && tiles[i].position.y == position.y)
      found.push_back(static_cast<int>(i));
  return found;
}

// Orders 5, 2 and 9 given in turn for layer "A" leave "Amin" at 2 and "Amax" at 9.
void TileMap::SetLayerOrder(std::string_view layer, int order) {
  const std::string minKey = std::string(layer) + "min";
  const std::string maxKey = std::string(layer) + "max";
  if (LayerOrderFilter* lo = FindLayerOrder(minKey))
    lo->order = std::min(lo->order, order);
  else
    layerOrders.push_back({minKey, order});
  if (LayerOrderFilter* hi = FindLayerOrder(maxKey))
    hi->order = std::max(hi->order, order);
  else
    layerOrders.push_back({maxKey, order});
}

// A result of 0 can mean a recorded 0 or no entry; FindLayerOrder tells them apart.
int TileMap::GetMinLayerOrder(std::string_view layer) const {
  const LayerOrderFilter* f = FindLayerOrder(std::string(layer) + "min");
  return f ? f->order : 0;
}

int TileMap::GetMaxLayerOrder(std::string_view layer) const {
  const LayerOrderFilter* f = FindLayerOrder(std::string(layer) + "max");
  return f ? f->order : 0;
}

const LayerOrderFilter* TileMap::FindLayerOrder(std::string_view key) const {
  auto it = std::find_if(layerOrders.begin(), layerOrders.end(),
                         [key](const LayerOrderFilter& f) { return f.key == key; });
  // The pointer aims into the vector, so adding an entry can invalidate it.
  return it == layerOrders.end() ? nullptr : &*it;
}

LayerOrderFilter* TileMap::FindLayerOrder(std::string_view key) {
  // as_const picks the const overload; without it this function would call itself forever. The
  // cast is valid because this object is not const.
  return const_cast<LayerOrderFilter*>(std::as_const(*this).FindLayerOrder(key));
}

}  // namespace gravelock
