// TileMap: a level's tile-map data, stored with the scene for the level tools.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/runtime/Component.h"
#include "presentation/LayerOrderFilter.h"
#include "presentation/Tile.h"

namespace gravelock {

// The game reads none of it while it runs.
class TileMap : public gl::Component {
  GL_COMPONENT(TileMap)

  static constexpr int kMinCells = 1, kMaxCells = 2000;
  static constexpr int kMinGridSize = 16, kMaxGridSize = 1024;

  std::vector<Tile> tiles;
  std::vector<Tile> refTiles;
  std::vector<LayerOrderFilter> layerOrders;
  int cellX = 100;
  int cellY = 100;
  int gridSize = 128;
  gl::Color gridColor{0.15294118f, 0.37254903f, 0.50980395f, 1.0f};

  // Reading gives the field; writing clamps it to its range.
  int CellX() const { return cellX; }
  void CellX(int value);
  int CellY() const { return cellY; }
  void CellY(int value);
  int GridSize() const { return gridSize; }
  void GridSize(int value);

  // The index of the first tile at exactly that point on that sorting layer, or -1.
  int FindTile(gl::Vec3 position, int layer) const;
  // Every tile with exactly that x and y on that sorting layer.
  std::vector<int> FindTileFromLayer(gl::Vec3 position, int layer) const;
  // Every tile with exactly that x and y, on any layer.
  std::vector<int> FindTileFromPosition(gl::Vec3 position) const;

  // Widens the recorded order range of a layer: layer + "min" keeps the smallest order seen,
  // layer + "max" the largest, each made on first use with the given order.
  void SetLayerOrder(std::string_view layer, int order);
  // The recorded bound, 0 when none is.
  int GetMinLayerOrder(std::string_view layer) const;
  int GetMaxLayerOrder(std::string_view layer) const;
  // nullptr when no entry has that key.
  LayerOrderFilter* FindLayerOrder(std::string_view key);
  const LayerOrderFilter* FindLayerOrder(std::string_view key) const;
};

}  // namespace gravelock
