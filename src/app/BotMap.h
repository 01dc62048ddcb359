// BotMap: the autoplay bot's reading of the arena's walls — where the inmate's body can stand,
// how open the floor is about each cell, and the way from the inmate to any point it can reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/arena/ArenaMap.h"
#include "platform/math/Vec2.h"

namespace gravelock {

// Half the inmate's width, kept clear of walls when it walks a straight line.
inline constexpr float kBotBodyRadius = 0.5f;
// Steps along a line tested for walls, in units: well under a cell.
inline constexpr float kBotLineStep = 0.25f;
// Open floor counts up to this many cells from the nearest wall: the middle of the yard is no
// better than five cells off its edge.
inline constexpr int kBotRoomCap = 5;
// The four straight steps between cells, then the four diagonal ones.
inline constexpr int kCellSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                         {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

inline int indexOf(const arena::ArenaMap& map, arena::Cell c) {
  return c.y * map.width() + c.x;
}
inline arena::Cell cellOf(const arena::ArenaMap& map, int index) {
  return {index % map.width(), index / map.width()};
}
inline size_t cellCount(const arena::ArenaMap& map) {
  return static_cast<size_t>(map.width() * map.height());
}
// Whether a body of the inmate's width can walk from a to b without touching a wall.
bool clearLine(const arena::ArenaMap& map, gl::Vec2 a, gl::Vec2 b);
// Whether a shot from a flies to b.
bool clearShot(const arena::ArenaMap& map, gl::Vec2 a, gl::Vec2 b);

class BotMap {
 public:
  // Finds every cell the inmate can walk to from a point, with the way back to it; it holds
  // while the inmate stays in the same cell. wayTo() then follows that way to a point.
  void flood(const arena::ArenaMap& map, gl::Vec2 from);
  // The map of the last flood; nullptr before any.
  const arena::ArenaMap* floodedMap() const { return floodMap_; }
  bool flooded(const arena::ArenaMap& map, gl::Vec2 at) const;
  // Whether the last flood reached this cell (an index of indexOf).
  bool reached(int cell) const { return cameFrom_[static_cast<size_t>(cell)] >= 0; }
  // Cells on the way to a point, or -1 when the inmate can't get there.
  int hopsTo(const arena::ArenaMap& map, gl::Vec2 at) const;
  // Which way to walk towards a point: straight while the line is clear, else along the way the
  // last flood found (no map, or no flood of it: straight).
  gl::Vec2 wayTo(const arena::ArenaMap* map, gl::Vec2 from, gl::Vec2 to);
  // Open floor about a point, in cells to the nearest wall (capped at kBotRoomCap).
  int room(const arena::ArenaMap& map, gl::Vec2 at);
  // Off the main floor, the nearest cell of it that the last flood reached: the way back (-1: on
  // it).
  int exit() const { return exit_; }

 private:
  void know(const arena::ArenaMap& map);

  // The flood: for each cell of floodMap_ the cell it was reached from (-1: not reached) and
  // its distance in cells; the queue; a way traced back from a goal.
  const arena::ArenaMap* floodMap_ = nullptr;
  std::vector<int> cameFrom_;
  std::vector<int> hops_;
  std::vector<int> frontier_;
  std::vector<int> way_;
  // What is known of known_, once read: which cells are walls, doorways or floor, the open
  // floor about each, and which make the main floor.
  const arena::ArenaMap* known_ = nullptr;
  std::vector<uint8_t> open_;
  std::vector<int> room_;
  std::vector<uint8_t> main_;
  // The cell the last flood started from.
  int floodStart_ = -1;
  int exit_ = -1;
};

}  // namespace gravelock
