#include "app/BotMap.h"

namespace gravelock {
namespace {

using arena::ArenaMap;
using arena::Cell;

// How far along the way round it looks for a cell it can walk to in a straight line.
constexpr int kLookAhead = 6;
// How open a cell is, in the bot's reading of the map.
constexpr uint8_t kWall = 0;
constexpr uint8_t kDoorway = 1;
constexpr uint8_t kFloor = 2;

// Where the bot lets the inmate's body stand: not in walls, nor in the cells' doorways. A cell is
// a dead end to be cornered in, so it keeps to the main floor and draws enemies out instead.
bool passable(const ArenaMap& map, Cell c) {
  return map.inside(c) && !map.wallLike(c);
}

}  // namespace

// Whether a body of the inmate's width can walk from a to b without touching a wall: a disc
// tested at short steps along the line. Its radius is a hair under half a cell, so walking
// from one cell's centre to the next beside a wall counts as clear.
bool clearLine(const ArenaMap& map, gl::Vec2 a, gl::Vec2 b) {
  constexpr float r = kBotBodyRadius * 0.98f;
  constexpr float d = r * 0.70710678f;
  static constexpr gl::Vec2 kRim[] = {{0.0f, 0.0f}, {r, 0.0f}, {-r, 0.0f}, {0.0f, r}, {0.0f, -r},
                                      {d, d},       {d, -d},   {-d, d},    {-d, -d}};
  const gl::Vec2 along = b - a;
  const int steps = static_cast<int>(along.length() / kBotLineStep) + 1;
  for (int i = 0; i <= steps; ++i) {
    const gl::Vec2 p = a + along * (static_cast<float>(i) / static_cast<float>(steps));
    for (const gl::Vec2 offset : kRim)
      if (!passable(map, map.cellAt(p + offset))) return false;
  }
  return true;
}

// Whether a shot from a flies to b: only the line itself must miss the walls, and an open
// doorway lets it through.
bool clearShot(const ArenaMap& map, gl::Vec2 a, gl::Vec2 b) {
  const gl::Vec2 along = b - a;
  const int steps = static_cast<int>(along.length() / kBotLineStep) + 1;
  for (int i = 0; i <= steps; ++i)
    if (map.solid(map.cellAt(a + along * (static_cast<float>(i) / static_cast<float>(steps)))))
      return false;
  return true;
}

void BotMap::know(const ArenaMap& map) {
  if (known_ == &map) return;
  known_ = &map;
  floodMap_ = nullptr;
  const size_t cells = cellCount(map);
  open_.assign(cells, 0);
  room_.assign(cells, kBotRoomCap);
  frontier_.clear();
  // Every cell's distance in cells to the nearest one the body can't stand in.
  for (int i = 0; i < static_cast<int>(cells); ++i) {
    const Cell c = cellOf(map, i);
    open_[static_cast<size_t>(i)] = passable(map, c) ? kFloor : map.solid(c) ? kWall : kDoorway;
    if (open_[static_cast<size_t>(i)] == kFloor) continue;
    room_[static_cast<size_t>(i)] = 0;
    frontier_.push_back(i);
  }
  for (size_t head = 0; head < frontier_.size(); ++head) {
    const int i = frontier_[head];
    const Cell c = cellOf(map, i);
    for (const auto& d : kCellSteps) {
      const Cell n{c.x + d[0], c.y + d[1]};
      if (!map.inside(n)) continue;
      int& r = room_[static_cast<size_t>(indexOf(map, n))];
      if (r <= room_[static_cast<size_t>(i)] + 1) continue;
      r = room_[static_cast<size_t>(i)] + 1;
      frontier_.push_back(indexOf(map, n));
    }
  }
  // The main floor: the largest stretch of floor the body can walk all over, doorways shut. The
  // cell block's cells are the others.
  main_.assign(cells, 0);
  way_.assign(cells, -1);  // here: which stretch each floor cell belongs to
  int largest = -1;
  size_t largestSize = 0;
  for (int i = 0; i < static_cast<int>(cells); ++i) {
    if (open_[static_cast<size_t>(i)] != kFloor || way_[static_cast<size_t>(i)] >= 0) continue;
    frontier_.clear();
    frontier_.push_back(i);
    way_[static_cast<size_t>(i)] = i;
    for (size_t head = 0; head < frontier_.size(); ++head) {
      const Cell c = cellOf(map, frontier_[head]);
      for (int k = 0; k < 4; ++k) {
        const Cell n{c.x + kCellSteps[k][0], c.y + kCellSteps[k][1]};
        if (!map.inside(n)) continue;
        const size_t ni = static_cast<size_t>(indexOf(map, n));
        if (open_[ni] != kFloor || way_[ni] >= 0) continue;
        way_[ni] = i;
        frontier_.push_back(static_cast<int>(ni));
      }
    }
    if (frontier_.size() > largestSize) {
      largestSize = frontier_.size();
      largest = i;
    }
  }
  for (size_t i = 0; i < cells; ++i)
    main_[i] = largest >= 0 && way_[i] == largest;
  way_.clear();
}

int BotMap::room(const ArenaMap& map, gl::Vec2 at) {
  know(map);
  const Cell c = map.cellAt(at);
  return map.inside(c) ? room_[static_cast<size_t>(indexOf(map, c))] : 0;
}

// A breadth-first search out from the inmate's cell over every cell its body can stand in.
// Diagonal steps go only where both cells beside them are open, so the inmate never cuts a
// wall's corner. The inmate's own cell may overlap a wall's edge; the search starts there.
void BotMap::flood(const ArenaMap& map, gl::Vec2 from) {
  know(map);
  const Cell start = map.cellAt(from);
  const int s = map.inside(start) ? indexOf(map, start) : -1;
  if (floodMap_ == &map && s == floodStart_) return;
  const size_t cells = cellCount(map);
  floodMap_ = &map;
  floodStart_ = s;
  cameFrom_.assign(cells, -1);
  hops_.assign(cells, 0);
  frontier_.reserve(cells);
  way_.reserve(cells);
  frontier_.clear();
  exit_ = -1;
  if (s < 0) return;
  // least: the openness a cell needs, kFloor or kDoorway.
  const auto spread = [&](uint8_t least) {
    const auto open = [&](Cell c) {
      return map.inside(c) && open_[static_cast<size_t>(indexOf(map, c))] >= least;
    };
    std::fill(cameFrom_.begin(), cameFrom_.end(), -1);
    frontier_.clear();
    cameFrom_[static_cast<size_t>(s)] = s;
    frontier_.push_back(s);
    for (size_t head = 0; head < frontier_.size(); ++head) {
      const int at = frontier_[head];
      const Cell c = cellOf(map, at);
      for (const auto& d : kCellSteps) {
        const Cell n{c.x + d[0], c.y + d[1]};
        if (!open(n)) continue;
        const size_t ni = static_cast<size_t>(indexOf(map, n));
        if (cameFrom_[ni] >= 0) continue;
        if (d[0] != 0 && d[1] != 0 && (!open({c.x + d[0], c.y}) || !open({c.x, c.y + d[1]})))
          continue;
        cameFrom_[ni] = at;
        hops_[ni] = hops_[static_cast<size_t>(at)] + 1;
        frontier_.push_back(static_cast<int>(ni));
      }
    }
  };
  spread(kFloor);
  // Off the main floor (pushed into a doorway, or through it into a cell): the way back is
  // through the doorway, with a dodge should the body stick on its edge.
  if (main_[static_cast<size_t>(s)]) return;
  spread(kDoorway);
  for (const int c : frontier_)
    if (main_[static_cast<size_t>(c)]) {
      exit_ = c;
      break;
    }
}

// A point can be reached when it lies on a cell the inmate can walk to, or right beside one (in
// a doorway, pressed to a wall's edge).
int BotMap::hopsTo(const ArenaMap& map, gl::Vec2 at) const {
  if (floodMap_ != &map) return -1;
  const Cell c = map.cellAt(at);
  int hops = -1;
  for (int k = -1; k < 4; ++k) {
    const Cell n = k < 0 ? c : Cell{c.x + kCellSteps[k][0], c.y + kCellSteps[k][1]};
    if (!map.inside(n)) continue;
    const size_t i = static_cast<size_t>(indexOf(map, n));
    if (cameFrom_[i] >= 0 && (hops < 0 || hops_[i] < hops)) hops = hops_[i];
  }
  return hops;
}

bool BotMap::flooded(const ArenaMap& map, gl::Vec2 at) const {
  const Cell c = map.cellAt(at);
  return floodMap_ == &map && map.inside(c) && cameFrom_[static_cast<size_t>(indexOf(map, c))] >= 0;
}

// Along the last flood's way back from the goal. The goal's own cell may be a doorway or a
// wall's edge, where the inmate can't stand: then the reached cell beside it nearest the inmate.
gl::Vec2 BotMap::wayTo(const ArenaMap* map, gl::Vec2 from, gl::Vec2 to) {
  const auto towards = [from](gl::Vec2 point) {
    const gl::Vec2 d = point - from;
    const float length = d.length();
    return length > 0.0f ? d / length : gl::Vec2{};
  };
  if (!map || floodMap_ != map || clearLine(*map, from, to)) return towards(to);
  const Cell goal = map->cellAt(to);
  if (!map->inside(goal) || !map->inside(map->cellAt(from))) return towards(to);
  int g = indexOf(*map, goal);
  if (!flooded(*map, to)) {
    g = -1;
    for (const auto& d : kCellSteps) {
      const Cell n{goal.x + d[0], goal.y + d[1]};
      if (!map->inside(n)) continue;
      const int ni = indexOf(*map, n);
      if (cameFrom_[static_cast<size_t>(ni)] >= 0 &&
          (g < 0 || hops_[static_cast<size_t>(ni)] < hops_[static_cast<size_t>(g)]))
        g = ni;
    }
    if (g < 0) return towards(to);
  }
  way_.clear();
  for (int c = g;; c = cameFrom_[static_cast<size_t>(c)]) {
    way_.push_back(c);
    if (cameFrom_[static_cast<size_t>(c)] == c) break;
  }
  // Cuts the corners of the way round: the furthest of its next cells in a straight line. When
  // not even the first is (the inmate stands off its cell's centre, by a corner), it steps back
  // to the centre of its own cell first.
  const gl::Vec2 own = map->centre(cellOf(*map, way_.back()));
  gl::Vec2 aim = own;
  for (int k = 0, i = static_cast<int>(way_.size()) - 2; k < kLookAhead && i >= 0; ++k, --i) {
    const gl::Vec2 centre = map->centre(cellOf(*map, way_[static_cast<size_t>(i)]));
    if (!clearLine(*map, from, centre)) break;
    aim = centre;
  }
  // At its own cell's centre with still no cell ahead in a straight line, the next is a doorway
  // out of a cell it is shut in: it walks into it, to dodge through once it sticks there. In a
  // doorway itself, its cell's centre is no place to go back to: it goes straight on.
  const bool inDoorway = open_[static_cast<size_t>(way_.back())] != kFloor;
  if (aim == own && way_.size() > 1 && (inDoorway || (from - own).length() < 0.5f * kBotBodyRadius))
    aim = map->centre(cellOf(*map, way_[way_.size() - 2]));
  return towards(aim);
}

}  // namespace gravelock
