/*
 * Builds the look of each inmate as a Figure, rolled from a seed for the regular ones and set by
 * fixed recipes for the special ones. The rolls come from one generator in a set order, so adding,
 * removing or moving one changes the figures after it. An id fixes the tone, the tone picks a hair
 * deck, and the dealt style goes in before the other details are rolled, since some of them depend
 * on it.
 */
#include "content/art/Inmates.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Random.h"

namespace gravelock::art {
namespace {

constexpr Color kBlack = Color::hex(0x1E1A18);
constexpr Color kDarkBrown = Color::hex(0x3B2A20);
constexpr Color kBrownHair = Color::hex(0x5E3F26);
constexpr Color kAuburn = Color::hex(0x7A3B1E);
constexpr Color kGinger = Color::hex(0xB0582A);
constexpr Color kBlonde = Color::hex(0xD8B26A);
constexpr Color kGrey = Color::hex(0x9A9A96);
constexpr Color kPlatinum = Color::hex(0xDCD8CC);

// Returns an index with a chance in proportion to its weight. The roll lies in 0 to total - 1 and
// loses each weight it passes: with {3, 4, 4, 2, 2, 3, 2, 1} a roll of 8 drops to 5, then to 1,
// which is under the third weight, so the result is 2. The weights must add up to more than zero.
int pick(gl::Random& rng, std::initializer_list<int> weights) {
  int total = 0;
  for (int w : weights)
    total += w;
  int roll = rng.range(0, total);
  int i = 0;
  for (int w : weights) {
    if (roll < w) return i;
    roll -= w;
    ++i;
  }
  return i - 1;
}

// Weights and colours pair up by position, so both lists must change together. The default covers
// Brown and DarkerBrown, where black has 7 chances in 11.
Color hairColour(gl::Random& rng, Ethnic tone) {
  switch (tone) {
    case Ethnic::White: {
      const Color c[] = {kBlack,  kDarkBrown, kBrownHair, kAuburn,
                         kGinger, kBlonde,    kGrey,      kPlatinum};
      return c[pick(rng, {3, 4, 4, 2, 2, 3, 2, 1})];
    }
    case Ethnic::Hispanic: {
      const Color c[] = {kBlack, kDarkBrown, kBrownHair, kGrey};
      return c[pick(rng, {6, 4, 2, 1})];
    }
    default: {
      const Color c[] = {kBlack, kDarkBrown, kGrey};
      return c[pick(rng, {7, 3, 1})];
    }
  }
}

Color accentColour(gl::Random& rng) {
  const Color c[] = {Color::hex(0xB3262B), Color::hex(0x2E4F8F), Color::hex(0x22242A),
                     Color::hex(0xE6E1D6), Color::hex(0x3E6B3A), Color::hex(0x6B6E73)};
  // The upper bound is exclusive, so 6 reaches all six colours; it must change with the list.
  return c[rng.range(0, 6)];
}

// Rolls everything but the tone and the hair style, which the caller deals.
void rollDetails(gl::Random& rng, Figure& f, Ethnic tone) {
  f.hair = hairColour(rng, tone);
  // The natural colour is rolled first even for a mohawk, which then has one chance in two of
  // trading it for a dye. The hair style must already be set here.
  if (f.hairStyle == Hair::Mohawk && rng.range(0, 2) == 0) {
    const Color dyes[] = {Color::hex(0xC8302C), Color::hex(0x3FA34D), Color::hex(0x3A6FD0)};
    f.hair = dyes[rng.range(0, 3)];
  }
  switch (pick(rng, {20, 35, 20, 15, 10})) {
    case 0:
      f.build = 0.88f;
      break;
    case 1:
      f.build = 1.0f;
      break;
    case 2:
      f.build = 1.1f;
      break;
    case 3:
      f.build = 1.16f;
      f.belly = rng.range(0.6f, 1.0f);
      break;
    default:
      f.build = 1.05f;
      f.muscle = 1.35f;
      break;
  }
  f.headSize = rng.range(0.95f, 1.05f);
  f.facial = static_cast<FacialHair>(pick(rng, {35, 20, 12, 13, 14, 6}));
  f.headgear = std::array{Headgear::None, Headgear::Bandana, Headgear::Headband,
                          Headgear::Beanie}[static_cast<size_t>(pick(rng, {64, 14, 9, 13}))];
  // Hair that would stand through a bandana or beanie keeps the head bare.
  if (f.hairStyle == Hair::Afro || f.hairStyle == Hair::Mohawk || f.hairStyle == Hair::Topknot ||
      f.hairStyle == Hair::Spiky)
    f.headgear = Headgear::None;
  f.accent = accentColour(rng);
  f.outfit = std::array{Outfit::Jumpsuit, Outfit::RolledSleeves, Outfit::TankTop,
                        Outfit::TiedDown}[static_cast<size_t>(pick(rng, {45, 22, 20, 13}))];
  const bool bareArms = f.outfit != Outfit::Jumpsuit;
  // The && skips the roll when its left side is false: jumpsuits take no tattoo roll, and only
  // they roll for a patch, with 3 chances in 5.
  f.armTattoo = bareArms && rng.range(0, 2) == 0;
  f.numberPatch = f.outfit == Outfit::Jumpsuit && rng.range(0, 5) < 3;
  f.glasses = rng.range(0, 10) == 0;
  f.eyePatch = !f.glasses && rng.range(0, 30) == 0;
  f.scar = rng.range(0, 7) == 0;
  f.earring = rng.range(0, 7) == 0;
  f.cigarette = rng.range(0, 12) == 0;
  f.faceTattoo = rng.range(0, 12) == 0;
  f.detailSeed = rng.nextU32();
}

Figure special(int id) {
  Figure f;
  // No dice are involved in this function, so each special looks the same for every seed. Fields
  // that a case leaves alone keep Figure's defaults.
  f.skin = f.hands = skinOf(inmateEthnic(id));
  switch (id) {
    case 40:  // zombie
      f.skin = f.hands = palette::kZombieSkin;
      f.pose = Pose::Hunch;
      f.hairStyle = Hair::Receding;
      f.hair = Color::hex(0x57594A);
      f.blankEyes = true;
      f.torn = true;
      f.wounds = true;
      f.detailSeed = 40;
      break;
    case 41:  // cyborg
      f.hairStyle = Hair::Buzz;
      f.hair = kDarkBrown;
      f.headgear = Headgear::CyborgPlate;
      f.outfit = Outfit::RolledSleeves;
      f.metalArm = true;
      f.build = 1.08f;
      f.muscle = 1.2f;
      break;
    case 42:  // gunslinger
      f.hairStyle = Hair::Short;
      f.hair = kBlack;
      f.facial = FacialHair::Moustache;
      f.headgear = Headgear::CowboyHat;
      f.vestOver = true;
      f.neckerchief = true;
      f.accent = Color::hex(0xB3262B);
      break;
    case 43:  // agent
      f.hairStyle = Hair::Buzz;
      f.hair = kBlack;
      f.outfit = Outfit::Suit;
      f.top = Color::hex(0x1D1F25);
      f.trousers = Color::hex(0x1D1F25);
      f.shoes = Color::hex(0x101114);
      f.glasses = true;
      break;
    default:  // samurai
      f.hairStyle = Hair::Topknot;
      f.hair = kBlack;
      f.facial = FacialHair::Goatee;
      f.outfit = Outfit::Robe;
      f.accent = Color::hex(0x2A2F4A);
      f.build = 0.95f;
      break;
  }
  return f;
}

}  // namespace

// Ids 40 to 44 are fixed by the switch, and an id in neither table is White, as 0 and 4 are. Keep
// the tables disjoint: Brown is looked up first and would win.
Ethnic inmateEthnic(int id) {
  static constexpr int kBrown[] = {1, 3, 8, 10, 14, 19, 20, 24, 28, 30, 35, 36};
  static constexpr int kHispanic[] = {2, 6, 9, 11, 16, 17, 22, 25, 29, 32, 33, 37};
  switch (id) {
    case 40:
      return Ethnic::Brown;
    case 41:
      return Ethnic::White;
    case 42:
      return Ethnic::Hispanic;
    case 43:
      return Ethnic::DarkerBrown;
    case 44:
      return Ethnic::Brown;
    default:
      break;
  }
  if (std::find(std::begin(kBrown), std::end(kBrown), id) != std::end(kBrown)) return Ethnic::Brown;
  if (std::find(std::begin(kHispanic), std::end(kHispanic), id) != std::end(kHispanic))
    return Ethnic::Hispanic;
  return Ethnic::White;
}

Color skinOf(Ethnic tone) {
  switch (tone) {
    case Ethnic::White:
      return palette::kSkinWhite;
    case Ethnic::Hispanic:
      return palette::kSkinHispanic;
    case Ethnic::Brown:
      return palette::kSkinBrown;
    case Ethnic::DarkerBrown:
      return palette::kSkinDarkerBrown;
  }
  return palette::kSkinWhite;
}

// The text ends up in the names of the hand sprites, such as hand_dead_Brown, so changing it
// renames them.
const char* ethnicName(Ethnic tone) {
  switch (tone) {
    case Ethnic::White:
      return "White";
    case Ethnic::Hispanic:
      return "Hispanic";
    case Ethnic::Brown:
      return "Brown";
    case Ethnic::DarkerBrown:
      return "DarkerBrown";
  }
  return "White";
}

std::array<Figure, kInmates> inmateFigures(uint64_t seed) {
  gl::Random rng(seed ^ 0x494E4D41544553ull);
  std::array<Figure, kInmates> figures;
  // Hair styles are dealt from a shuffled deck per tone, so a tone repeats a style only once
  // every style has had its turn.
  std::array<std::vector<int>, 4> decks;
  // Refills and shuffles a tone's deck when it is empty, then takes cards off the back. The swap
  // partner may be i itself, so a card can stay where it is. A fifteenth inmate of one tone starts
  // a second deck and may get any style again.
  auto deal = [&](Ethnic tone) {
    auto& deck = decks[static_cast<size_t>(tone)];
    if (deck.empty()) {
      for (int i = 0; i < kHairCount; ++i)
        deck.push_back(i);
      for (int i = kHairCount - 1; i > 0; --i)
        std::swap(deck[static_cast<size_t>(i)], deck[static_cast<size_t>(rng.range(0, i + 1))]);
    }
    const int card = deck.back();
    deck.pop_back();
    return static_cast<Hair>(card);
  };
  for (int id = 0; id < kRegularInmates; ++id) {
    const Ethnic tone = inmateEthnic(id);
    Figure f;
    f.skin = f.hands = skinOf(tone);
    f.hairStyle = deal(tone);
    // No two inmates of a tone may share hair, beard and headwear: that is how players tell them
    // apart at a glance.
    for (int attempt = 0; attempt < 64; ++attempt) {
      // Only the details are rolled again; the dealt hair style stays. After 64 tries the last
      // roll is kept, clash or not.
      rollDetails(rng, f, tone);
      bool clash = false;
      for (int other = 0; other < id && !clash; ++other) {
        const Figure& o = figures[static_cast<size_t>(other)];
        // Figures with lower ids are final, so comparing with those is enough; the slots above
        // still hold defaults.
        clash = inmateEthnic(other) == tone && o.hairStyle == f.hairStyle && o.facial == f.facial &&
                o.headgear == f.headgear;
      }
      if (!clash) break;
    }
    figures[static_cast<size_t>(id)] = f;
  }
  for (int id = kRegularInmates; id < kInmates; ++id)
    figures[static_cast<size_t>(id)] = special(id);
  return figures;
}

}  // namespace gravelock::art
