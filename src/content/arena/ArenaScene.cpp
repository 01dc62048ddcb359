#include "content/arena/ArenaScene.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.h"
#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaTemplates.h"
#include "content/arena/ArenaWiring.h"
#include "core/PrefKeys.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "presentation/CameraAspectRatio.h"
#include "presentation/FollowObject.h"
#include "presentation/Shake.h"
#include "presentation/SpriteRenderingOrderSystem.h"

namespace gravelock::arena {
namespace {

using SpritePtr = std::shared_ptr<const gl::Sprite>;

// Beyond the outer wall: a path round it, then the roofs of the prison's other blocks, deep
// enough that the camera, 20 units either side of a player at the wall, mostly sees buildings.
constexpr int kSurroundings = 6;
constexpr int kPathWidth = 2;
// The inmates are numbered 0 to 44.
constexpr int kInmateCount = 45;
// What the camera shows past the last roof.
constexpr gl::Color kBeyond = gl::Color::hex(0x2A2D33);

// A small integer hash of a cell, so tile variations look random but never change.
uint32_t cellHash(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
               salt * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

// Mostly plain slabs, with cracks and stains for variety: weights out of 16.
int floorVariant(int x, int y, bool concrete) {
  const uint32_t roll = cellHash(x, y, concrete ? 1u : 2u) % 16u;
  if (concrete) return roll < 10 ? 0 : roll < 13 ? 1 : roll < 15 ? 2 : 3;
  return roll < 11 ? 0 : roll < 14 ? 1 : 2;
}

std::string numbered(std::string_view kind, int i) {
  std::string name(kind);
  name += '_';
  name += static_cast<char>('0' + i / 10);
  name += static_cast<char>('0' + i % 10);
  return name;
}

// The yard's painted lines come as one tile with the line across it. The builder makes the rest
// from it: the line running along (the tile transposed) and the joins where lines meet, each of
// which paints only the arms it has (N = 1, E = 2, S = 4, W = 8).
class YardLines {
 public:
  explicit YardLines(const gl::Sprite& across) : across_(across), n_(across.width) {
    // The painted rows are those clearly brighter than the tile's typical row.
    std::vector<uint32_t> rows(static_cast<size_t>(n_));
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x)
        rows[static_cast<size_t>(y)] += brightness(pixel(x, y));
    std::vector<uint32_t> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    const uint32_t typical = sorted[sorted.size() / 2];
    painted_.resize(rows.size());
    for (size_t y = 0; y < rows.size(); ++y)
      painted_[y] = rows[y] > typical + typical / 8;
  }

  SpritePtr along() { return make("floor_asphalt_along", 1 | 4); }
  SpritePtr join(int arms) { return make("floor_asphalt_join", arms); }

 private:
  static uint32_t brightness(gl::Rgba p) {
    return ((p >> 16) & 0xFFu) * 3u + ((p >> 8) & 0xFFu) * 6u + (p & 0xFFu);
  }
  gl::Rgba pixel(int x, int y) const {
    return across_.texture->pixel(across_.x + x, across_.y + y);
  }

  SpritePtr make(const char* name, int arms) {
    std::vector<gl::Rgba> pixels(static_cast<size_t>(n_ * n_));
    const int half = n_ / 2;
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        const bool inRow = painted_[static_cast<size_t>(y)];
        const bool inColumn = painted_[static_cast<size_t>(x)];
        // Where the two lines cross, both arms' paint meets; elsewhere each half shows its arm.
        const bool acrossHere = inRow && (inColumn || (arms & (x < half ? 8 : 2)));
        const bool alongHere = inColumn && (inRow || (arms & (y < half ? 1 : 4)));
        const gl::Rgba across = pixel(x, y), along = pixel(y, x);
        gl::Rgba out;
        if (acrossHere)
          out = across;
        else if (alongHere)
          out = along;
        else
          out = inRow ? along : across;  // bare asphalt, from whichever copy has no paint here
        pixels[static_cast<size_t>(y * n_ + x)] = out;
      }
    auto sprite = std::make_shared<gl::Sprite>();
    sprite->name = name;
    sprite->texture = std::make_shared<gl::Texture>(n_, n_, std::move(pixels));
    sprite->width = sprite->height = n_;
    sprite->pivot = across_.pivot;
    sprite->pixelsPerUnit = across_.pixelsPerUnit;
    return sprite;
  }

  const gl::Sprite& across_;
  int n_;
  std::vector<bool> painted_;
};

class ArenaBuilder {
 public:
  ArenaBuilder(gl::World& world, const GameAssets& assets)
      : world_(world), assets_(assets), map_(gameArena()) {}

  ArenaObjects build() {
    configureLayers();
    buildTemplates(world_, assets_);
    floor();
    walls();
    doors();
    surroundings();
    decals();
    spawnPoints();
    itemPlaces();
    player();
    camera();
    holders();
    world_.createObject("SpriteOrder").addComponent<SpriteRenderingOrderSystem>();
    return objects_;
  }

 private:
  // A sprite object under parent at a world position. Sprites on the default layer that never
  // move get their order by height now, so the first frame already draws them right.
  gl::SpriteRenderer& place(const char* name, gl::Transform& parent, gl::Vec2 at, SpritePtr sprite,
                            std::string_view layer) {
    gl::GameObject& o = world_.createObject(name);
    o.transform().setParent(&parent, false);
    o.transform().setPosition(at);
    auto& r = o.addComponent<gl::SpriteRenderer>(std::move(sprite));
    r.setSortingLayer(layer);
    if (layer == "Default") r.setSortingOrder(SpriteRenderingOrderSystem::orderFor(at.y));
    return r;
  }

  gl::Transform& group(const char* name) { return world_.createObject(name).transform(); }

  SpritePtr sprite(std::string_view name) const { return assets_.atlas.share(name); }

  // Pickups only meet the player; projectiles pass through their own side and each other. The
  // player's bullets meet only the walls that stop them: they find enemies with their hit ray,
  // and touching a body first would spend them before it looks. The enemies' body triggers meet
  // what the default layer meets, but not the enemies (ArenaTemplates.h says why).
  void configureLayers() {
    gl::PhysicsWorld* physics = gl::PhysicsWorld::of(world_);
    if (!physics) return;
    for (const char* other : {"Default", "Enemy", "Collisions", "Pickups", "Bullet", "EnemyBullet"})
      physics->setCollision("Pickups", other, false);
    for (const char* other : {"Default", "Player", "Enemy", "Bullet", "EnemyBullet"})
      physics->setCollision("Bullet", other, false);
    for (const char* other : {"Enemy", "EnemyBullet", "Player"})
      physics->setCollision("EnemyBullet", other, false);
    gl::PhysicsLayers layers = physics->layers();
    if (layers.index(kEnemyTargetLayerName) < 0)
      layers.define(kEnemyTargetLayer, kEnemyTargetLayerName);
    const int fallback = layers.index("Default");
    for (int other = 0; other < gl::PhysicsLayers::kMaxLayers; ++other)
      layers.setCollision(kEnemyTargetLayer, other, layers.collides(fallback, other));
    for (const char* other : {"Enemy", kEnemyTargetLayerName})
      layers.setCollision(kEnemyTargetLayer, layers.index(other), false);
    physics->setLayers(layers);
  }

  void floor() {
    gl::Transform& parent = group("Floor");
    std::array<SpritePtr, 4> concrete, asphalt;
    for (int i = 0; i < 4; ++i) {
      concrete[static_cast<size_t>(i)] = sprite(numbered("floor_concrete", i));
      asphalt[static_cast<size_t>(i)] = sprite(numbered("floor_asphalt", i));
    }
    // Index 3 of the asphalt is the painted line across the tile.
    std::optional<YardLines> lines;
    SpritePtr along;
    std::array<SpritePtr, 16> joins;
    if (const gl::Sprite* line = asphalt[3].get()) {
      lines.emplace(*line);
      along = lines->along();
    }
    auto painted = [&](Cell c) {
      const char k = map_.at(c);
      return k == '_' || k == '|' || k == '+';
    };
    for (int y = 0; y < map_.height(); ++y)
      for (int x = 0; x < map_.width(); ++x) {
        const Cell c{x, y};
        const char k = map_.at(c);
        if (k == '#') continue;
        SpritePtr tile;
        if (k == '_')
          tile = asphalt[3];
        else if (k == '|')
          tile = along;
        else if (k == '+' && lines) {
          const int arms = (painted({x, y - 1}) ? 1 : 0) | (painted({x + 1, y}) ? 2 : 0) |
                           (painted({x, y + 1}) ? 4 : 0) | (painted({x - 1, y}) ? 8 : 0);
          SpritePtr& join = joins[static_cast<size_t>(arms)];
          if (!join) join = lines->join(arms);
          tile = join;
        } else if (map_.concrete(c))
          tile = concrete[static_cast<size_t>(floorVariant(x, y, true))];
        else
          tile = asphalt[static_cast<size_t>(floorVariant(x, y, false))];
        gl::SpriteRenderer& r =
            place("FloorTile", parent, map_.centre(c), std::move(tile), "Floor");
        // Asphalt has no joints, so mirroring keeps its edges seamless and breaks up the repeat
        // of its grain; the concrete's slab joints and the paint must stay the way round they are.
        if (k == ',' || k == 'S' || k == 'I' || k == 'P') {
          const uint32_t flip = cellHash(x, y, 3u);
          r.setFlipX((flip & 1u) != 0);
          r.setFlipY((flip & 2u) != 0);
        }
      }
  }

  // Which sides join another wall: N = 1, E = 2, S = 4, W = 8, as the wall tiles are numbered.
  int wallMask(Cell c) const {
    return (map_.wallLike({c.x, c.y - 1}) ? 1 : 0) | (map_.wallLike({c.x + 1, c.y}) ? 2 : 0) |
           (map_.wallLike({c.x, c.y + 1}) ? 4 : 0) | (map_.wallLike({c.x - 1, c.y}) ? 8 : 0);
  }

  // One box collider per straight run of wall: rows first, then what is left standing alone in
  // its row joined up by columns. Walls running north to south are tagged "VerticalWall".
  void walls() {
    gl::Transform& parent = group("Walls");
    const int w = map_.width(), h = map_.height();
    std::vector<char> done(static_cast<size_t>(w * h), 0);
    auto taken = [&](int x, int y) -> char& { return done[static_cast<size_t>(y * w + x)]; };
    auto isWall = [&](int x, int y) { return map_.at({x, y}) == '#'; };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w;) {
        int end = x;
        while (end < w && isWall(end, y))
          ++end;
        if (end - x >= 2) {
          wallRun(parent, {x, y}, end - x, 1, "Wall");
          for (int k = x; k < end; ++k)
            taken(k, y) = 1;
        }
        x = end > x ? end : x + 1;
      }
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h;) {
        int end = y;
        while (end < h && isWall(x, end) && !taken(x, end))
          ++end;
        if (end > y) wallRun(parent, {x, y}, 1, end - y, "VerticalWall");
        y = end > y ? end : y + 1;
      }
  }

  void wallRun(gl::Transform& parent, Cell from, int across, int down, const char* tag) {
    const gl::Vec2 first = map_.centre(from);
    const gl::Vec2 last = map_.centre({from.x + across - 1, from.y + down - 1});
    gl::GameObject& run = world_.createObject("Wall");
    run.setTag(tag);
    run.setLayer(physicsLayer(world_, "Collisions"));
    run.transform().setParent(&parent, false);
    run.transform().setPosition((first + last) * 0.5f);
    run.addComponent<gl::BoxCollider2D>(
        gl::Vec2{static_cast<float>(across), static_cast<float>(down)});
    for (int j = 0; j < down; ++j)
      for (int i = 0; i < across; ++i) {
        const Cell c{from.x + i, from.y + j};
        place("WallTile", run.transform(), map_.centre(c), sprite(numbered("wall", wallMask(c))),
              "Default");
      }
  }

  void doors() {
    gl::Transform& parent = group("CellDoors");
    for (const Cell c : map_.find("Dd")) {
      const bool open = map_.at(c) == 'd';
      gl::SpriteRenderer& door = place(open ? "CellDoorOpen" : "CellDoor", parent, map_.centre(c),
                                       sprite(open ? "door_open" : "door_closed"), "Default");
      if (open) continue;
      gl::GameObject& o = door.gameObject();
      o.setTag("Door");
      o.setLayer(physicsLayer(world_, "Collisions"));
      o.addComponent<gl::BoxCollider2D>(gl::Vec2{1.0f, 1.0f});
    }
  }

  // The prison's other blocks seen from above: a path round the wall, then roofs in blocks with
  // alleys between them, slate and corrugated sheet in turn.
  void surroundings() {
    gl::Transform& parent = group("Surroundings");
    const SpritePtr path = sprite("floor_asphalt_00");
    const std::array<SpritePtr, 2> roofs = {sprite("roof_00"), sprite("roof_01")};
    const int w = map_.width(), h = map_.height();
    for (int y = -kSurroundings; y < h + kSurroundings; ++y)
      for (int x = -kSurroundings; x < w + kSurroundings; ++x) {
        if (map_.inside({x, y})) continue;
        const int out = std::max({-x, x - (w - 1), -y, y - (h - 1)});
        const int bx = x + kSurroundings, by = y + kSurroundings;
        const bool alley = bx % 9 == 8 || by % 7 == 6;
        SpritePtr tile =
            out <= kPathWidth || alley ? path : roofs[static_cast<size_t>((bx / 9 + by / 7) % 2)];
        place("Surrounding", parent, map_.centre({x, y}), std::move(tile), "Floor");
      }
  }

  // Old stains on the floor, where the last riot was.
  void decals() {
    gl::Transform& parent = group("Stains");
    constexpr std::array<Cell, 6> kStains = {Cell{3, 2},  Cell{23, 6},  Cell{48, 2},
                                             Cell{9, 28}, Cell{44, 10}, Cell{31, 22}};
    for (size_t i = 0; i < kStains.size(); ++i) {
      gl::SpriteRenderer& r =
          place("Stain", parent, map_.centre(kStains[i]),
                sprite(numbered("blood_stain", static_cast<int>(i % 3))), "Decals");
      r.transform().setRotation(static_cast<float>(i) * 67.0f);
      r.setColor(gl::Color::white().withAlpha(0.75f));
    }
  }

  void spawnPoints() {
    gl::Transform& parent = group(kEnemySpawnLocations);
    int n = 0;
    for (const Cell c : map_.find("sS")) {
      gl::GameObject& o = world_.createObject("SpawnPoint" + std::to_string(++n));
      o.transform().setParent(&parent, false);
      o.transform().setPosition(map_.centre(c));
      objects_.enemySpawnLocations.push_back(o.transform());
    }
  }

  void itemPlaces() {
    gl::Transform& parent = group(kItemSpawnPos);
    int n = 0;
    for (const Cell c : map_.find("iI")) {
      gl::GameObject& o = world_.createObject("ItemPlace" + std::to_string(++n));
      o.transform().setParent(&parent, false);
      o.transform().setPosition(map_.centre(c));
    }
    objects_.itemSpawnPos = parent;
  }

  int chosenInmate() const {
    const int id =
        world_.hasPrefs() ? world_.prefs().getInt(PrefKeys::ORBIS_CURRENT_CHARACTER, 0) : 0;
    return id >= 0 && id < kInmateCount ? id : 0;
  }

  void player() {
    const std::vector<Cell> start = map_.find("P");
    const gl::Vec2 at = start.empty() ? gl::Vec2{} : map_.centre(start.front());
    objects_.playerTemplates = buildPlayerTemplates(world_, assets_);
    objects_.playerParts = buildPlayer(world_, assets_, at, chosenInmate());
    objects_.player = objects_.playerParts.root;
    objects_.aiming = objects_.playerParts.AimingGO;
    objects_.bulletSpawn = objects_.playerParts.bulletSpawn;
  }

  // The rig follows the player; the camera under it shakes and keeps 40 units across.
  void camera() {
    gl::GameObject& rig = world_.createObject(kCameraRig);
    rig.transform().setPosition(objects_.player->transform().position());
    rig.addComponent<FollowObject>().target = objects_.player->transform();
    gl::GameObject& eye = world_.createObject(kMainCamera);
    eye.setTag("MainCamera");
    eye.transform().setParent(&rig.transform(), false);
    gl::Camera& camera = eye.addComponent<gl::Camera>();
    camera.setBackgroundColor(kBeyond);
    camera.setOrthographicSize(CameraAspectRatio::orthographicSizeFor(16.0f / 9.0f));
    eye.addComponent<CameraAspectRatio>();
    eye.addComponent<Shake>();
    objects_.camera = eye;
  }

  // The named objects the later parts of the game furnish.
  void holders() {
    objects_.gameManager = world_.createObject(kGameManager);
    objects_.itemSpawner = world_.createObject(kItemSpawner);
    gl::GameObject& model = world_.createObject(kPlayerModel);
    model.setTag("PlayerModel");
    objects_.playerModel = model;
    gl::GameObject& hud = world_.createObject(kPlayersHUD);
    hud.addComponent<gl::Canvas>();
    objects_.playersHud = hud;
    objects_.playerHud = buildPlayerHud(world_, hud, assets_);
  }

  gl::World& world_;
  const GameAssets& assets_;
  const ArenaMap& map_;
  ArenaObjects objects_;
};

}  // namespace

ArenaObjects buildArena(gl::World& world, const GameAssets& assets) {
  ArenaObjects objects = ArenaBuilder(world, assets).build();
  attachGameComponents(world, objects, assets);
  return objects;
}

}  // namespace gravelock::arena
