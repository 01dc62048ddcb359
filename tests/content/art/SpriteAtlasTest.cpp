/*
 * Makes the sprite atlas and reads its pixels back to check that it is reproducible, holds the
 * expected names, packs them without overlap and keeps the rules of the art style. Most tests
 * share the one atlas behind atlas(), look a sprite up by name and read it through pixelOf, which
 * maps sprite coordinates to its page. Two tests leave the atlas out and compare the figures that
 * inmateFigures returns for a seed. Lookups of fixed names are dereferenced without a null check,
 * so those names must stay in the atlas.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/art/Figure.h"
#include "content/art/Inmates.h"
#include "content/art/SpriteAtlas.h"

namespace gltest {
namespace {

using namespace gravelock::art;

// The default seed's atlas, made once for the tests that only look at it.
const SpriteAtlas& atlas() {
  // Built on the first call and kept until the process ends, so a filtered run that never calls
  // this does not pay for it.
  static const SpriteAtlas shared;
  return shared;
}

// The hash depends on the order of its input: pages first, then sprites in the order of names().
// Page sizes go in before the pixels, so a 2 by 8 page and a 4 by 4 page with the same 16 values
// still differ.
uint64_t fingerprint(const SpriteAtlas& a) {
  Fnv1a h;
  h.add(static_cast<uint32_t>(a.pages().size()));
  for (const auto& page : a.pages()) {
    h.add(static_cast<uint32_t>(page->width()));
    h.add(static_cast<uint32_t>(page->height()));
    for (gl::Rgba p : page->pixels())
      h.add(p);
  }
  for (const std::string& name : a.names()) {
    const gl::Sprite& s = *a.find(name);
    h.add(name.data(), name.size());
    // The page's index is hashed, since its address changes from run to run. The search has no end
    // check: the sprite's texture must be one of the atlas's own pages.
    uint32_t page = 0;
    while (a.pages()[page] != s.texture)
      ++page;
    h.add(page);
    for (int v : {s.x, s.y, s.width, s.height})
      h.add(static_cast<uint32_t>(v));
    // The exact bits of the floats are hashed, so even a rounding difference in the last place
    // changes the fingerprint. memcpy reads those bits without breaking the aliasing rules.
    for (float f : {s.pivot.x, s.pivot.y, s.pixelsPerUnit}) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h.add(bits);
    }
  }
  return h.value();
}

// x and y count from the sprite's top left corner. The range is not checked here, so callers must
// stay below width and height; beyond them lies another part of the page.
gl::Rgba pixelOf(const gl::Sprite& s, int x, int y) {
  return s.texture->pixel(s.x + x, s.y + y);
}

// Weighted brightness from 0 to 255. Alpha plays no part, so tests that care about transparency
// look at the top byte themselves.
float luma(gl::Rgba p) {
  return 0.299f * static_cast<float>((p >> 16) & 0xFF) +
         0.587f * static_cast<float>((p >> 8) & 0xFF) + 0.114f * static_cast<float>(p & 0xFF);
}

// Compares red, green and blue one by one, each within the tolerance, and leaves alpha out.
void expectNear(gl::Rgba p, Color want, int tolerance, const std::string& what) {
  const gl::Rgba w = want.toRgba();
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((w >> shift) & 0xFF),
                tolerance)
        << what << std::hex << " got " << p << " want " << w;
}

// Recorded from a run; every build (debug, release, sanitizers) and machine must reproduce it.
// A deliberate change to the art changes it: record the new value with the change.
constexpr uint64_t kDefaultAtlasFingerprint = 0x588ddea227e4ab1eull;

TEST(ArtAtlas, FixedSeedGivesTheRecordedPixelsOnAnyNumberOfThreads) {
  const uint64_t shared = fingerprint(atlas());
  // A mismatch prints the new value in hex, ready to be recorded in the constant above.
  EXPECT_EQ(shared, kDefaultAtlasFingerprint) << std::hex << "0x" << shared;
  // The same seed on one thread must give the same hash, so the order in which threads finish may
  // reach neither the pixels nor the packing.
  EXPECT_EQ(fingerprint(SpriteAtlas(SpriteAtlas::kDefaultSeed, 1)), shared);
}

TEST(ArtAtlas, SeedsVaryTheRegularInmatesOnly) {
  const auto a = inmateFigures(1), b = inmateFigures(2);
  // Each figure gets a fresh canvas, and the whole pixel vectors are compared, so a single changed
  // pixel counts as different.
  auto render = [](const Figure& f) {
    Canvas canvas = figureCanvas();
    drawFigure(canvas, f);
    return canvas.finish(1).pixels;
  };
  int differ = 0;
  for (int id = 0; id < kInmates; ++id) {
    const bool different = render(a[static_cast<size_t>(id)]) != render(b[static_cast<size_t>(id)]);
    if (id < kRegularInmates)
      differ += different;
    else
      EXPECT_FALSE(different) << "special inmate " << id << " should not depend on the seed";
  }
  // The bound leaves room for inmates that come out alike under both seeds.
  EXPECT_GE(differ, 36);
}

TEST(ArtAtlas, RegularInmatesOfATonePairUpNoHairBeardAndHeadwear) {
  const auto figures = inmateFigures(SpriteAtlas::kDefaultSeed);
  for (int i = 0; i < kRegularInmates; ++i)
    for (int j = i + 1; j < kRegularInmates; ++j) {
      const Figure &a = figures[static_cast<size_t>(i)], &b = figures[static_cast<size_t>(j)];
      // All four traits must match for a failure: two inmates of one tone may share hair and beard
      // if their headgear differs. Starting j at i + 1 takes each pair once.
      EXPECT_FALSE(inmateEthnic(i) == inmateEthnic(j) && a.hairStyle == b.hairStyle &&
                   a.facial == b.facial && a.headgear == b.headgear)
          << "inmates " << i << " and " << j << " look alike";
    }
}

// What the atlas must hold under one name. The defaults in add below describe the common case, 48
// pixels per unit, opaque and framed, so calls spell out only what departs from it.
struct Expect {
  std::string name;
  // Brutes use 57.6, which is 48 * 1.2, and bosses 96, twice the usual density.
  float pixelsPerUnit;
  bool opaque;  // has fully opaque pixels (shadows, stains and stick rings are see-through)
  bool framed;  // drawn clear of its rectangle's edges (tiles fill theirs, portraits crop)
};

std::vector<Expect> namesTheGameUses() {
  std::vector<Expect> names;
  auto add = [&](std::string n, float ppu = 48.0f, bool opaque = true, bool framed = true) {
    names.push_back({std::move(n), ppu, opaque, framed});
  };
  for (int id = 0; id < kInmates; ++id) {
    add(inmateSpriteName(id));
    add(portraitSpriteName(id), 48.0f, true, false);
  }
  // These spot checks pin the format: two digits, and a suffix for a special inmate. They have to
  // be EXPECT, because ASSERT returns without a value and this function returns a list.
  EXPECT_EQ(inmateSpriteName(7), "inmate_07");
  EXPECT_EQ(inmateSpriteName(44), "inmate_44_samurai");
  for (const char* kind : {"guard", "guard_melee", "riot", "riot_stun", "captain", "swat",
                           "swat_demolition", "sniper", "warden", "zombie", "dog", "dog_tail"})
    for (int look = 0; look < 3; ++look)
      add(std::string(kind) + "_0" + static_cast<char>('0' + look));
  for (const char* kind :
       {"brute_guard", "brute_riot", "brute_captain", "brute_swat", "brute_zombie"})
    for (int look = 0; look < 3; ++look)
      add(std::string(kind) + "_0" + static_cast<char>('0' + look), 57.6f);
  for (int look = 0; look < 3; ++look)
    add(std::string("boss_0") + static_cast<char>('0' + look), 96.0f);
  add("shadow", 48.0f, false);
  add("shadow_brute", 57.6f, false);
  add("shadow_boss", 96.0f, false);
  add("shadow_dog", 48.0f, false);
  // The skin test builds the same hand names from ethnicName, so both spellings must agree,
  // capitals included.
  for (const char* tone : {"White", "Hispanic", "Brown", "DarkerBrown"}) {
    add(std::string("hand_") + tone);
    add(std::string("hand_dead_") + tone);
  }
  for (const char* w :
       {"Fist", "Pipe", "Knife", "Pistol", "MachineGun", "Shotgun", "Sniper", "Minigun",
        "ZombieHand", "Cannon", "Revolver", "PistolAgent", "Sword", "Baton", "StunWand"}) {
    add(std::string("weapon_") + w);
    add(std::string("icon_") + w);
  }
  for (const char* b : {"Pistol", "MachineGun", "Shotgun", "Sniper", "Minigun", "Cannon",
                        "Revolver", "PistolAgent"}) {
    add(std::string("bullet_") + b);
    add(std::string("casing_") + b);
  }
  for (const char* n : {"bullet_enemy", "grenade", "muzzle_flash_00", "muzzle_flash_02",
                        "impact_spark_00", "impact_energy", "blood_splat_00", "blood_pool_00",
                        "blood_pool_01", "aim_marker", "coin", "boss_icon"})
    add(n);
  add("blood_stain_00", 48.0f, false);
  add("smoke_puff_00", 48.0f, false);
  for (const char* tag : {"Cigs", "Pipe", "Knife", "Pistol", "Shotgun", "Sniper", "MachineGun",
                          "MiniGun", "PistolAmmo", "ShotgunAmmo", "SniperAmmo", "MachineGunAmmo",
                          "HealthPack", "Milk", "Needle", "Pills", "Powder"})
    add(std::string("pickup_") + tag);
  // Icons for items that are no weapon; the weapon loop above has already added the icons of the
  // weapons.
  for (const char* tag : {"PistolAmmo", "HealthPack", "Milk", "Needle", "Pills", "Powder", "Cigs"})
    add(std::string("icon_") + tag);
  for (int i = 0; i < 4; ++i) {
    add(std::string("floor_concrete_0") + static_cast<char>('0' + i), 48.0f, true, false);
    add(std::string("floor_asphalt_0") + static_cast<char>('0' + i), 48.0f, true, false);
  }
  // One wall sprite for each value of a four-bit mask, written with two digits: 7 gives wall_07
  // and 13 gives wall_13.
  for (int mask = 0; mask < 16; ++mask)
    add(std::string("wall_") + static_cast<char>('0' + mask / 10) +
            static_cast<char>('0' + mask % 10),
        48.0f, true, false);
  for (const char* n : {"door_closed", "door_open", "roof_00", "roof_01"})
    add(n, 48.0f, true, false);
  // framed keeps its default of true here, so these sprites must leave their outermost pixels
  // clear.
  for (const char* n :
       {"ui_panel", "ui_button_normal", "ui_button_highlighted", "ui_button_pressed",
        "ui_button_disabled", "ui_bar_frame", "ui_bar_fill", "ui_stick_knob"})
    add(n, 48.0f, false);
  add("ui_stick_ring", 48.0f, false);
  for (int i = 0; i < 6; ++i)
    add(std::string("killstreak_") + static_cast<char>('0' + i));
  return names;
}

TEST(ArtAtlas, EveryNameTheGameUsesHasAVisibleSpriteOfTheRightScale) {
  for (const Expect& e : namesTheGameUses()) {
    const gl::Sprite* s = atlas().find(e.name);
    // The pointer is used from here on, so a missing name has to end the test; the EXPECT checks
    // let the loop go on to further names.
    ASSERT_NE(s, nullptr) << e.name;
    EXPECT_EQ(s->name, e.name);
    ASSERT_GT(s->width, 0) << e.name;
    ASSERT_GT(s->height, 0) << e.name;
    // The rectangle must lie within its page before the loops below read each of its pixels.
    ASSERT_LE(s->x + s->width, s->texture->width()) << e.name;
    ASSERT_LE(s->y + s->height, s->texture->height()) << e.name;
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, e.pixelsPerUnit) << e.name;
    int visible = 0, opaque = 0, onEdge = 0;
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) {
        const uint32_t a = pixelOf(*s, x, y) >> 24;
        visible += a > 0;
        opaque += a == 255;
        const bool edge = x == 0 || y == 0 || x == s->width - 1 || y == s->height - 1;
        // Alpha up to 8 of 255 is let through as a faint trace of soft edges.
        onEdge += edge && a > 8;
      }
    // At least a tenth must show: a 48 by 48 sprite has 2304 pixels and needs 230.
    EXPECT_GE(visible, s->width * s->height / 10) << e.name << " is mostly empty";
    if (e.opaque) {
      EXPECT_GT(opaque, 0) << e.name;
    }
    if (e.framed) {
      EXPECT_EQ(onEdge, 0) << e.name << " is cut off at its edge";
    }
  }
  EXPECT_EQ(atlas().find("no_such_sprite"), nullptr);
  // The fingerprint walks names() in this order, so a change of order would change the recorded
  // value too.
  EXPECT_TRUE(std::is_sorted(atlas().names().begin(), atlas().names().end()));
}

TEST(ArtAtlas, SpritesDoNotOverlapInTheAtlas) {
  std::vector<const gl::Sprite*> all;
  for (const auto& name : atlas().names())
    all.push_back(atlas().find(name));
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const gl::Sprite &a = *all[i], &b = *all[j];
      // Sprites on different pages may have the same coordinates.
      if (a.texture != b.texture) continue;
      // Rectangles may touch: one at x 0 with width 10 and one at x 10 are apart. One clear
      // direction out of four is enough.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
}

// Along every row of a character the outermost solid pixel is its outline: darker than the
// body a few pixels in.
TEST(ArtAtlas, CharactersAreOutlinedDarkerThanTheirFill) {
  for (const char* name : {"inmate_00", "inmate_13", "inmate_41_cyborg", "guard_00", "captain_01",
                           "swat_00", "zombie_00", "dog_00", "brute_riot_02", "boss_01"}) {
    const gl::Sprite& s = *atlas().find(name);
    int rows = 0, darker = 0;
    for (int y = 0; y < s.height; ++y) {
      int x = 0;
      // Stops at the first nearly opaque pixel from the left, or at the width if the row has none.
      while (x < s.width && (pixelOf(s, x, y) >> 24) < 250)
        ++x;
      // Skips rows that are empty or too narrow to have an opaque body three pixels in. The first
      // test also keeps x + 3 inside the sprite, and must come before the pixel is read.
      if (x + 4 >= s.width || (pixelOf(s, x + 3, y) >> 24) < 255) continue;
      ++rows;
      darker += luma(pixelOf(s, x, y)) < luma(pixelOf(s, x + 3, y));
    }
    // Without this, a sprite whose rows were all skipped would pass the next check as 0 >= 0.
    EXPECT_GT(rows, 4) << name;
    // Nine rows in ten must be darker, in whole numbers: 18 of 20 passes and 17 does not.
    EXPECT_GE(darker * 10, rows * 9) << name;
  }
}

TEST(ArtAtlas, ShadowsAreSoftAndSeeThrough) {
  for (const char* name : {"shadow", "shadow_brute", "shadow_boss", "shadow_dog"}) {
    const gl::Sprite& s = *atlas().find(name);
    const gl::Rgba centre = pixelOf(s, s.width / 2, s.height / 2);
    EXPECT_GT(centre >> 24, 60u) << name;
    EXPECT_LT(centre >> 24, 160u) << name;
    EXPECT_LT(luma(centre), 40.0f) << name;
    uint32_t most = 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        most = std::max(most, pixelOf(s, x, y) >> 24);
    EXPECT_EQ(most, centre >> 24) << name << ": darkest in the middle";
    // Fading out, not cut: halfway to the rim it is lighter than the middle but still there.
    const uint32_t halfway = pixelOf(s, s.width / 2 + s.width / 4, s.height / 2) >> 24;
    EXPECT_GT(halfway, 5u) << name;
    // With the centre above 60, as required earlier, the unsigned subtraction cannot wrap.
    EXPECT_LT(halfway, (centre >> 24) - 10) << name;
  }
}

TEST(ArtAtlas, InmatesHaveTheSkinOfTheirEthnicTone) {
  const auto figures = inmateFigures(SpriteAtlas::kDefaultSeed);
  for (int t = 0; t < 4; ++t) {
    const Ethnic tone = static_cast<Ethnic>(t);
    const Color skin = skinOf(tone);
    int id = 0;
    // Takes the first inmate of this tone without a metal arm, whose hand would not show skin. The
    // range check comes first, so figures is never indexed past its end.
    while (id < kInmates && (inmateEthnic(id) != tone || figures[static_cast<size_t>(id)].metalArm))
      ++id;
    ASSERT_LT(id, kInmates) << ethnicName(tone);
    const gl::Sprite& s = *atlas().find(inmateSpriteName(id));
    const Vec2 hand = handCentre(figures[static_cast<size_t>(id)], 1);
    // The pivot is a fraction of the sprite's size, and the hand is an offset from it in pixels.
    const int x = static_cast<int>(s.pivot.x * static_cast<float>(s.width) + hand.x);
    // The pivot and the hand measure y upwards while rows run down, so both are flipped: with
    // height 64, pivot 0.5 and a hand 10 up, the row is 32 - 10 = 22.
    const int y = static_cast<int>((1.0f - s.pivot.y) * static_cast<float>(s.height) - hand.y);
    expectNear(pixelOf(s, x, y), skin, 16, inmateSpriteName(id) + " hand");
    const gl::Sprite& fist = *atlas().find(std::string("hand_") + ethnicName(tone));
    expectNear(pixelOf(fist, fist.width / 2 - 1, fist.height / 2), skin, 16, fist.name);
  }
  // The game's table, spot-checked.
  EXPECT_EQ(inmateEthnic(0), Ethnic::White);
  EXPECT_EQ(inmateEthnic(1), Ethnic::Brown);
  EXPECT_EQ(inmateEthnic(2), Ethnic::Hispanic);
  EXPECT_EQ(inmateEthnic(36), Ethnic::Brown);
  EXPECT_EQ(inmateEthnic(37), Ethnic::Hispanic);
  EXPECT_EQ(inmateEthnic(39), Ethnic::White);
}

TEST(ArtAtlas, PlayerBulletsArePaleAndEnemyBulletsWarmAndBigger) {
  const gl::Sprite& enemy = *atlas().find("bullet_enemy");
  const gl::Rgba e = pixelOf(enemy, enemy.width / 2, enemy.height / 2);
  EXPECT_GT((e >> 16) & 0xFF, (e & 0xFF) + 80) << "warm: red well above blue";
  for (const char* name : {"bullet_Pistol", "bullet_MachineGun", "bullet_Shotgun", "bullet_Sniper",
                           "bullet_Minigun", "bullet_Revolver", "bullet_PistolAgent"}) {
    const gl::Sprite& s = *atlas().find(name);
    const gl::Rgba p = pixelOf(s, s.width / 2, s.height / 2);
    EXPECT_GT(luma(p), 200.0f) << name;
    // Widths in pixels stand for size in the world here, because both kinds of bullet are made at
    // 48 pixels per unit.
    EXPECT_LT(s.width, enemy.width) << name;
  }
}

}  // namespace
}  // namespace gltest
