// The arena's grid: closed all round, every spawn point and item place reachable from the
// player's start, spawn points at the edges, and cells and world positions that map both ways.
#include <gtest/gtest.h>

#include <deque>
#include <string_view>
#include <vector>

#include "content/arena/ArenaMap.h"

namespace gltest {
namespace {

using gravelock::arena::ArenaMap;
using gravelock::arena::Cell;

// The cells a player can walk to from a start, stepping between neighbours that don't block.
std::vector<bool> reachable(const ArenaMap& map, Cell from) {
  std::vector<bool> seen(static_cast<size_t>(map.width() * map.height()), false);
  std::deque<Cell> open{from};
  seen[static_cast<size_t>(from.y * map.width() + from.x)] = true;
  while (!open.empty()) {
    const Cell c = open.front();
    open.pop_front();
    for (const Cell n :
         {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
      if (!map.inside(n) || map.solid(n)) continue;
      auto&& s = seen[static_cast<size_t>(n.y * map.width() + n.x)];
      if (s) continue;
      s = true;
      open.push_back(n);
    }
  }
  return seen;
}

TEST(ArenaMap, IsClosedAndEverythingIsWithinReachOfThePlayer) {
  const ArenaMap& map = gravelock::arena::gameArena();
  const std::vector<Cell> start = map.find("P");
  ASSERT_EQ(start.size(), 1u);
  const std::vector<bool> seen = reachable(map, start.front());
  auto reached = [&](Cell c) { return seen[static_cast<size_t>(c.y * map.width() + c.x)]; };
  for (int x = 0; x < map.width(); ++x)
    for (int y : {0, map.height() - 1})
      EXPECT_FALSE(reached({x, y})) << "the wall is open at " << x << "," << y;
  for (int y = 0; y < map.height(); ++y)
    for (int x : {0, map.width() - 1})
      EXPECT_FALSE(reached({x, y})) << "the wall is open at " << x << "," << y;

  const std::vector<Cell> spawns = map.find("sS");
  const std::vector<Cell> items = map.find("iI");
  EXPECT_GE(spawns.size(), 6u);
  EXPECT_GE(items.size(), 4u);
  for (const Cell c : spawns) {
    EXPECT_TRUE(reached(c)) << "spawn point " << c.x << "," << c.y << " is shut in";
    // At the edges, away from where the player starts.
    const int edge = std::min({c.x, c.y, map.width() - 1 - c.x, map.height() - 1 - c.y});
    EXPECT_LE(edge, 2) << "spawn point " << c.x << "," << c.y << " is not at an edge";
  }
  for (const Cell c : items)
    EXPECT_TRUE(reached(c)) << "item place " << c.x << "," << c.y << " is shut in";
  // The cells behind the open doors are part of the arena; those behind closed ones are not.
  for (const Cell door : map.find("d"))
    EXPECT_TRUE(reached({door.x, door.y - 1}));
  for (const Cell door : map.find("D"))
    EXPECT_FALSE(reached({door.x, door.y - 1}));
}

TEST(ArenaMap, CellsAndWorldPositionsMapBothWays) {
  const ArenaMap& map = gravelock::arena::gameArena();
  for (const Cell c : {Cell{0, 0}, Cell{map.width() - 1, 0}, Cell{0, map.height() - 1},
                       Cell{map.width() - 1, map.height() - 1}, Cell{27, 11}, Cell{5, 20}}) {
    EXPECT_EQ(map.cellAt(map.centre(c)), c);
    // Anywhere inside the cell, not only its centre.
    EXPECT_EQ(map.cellAt(map.centre(c) + gl::Vec2{0.45f, -0.45f}), c);
    EXPECT_EQ(map.cellAt(map.centre(c) + gl::Vec2{-0.45f, 0.45f}), c);
  }
  // Centred on the origin, north up: the first row is the top.
  const gl::Vec2 topLeft = map.centre({0, 0});
  const gl::Vec2 bottomRight = map.centre({map.width() - 1, map.height() - 1});
  EXPECT_FLOAT_EQ(topLeft.x, -bottomRight.x);
  EXPECT_FLOAT_EQ(topLeft.y, -bottomRight.y);
  EXPECT_GT(topLeft.y, 0.0f);
}

TEST(ArenaMap, ReadsEveryKindOfCell) {
  static constexpr std::string_view rows[] = {"#Dd.,", "_|+sS", "iIP# "};
  const ArenaMap map(rows);
  struct Case {
    Cell cell;
    bool solid, wallLike, concrete;
  };
  for (const Case& c : {Case{{0, 0}, true, true, false}, Case{{1, 0}, true, true, true},
                        Case{{2, 0}, false, true, true}, Case{{3, 0}, false, false, true},
                        Case{{4, 0}, false, false, false}, Case{{0, 1}, false, false, false},
                        Case{{3, 1}, false, false, true}, Case{{4, 1}, false, false, false},
                        Case{{0, 2}, false, false, true}, Case{{2, 2}, false, false, false},
                        Case{{9, 9}, false, false, false}}) {
    EXPECT_EQ(map.solid(c.cell), c.solid) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(map.wallLike(c.cell), c.wallLike) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(map.concrete(c.cell), c.concrete) << c.cell.x << "," << c.cell.y;
  }
  EXPECT_EQ(map.at({9, 9}), ' ');
  EXPECT_EQ(map.find("sS"), (std::vector<Cell>{{3, 1}, {4, 1}}));
}

}  // namespace
}  // namespace gltest
