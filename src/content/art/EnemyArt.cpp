/*
 * Builds the pictures of the enemies: guards of several kinds, zombies, heavier brutes, bosses and
 * dogs. The human makers start from one shared roll of skin, hair, beard and build, then overwrite
 * what their kind fixes, so the order of the assignments decides the result. addEnemyArt puts a
 * named recipe for each look into the art book; a figure recipe takes a random generator, fills a
 * Figure, draws it on a scaled canvas and finishes the image. Dogs bypass Figure and are drawn
 * from fixed coordinates, with the tail as a separate image in the same colours.
 */
#include <cmath>
#include <string>

#include "content/art/ArtBook.h"
#include "content/art/Figure.h"
#include "content/art/Inmates.h"

namespace gravelock::art {
namespace {

// Goes into the hands slot of a Figure, so gloves need no shape of their own.
constexpr Color kGlove = Color::hex(0x17191D);
constexpr Color kNavyTrousers = Color::hex(0x172C47);
// Goes into the skin slot of swat figures: the head and nose are painted in the skin colour, so
// this makes the face read as covered by cloth.
constexpr Color kBalaclava = Color::hex(0x2A2D32);

Color anySkin(gl::Random& rng) {
  // The upper bound is exclusive, as the five-entry tables below also need, so this casts 0 to 3.
  return skinOf(static_cast<Ethnic>(rng.range(0, 4)));
}

Color plainHair(gl::Random& rng) {
  const Color c[] = {Color::hex(0x1E1A18), Color::hex(0x3B2A20), Color::hex(0x5E3F26),
                     Color::hex(0x9A9A96), Color::hex(0xC8A664)};
  return c[rng.range(0, 5)];
}

// The parts every human enemy rolls: skin, hair, beard and build.
Figure person(gl::Random& rng, float buildMin, float buildMax) {
  // The rolls are taken from one generator in a fixed order. Adding, dropping or moving one shifts
  // what the later rolls receive, and so changes looks that were not meant to change.
  Figure f;
  f.skin = f.hands = anySkin(rng);
  f.hair = plainHair(rng);
  const Hair styles[] = {Hair::Short, Hair::Buzz, Hair::Bald, Hair::Slick, Hair::Receding};
  f.hairStyle = styles[rng.range(0, 5)];
  // None is listed twice, so two rolls in five give a clean-shaven face.
  const FacialHair beards[] = {FacialHair::None, FacialHair::None, FacialHair::Moustache,
                               FacialHair::Stubble, FacialHair::Goatee};
  f.facial = beards[rng.range(0, 5)];
  f.build = rng.range(buildMin, buildMax);
  f.headSize = rng.range(0.96f, 1.04f);
  // Hashed details such as camouflage blobs and curls are placed from this seed, so drawing the
  // same Figure again puts them in the same spots.
  f.detailSeed = rng.nextU32();
  return f;
}

Figure guard(gl::Random& rng) {
  Figure f = person(rng, 0.95f, 1.12f);
  f.outfit = Outfit::Uniform;
  f.top = palette::kGuardNavy;
  f.trousers = kNavyTrousers;
  f.headgear = Headgear::GuardCap;
  f.gear = palette::kGuardCap;
  f.trim = palette::kBadgeGold;
  f.badge = true;
  f.glasses = rng.range(0, 3) == 0;
  return f;
}

// Bare-headed, sleeves rolled, a baton on the belt: the guard who comes to hit.
Figure meleeGuard(gl::Random& rng) {
  Figure f = person(rng, 1.0f, 1.15f);
  f.outfit = Outfit::Uniform;
  f.top = Color::hex(0x35557E);
  f.trousers = kNavyTrousers;
  // Bares the forearms, which is what lets the tattoo rolled below appear: drawArm skips tattoos
  // on a full sleeve.
  f.rolled = true;
  f.muscle = 1.2f;
  f.badge = true;
  f.batonAtBelt = true;
  f.armTattoo = rng.range(0, 3) == 0;
  return f;
}

Figure riot(gl::Random& rng, bool stun) {
  Figure f = person(rng, 1.02f, 1.12f);
  f.outfit = Outfit::Armour;
  f.top = palette::kRiotBlack;
  f.trousers = Color::hex(0x22262E);
  // Replaces the skin-coloured hands set by person.
  f.hands = kGlove;
  f.headgear = Headgear::RiotHelmet;
  f.gear = Color::hex(0x272B34);
  f.trim = Color::hex(0x5E6673);
  // The stun kind swaps the shield for hazard stripes, so exactly one of the two is set.
  f.shield = !stun;
  f.hazardStripes = stun;
  f.radio = rng.range(0, 2) == 0;
  return f;
}

Figure captain(gl::Random& rng) {
  Figure f = person(rng, 1.0f, 1.15f);
  f.outfit = Outfit::Uniform;
  f.top = palette::kGuardNavy;
  f.trousers = kNavyTrousers;
  f.headgear = Headgear::OfficerCap;
  f.gear = Color::hex(0x182F4E);
  f.epaulettes = true;
  f.medals = true;
  f.tie = true;
  // Half the rolls force a moustache; the others keep the beard from person, which may be a
  // moustache too.
  if (rng.range(0, 2) == 0) f.facial = FacialHair::Moustache;
  return f;
}

Figure swat(gl::Random& rng, bool demolition) {
  Figure f = person(rng, 1.0f, 1.1f);
  f.skin = kBalaclava;
  f.hands = kGlove;
  f.outfit = demolition ? Outfit::BombSuit : Outfit::Tactical;
  f.top = palette::kSwatCharcoal;
  f.trousers = Color::hex(0x2A2E33);
  f.headgear = Headgear::SwatHelmet;
  f.gear = Color::hex(0x2B2F35);
  f.trim = Color::hex(0x8A9099);
  f.hazardStripes = demolition;
  f.bandolier = demolition;
  // Four looks to tell apart in a crowd: plain, marked, with a radio, masked.
  const int look = rng.range(0, 4);
  // The look is rolled here, not taken from the art's index, so two numbered looks can come out
  // alike. A demolition figure gets neither the band nor the badge, so its rolls 0 and 1 add
  // nothing.
  f.chestBand = !demolition && look == 1;
  f.radio = look == 2;
  f.gasMask = look == 3;
  f.badge = !demolition && look == 0;
  return f;
}

Figure sniper(gl::Random& rng, int look) {
  Figure f = person(rng, 0.9f, 1.02f);
  f.outfit = Outfit::Uniform;
  f.top = palette::kSniperOlive;
  f.trousers = Color::hex(0x414B30);
  f.trim = Color::hex(0x2B2A24);
  f.camo = true;
  // Look 1 wears the hood; looks 0 and 2 wear the boonie, and look 2 is told from look 0 by its
  // glasses.
  f.headgear = look % 2 ? Headgear::Hood : Headgear::Boonie;
  f.gear = Color::hex(0x55633F);
  f.glasses = look == 2;
  return f;
}

Figure warden(gl::Random& rng) {
  Figure f = person(rng, 1.12f, 1.2f);
  f.outfit = Outfit::Coat;
  f.top = palette::kDeepRed;
  f.trousers = Color::hex(0x4E1414);
  f.headgear = Headgear::OfficerCap;
  f.gear = palette::kDeepRed;
  f.trim = palette::kGoldTrim;
  f.epaulettes = true;
  f.medals = true;
  f.belly = rng.range(0.6f, 1.0f);
  // Hair colour and beard replace what person rolled. The earlier rolls are still spent, which
  // keeps the generator in step.
  f.hair = Color::hex(0x9A9A96);
  const FacialHair beards[] = {FacialHair::Moustache, FacialHair::Beard, FacialHair::Chops};
  f.facial = beards[rng.range(0, 3)];
  return f;
}

Figure zombie(gl::Random& rng) {
  // Starts from a plain Figure and not from person, so fields such as headSize and facial keep
  // their defaults.
  Figure f;
  f.skin = f.hands = mixed(palette::kZombieSkin, Color::hex(0x8C9A6A), rng.range(0.0f, 0.5f));
  f.pose = Pose::Hunch;
  f.outfit = Outfit::Jumpsuit;
  f.top = palette::kZombieCloth;
  f.trousers = Color::hex(0x55574F);
  f.shoes = Color::hex(0x3A3530);
  // Receding appears twice, so it comes up for half the rolls.
  const Hair styles[] = {Hair::Receding, Hair::Bald, Hair::Buzz, Hair::Receding};
  f.hairStyle = styles[rng.range(0, 4)];
  f.hair = Color::hex(0x57594A);
  f.blankEyes = true;
  f.torn = true;
  f.wounds = true;
  f.build = rng.range(0.9f, 1.05f);
  f.detailSeed = rng.nextU32();
  return f;
}

// Brutes are the same kinds built heavier; they draw 1.2 times larger.
Figure brute(Figure f) {
  // Multiplies the build already rolled: a guard between 0.95 and 1.12 becomes about 1.12 to 1.32.
  // Muscle and head size are overwritten instead, so the smaller head makes the body look bigger.
  f.build *= 1.18f;
  f.muscle = 1.5f;
  f.headSize = 0.92f;
  // Needed for brutes made from riot figures, which arrive carrying a shield.
  f.shield = false;
  return f;
}

Figure boss(gl::Random& rng, int look) {
  Figure f = person(rng, 1.2f, 1.25f);
  f.top = palette::kDeepRed;
  f.trousers = Color::hex(0x4E1414);
  f.gear = palette::kDeepRed;
  f.trim = palette::kGoldTrim;
  // Gloves are the default for a boss; the bare-handed look below puts the skin colour back.
  f.hands = kGlove;
  f.muscle = 1.4f;
  switch (look) {
    case 0:  // the enforcer: plated, crested helmet
      f.outfit = Outfit::Armour;
      f.headgear = Headgear::CrestHelmet;
      f.epaulettes = true;
      break;
    case 1:  // the jailer: bare-headed, a chain of keys
      f.outfit = Outfit::Uniform;
      f.hairStyle = Hair::Bald;
      f.facial = FacialHair::Beard;
      f.hair = Color::hex(0x2A211C);
      f.hands = f.skin;
      f.chain = true;
      f.rolled = true;
      f.armTattoo = true;
      f.belly = 0.7f;
      break;
    default:  // the commandant
      f.outfit = Outfit::Coat;
      f.headgear = Headgear::OfficerCap;
      f.epaulettes = true;
      f.medals = true;
      f.eyePatch = true;
      f.scar = true;
      f.cigarette = true;
      f.facial = FacialHair::Moustache;
      break;
  }
  return f;
}

// Colours and ear shape shared by the body and tail images of one dog, so both must be built from
// the same look number.
struct DogLook {
  Color body, belly, saddle, ear;
  bool floppy;
};

DogLook dogLook(int look) {
  switch (look) {
    case 0:
      return {palette::kDogBrown, palette::kDogTan, Color::hex(0x2E2219), palette::kDogBrown,
              false};
    case 1:
      return {palette::kDogTan, Color::hex(0xC9A67A), Color::hex(0x00000000), palette::kDogBrown,
              true};
    default:
      return {Color::hex(0x2B231D), palette::kDogTan, Color::hex(0x00000000), Color::hex(0x2B231D),
              false};
  }
}

// Four legs in side view, looking right; the tail is its own sprite (the game greys and hides it
// with the body, and wags it).
void drawDog(Canvas& cv, const DogLook& d) {
  // The far pair of legs is darker, a little shorter and drawn first, so the body covers the tops
  // and the near pair stands out in front.
  const Color far = scaled(d.body, 0.78f);
  for (float x : {12.0f, -13.0f}) {
    cv.draw(Shape::capsule({x, -4.0f}, {x + 1.5f, -15.5f}, 2.5f), Paint::solid(far));
    cv.draw(Shape::ellipse({x + 2.8f, -16.5f}, 3.0f, 1.8f), Paint::solid(scaled(d.belly, 0.8f)));
  }
  cv.draw(Shape::box({-1.0f, -2.0f}, {15.5f, 6.5f}, 6.0f), Paint::solid(d.body));
  cv.draw(Shape::ellipse({0.0f, -6.5f}, 11.0f, 2.6f), Paint::detail(d.belly));
  // A saddle colour with zero alpha means the dog has no saddle patch.
  if (d.saddle.a > 0.0f)
    cv.draw(Shape::ellipse({-3.0f, 2.5f}, 11.0f, 3.2f), Paint::detail(d.saddle));
  cv.draw(Shape::circle({10.0f, -1.0f}, 7.0f), Paint::solid(d.body));
  cv.draw(Shape::circle({-10.5f, -2.5f}, 6.0f), Paint::solid(d.body).withRim(0.6f));
  for (float x : {8.5f, -11.0f}) {
    cv.draw(Shape::capsule({x, -5.0f}, {x - 0.5f, -16.5f}, 2.8f), Paint::solid(d.body));
    cv.draw(Shape::ellipse({x + 1.6f, -17.2f}, 3.3f, 1.9f), Paint::solid(d.belly));
  }
  cv.draw(Shape::capsule({13.0f, 5.5f}, {15.0f, -3.0f}, 1.3f),
          Paint::solid(Color::hex(0xB3262B)).withLine(0.6f));
  // The muzzle, nose, eye and ear are offsets from this point, so moving it moves the whole head;
  // the collar before it has its own coordinates.
  const Vec2 head{17.5f, 6.0f};
  cv.draw(Shape::circle(head, 6.2f), Paint::solid(d.body));
  cv.draw(Shape::box(head + Vec2{5.5f, -2.0f}, {4.8f, 2.9f}, 2.6f), Paint::solid(d.belly));
  cv.draw(Shape::circle(head + Vec2{10.0f, -1.2f}, 1.7f), Paint::solid(Color::hex(0x1A1614)));
  cv.draw(Shape::circle(head + Vec2{2.2f, 1.6f}, 1.05f), Paint::flat(Color::hex(0x1A1614)));
  if (d.floppy)
    cv.draw(Shape::ellipse(head + Vec2{-2.5f, 1.0f}, 2.4f, 4.2f, -15.0f), Paint::solid(d.ear));
  else
    cv.draw(
        Shape::polygon(
            {head + Vec2{-4.0f, 3.0f}, head + Vec2{-2.5f, 10.5f}, head + Vec2{1.0f, 4.5f}}, 0.8f),
        Paint::solid(d.ear));
}

void drawTail(Canvas& cv, const DogLook& d) {
  // Two tapers make the bend. The second starts where the first ends and with the same radius,
  // 1.8, so the joint shows no step.
  cv.draw(Shape::taper({0.0f, 0.0f}, {-6.0f, 5.0f}, 2.3f, 1.8f), Paint::solid(d.body));
  cv.draw(Shape::taper({-6.0f, 5.0f}, {-9.0f, 10.5f}, 1.8f, 1.0f), Paint::solid(d.body));
  cv.draw(Shape::circle({-9.0f, 10.5f}, 1.2f), Paint::solid(d.belly).withLine(0.0f));
}

// Always writes two digits, so look 3 of "guard" becomes "guard_03". It holds for looks 0 to 99;
// beyond that the tens character is no longer a digit.
std::string looked(const char* kind, int look) {
  std::string name = kind;
  name += '_';
  name += static_cast<char>('0' + look / 10);
  name += static_cast<char>('0' + look % 10);
  return name;
}

// Registers one recipe per look. The recipe captures the maker, look and scale by value, so it
// does not depend on the loop or on this call still running. A maker must accept both the
// generator and the look, even if it ignores the look.
template <class Make>
void addFigures(ArtBook& book, const char* kind, int looks, float scale, Make make) {
  for (int look = 0; look < looks; ++look)
    book.add(looked(kind, look), [make, look, scale](gl::Random& rng) {
      Canvas cv = figureCanvas(scale);
      drawFigure(cv, make(rng, look));
      return finishFigure(cv);
    });
}

}  // namespace

// Most makers ignore the look index and differ through their rolls alone; sniper and boss use it,
// so their counts must match the cases they handle. Brutes reuse the normal makers through brute
// and get a larger canvas scale.
void addEnemyArt(ArtBook& book) {
  addFigures(book, "guard", 4, 1.0f, [](gl::Random& r, int) { return guard(r); });
  addFigures(book, "guard_melee", 3, 1.0f, [](gl::Random& r, int) { return meleeGuard(r); });
  addFigures(book, "riot", 3, 1.0f, [](gl::Random& r, int) { return riot(r, false); });
  addFigures(book, "riot_stun", 3, 1.0f, [](gl::Random& r, int) { return riot(r, true); });
  addFigures(book, "captain", 3, 1.0f, [](gl::Random& r, int) { return captain(r); });
  addFigures(book, "swat", 4, 1.0f, [](gl::Random& r, int) { return swat(r, false); });
  addFigures(book, "swat_demolition", 3, 1.0f, [](gl::Random& r, int) { return swat(r, true); });
  addFigures(book, "sniper", 3, 1.0f, [](gl::Random& r, int look) { return sniper(r, look); });
  addFigures(book, "warden", 3, 1.0f, [](gl::Random& r, int) { return warden(r); });
  addFigures(book, "zombie", 4, 1.0f, [](gl::Random& r, int) { return zombie(r); });
  addFigures(book, "brute_guard", 3, 1.2f, [](gl::Random& r, int) { return brute(guard(r)); });
  addFigures(book, "brute_riot", 3, 1.2f, [](gl::Random& r, int) { return brute(riot(r, false)); });
  addFigures(book, "brute_captain", 3, 1.2f, [](gl::Random& r, int) { return brute(captain(r)); });
  addFigures(book, "brute_swat", 3, 1.2f, [](gl::Random& r, int) { return brute(swat(r, false)); });
  addFigures(book, "brute_zombie", 3, 1.2f, [](gl::Random& r, int) { return brute(zombie(r)); });
  addFigures(book, "boss", 3, 2.0f, [](gl::Random& r, int look) { return boss(r, look); });

  // Dogs use no random rolls: the look alone fixes the picture. The body and tail loops share one
  // index so that "dog_01" and "dog_tail_01" match.
  for (int look = 0; look < 3; ++look) {
    book.add(looked("dog", look), [look](gl::Random&) {
      Canvas cv(64, 48, {32.0f, 26.0f});
      drawDog(cv, dogLook(look));
      return cv.finish(1);
    });
    book.add(looked("dog_tail", look), [look](gl::Random&) {
      // The pivot is the tail's root, which sits at kDogTailRoot on the dog.
      Canvas cv(22, 22, {15.0f, 16.0f});
      drawTail(cv, dogLook(look));
      return cv.finish(1);
    });
  }
}

}  // namespace gravelock::art
