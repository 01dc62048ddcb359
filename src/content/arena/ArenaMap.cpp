/*
 * Holds the arena's fixed character grid and answers questions about its cells. The queries read
 * characters through at(), whose blank for cells off the grid keeps edge lookups harmless.
 * centre() and cellAt() convert between grid cells, with rows counted downward, and world
 * positions, with y upward and the origin at the grid's middle. The scene builder gets the one
 * shared map from gameArena().
 */
#include "content/arena/ArenaMap.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace gravelock::arena {
namespace {

// Eleven cells along the north wall, some doors left open two tiles wide (one tile is the
// inmate's own width, which jams in it); the corridor below them; a wall with
// three gates; the yard with its court markings, four blocks of cover, spawn points at the
// corridor's ends and around the yard's edges, and item places spread over both halves.
constexpr std::array<std::string_view, 32> kArena = {
    "########################################################",
    "#....#....#....#....#....#....#....#....#....#....#....#",
    "#....#....#....#....#....#....#....#....#....#....#....#",
    "#....#....#....#....#....#....#....#....#....#....#....#",
    "##D####dd###D####D####dd###D####D####dd###D####dd###D###",
    "#......................................................#",
    "#s..................i..............i..................s#",
    "#......................................................#",
    "########,,,###############,,,,###############,,,########",
    "#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,,,,,,,,,,,,,P,,,,,,,,,,,,,,,,,,,,,,,,,,,#",
    "#S,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,S#",
    "#,,,,,,,,,,,,,,+________________________+,,,,,,,,,,,,,,#",
    "#,,,,,##,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,##,,,,,#",
    "#,,,,,##,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,##,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,I,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,I,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,+________________________+,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,##,,,,,,,|,,,,,I,,,,,,,,,,,,I,,,,,|,,,,,,,##,,,,,#",
    "#,,,,,##,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,##,,,,,#",
    "#,,,,,,,,,,,,,,|,,,,,,,,,,,,,,,,,,,,,,,,|,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,+________________________+,,,,,,,,,,,,,,#",
    "#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,#",
    "#S,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,S#",
    "#,,,,,,,,,,,S,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,S,,,,,,,,,,,#",
    "########################################################",
};

}  // namespace

// Keeps only a view of the rows, so the array and its text must outlive the map. No rows gives a 0
// by 0 grid.
ArenaMap::ArenaMap(std::span<const std::string_view> rows)
    : rows_(rows),
      width_(rows.empty() ? 0 : static_cast<int>(rows[0].size())),
      height_(static_cast<int>(rows.size())) {
  // at() checks x against the first row's width alone, so a shorter row would be read past its
  // end.
  assert(std::all_of(
             rows_.begin(), rows_.end(),
             [this](std::string_view row) { return static_cast<int>(row.size()) == width_; }) &&
         "every row of a map is as wide as the first");
}

char ArenaMap::at(Cell c) const {
  return inside(c) ? rows_[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] : ' ';
}

bool ArenaMap::solid(Cell c) const {
  const char k = at(c);
  return k == '#' || k == 'D';
}

// An open door counts here though it is not solid, so the wall art beside it still joins up.
bool ArenaMap::wallLike(Cell c) const {
  const char k = at(c);
  return k == '#' || k == 'D' || k == 'd';
}

// Doors count as concrete, open or closed, so the floor laid under them matches the cell block.
bool ArenaMap::concrete(Cell c) const {
  const char k = at(c);
  return k == '.' || k == 's' || k == 'i' || k == 'd' || k == 'D';
}

// With 56 columns and 32 rows, cell (0, 0) has its centre at (-27.5, 15.5).
gl::Vec2 ArenaMap::centre(Cell c) const {
  return {static_cast<float>(c.x) - static_cast<float>(width_) * 0.5f + 0.5f,
          static_cast<float>(height_) * 0.5f - static_cast<float>(c.y) - 0.5f};
}

Cell ArenaMap::cellAt(gl::Vec2 world) const {
  return {static_cast<int>(std::floor(world.x + static_cast<float>(width_) * 0.5f)),
          static_cast<int>(std::floor(static_cast<float>(height_) * 0.5f - world.y))};
}

// The scan order fixes the numbering of spawn points and item places in the scene, so moving a
// character in the grid can renumber them.
std::vector<Cell> ArenaMap::find(std::string_view chars) const {
  std::vector<Cell> out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (chars.find(at({x, y})) != std::string_view::npos) out.push_back({x, y});
  return out;
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const ArenaMap& gameArena() {
  static const ArenaMap map(kArena);
  return map;
}

}  // namespace gravelock::arena
