/*
 * Registers drawing jobs for floor pickups, item icons and the coin; nothing is drawn until the
 * atlas runs the jobs. An item job opens a canvas, lays a halo if it is a pickup, and calls one
 * shared drawing routine, so an item's icon and pickup differ only in canvas, scale and halo.
 * Within a drawing, later shapes cover earlier ones, so the order of the draw calls matters. The
 * jobs ignore the random source they are handed, so these pictures are the same for every seed.
 */
#include <cmath>
#include <string>

#include "content/art/ArtBook.h"
#include "content/art/Weapons.h"

namespace gravelock::art {
namespace {

constexpr Color kHalo = Color::hex(0xFFF1C2);
constexpr Color kAmmoBox = Color::hex(0x4A5236);
constexpr Color kShell = Color::hex(0xC0362C);
constexpr Color kMilkBlue = Color::hex(0x3E7CC9);
constexpr Color kSerum = Color::hex(0x6BE06B);
constexpr Color kAmber = Color::hex(0xC9742A);

// Replaces the colour's alpha outright; it does not multiply the alpha already there.
Color alpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}
Paint solid(Color c) {
  return Paint::solid(c);
}

// A new kind needs a case in drawItem and a row in kItems. The switch has no default, so a kind
// without a case would give an empty icon and a bare halo.
enum class Item : uint8_t {
  Cigs,
  PistolAmmo,
  ShotgunAmmo,
  SniperAmmo,
  MachineGunAmmo,
  HealthPack,
  Milk,
  Needle,
  Pills,
  Powder,
};

struct ItemEntry {
  const char* tag;
  Item item;
};

constexpr ItemEntry kItems[] = {
    {"Cigs", Item::Cigs},
    {"PistolAmmo", Item::PistolAmmo},
    {"ShotgunAmmo", Item::ShotgunAmmo},
    {"SniperAmmo", Item::SniperAmmo},
    {"MachineGunAmmo", Item::MachineGunAmmo},
    {"HealthPack", Item::HealthPack},
    {"Milk", Item::Milk},
    {"Needle", Item::Needle},
    {"Pills", Item::Pills},
    {"Powder", Item::Powder},
};

// Stands `count` rounds in a row, each a capsule from y up to y + length with a slightly narrower
// tip over its upper end. The pistol call puts them at x = -3.5, 0 and 3.5. Callers draw the box
// afterwards: its top at y = 2 hides the feet of rounds that start at 1.5.
void rounds(Canvas& cv, int count, float x0, float step, float y, float length, float r, Color body,
            Color tip) {
  for (int i = 0; i < count; ++i) {
    const float x = x0 + step * static_cast<float>(i);
    cv.draw(Shape::capsule({x, y}, {x, y + length}, r), solid(body));
    cv.draw(Shape::circle({x, y + length}, r * 0.9f), solid(tip).withLine(0.0f).onTop());
  }
}

// Each item about 16 design pixels across, centred on (0, 0).
void drawItem(Canvas& cv, Item item) {
  switch (item) {
    case Item::Cigs:
      for (int i = 0; i < 3; ++i) {
        const float x = -2.6f + 2.6f * static_cast<float>(i);
        // The middle cigarette ends at 8.8 and the outer two at 10, so the row looks uneven. All
        // start at 3, below the pack's top edge at 5.5, and the pack drawn next hides their lower
        // ends.
        const float top = 10.0f - 1.2f * static_cast<float>(i % 2);
        cv.draw(Shape::capsule({x, 3.0f}, {x, top}, 1.05f), solid(palette::kWhite));
        cv.draw(Shape::circle({x, top}, 1.0f), Paint::flat(Color::hex(0xF08A2C)).onTop());
      }
      cv.draw(Shape::box({0.0f, -1.5f}, {5.8f, 7.0f}, 1.2f), solid(palette::kWhite));
      cv.draw(Shape::box({0.0f, 3.6f}, {5.8f, 1.7f}, 0.0f),
              Paint::flat(palette::kPrisonOrange).onTop());
      cv.draw(Shape::circle({0.0f, -2.5f}, 2.0f),
              Paint::solid(palette::kUiDanger).withLine(0.5f).onTop());
      break;
    case Item::PistolAmmo:
      rounds(cv, 3, -3.5f, 3.5f, 1.5f, 4.0f, 1.2f, palette::kBrass, palette::kSteel);
      cv.draw(Shape::box({0.0f, -2.5f}, {7.0f, 4.5f}, 1.0f), solid(kAmmoBox));
      cv.draw(Shape::box({0.0f, -2.0f}, {7.0f, 1.4f}, 0.0f), Paint::flat(palette::kBrass).onTop());
      break;
    case Item::ShotgunAmmo:
      rounds(cv, 3, -4.0f, 4.0f, 0.5f, 5.0f, 1.7f, kShell, kShell);
      // The brass bases reach y = 2.4 and the box drawn next reaches 1.5, so a strip 0.9 high
      // stays visible under each shell.
      for (int i = 0; i < 3; ++i)
        cv.draw(Shape::box({-4.0f + 4.0f * static_cast<float>(i), 1.2f}, {1.8f, 1.2f}, 0.3f),
                solid(palette::kBrass).withLine(0.5f));
      cv.draw(Shape::box({0.0f, -3.0f}, {7.5f, 4.5f}, 1.0f), solid(Color::hex(0x6B2A22)));
      cv.draw(Shape::box({0.0f, -2.5f}, {7.5f, 1.3f}, 0.0f), Paint::flat(palette::kWhite).onTop());
      break;
    case Item::SniperAmmo:
      rounds(cv, 3, -3.2f, 3.2f, -1.0f, 8.5f, 1.1f, palette::kBrass, Color::hex(0xB07A3A));
      cv.draw(Shape::box({0.0f, -4.0f}, {6.2f, 3.8f}, 1.0f), solid(palette::kSniperOlive));
      cv.draw(Shape::box({0.0f, -3.6f}, {6.2f, 1.1f}, 0.0f), Paint::flat(palette::kBrass).onTop());
      break;
    case Item::MachineGunAmmo:
      cv.draw(Shape::capsule({-1.0f, 6.5f}, {1.5f, 6.8f}, 1.1f), solid(palette::kBrass));
      cv.draw(Shape::box({0.0f, -1.0f}, {3.8f, 7.5f}, 1.0f, -12.0f), solid(Color::hex(0x2F3237)));
      for (float y : {-4.0f, 0.0f})
        cv.draw(Shape::capsule({-3.0f, y}, {3.0f, y + 1.2f}, 0.4f),
                Paint::detail(Color::hex(0x55595F)));
      break;
    case Item::HealthPack:
      // The handle is a closed ring whose lower side falls behind the case, leaving an arch above
      // the case's top edge at y = 6.
      cv.draw(Shape::box({0.0f, 6.5f}, {3.0f, 1.6f}, 1.0f).ring(0.6f), solid(Color::hex(0x8E9196)));
      cv.draw(Shape::box({0.0f, -0.5f}, {8.0f, 6.5f}, 1.6f), solid(palette::kWhite));
      // The two bars swap their half extents, 1.5 by 4.4 and 4.4 by 1.5, which makes an even
      // cross.
      cv.draw(Shape::box({0.0f, -0.5f}, {1.5f, 4.4f}, 0.3f),
              Paint::solid(palette::kUiDanger).withLine(0.0f));
      cv.draw(Shape::box({0.0f, -0.5f}, {4.4f, 1.5f}, 0.3f),
              Paint::solid(palette::kUiDanger).withLine(0.0f));
      break;
    case Item::Milk:
      cv.draw(Shape::polygon({{-5.0f, 4.0f}, {0.0f, 8.5f}, {5.0f, 4.0f}}, 0.5f),
              solid(palette::kWhite));
      cv.draw(Shape::box({0.0f, -2.5f}, {5.0f, 7.0f}, 0.8f), solid(palette::kWhite));
      cv.draw(Shape::box({0.0f, -2.0f}, {5.0f, 3.0f}, 0.0f), Paint::flat(kMilkBlue).onTop());
      cv.draw(Shape::circle({0.0f, -2.0f}, 1.6f), Paint::flat(palette::kWhite).onTop());
      break;
    case Item::Needle: {
      // The syringe is laid out along the pen's x axis, plunger at -9.5 and needle tip at 13, and
      // the pen turns the whole of it by 35 degrees. Rod and needle come before the barrel so that
      // their inner ends sit behind it.
      const Pen p({0.0f, 0.0f}, 35.0f);
      cv.draw(p.capsule(7.0f, 0.0f, 13.0f, 0.0f, 0.4f), solid(palette::kSteel));
      cv.draw(p.box(-9.5f, 0.0f, 0.8f, 3.0f, 0.4f), solid(palette::kSteel));
      cv.draw(p.capsule(-9.0f, 0.0f, -4.0f, 0.0f, 0.9f), solid(palette::kSteel));
      cv.draw(p.box(1.0f, 0.0f, 6.0f, 2.4f, 1.0f), solid(alpha(Color::hex(0xE6F2F5), 0.9f)));
      cv.draw(p.box(2.5f, 0.0f, 4.0f, 1.6f, 0.6f), Paint::flat(kSerum).onTop());
      cv.draw(p.box(7.3f, 0.0f, 0.8f, 1.4f, 0.3f), solid(palette::kSteel).withLine(0.5f));
      break;
    }
    case Item::Pills:
      cv.draw(Shape::box({7.0f, -5.5f}, {2.6f, 1.3f}, 1.3f, 25.0f), solid(palette::kWhite));
      // The offset from the white pill, (1.2, 0.6), runs along its 25 degree tilt, so the red
      // covers one end of the pill and stays in line with it.
      cv.draw(Shape::box({8.2f, -4.9f}, {1.3f, 1.3f}, 1.2f, 25.0f),
              Paint::flat(palette::kUiDanger).onTop());
      cv.draw(Shape::box({-1.0f, -1.5f}, {4.8f, 6.0f}, 1.4f), solid(alpha(kAmber, 0.95f)));
      cv.draw(Shape::box({-1.0f, -2.0f}, {4.8f, 2.5f}, 0.0f), Paint::flat(palette::kWhite).onTop());
      cv.draw(Shape::box({-1.0f, 5.6f}, {5.2f, 1.9f}, 0.8f), solid(palette::kWhite));
      break;
    case Item::Powder:
      cv.draw(Shape::polygon({{-6.5f, -6.0f},
                              {6.5f, -6.0f},
                              {5.0f, 3.0f},
                              {1.5f, 5.5f},
                              {-1.5f, 5.5f},
                              {-5.0f, 3.0f}},
                             1.5f),
              Paint::solid(alpha(Color::hex(0xDDE6EA), 0.55f)).withLineColor(Color::hex(0x5D6870)));
      cv.draw(Shape::ellipse({0.0f, -3.0f}, 5.0f, 3.2f), Paint::flat(Color::hex(0xF8F8F5)).onTop());
      cv.draw(Shape::capsule({-2.0f, 5.5f}, {2.0f, 5.5f}, 0.8f), solid(palette::kUiDanger));
      cv.draw(Shape::polygon({{-1.5f, 6.0f}, {1.5f, 6.0f}, {2.8f, 9.0f}, {-2.8f, 9.0f}}, 0.4f),
              Paint::solid(alpha(Color::hex(0xDDE6EA), 0.55f)).withLineColor(Color::hex(0x5D6870)));
      break;
  }
}

// Pickups sit above the floor's contrast on a soft warm halo (the game can pulse it by scale).
void drawHalo(Canvas& cv, float rx, float ry) {
  // The softness follows the shorter radius, so a long flat weapon halo fades in proportion to its
  // height.
  cv.draw(Shape::ellipse({0.0f, 0.0f}, rx, ry),
          Paint::glow(alpha(kHalo, 0.5f), std::min(rx, ry) * 0.8f));
}

// Items draw 1.4 times their design size on the floor: about half a unit, big enough to spot.
Image itemPickup(Item item) {
  // The halo's radius of 16 becomes 22.4 pixels at this scale, inside the 26 from centre to edge.
  // It is drawn first so that the item lies over it.
  Canvas cv(52, 52, {26.0f, 26.0f}, 1.4f);
  drawHalo(cv, 16.0f, 16.0f);
  drawItem(cv, item);
  return cv.finish(1);
}

Image itemIcon(Item item) {
  // At 1.9 times, the canvas reaches about 12.6 design pixels from the centre. The tallest
  // cigarette ends at 11.05, so a drawing has little room to grow before it is cut off.
  Canvas cv(48, 48, {24.0f, 24.0f}, 1.9f, 1.5f);
  drawItem(cv, item);
  return cv.finish(1);
}

// A weapon on the floor lies at a slant on its halo, as if dropped.
Image weaponPickup(WeaponKind kind) {
  const Bounds e = weaponExtent(kind);
  const float length = e.x1 - e.x0;
  // 0.97 and 0.26 are about the cosine and sine of the 15 degree slant, and 16 leaves a margin for
  // the halo. A weapon 40 long and 10 high gets a canvas of 55 by 37.
  const int w = static_cast<int>(std::ceil(length * 0.97f + 16.0f));
  const int h = static_cast<int>(std::ceil(length * 0.26f + (e.y1 - e.y0) + 16.0f));
  Canvas cv(w, h, {w * 0.5f, h * 0.5f});
  drawHalo(cv, length * 0.5f + 5.0f, (e.y1 - e.y0) * 0.5f + length * 0.13f + 5.0f);
  const Vec2 mid{(e.x0 + e.x1) * 0.5f, (e.y0 + e.y1) * 0.5f};
  // The pen turns a point and then adds its origin, so an origin of the turned, negated middle
  // brings the weapon's middle to the canvas centre. This angle and the pen's must stay equal.
  const Vec2 grip = rotated(-mid, sinCosDegrees(15.0f));
  drawWeapon(cv, Pen(grip, 15.0f), kind);
  return cv.finish(1);
}

Image coin() {
  Canvas cv(16, 16, {8.0f, 8.0f});
  const Color gold = palette::kCoinGold;
  cv.draw(Shape::circle({0.0f, 0.0f}, 5.8f), Paint::solid(gold).withRim(1.4f));
  cv.draw(Shape::circle({0.0f, 0.0f}, 4.0f).ring(0.35f), Paint::detail(scaled(gold, 0.72f)));
  Vec2 star[10];
  // Ten points 36 degrees apart, starting straight up and alternating between radius 2.8 and 1.2,
  // outline a five-pointed star.
  for (int i = 0; i < 10; ++i)
    star[i] = direction(90.0f + 36.0f * static_cast<float>(i)) * (i % 2 ? 1.2f : 2.8f);
  // Lighting twice moves the gold about half way to the warm white, since 0.7 * 0.7 leaves 49% of
  // it.
  cv.draw(Shape::polygon(star, 10), Paint::detail(lit(lit(gold))));
  return cv.finish(1);
}

}  // namespace

void addItemArt(ArtBook& book) {
  for (const ItemEntry& e : kItems) {
    // The jobs outlive this function, so they capture the kind by value; a captured reference to a
    // local would dangle by the time they run.
    const Item item = e.item;
    book.add(std::string("pickup_") + e.tag, [item](gl::Random&) { return itemPickup(item); });
    book.add(std::string("icon_") + e.tag, [item](gl::Random&) { return itemIcon(item); });
  }
  // Weapon pickups by their floor tags ("MiniGun" as the game tags it).
  const std::pair<const char*, WeaponKind> weapons[] = {
      {"Pipe", WeaponKind::Pipe},       {"Knife", WeaponKind::Knife},
      {"Pistol", WeaponKind::Pistol},   {"Shotgun", WeaponKind::Shotgun},
      {"Sniper", WeaponKind::Sniper},   {"MachineGun", WeaponKind::MachineGun},
      {"MiniGun", WeaponKind::Minigun},
  };
  for (const auto& weapon : weapons) {
    const WeaponKind kind = weapon.second;
    book.add(std::string("pickup_") + weapon.first,
             [kind](gl::Random&) { return weaponPickup(kind); });
  }
  book.add("coin", [](gl::Random&) { return coin(); });
}

}  // namespace gravelock::art
