/*
 * Checks the tile map's clamped properties, its layer order ranges and its tile lookups, and the
 * rectangles and sizes a tile works out from its sprite. The clamp tests share one body: each case
 * brings its own pair of functions to write and read a property, plus the value expected back. The
 * remaining tests use a map or tile on its own, with no world around it.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "presentation/TileMap.h"

namespace gravelock {
namespace {

// One row of the clamp table. The accessors are overloads sharing one name, so small named
// functions stand in for them as plain function pointers.
struct ClampCase {
  const char* name;
  void (*write)(TileMap&, int);
  int (*read)(const TileMap&);
  int written, readBack;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};
class TileMapClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(TileMapClamp, WritingAPropertyKeepsItInRange) {
  gl::World world;
  TileMap& map = world.createObject("Level").addComponent<TileMap>();
  GetParam().write(map, GetParam().written);
  EXPECT_EQ(GetParam().read(map), GetParam().readBack);
}

void writeGrid(TileMap& m, int v) {
  m.GridSize(v);
}
int readGrid(const TileMap& m) {
  return m.GridSize();
}
void writeCellX(TileMap& m, int v) {
  m.CellX(v);
}
int readCellX(const TileMap& m) {
  return m.CellX();
}
void writeCellY(TileMap& m, int v) {
  m.CellY(v);
}
int readCellY(const TileMap& m) {
  return m.CellY();
}

// The rows pin grid sizes to 16 through 1024 and cell counts to 1 through 2000: 8 comes back as
// 16, and -7 as 1. The case name becomes part of the test name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileMapClamp,
    testing::Values(ClampCase{"GridSizeTooSmall", writeGrid, readGrid, 8, 16},
                    ClampCase{"GridSizeTooLarge", writeGrid, readGrid, 4096, 1024},
                    ClampCase{"GridSizeInRange", writeGrid, readGrid, 64, 64},
                    ClampCase{"CellXTooLarge", writeCellX, readCellX, 5000, 2000},
                    ClampCase{"CellXTooSmall", writeCellX, readCellX, 0, 1},
                    ClampCase{"CellYTooSmall", writeCellY, readCellY, -7, 1},
                    ClampCase{"CellYAtItsTop", writeCellY, readCellY, 2000, 2000}),
    [](const testing::TestParamInfo<ClampCase>& param) { return param.param.name; });

TEST(TileMap, StartsWithItsDefaults) {
  TileMap map;
  EXPECT_EQ(map.CellX(), 100);
  EXPECT_EQ(map.CellY(), 100);
  EXPECT_EQ(map.GridSize(), 128);
  EXPECT_FLOAT_EQ(map.gridColor.g, 0.37254903f);
  Tile tile;
  EXPECT_EQ(tile.name, "Sprite");
  EXPECT_EQ(tile.scale, (gl::Vec2{1, 1}));
  EXPECT_TRUE(tile.resize && tile.snap);
  EXPECT_FALSE(tile.haveCollider || tile.isWait2Delete);
}

// The 0 returned for an unknown layer is not a starting bound: the first order, 5, becomes both
// ends. Then -2 lowers the minimum, and 3 falls inside the range and changes nothing.
TEST(TileMap, LayerOrderRangeWidensBothWays) {
  TileMap map;
  EXPECT_EQ(map.GetMinLayerOrder("Ground"), 0);
  EXPECT_EQ(map.GetMaxLayerOrder("Ground"), 0);
  map.SetLayerOrder("Ground", 5);
  EXPECT_EQ(map.GetMinLayerOrder("Ground"), 5);
  EXPECT_EQ(map.GetMaxLayerOrder("Ground"), 5);
  map.SetLayerOrder("Ground", -2);
  map.SetLayerOrder("Ground", 3);
  EXPECT_EQ(map.GetMinLayerOrder("Ground"), -2);
  EXPECT_EQ(map.GetMaxLayerOrder("Ground"), 5);
  map.SetLayerOrder("Walls", 9);
  EXPECT_EQ(map.GetMinLayerOrder("Ground"), -2);
  // Each layer takes two entries, so two layers make four. The keys are the layer name with a
  // suffix, which is why plain "Ground" finds nothing.
  EXPECT_EQ(map.layerOrders.size(), 4u);
  ASSERT_NE(map.FindLayerOrder("Groundmin"), nullptr);
  EXPECT_EQ(map.FindLayerOrder("Groundmin")->order, -2);
  EXPECT_EQ(map.FindLayerOrder("Ground"), nullptr);
}

TEST(TileMap, FindsTilesByExactPositionAndLayer) {
  TileMap map;
  auto tile = [](gl::Vec3 at, int layer) {
    Tile t;
    t.position = at;
    t.sortingLayer = layer;
    return t;
  };
  // Tile 1 differs from tile 0 only in z, tile 2 only in layer and tile 3 only in y, by a
  // thousandth, so each result shows which fields a lookup compares.
  map.tiles = {tile({1, 2, 0}, 0), tile({1, 2, 5}, 0), tile({1, 2, 0}, 1), tile({1, 2.001f, 0}, 0)};
  EXPECT_EQ(map.FindTile({1, 2, 0}, 0), 0);
  EXPECT_EQ(map.FindTile({1, 2, 5}, 0), 1);
  EXPECT_EQ(map.FindTile({1, 2, 0}, 1), 2);
  EXPECT_EQ(map.FindTile({1, 2, 1}, 1), -1);
  // This lookup ignores z but not the layer; the next one ignores both. Neither accepts tile 3,
  // since x and y must match exactly.
  EXPECT_EQ(map.FindTileFromLayer({1, 2, 99}, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(map.FindTileFromPosition({1, 2, 99}), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(map.FindTileFromPosition({2, 1, 0}).empty());
}

TEST(Tile, SpriteRectanglesAndSizes) {
  auto sprite = std::make_shared<gl::Sprite>();
  sprite->texture = std::make_shared<gl::Texture>(256, 128, std::vector<gl::Rgba>(256 * 128));
  sprite->x = 64;
  sprite->y = 32;
  sprite->width = 32;
  sprite->height = 16;
  Tile t;
  // Without a sprite the tile answers with null and an empty rectangle, so callers need no sprite
  // to ask.
  EXPECT_EQ(t.GetTexture(), nullptr);
  EXPECT_EQ(t.GetUVRect(), gl::Rect{});
  t.sprite = sprite;
  t.realSize = {3, 4};
  EXPECT_EQ(t.GetTexture(), sprite->texture);
  EXPECT_EQ(t.GetTextureRect(), (gl::Rect{64, 32, 32, 16}));
  // The pixel rectangle divided by the texture size: 64/256, 32/128, 32/256 and 16/128.
  EXPECT_EQ(t.GetUVRect(), (gl::Rect{0.25f, 0.25f, 0.125f, 0.125f}));
  EXPECT_EQ(t.GetSize(false), (gl::Vec2{32, 16}));
  EXPECT_EQ(t.GetSize(true), (gl::Vec2{3, 4}));
  t.multiSprite = true;
  // With multiSprite set, asking for the real size gives the sprite's own size and not realSize.
  EXPECT_EQ(t.GetSize(true), (gl::Vec2{32, 16}));
  t.tileType = TileType::TemplateSprite;
  // A template tile counts as one unit square whatever its sprite measures, yet it still hands out
  // the sprite's texture.
  EXPECT_EQ(t.GetSize(false), (gl::Vec2{1, 1}));
  EXPECT_EQ(t.GetTexture(), sprite->texture);

  // The clone has its own name but shares the sprite, which is compared by pointer.
  Tile copy = t.Clone();
  copy.name = "Crate";
  EXPECT_EQ(t.name, "Sprite");
  EXPECT_EQ(copy.sprite, t.sprite);
  copy.UpdateRealSize();
  EXPECT_EQ(copy.realSize, (gl::Vec2{0, 0}));
}

}  // namespace
}  // namespace gravelock
