// ArenaMap: the "GameMode" arena's tile grid — a cell block of cells and a corridor above a
// prison yard — and how its cells map to world positions.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"

namespace gravelock::arena {

// One character a cell, one world unit a cell, north at the top:
//   '#' brick wall              'D' closed cell door (solid)    'd' open cell door
//   '.' concrete (cell block)   ',' asphalt (yard)
//   '_' '|' '+' yard markings on asphalt: across, along, where they meet
//   's' 'S' an enemy spawn point on concrete, on asphalt
//   'i' 'I' an item place on concrete, on asphalt
//   'P' where the player starts, on asphalt
struct Cell {
  int x = 0;
  int y = 0;  // rows from the top
  constexpr bool operator==(const Cell&) const = default;
};

class ArenaMap {
 public:
  explicit ArenaMap(std::span<const std::string_view> rows);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  // ' ' outside the grid.
  char at(Cell c) const;

  // Blocks movement: walls and closed doors.
  bool solid(Cell c) const;
  // Walls and doors, open or closed: what a wall tile joins up with.
  bool wallLike(Cell c) const;
  bool concrete(Cell c) const;

  // The grid is centred on the world origin.
  gl::Vec2 centre(Cell c) const;
  Cell cellAt(gl::Vec2 world) const;

  // Every cell holding one of the characters, row by row from the top.
  std::vector<Cell> find(std::string_view chars) const;

 private:
  std::span<const std::string_view> rows_;
  int width_;
  int height_;
};

// The arena the game plays in.
const ArenaMap& gameArena();

}  // namespace gravelock::arena
