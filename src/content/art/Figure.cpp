/*
 * Draws a Figure description as a layered cartoon person looking right. rigFor first turns build,
 * pose and outfit into joint positions; the drawing steps then paint from back to front using that
 * one rig, so the order of the calls decides what covers what. Head parts are placed in units of
 * the head radius and torso parts in the torso's own turned frame, so both follow size and
 * posture. Scattered details come from hashes of the figure's seed, not from a generator, so a
 * Figure draws the same way each time. A canvas from figureCanvas should go to finishFigure, which
 * accounts for its scale.
 */
#include "content/art/Figure.h"

#include <algorithm>
#include <cmath>

namespace gravelock::art {
namespace {

constexpr Color kEye = Color::hex(0x221915);
// Also serves as the off-white for the eyes, number patch, cigarette and robe edges, so changing
// it touches more than shirts.
constexpr Color kUndershirt = Color::hex(0xE6E1D6);
constexpr Color kGlass = Color::hex(0x1B1E24);
constexpr Color kHazard = Color::hex(0xE8C22B);
constexpr Color kStrap = Color::hex(0x4A3523);
constexpr Color kGrenade = Color::hex(0x4D5E34);

// Joints and sizes of a figure, in design pixels.
struct Rig {
  float w = 13.0f;  // half the torso's width
  Vec2 torso;
  Vec2 torsoHalf;
  float torsoTurn = 0.0f;
  Vec2 hip[2], ankle[2];
  float legR = 4.5f;
  Vec2 shoulder[2], hand[2];
  float armR = 4.0f, handR = 3.8f;
  Vec2 head;
  float r = 10.6f;
};

Rig rigFor(const Figure& f) {
  Rig g;
  // Width follows build, while upright height stays fixed, so a heavy figure grows sideways. A
  // bomb suit at build 1 gives 13 * 1.12 = 14.56.
  g.w = 13.0f * f.build * (f.outfit == Outfit::BombSuit ? 1.12f : 1.0f);
  g.r = 10.6f * f.headSize;
  g.legR = 3.9f + 0.6f * f.build;
  g.armR = 4.0f * f.muscle * (f.outfit == Outfit::BombSuit ? 1.2f : 1.0f);
  g.handR = 3.4f + 0.4f * f.muscle;
  const float legX = g.w * 0.45f;
  if (f.pose == Pose::Hunch) {
    // In the hunched pose the legs, hands and head sit at fixed points; build widens the torso and
    // moves the shoulders but does not spread the feet.
    g.torso = {1.0f, -6.0f};
    g.torsoHalf = {g.w, 9.5f};
    g.torsoTurn = -14.0f;
    // The shoulders are turned with the leaning torso so that the arms stay attached to it. Both
    // hands lie to the right, giving the reaching pose.
    const SinCos t = sinCosDegrees(g.torsoTurn);
    g.shoulder[0] = g.torso + rotated({-(g.w - 3.0f), 5.5f}, t);
    g.shoulder[1] = g.torso + rotated({g.w - 3.0f, 5.5f}, t);
    g.hand[0] = {21.0f, 0.5f};
    g.hand[1] = {24.0f, 4.0f};
    g.hip[0] = {-4.5f, -12.0f};
    g.hip[1] = {4.5f, -12.0f};
    g.ankle[0] = {-8.0f, -19.5f};
    g.ankle[1] = {7.0f, -19.5f};
    g.head = {8.5f, 6.5f};
  } else {
    // A coat is lowered by the same 1.5 that its half height gains, so the shoulder line stays put
    // and only the hem drops: the top is -2.5 + 10.5 = 8 or -4 + 12 = 8, and the bottom goes from
    // -13 to -16.
    const float longer = f.outfit == Outfit::Coat ? 1.5f : 0.0f;
    g.torso = {0.0f, -2.5f - longer};
    g.torsoHalf = {g.w, 10.5f + longer};
    g.shoulder[0] = {-(g.w - 2.8f), 4.5f};
    g.shoulder[1] = {g.w - 2.8f, 4.5f};
    // The hands hang 1.4 outside the torso and follow its width: at build 1 they are at x = -14.4
    // and 14.4.
    g.hand[0] = {-(g.w + 1.4f), -8.5f};
    g.hand[1] = {g.w + 1.4f, -8.5f};
    g.hip[0] = {-legX, -10.0f};
    g.hip[1] = {legX, -10.0f};
    g.ankle[0] = {-legX, -19.5f};
    g.ankle[1] = {legX, -19.5f};
    // Slightly right of the body's centre line, which helps the figure look to the right.
    g.head = {1.5f, 13.8f};
  }
  return g;
}

// Everything above (or below) the line from the back of the head to its front, so hairlines,
// brims and beards can follow the head's tilt. back and front are heights in head radii.
Shape above(Vec2 h, float r, float back, float front) {
  const Vec2 p0{h.x - 1.8f * r, h.y + back * r}, p1{h.x + 1.8f * r, h.y + front * r};
  return Shape::polygon({p0, p1, p1 + Vec2{0.0f, 4.0f * r}, p0 + Vec2{0.0f, 4.0f * r}});
}
Shape below(Vec2 h, float r, float back, float front) {
  // The same line as in above, but keeping the side under it. Intersecting the two with different
  // heights leaves a sloping band, as the headband and beanie fold do.
  const Vec2 p0{h.x - 1.8f * r, h.y + back * r}, p1{h.x + 1.8f * r, h.y + front * r};
  return Shape::polygon({p0, p1, p1 - Vec2{0.0f, 4.0f * r}, p0 - Vec2{0.0f, 4.0f * r}});
}
// The part of a head-sized circle over a sloping line, the base for most hair and soft hats. back
// and front are in head radii, but grow is in design pixels, so the added thickness does not scale
// with the head.
Shape cap(Vec2 h, float r, float back, float front, float grow) {
  return Shape::circle(h, r + grow).within(above(h, r, back, front));
}

// Turns head units into design pixels: (0, 0) is the centre, x = 1 the front edge and y = 1 the
// crown. For a head at (1.5, 13.8) with r = 10.6, (0.36, 0.02) lands near (5.3, 14.0).
Vec2 at(Vec2 h, float r, float x, float y) {
  return {h.x + x * r, h.y + y * r};
}

// Replaces the alpha outright; it does not multiply the one the colour already has.
Color withAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// Small blobs placed by hash, for camouflage, curls and wounds.
Vec2 scatter(uint32_t seed, int i, Vec2 centre, Vec2 half) {
  // Two hash channels give x and y independently, each mapped from 0..1 to -1..1 and then to the
  // half size: u = 0.75 with a half width of 13 gives 6.5 right of centre. Callers start i at 0,
  // 20, 40, 60, 80 or 100 so that different details of one figure do not land on the same points.
  const float u = hashUnit(i, 1, seed), v = hashUnit(i, 2, seed);
  return {centre.x + (u * 2.0f - 1.0f) * half.x, centre.y + (v * 2.0f - 1.0f) * half.y};
}

// The hanging part of a hairstyle, painted before the body so that the torso and head cover its
// inner edge. drawHair adds the part on the skull, so a style with hair behind the head needs a
// case in both.
void drawBackHair(Canvas& cv, const Figure& f, const Rig& g) {
  const Vec2 h = g.head;
  const float r = g.r;
  const Paint hair = Paint::solid(f.hair);
  switch (f.hairStyle) {
    case Hair::Long:
      cv.draw(Shape::box(at(h, r, -0.6f, -0.5f), {0.55f * r, 0.95f * r}, 0.5f * r), hair);
      break;
    case Hair::Ponytail:
      cv.draw(Shape::taper(at(h, r, -0.8f, 0.2f), at(h, r, -1.3f, -0.95f), 0.3f * r, 0.16f * r),
              hair);
      break;
    case Hair::Dreads:
      // Five strands from x = -0.95 to 0.17 radii; odd ones hang 0.12 lower so the ends are
      // uneven.
      for (int i = 0; i < 5; ++i) {
        const float x = -0.95f + 0.28f * static_cast<float>(i);
        const float len = -1.05f - 0.12f * static_cast<float>(i % 2);
        cv.draw(Shape::capsule(at(h, r, x, 0.1f), at(h, r, x - 0.12f, len), 0.15f * r), hair);
      }
      break;
    default:
      break;
  }
}

void drawLegs(Canvas& cv, const Figure& f, const Rig& g) {
  for (int i = 0; i < 2; ++i) {
    cv.draw(Shape::capsule(g.hip[i], g.ankle[i], g.legR), Paint::solid(f.trousers));
    // The shoe is pushed right of the ankle, so the feet point the way the figure looks.
    const Vec2 toe = g.ankle[i] + Vec2{1.4f, -2.2f};
    cv.draw(Shape::ellipse(toe, g.legR + 0.9f, 3.0f), Paint::solid(f.shoes));
  }
}

// The torso box shrunk by inset, used for the body and for plates and vests on it. The corner
// radius shrinks as well, from 6 at no inset to 4.68 at 2.2, and never below 1. offset is added in
// figure axes and is not turned with the torso.
Shape torsoShape(const Rig& g, float inset, Vec2 offset = {}) {
  return Shape::box(g.torso + offset, {g.torsoHalf.x - inset, g.torsoHalf.y - inset},
                    std::max(1.0f, 6.0f - inset * 0.6f), g.torsoTurn);
}

// A point on the torso in its own frame (x across, y up), turned with a hunched torso.
Vec2 onTorso(const Rig& g, float x, float y) {
  return g.torso + rotated({x, y}, sinCosDegrees(g.torsoTurn));
}

// Paints the body first, then the outfit's own parts, then the extras chosen by flags. The flags
// are independent of each other, so several extras may stack, and a later one covers an earlier
// one where they meet.
void drawTorso(Canvas& cv, const Figure& f, const Rig& g) {
  const float w = g.w, top = g.torsoHalf.y;
  // With the top tied down the torso shows the undershirt, and the outfit colour appears as the
  // bundle round the waist instead.
  const Color body = f.outfit == Outfit::TiedDown ? kUndershirt : f.top;
  cv.draw(torsoShape(g, 0.0f), Paint::solid(body));
  // The bulge has the body colour and no outline, so it merges with the torso instead of looking
  // like a separate disc. Its half height runs from just over 4.5 to 8 at belly 1.
  if (f.belly > 0.0f)
    cv.draw(Shape::ellipse(onTorso(g, 2.0f, -4.5f), w * 0.82f, 4.5f + 3.5f * f.belly, g.torsoTurn),
            Paint::solid(body).withLine(0.0f).withRim(0.7f));

  switch (f.outfit) {
    case Outfit::Jumpsuit:
    case Outfit::RolledSleeves:
    case Outfit::TankTop:
      // The jumpsuit's zip: a shade line down the front.
      cv.draw(Shape::capsule(onTorso(g, 1.5f, top - 2.0f), onTorso(g, 1.5f, -top + 1.5f), 0.45f),
              Paint::detail(withAlpha(scaled(f.top, 0.75f), 0.8f)));
      break;
    case Outfit::TiedDown:
      cv.draw(Shape::box(onTorso(g, 0.0f, -top + 2.2f), {w + 0.6f, 2.6f}, 1.5f, g.torsoTurn),
              Paint::solid(f.top));
      cv.draw(Shape::circle(onTorso(g, w * 0.35f, -top + 1.6f), 2.3f), Paint::solid(f.top));
      break;
    case Outfit::Uniform:
      // One pocket on each side of the chest, placed by a share of the width so they spread with
      // the build.
      for (float side : {-1.0f, 1.0f})
        cv.draw(Shape::box(onTorso(g, side * w * 0.48f, 1.5f), {3.0f, 1.8f}, 0.6f, g.torsoTurn),
                Paint::solid(f.top).withLine(0.6f).onTop());
      break;
    case Outfit::Armour:
      // The chest plate is inset and raised a little, leaving a border of the plain top colour,
      // widest at the bottom.
      cv.draw(torsoShape(g, 2.2f, {0.0f, 1.0f}),
              Paint::solid(mixed(f.top, Color::hex(0x6A7688), 0.18f)).withLine(0.8f));
      break;
    case Outfit::Tactical: {
      cv.draw(torsoShape(g, 1.2f, {0.0f, 0.5f}), Paint::solid(scaled(f.top, 0.8f)));
      // Three pouches across the vest, at fractions of the width, while their own size stays
      // fixed.
      for (float x : {-0.55f, 0.0f, 0.55f})
        cv.draw(Shape::box(onTorso(g, x * w, -3.5f), {2.7f, 2.5f}, 0.8f, g.torsoTurn),
                Paint::solid(scaled(f.top, 0.95f)).withLine(0.7f));
      break;
    }
    case Outfit::BombSuit:
      for (float y : {-4.0f, 1.0f})
        cv.draw(Shape::capsule(onTorso(g, -w + 2.0f, y), onTorso(g, w - 2.0f, y), 0.4f),
                Paint::detail(scaled(f.top, 0.7f)));
      break;
    case Outfit::Coat:
      // The two lapels narrow downwards from the collar; the buttons follow at 5 pixel steps below
      // them, slightly right of centre to suit the turned body.
      for (float side : {-1.0f, 1.0f})
        cv.draw(Shape::polygon({onTorso(g, side * 1.0f, top - 0.5f),
                                onTorso(g, side * 7.0f, top - 0.5f),
                                onTorso(g, side * 1.5f, top - 8.0f)}),
                Paint::flat(scaled(f.top, 0.72f)).onTop());
      for (int i = 0; i < 3; ++i)
        cv.draw(Shape::circle(onTorso(g, 2.0f, 0.5f - 5.0f * static_cast<float>(i)), 1.2f),
                Paint::solid(f.trim).withLine(0.6f));
      break;
    case Outfit::Suit:
      // The shirt triangle must come first, since the dark tie is painted inside it.
      cv.draw(Shape::polygon({onTorso(g, -3.0f, top - 0.2f), onTorso(g, 5.5f, top - 0.2f),
                              onTorso(g, 1.3f, top - 9.0f)}),
              Paint::flat(kUndershirt).onTop());
      cv.draw(Shape::polygon({onTorso(g, 0.4f, top - 2.0f), onTorso(g, 2.2f, top - 2.0f),
                              onTorso(g, 2.0f, top - 9.0f), onTorso(g, 1.3f, top - 10.0f),
                              onTorso(g, 0.6f, top - 9.0f)}),
              Paint::flat(Color::hex(0x15161A)).onTop());
      break;
    case Outfit::Robe:
      // Each edge starts at one shoulder and ends past the middle on the other side, so the two
      // cross. The right one is drawn second and lies over the left.
      for (float side : {-1.0f, 1.0f})
        cv.draw(Shape::capsule(onTorso(g, side * (w - 3.5f), top - 0.5f),
                               onTorso(g, -side * 2.5f + 1.0f, -2.5f), 1.1f),
                Paint::flat(kUndershirt).onTop());
      cv.draw(Shape::box(onTorso(g, 0.0f, -top + 3.0f), {w + 0.4f, 2.4f}, 1.0f, g.torsoTurn),
              Paint::solid(f.accent));
      break;
  }

  if (f.vestOver) {
    // Two mirrored panels with a gap between them, 6 wide at the top and 9 at the bottom, through
    // which the outfit shows.
    for (float side : {-1.0f, 1.0f})
      cv.draw(
          Shape::polygon({onTorso(g, side * w, top), onTorso(g, side * 3.0f, top),
                          onTorso(g, side * 4.5f, -top + 1.0f), onTorso(g, side * w, -top + 1.0f)},
                         1.0f),
          Paint::solid(Color::hex(0x6B4526)).onTop());
  }
  // The belt comes after the outfit details, so it covers the lower ends of anything reaching the
  // waist. Its buckle sits 1.8 right of centre, on the side the figure faces, and takes the trim
  // colour.
  if (f.outfit == Outfit::Uniform || f.outfit == Outfit::Armour || f.outfit == Outfit::Tactical ||
      f.outfit == Outfit::Coat || f.outfit == Outfit::BombSuit) {
    const Color belt = Color::hex(0x17181B);
    cv.draw(Shape::box(onTorso(g, 0.0f, -top + 1.8f), {w - 0.3f, 1.7f}, 0.8f, g.torsoTurn),
            Paint::solid(belt).withLine(0.6f));
    cv.draw(Shape::box(onTorso(g, 1.8f, -top + 1.8f), {1.8f, 1.4f}, 0.4f, g.torsoTurn),
            Paint::solid(f.trim).withLine(0.6f));
  }
  if (f.numberPatch)
    cv.draw(Shape::box(onTorso(g, -w * 0.45f, 1.0f), {3.6f, 2.2f}, 0.6f, g.torsoTurn),
            Paint::solid(kUndershirt).withLine(0.6f));
  if (f.badge) {
    // The badge's centre turns with the torso but its outline stays upright. It shares the left of
    // the chest with the number patch and would cover part of it if both were set.
    const Vec2 c = onTorso(g, -w * 0.45f, 2.5f);
    cv.draw(Shape::polygon({c + Vec2{-2.0f, 1.6f}, c + Vec2{2.0f, 1.6f}, c + Vec2{1.7f, -0.8f},
                            c + Vec2{0.0f, -2.2f}, c + Vec2{-1.7f, -0.8f}}),
            Paint::solid(f.trim).withLine(0.6f));
  }
  // Each ribbon is 2 wide on a step of 2.4, leaving gaps of 0.4. The third takes the trim colour,
  // so it matches the belt buckle.
  if (f.medals)
    for (int i = 0; i < 3; ++i) {
      const Color m[3] = {Color::hex(0xB83A3A), Color::hex(0x3A62B8), f.trim};
      cv.draw(Shape::box(onTorso(g, -w * 0.62f + 2.4f * static_cast<float>(i), -1.5f), {1.0f, 1.3f},
                         0.3f, g.torsoTurn),
              Paint::solid(m[i]).withLine(0.5f));
    }
  if (f.tie)
    cv.draw(
        Shape::polygon({onTorso(g, 0.5f, top - 1.0f), onTorso(g, 2.5f, top - 1.0f),
                        onTorso(g, 2.3f, -3.5f), onTorso(g, 1.5f, -5.0f), onTorso(g, 0.7f, -3.5f)}),
        Paint::solid(Color::hex(0x16171B)).withLine(0.5f));
  if (f.hazardStripes)
    for (int i = 0; i < 4; ++i) {
      // Slanted bands at a fixed step of 7: for w = 13 their upper corners start at -11, -4, 3 and
      // 10. There are four whatever the width.
      const float x = -w + 2.0f + 7.0f * static_cast<float>(i);
      cv.draw(Shape::polygon({onTorso(g, x, -3.5f), onTorso(g, x + 3.0f, -3.5f),
                              onTorso(g, x + 6.0f, -7.5f), onTorso(g, x + 3.0f, -7.5f)}),
              Paint::detail(kHazard));
    }
  if (f.camo)
    for (int i = 0; i < 9; ++i) {
      const Vec2 c = scatter(f.detailSeed, i, g.torso, {g.w, g.torsoHalf.y});
      const Color tone = i % 2 ? scaled(f.top, 0.72f) : mixed(f.top, Color::hex(0x6E5A3A), 0.45f);
      cv.draw(Shape::ellipse(c, 3.0f + hashUnit(i, 3, f.detailSeed) * 2.0f, 1.8f,
                             hashUnit(i, 4, f.detailSeed) * 180.0f),
              Paint::detail(tone));
    }
  if (f.torn)
    for (int i = 0; i < 3; ++i) {
      const Vec2 c = scatter(f.detailSeed, i + 20, g.torso + Vec2{0.0f, -2.0f},
                             {g.w - 4.0f, g.torsoHalf.y - 4.0f});
      cv.draw(
          Shape::polygon({c + Vec2{-3.0f, 1.0f}, c + Vec2{-0.5f, 2.6f}, c + Vec2{2.5f, 1.2f},
                          c + Vec2{1.5f, -1.8f}, c + Vec2{0.2f, -0.6f}, c + Vec2{-1.5f, -2.5f}}),
          Paint::solid(f.skin).withLine(0.7f).onTop());
    }
  if (f.wounds)
    for (int i = 0; i < 3; ++i) {
      const Vec2 c = scatter(f.detailSeed, i + 40, g.torso, {g.w - 3.0f, g.torsoHalf.y - 3.0f});
      cv.draw(Shape::circle(c, 1.0f + hashUnit(i, 5, f.detailSeed) * 1.2f),
              Paint::detail(withAlpha(palette::kBlood, 0.85f)));
    }
  if (f.bandolier) {
    cv.draw(
        Shape::capsule(onTorso(g, -w + 2.5f, top - 1.5f), onTorso(g, w - 2.0f, -top + 3.0f), 1.6f),
        Paint::solid(kStrap).withLine(0.6f));
    for (int i = 0; i < 3; ++i) {
      // The grenades use the strap's own end points: t = 0 is its upper left end and t = 1 its
      // lower right, so 0.25, 0.5 and 0.75 sit on its centre line. If the strap moves, the two
      // spans below must change with it.
      const float t = 0.25f + 0.25f * static_cast<float>(i);
      const Vec2 c =
          onTorso(g, -w + 2.5f + t * (2.0f * w - 4.5f), top - 1.5f - t * (2.0f * top - 4.5f));
      cv.draw(Shape::circle(c, 2.0f), Paint::solid(kGrenade).withLine(0.7f));
    }
  }
  if (f.chain) {
    for (int i = 0; i < 7; ++i) {
      // Seven links at even steps from the upper right to the lower left, the opposite diagonal to
      // the bandolier. The ring drawn afterwards hangs at the lower end, so it relies on the same
      // end point.
      const float t = static_cast<float>(i) / 6.0f;
      const Vec2 c =
          onTorso(g, w - 2.5f - t * (2.0f * w - 5.0f), top - 1.0f - t * (2.0f * top - 5.0f));
      cv.draw(Shape::ellipse(c, 1.6f, 1.1f, 35.0f).ring(0.45f),
              Paint::solid(palette::kSteel).withLine(0.4f));
    }
    cv.draw(Shape::circle(onTorso(g, -w + 3.0f, -top + 3.5f), 2.2f).ring(0.6f),
            Paint::solid(f.trim).withLine(0.4f));
  }
  if (f.chestBand)
    cv.draw(Shape::box(onTorso(g, 0.0f, 3.0f), {w, 1.6f}, 0.0f, g.torsoTurn),
            Paint::detail(Color::hex(0xC9CDD2)));
  if (f.neckerchief)
    cv.draw(Shape::polygon({onTorso(g, -4.0f, top - 0.5f), onTorso(g, 7.0f, top - 0.5f),
                            onTorso(g, 2.5f, top - 6.0f)},
                           0.6f),
            Paint::solid(f.accent));
  // Starts just above the belt on the left hip and ends 5 below the torso, so it can be seen
  // beside the leg.
  if (f.batonAtBelt)
    cv.draw(Shape::capsule(onTorso(g, -w + 1.0f, -top + 3.0f), onTorso(g, -w - 1.0f, -top - 5.0f),
                           1.2f),
            Paint::solid(Color::hex(0x1C1D20)));
}

// One arm from shoulder to hand. A metal arm wins over any clothing, then come bare or rolled
// arms, then full sleeves; i must be 0 or 1.
void drawArm(Canvas& cv, const Figure& f, const Rig& g, int i) {
  const Vec2 s = g.shoulder[i], h = g.hand[i];
  const bool bare = f.outfit == Outfit::TankTop || f.outfit == Outfit::TiedDown;
  // Only the arm on the facing side can be metal; the other is drawn as the outfit asks.
  const bool metal = f.metalArm && i == 1;
  if (metal) {
    cv.draw(Shape::capsule(s, h, g.armR * 0.85f), Paint::solid(palette::kSteel));
    cv.draw(Shape::circle(s + (h - s) * 0.5f, g.armR * 0.7f),
            Paint::solid(scaled(palette::kSteel, 0.75f)));
    cv.draw(Shape::circle(s + (h - s) * 0.5f, 1.0f), Paint::flat(Color::hex(0xE0493A)));
  } else if (bare || f.rolled || f.outfit == Outfit::RolledSleeves) {
    cv.draw(Shape::capsule(s, h, g.armR * 0.92f), Paint::solid(f.skin));
    // Tattoos go on before any sleeve, so cloth covers whatever part of them lies under it.
    if (f.armTattoo) {
      const Vec2 m = s + (h - s) * 0.55f;
      cv.draw(Shape::ellipse(m, g.armR * 0.6f, g.armR * 0.9f),
              Paint::detail(withAlpha(f.ink, 0.75f)));
      cv.draw(Shape::capsule(s + (h - s) * 0.25f + Vec2{-g.armR, 0.0f},
                             s + (h - s) * 0.25f + Vec2{g.armR, -0.5f}, 0.5f),
              Paint::detail(withAlpha(f.ink, 0.75f)));
    }
    if (!bare) {
      // A rolled sleeve ends 45 percent of the way to the hand; the tied-down outfit has just a
      // short undershirt sleeve and a tank top has none.
      const Vec2 e = s + (h - s) * 0.45f;
      cv.draw(Shape::capsule(s, e, g.armR), Paint::solid(f.top));
    } else if (f.outfit == Outfit::TiedDown) {
      cv.draw(Shape::capsule(s, s + (h - s) * 0.22f, g.armR), Paint::solid(kUndershirt));
    }
  } else {
    cv.draw(Shape::capsule(s, h, g.armR), Paint::solid(f.top));
    // Torn clothes lose the lower part of the left sleeve; the right one stays whole.
    if (f.torn && i == 0)
      cv.draw(Shape::capsule(s + (h - s) * 0.55f, h, g.armR * 0.85f), Paint::solid(f.skin));
  }
  // The hand comes last to hide the rounded end of the arm or sleeve.
  cv.draw(Shape::circle(h, g.handR), Paint::solid(metal ? palette::kSteel : f.hands));
}

// Runs after both arms, so pads, epaulettes and the radio cover the joints where arm and torso
// meet.
void drawShoulderPieces(Canvas& cv, const Figure& f, const Rig& g) {
  if (f.radio) {
    const Vec2 s = g.shoulder[0] + Vec2{1.0f, 2.0f};
    // The aerial is painted before the radio's body, which then hides its foot.
    cv.draw(Shape::capsule(s + Vec2{-1.0f, 1.0f}, s + Vec2{-2.5f, 9.0f}, 0.5f),
            Paint::solid(Color::hex(0x16171A)).withLine(0.0f));
    cv.draw(Shape::box(s, {2.2f, 2.8f}, 0.8f), Paint::solid(Color::hex(0x1E2024)).withLine(0.6f));
  }
  for (int i = 0; i < 2; ++i) {
    const Vec2 s = g.shoulder[i] + Vec2{0.0f, 1.0f};
    // Pads are 1.6 wider than the arm, so they grow with muscle: a bomb suit at muscle 1 has an
    // arm radius of 4.8 and a pad radius of 6.4.
    if (f.outfit == Outfit::Armour || f.outfit == Outfit::BombSuit)
      cv.draw(Shape::circle(s, g.armR + 1.6f),
              Paint::solid(mixed(f.top, Color::hex(0x6A7688), 0.12f)));
    if (f.epaulettes) {
      cv.draw(Shape::box(s + Vec2{0.0f, 1.2f}, {3.6f, 1.5f}, 0.8f),
              Paint::solid(f.trim).withLine(0.7f));
    }
    // Shoulder stripes need the armour's pads; on a bomb suit the same flag marks only the torso.
    if (f.hazardStripes && f.outfit == Outfit::Armour)
      cv.draw(Shape::capsule(s + Vec2{-3.0f, 0.5f}, s + Vec2{3.0f, 2.5f}, 0.8f),
              Paint::detail(kHazard));
  }
}

// Paints the hair lying on the skull. Most styles are a cap cut along a hairline that rises
// towards the face, with strands or shine added on top. A style without a case here would leave
// the head bare.
void drawHair(Canvas& cv, const Figure& f, const Rig& g) {
  const Vec2 h = g.head;
  const float r = g.r;
  const Paint hair = Paint::solid(f.hair);
  const Color deep = darkest(f.hair);
  switch (f.hairStyle) {
    case Hair::Bald:
      // Nothing but a faint highlight, so the head's own skin colour shows.
      cv.draw(Shape::ellipse(at(h, r, -0.15f, 0.55f), 0.32f * r, 0.18f * r, 20.0f),
              Paint::detail(withAlpha(Color::hex(0xFFFFFF), 0.28f)));
      break;
    case Hair::Buzz:
      // Half-transparent hair over the scalp with no growth, so the head keeps its outline.
      cv.draw(cap(h, r, -0.5f, 0.45f, 0.0f), Paint::detail(withAlpha(f.hair, 0.6f)));
      break;
    case Hair::Short:
      cv.draw(cap(h, r, -0.55f, 0.42f, 0.8f), hair);
      break;
    case Hair::Spiky:
      for (int i = 0; i < 5; ++i) {
        // Spikes fan from 35 to 155 degrees over the crown. Each tip is moved 0.1 radii along
        // side, which points to the back of the head here, so the spikes lean backwards. The cap
        // follows and hides their roots.
        const float a = 35.0f + 30.0f * static_cast<float>(i);
        const Vec2 d = direction(a);
        const Vec2 side{-d.y, d.x};
        const Vec2 base = h + d * (r * 0.8f);
        cv.draw(
            Shape::polygon({base + side * (0.28f * r), base + d * (0.62f * r) + side * (0.1f * r),
                            base - side * (0.28f * r)}),
            hair);
      }
      cv.draw(cap(h, r, -0.5f, 0.42f, 0.8f), hair);
      break;
    case Hair::Mohawk:
      cv.draw(cap(h, r, -0.5f, 0.45f, 0.0f), Paint::detail(withAlpha(f.hair, 0.3f)));
      cv.draw(Shape::taper(at(h, r, 0.45f, 0.95f), at(h, r, -0.85f, 0.72f), 0.2f * r, 0.32f * r),
              hair);
      for (int i = 0; i < 3; ++i) {
        // Three points walk back along the crest while dropping 0.08 radii each, following the
        // curve of the skull.
        const Vec2 b =
            at(h, r, 0.25f - 0.45f * static_cast<float>(i), 1.05f - 0.08f * static_cast<float>(i));
        cv.draw(Shape::polygon({b + Vec2{-0.22f * r, 0.0f}, b + Vec2{-0.05f * r, 0.45f * r},
                                b + Vec2{0.2f * r, 0.0f}}),
                hair);
      }
      break;
    case Hair::Afro: {
      Shape afro = Shape::circle(at(h, r, -0.15f, 0.28f), 1.26f * r);
      // Cuts the face out of the ball of hair. The opening must clear the eyes at x = 0.36 and
      // 0.77; it starts at 0.64 - 0.84 = -0.2 radii.
      afro.minus(Shape::ellipse(at(h, r, 0.64f, -0.32f), 0.84f * r, 0.8f * r));
      cv.draw(afro, hair);
      for (int i = 0; i < 14; ++i) {
        const Vec2 c = scatter(f.detailSeed, i + 60, at(h, r, -0.3f, 0.5f), {0.9f * r, 0.7f * r});
        cv.draw(Shape::circle(c, 0.13f * r).ring(0.035f * r), Paint::detail(withAlpha(deep, 0.6f)));
      }
      break;
    }
    case Hair::Long:
      // The back end of the line is at -1.1 radii, below the head, so the hair covers the nape and
      // joins the part from drawBackHair.
      cv.draw(cap(h, r, -1.1f, 0.45f, 0.9f), hair);
      break;
    case Hair::Ponytail:
      cv.draw(cap(h, r, -0.5f, 0.42f, 0.7f), hair);
      // The band sits where the tail from drawBackHair starts, near x = -0.8 radii, so the two
      // must be moved together.
      cv.draw(Shape::circle(at(h, r, -0.88f, 0.08f), 0.17f * r), Paint::solid(f.accent));
      break;
    case Hair::Slick:
      cv.draw(cap(h, r, -0.5f, 0.5f, 0.6f), hair);
      for (int i = 0; i < 2; ++i) {
        const float y = 0.72f - 0.22f * static_cast<float>(i);
        cv.draw(Shape::capsule(at(h, r, 0.45f, y), at(h, r, -0.55f, y - 0.12f), 0.05f * r),
                Paint::detail(withAlpha(lit(lit(f.hair)), 0.7f)));
      }
      break;
    case Hair::Curly:
      for (int i = 0; i < 6; ++i) {
        // Six bumps along the edge from 25 to 185 degrees break up the outline; the cap then fills
        // the middle.
        const Vec2 d = direction(25.0f + 32.0f * static_cast<float>(i));
        cv.draw(Shape::circle(h + d * (r * 0.88f), 0.3f * r), hair);
      }
      cv.draw(cap(h, r, -0.55f, 0.45f, 0.9f), hair);
      for (int i = 0; i < 8; ++i) {
        const Vec2 c = scatter(f.detailSeed, i + 80, at(h, r, -0.2f, 0.6f), {0.7f * r, 0.3f * r});
        cv.draw(Shape::circle(c, 0.12f * r).ring(0.03f * r), Paint::detail(withAlpha(deep, 0.55f)));
      }
      break;
    case Hair::Cornrows:
      cv.draw(cap(h, r, -0.55f, 0.4f, 0.4f), hair);
      for (int i = 0; i < 4; ++i) {
        const float y = 0.95f - 0.2f * static_cast<float>(i);
        cv.draw(Shape::capsule(at(h, r, 0.45f, y), at(h, r, -0.95f, y - 0.45f), 0.045f * r),
                Paint::detail(withAlpha(deep, 0.8f)));
      }
      break;
    case Hair::Topknot:
      cv.draw(cap(h, r, -0.5f, 0.5f, 0.5f), hair);
      cv.draw(Shape::circle(at(h, r, -0.2f, 1.05f), 0.3f * r), hair);
      cv.draw(Shape::capsule(at(h, r, -0.42f, 0.85f), at(h, r, 0.02f, 0.85f), 0.07f * r),
              Paint::solid(f.accent).withLine(0.5f));
      break;
    case Hair::Receding: {
      Shape s = cap(h, r, -0.55f, 0.3f, 0.6f);
      // Takes a round bite out of the front, which pushes the hairline back over the forehead.
      s.minus(Shape::circle(at(h, r, 0.5f, 0.8f), 0.62f * r));
      cv.draw(s, hair);
      break;
    }
    case Hair::Dreads:
      cv.draw(cap(h, r, -0.5f, 0.45f, 0.8f), hair);
      for (int i = 0; i < 4; ++i) {
        const float x = 0.35f - 0.35f * static_cast<float>(i);
        cv.draw(Shape::capsule(at(h, r, x + 0.1f, 0.95f), at(h, r, x - 0.25f, 0.2f), 0.04f * r),
                Paint::detail(withAlpha(deep, 0.7f)));
      }
      break;
  }
}

// Draws eyes, beard, nose, mouth and face extras. hidden means a visor covers the eyes: then only
// the nose is painted, in the skin colour, and the rest is skipped.
void drawFace(Canvas& cv, const Figure& f, const Rig& g, bool hidden) {
  const Vec2 h = g.head;
  const float r = g.r;
  // Eyes with whites and brows need a head radius of at least 20 real pixels. A head of 10.6
  // reaches 21.2 at scale 2, but only 12.7 at scale 1.2, where plain dots are used.
  const bool detail = r * cv.scale() >= 20.0f;
  // Keeps the dots visible on small heads: below a radius of about 9.05 the lower limit of 0.95
  // takes over.
  const float eyeR = std::max(0.105f * r, 0.95f);
  const Vec2 eyes[2] = {at(h, r, 0.36f, 0.02f), at(h, r, 0.77f, 0.04f)};
  if (!hidden) {
    for (int i = 0; i < 2; ++i) {
      // The eye nearer the nose lies under the patch, so it is not painted at all.
      if (f.eyePatch && i == 1) continue;
      if (f.blankEyes) {
        cv.draw(Shape::circle(eyes[i], eyeR * 1.35f),
                Paint::solid(Color::hex(0xE4E8C8)).withLine(0.5f).onTop());
      } else if (detail) {
        cv.draw(Shape::ellipse(eyes[i], eyeR * 1.45f, eyeR * 1.25f),
                Paint::flat(kUndershirt).onTop());
        cv.draw(Shape::circle(eyes[i] + Vec2{eyeR * 0.35f, 0.0f}, eyeR * 0.85f),
                Paint::flat(kEye).onTop());
        // Brows use the hair colour, or the skin colour when the hair is fully transparent, so
        // that they never vanish.
        cv.draw(Shape::capsule(eyes[i] + Vec2{-eyeR * 1.4f, eyeR * 2.0f},
                               eyes[i] + Vec2{eyeR * 1.3f, eyeR * 2.2f}, eyeR * 0.42f),
                Paint::flat(scaled(f.hair.a > 0.0f ? f.hair : f.skin, 0.8f)).onTop());
      } else {
        cv.draw(Shape::circle(eyes[i], eyeR), Paint::flat(kEye).onTop());
      }
    }
  }
  const Paint beard = Paint::solid(f.hair);
  // The lower front of the head, bounded by a line that falls towards the chin. It is used for
  // stubble, as a faint tint of the hair colour.
  const Shape jaw = Shape::circle(h, r + 0.5f)
                        .within(Shape::polygon({at(h, r, -0.38f, -0.1f), at(h, r, 1.6f, -0.46f),
                                                at(h, r, 1.6f, -2.0f), at(h, r, -0.38f, -2.0f)}));
  if (!hidden) {
    switch (f.facial) {
      case FacialHair::Stubble:
        cv.draw(jaw, Paint::detail(withAlpha(f.hair, 0.38f)));
        break;
      case FacialHair::Beard: {
        // A round beard clipped to just outside the head, so it thickens the chin by at most 0.6
        // pixels.
        Shape full = Shape::circle(at(h, r, 0.52f, -0.74f), 0.52f * r);
        full.within(Shape::circle(h, r + 0.6f));
        cv.draw(full, beard);
        break;
      }
      case FacialHair::Chops:
        cv.draw(Shape::circle(h, r + 0.4f)
                    .within(Shape::polygon({at(h, r, -0.3f, 0.1f), at(h, r, 0.05f, 0.1f),
                                            at(h, r, 0.35f, -1.3f), at(h, r, -0.3f, -1.3f)})),
                beard);
        break;
      default:
        break;
    }
  }
  // The nose pokes out of the head's right side: the clearest sign of which way a figure looks.
  cv.draw(Shape::circle(at(h, r, 0.97f, -0.17f), 0.17f * r),
          Paint::solid(f.skin).withLine(0.8f).withRim(0.5f));
  // Everything from here on lies on the visible face, so a covered one stops here and shows no
  // mouth, glasses, patch or scar.
  if (hidden) return;
  // A goatee or full beard includes the moustache bar, which also takes the place of the mouth
  // line further down.
  if (f.facial == FacialHair::Moustache || f.facial == FacialHair::Goatee ||
      f.facial == FacialHair::Beard)
    cv.draw(Shape::taper(at(h, r, 0.55f, -0.38f), at(h, r, 1.02f, -0.34f), 0.09f * r, 0.14f * r),
            beard);
  if (f.facial == FacialHair::Goatee)
    cv.draw(Shape::ellipse(at(h, r, 0.74f, -0.8f), 0.2f * r, 0.22f * r), beard);
  // Blank-eyed figures get an open dark mouth whatever their beard. Others get a thin line unless
  // a moustache already covers that spot.
  if (f.blankEyes)
    cv.draw(Shape::ellipse(at(h, r, 0.66f, -0.52f), 0.2f * r, 0.13f * r, -10.0f),
            Paint::solid(Color::hex(0x2A1414)).withLine(0.5f).onTop());
  else if (f.facial == FacialHair::None || f.facial == FacialHair::Stubble ||
           f.facial == FacialHair::Chops)
    cv.draw(
        Shape::capsule(at(h, r, 0.55f, -0.52f), at(h, r, 0.8f, -0.48f), std::max(0.05f * r, 0.45f)),
        Paint::flat(mixed(darkest(f.skin), f.skin, 0.25f)).onTop());
  // The lens bar goes over both eyes, then the temple piece runs back towards the ear and a
  // highlight finishes it.
  if (f.glasses) {
    cv.draw(Shape::capsule(at(h, r, 0.2f, 0.06f), at(h, r, 1.0f, 0.08f), 0.18f * r),
            Paint::solid(kGlass).withRim(0.6f));
    cv.draw(Shape::capsule(at(h, r, 0.2f, 0.08f), at(h, r, -0.35f, 0.12f), 0.055f * r),
            Paint::flat(kGlass));
    cv.draw(Shape::capsule(at(h, r, 0.35f, 0.14f), at(h, r, 0.55f, 0.14f), 0.04f * r),
            Paint::detail(withAlpha(Color::hex(0xFFFFFF), 0.6f)));
  }
  // The strap is painted first so that the patch covers its lower end; the patch is centred on the
  // eye skipped above.
  if (f.eyePatch) {
    cv.draw(Shape::capsule(at(h, r, 0.76f, 0.2f), at(h, r, -0.45f, 0.62f), 0.055f * r),
            Paint::flat(kGlass).onTop());
    cv.draw(Shape::circle(eyes[1], 0.19f * r), Paint::solid(kGlass).withRim(0.4f));
  }
  // Comes after the eyes, so the mark runs down over the brow and past the left eye. The lower
  // limit on its width keeps it visible on small heads.
  if (f.scar)
    cv.draw(
        Shape::capsule(at(h, r, 0.2f, 0.5f), at(h, r, 0.62f, -0.22f), std::max(0.055f * r, 0.5f)),
        Paint::detail(mixed(f.skin, Color::hex(0xF2B7B0), 0.7f)));
  if (f.faceTattoo)
    cv.draw(Shape::circle(at(h, r, 0.36f, -0.2f), std::max(0.06f * r, 0.6f)),
            Paint::detail(Color::hex(0x23365A)));
  if (f.earring)
    cv.draw(Shape::circle(at(h, r, -0.38f, -0.36f), 0.1f * r),
            Paint::solid(palette::kBadgeGold).withLine(0.5f));
  if (f.cigarette) {
    cv.draw(Shape::capsule(at(h, r, 0.8f, -0.52f), at(h, r, 1.32f, -0.62f), 0.065f * r),
            Paint::solid(kUndershirt).withLine(0.5f));
    cv.draw(Shape::circle(at(h, r, 1.34f, -0.62f), 0.075f * r), Paint::flat(Color::hex(0xFF7A2A)));
  }
}

// Paints hats, helmets and the cyborg plate over the finished head. Shapes are in head radii, so
// they fit any head size. The gear and trim colours dress the uniform kinds, accent colours the
// cloth ones, and the cowboy hat and cyborg plate bring their own.
void drawHeadgear(Canvas& cv, const Figure& f, const Rig& g) {
  const Vec2 h = g.head;
  const float r = g.r;
  switch (f.headgear) {
    case Headgear::None:
      break;
    case Headgear::Bandana:
      // The two knot ends go first, so the cloth over the skull covers where they begin.
      cv.draw(Shape::taper(at(h, r, -0.9f, 0.1f), at(h, r, -1.45f, -0.35f), 0.16f * r, 0.08f * r),
              Paint::solid(f.accent));
      cv.draw(Shape::taper(at(h, r, -0.9f, 0.2f), at(h, r, -1.55f, 0.0f), 0.15f * r, 0.07f * r),
              Paint::solid(f.accent));
      cv.draw(cap(h, r, -0.35f, 0.5f, 0.9f), Paint::solid(f.accent));
      for (int i = 0; i < 6; ++i) {
        const Vec2 c = scatter(f.detailSeed, i + 100, at(h, r, -0.1f, 0.8f), {0.6f * r, 0.15f * r});
        cv.draw(Shape::circle(c, 0.06f * r), Paint::detail(withAlpha(kUndershirt, 0.8f)));
      }
      break;
    case Headgear::Headband: {
      // A band between two sloping lines: at the head's centre it runs from 0.135 to 0.39 radii,
      // about a quarter of a radius thick.
      Shape band = Shape::circle(h, r + 0.6f).within(above(h, r, -0.05f, 0.32f));
      band.within(below(h, r, 0.22f, 0.56f));
      cv.draw(band, Paint::solid(f.accent));
      cv.draw(Shape::taper(at(h, r, -0.95f, 0.15f), at(h, r, -1.45f, -0.2f), 0.12f * r, 0.06f * r),
              Paint::solid(f.accent));
      break;
    }
    case Headgear::Beanie: {
      cv.draw(cap(h, r, -0.2f, 0.48f, 1.3f), Paint::solid(f.accent));
      // The fold repeats the hat's lower edge but is 0.2 pixels larger and cut off above, so it
      // reads as a thicker turned-up rim.
      Shape fold = cap(h, r, -0.2f, 0.48f, 1.5f);
      fold.within(below(h, r, 0.12f, 0.72f));
      cv.draw(fold, Paint::solid(scaled(f.accent, 0.85f)));
      break;
    }
    case Headgear::GuardCap:
    case Headgear::OfficerCap: {
      // The officer's cap has a wide flat top with a trim band; the guard's cap is a plain dome
      // over the hair. The peak after them is shared by both and reaches 1.48 radii, past the
      // nose.
      const bool officer = f.headgear == Headgear::OfficerCap;
      if (officer)
        cv.draw(Shape::box(at(h, r, -0.05f, 0.72f), {1.12f * r, 0.42f * r}, 0.3f * r, -8.0f),
                Paint::solid(f.gear));
      else
        cv.draw(cap(h, r, -0.2f, 0.35f, 1.4f), Paint::solid(f.gear));
      if (officer)
        cv.draw(Shape::box(at(h, r, 0.02f, 0.42f), {1.02f * r, 0.13f * r}, 0.1f * r, -8.0f),
                Paint::solid(f.trim).withLine(0.6f));
      cv.draw(Shape::polygon({at(h, r, 0.3f, 0.45f), at(h, r, 1.48f, 0.24f), at(h, r, 1.42f, 0.06f),
                              at(h, r, 0.4f, 0.2f)},
                             0.6f),
              Paint::solid(officer ? Color::hex(0x121317) : scaled(f.gear, 0.8f)));
      const Vec2 b = officer ? at(h, r, 0.5f, 0.78f) : at(h, r, 0.45f, 0.66f);
      cv.draw(Shape::circle(b, (officer ? 0.22f : 0.17f) * r), Paint::solid(f.trim).withLine(0.6f));
      break;
    }
    case Headgear::RiotHelmet:
    case Headgear::CrestHelmet: {
      const bool crest = f.headgear == Headgear::CrestHelmet;
      Shape dome = Shape::circle(at(h, r, -0.05f, 0.08f), 1.16f * r);
      // Opens the helmet for the face. The visor below is a slightly larger ellipse, 0.76 by 0.68
      // against 0.7 by 0.62, so it overlaps the edge and leaves no gap.
      dome.minus(Shape::ellipse(at(h, r, 0.66f, -0.14f), 0.7f * r, 0.62f * r));
      cv.draw(dome, Paint::solid(f.gear));
      cv.draw(Shape::capsule(at(h, r, 0.4f, 1.02f), at(h, r, -0.9f, 0.55f), 0.07f * r),
              Paint::detail(withAlpha(lit(f.gear), 0.8f)));
      if (crest) {
        cv.draw(Shape::taper(at(h, r, 0.55f, 0.95f), at(h, r, -0.85f, 0.85f), 0.14f * r, 0.26f * r),
                Paint::solid(f.trim));
        // The outline of the dome, kept only where it crosses the face opening, gives a trim arc
        // along the front.
        cv.draw(Shape::circle(at(h, r, -0.05f, 0.08f), 1.16f * r)
                    .ring(0.06f * r)
                    .within(Shape::ellipse(at(h, r, 0.66f, -0.14f), 0.8f * r, 0.72f * r)),
                Paint::solid(f.trim).withLine(0.5f));
      }
      cv.draw(Shape::ellipse(at(h, r, 0.62f, -0.1f), 0.76f * r, 0.68f * r),
              Paint::solid(crest ? withAlpha(Color::hex(0x2A0E0E), 0.55f) : palette::kShieldSmoke)
                  .withLineColor(scaled(f.gear, 0.8f))
                  .withLine(0.8f));
      cv.draw(Shape::capsule(at(h, r, 0.4f, 0.3f), at(h, r, 0.75f, 0.42f), 0.06f * r),
              Paint::detail(withAlpha(Color::hex(0xFFFFFF), 0.55f)));
      break;
    }
    case Headgear::SwatHelmet: {
      Shape dome = Shape::circle(at(h, r, -0.02f, 0.12f), 1.12f * r);
      // Cuts the dome along a line that is lower at the back, so it protects the neck and leaves
      // the front for the visor. The visor box covers both eye positions, which is why drawHead
      // asks for a hidden face with this helmet.
      dome.within(above(h, r, -0.4f, 0.2f));
      cv.draw(dome, Paint::solid(f.gear));
      cv.draw(Shape::box(at(h, r, 0.6f, 0.06f), {0.52f * r, 0.2f * r}, 0.15f * r),
              Paint::solid(palette::kSwatVisor).withRim(1.4f));
      cv.draw(Shape::capsule(at(h, r, 0.35f, 0.14f), at(h, r, 0.6f, 0.14f), 0.05f * r),
              Paint::detail(withAlpha(Color::hex(0xFFFFFF), 0.7f)));
      cv.draw(Shape::box(at(h, r, -0.65f, 0.1f), {0.14f * r, 0.22f * r}, 0.05f * r),
              Paint::solid(scaled(f.gear, 0.7f)).withLine(0.5f));
      break;
    }
    case Headgear::Boonie:
      // The wide brim lies behind the crown, and the band then covers the seam between them.
      cv.draw(Shape::ellipse(at(h, r, 0.05f, 0.4f), 1.48f * r, 0.5f * r, -4.0f),
              Paint::solid(f.gear));
      cv.draw(cap(h, r, 0.1f, 0.5f, 0.7f).within(Shape::circle(at(h, r, 0.0f, 0.1f), 1.05f * r)),
              Paint::solid(scaled(f.gear, 0.9f)));
      cv.draw(Shape::capsule(at(h, r, -0.85f, 0.52f), at(h, r, 0.85f, 0.66f), 0.08f * r),
              Paint::detail(scaled(f.gear, 0.65f)));
      break;
    case Headgear::Hood: {
      Shape hood = Shape::circle(at(h, r, -0.12f, 0.12f), 1.22f * r);
      hood.minus(Shape::ellipse(at(h, r, 0.6f, -0.12f), 0.62f * r, 0.64f * r));
      cv.draw(hood, Paint::solid(f.gear));
      for (int i = 0; i < 12; ++i) {
        // Tufts go round the hood from 40 to 315 degrees in steps of 25. The missing stretch faces
        // right, so none hang over the face. Each tip is pulled down by 0.15 radii to look like
        // drooping cloth.
        const float a = 40.0f + 25.0f * static_cast<float>(i);
        const Vec2 d = direction(a);
        const Vec2 c = at(h, r, -0.12f, 0.12f) + d * (1.1f * r);
        const Color tone =
            i % 3 == 0 ? mixed(f.gear, Color::hex(0x6E5A3A), 0.5f) : scaled(f.gear, 1.15f);
        cv.draw(Shape::taper(c, c + d * (0.45f * r) + Vec2{0.0f, -0.15f * r}, 0.12f * r, 0.04f * r),
                Paint::solid(tone).withLine(0.6f));
      }
      break;
    }
    case Headgear::CowboyHat: {
      const Color felt = Color::hex(0x6E4A2C);
      // Brim, crown, band and crease are painted in that order, each over the one before.
      cv.draw(Shape::ellipse(at(h, r, 0.05f, 0.52f), 1.62f * r, 0.42f * r, 5.0f),
              Paint::solid(felt));
      cv.draw(Shape::box(at(h, r, 0.0f, 0.95f), {0.76f * r, 0.45f * r}, 0.35f * r),
              Paint::solid(felt));
      cv.draw(Shape::box(at(h, r, 0.0f, 0.62f), {0.78f * r, 0.11f * r}, 0.08f * r),
              Paint::solid(Color::hex(0x2A1B12)).withLine(0.5f));
      cv.draw(Shape::ellipse(at(h, r, 0.0f, 1.25f), 0.35f * r, 0.08f * r),
              Paint::detail(scaled(felt, 0.7f)));
      break;
    }
    case Headgear::CyborgPlate: {
      Shape plate = Shape::circle(h, r + 0.4f);
      // Keeps the back part of the head and the eye further from the nose, so steel covers the eye
      // drawn by drawFace and the red lens takes its place at x = 0.36.
      plate.within(
          Shape::polygon({at(h, r, -1.6f, 1.6f), at(h, r, 0.2f, 1.6f), at(h, r, 0.55f, -0.1f),
                          at(h, r, 0.1f, -1.6f), at(h, r, -1.6f, -1.6f)}));
      cv.draw(plate, Paint::solid(palette::kSteel));
      for (int i = 0; i < 3; ++i)
        cv.draw(Shape::circle(at(h, r, -0.55f + 0.3f * static_cast<float>(i),
                                 0.55f - 0.35f * static_cast<float>(i)),
                              0.06f * r),
                Paint::detail(scaled(palette::kSteel, 0.55f)));
      cv.draw(Shape::circle(at(h, r, 0.36f, 0.04f), 0.2f * r), Paint::solid(Color::hex(0x3A0A0A)));
      cv.draw(Shape::circle(at(h, r, 0.36f, 0.04f), 0.13f * r), Paint::flat(Color::hex(0xFF3B30)));
      cv.draw(Shape::capsule(at(h, r, -0.4f, 0.9f), at(h, r, -0.7f, 1.45f), 0.06f * r),
              Paint::solid(palette::kSteel).withLine(0.5f));
      cv.draw(Shape::circle(at(h, r, -0.7f, 1.45f), 0.1f * r), Paint::flat(Color::hex(0xFF3B30)));
      break;
    }
  }
}

// Builds the head from the skull outwards: ear, hair, face, mask, then headgear. Headgear has to
// be last because its edges cover hair and parts of the face.
void drawHead(Canvas& cv, const Figure& f, const Rig& g) {
  const Vec2 h = g.head;
  const float r = g.r;
  cv.draw(Shape::circle(h, r), Paint::solid(f.skin));
  // These styles and helmets enclose the side of the head, where an ear painted now could show
  // through or beside them.
  const bool earHidden = f.hairStyle == Hair::Afro || f.hairStyle == Hair::Long ||
                         f.headgear == Headgear::RiotHelmet ||
                         f.headgear == Headgear::CrestHelmet || f.headgear == Headgear::Hood ||
                         f.headgear == Headgear::CyborgPlate;
  if (!earHidden)
    cv.draw(Shape::ellipse(at(h, r, -0.42f, -0.06f), 0.17f * r, 0.25f * r),
            Paint::solid(scaled(f.skin, 0.93f)).withLine(0.6f).withRim(0.0f));
  // Closed headgear replaces the hair entirely. Otherwise a tall style would stick out: a spike
  // reaches about 1.42 radii and the helmets only about 1.1 to 1.25.
  const bool hairHidden = f.headgear == Headgear::RiotHelmet ||
                          f.headgear == Headgear::CrestHelmet ||
                          f.headgear == Headgear::SwatHelmet || f.headgear == Headgear::Hood;
  if (!hairHidden) drawHair(cv, f, g);
  drawFace(cv, f, g, f.headgear == Headgear::SwatHelmet);
  if (f.gasMask) {
    // The mask lies over the nose and mouth but under the headgear, so a helmet's edge still
    // overlaps it.
    cv.draw(Shape::circle(at(h, r, 0.72f, -0.42f), 0.34f * r), Paint::solid(Color::hex(0x3A3E45)));
    cv.draw(Shape::circle(at(h, r, 0.82f, -0.45f), 0.16f * r).ring(0.04f * r),
            Paint::detail(Color::hex(0x7D858F)));
  }
  drawHeadgear(cv, f, g);
}

void drawShield(Canvas& cv, const Rig& g) {
  // Placed from the torso's width so that it covers the right hand: at w = 13 it spans x = 11.5 to
  // 24.5 and the hand is at 14.4. The height is fixed for the upright pose.
  const Vec2 c{g.w + 5.0f, -3.0f};
  const Color frame = Color::hex(0x4F6478);
  cv.draw(Shape::box(c, {6.5f, 16.0f}, 3.0f),
          Paint::solid(palette::kShieldSmoke).withLineColor(frame).withLine(1.0f));
  cv.draw(Shape::box(c + Vec2{0.0f, 9.0f}, {4.5f, 2.2f}, 1.0f),
          Paint::flat(withAlpha(Color::hex(0xD6E4F0), 0.45f)).onTop());
  cv.draw(Shape::box(c + Vec2{0.0f, -2.0f}, {6.5f, 1.6f}, 0.0f),
          Paint::flat(withAlpha(Color::hex(0xF4F1EA), 0.55f)).onTop());
  cv.draw(Shape::capsule(c + Vec2{-3.5f, 13.0f}, c + Vec2{-3.5f, -12.0f}, 0.6f),
          Paint::detail(withAlpha(Color::hex(0xFFFFFF), 0.35f)));
}

}  // namespace

// The head and hand queries rebuild the rig, so they agree with what drawFigure paints for the
// same Figure. Results are in design pixels relative to the canvas pivot, before any canvas scale.
Vec2 headCentre(const Figure& figure) {
  return rigFor(figure).head;
}

float headRadius(const Figure& figure) {
  return rigFor(figure).r;
}

Vec2 handCentre(const Figure& figure, int side) {
  // Side 0 gives the left hand of the picture; any other value gives the right one, so the index
  // stays in range.
  return rigFor(figure).hand[side == 0 ? 0 : 1];
}

// The back-to-front order is the point here. Hair behind the head and the legs go first, so the
// torso covers their inner ends, and the shield goes last, in front of everything.
void drawFigure(Canvas& cv, const Figure& f) {
  const Rig g = rigFor(f);
  drawBackHair(cv, f, g);
  drawLegs(cv, f, g);
  // A hunched figure reaches forward with both arms, so its rear arm must pass behind the torso.
  // Upright, both arms hang beside the body and go over it; the left arm is drawn exactly once in
  // either case.
  if (f.pose == Pose::Hunch) drawArm(cv, f, g, 0);
  drawTorso(cv, f, g);
  if (f.pose != Pose::Hunch) drawArm(cv, f, g, 0);
  drawArm(cv, f, g, 1);
  drawShoulderPieces(cv, f, g);
  drawHead(cv, f, g);
  if (f.shield) drawShield(cv, g);
}

// A single hand without a figure, as an open round one or a fist. The three knuckle lines of the
// fist sit at -2.6, 0 and 2.6 from its centre.
void drawHand(Canvas& cv, Vec2 c, Color skin, bool fist) {
  if (fist) {
    cv.draw(Shape::box(c, {4.2f, 3.8f}, 2.6f), Paint::solid(skin));
    for (int i = 0; i < 3; ++i)
      cv.draw(Shape::capsule(c + Vec2{-2.6f + 2.6f * static_cast<float>(i), 1.2f},
                             c + Vec2{-2.6f + 2.6f * static_cast<float>(i), 3.0f}, 0.35f),
              Paint::detail(withAlpha(darkest(skin), 0.7f)));
  } else {
    cv.draw(Shape::circle(c, 4.0f), Paint::solid(skin));
  }
}

Canvas figureCanvas(float scale) {
  // Sizes are rounded up so that a fractional scale never trims the picture. Scale 1 gives 64 by
  // 66 with the pivot at (32, 35); scale 1.2 gives 77 by 80 with the pivot at (38.5, 42).
  const int w = static_cast<int>(std::ceil(64.0f * scale));
  const int h = static_cast<int>(std::ceil(66.0f * scale));
  return Canvas(w, h, {static_cast<float>(w) * 0.5f, std::floor(35.0f * scale)}, scale);
}

Image finishFigure(const Canvas& canvas) {
  Image image = canvas.finish(1);
  // Raising the density with the canvas scale cancels the extra pixels: 128 pixels at scale 2
  // cover the same number of units as 64 at scale 1. A larger scale therefore adds detail, not
  // size.
  image.pixelsPerUnit = kPixelsPerUnit * canvas.scale();
  return image;
}

// Darkest under the middle of the body, fading smoothly to nothing at the rim.
void drawShadow(Canvas& cv, Vec2 c, float rx, float ry) {
  cv.draw(Shape::ellipse(c, rx, ry), Paint::flat(palette::kShadow), [c, rx, ry](Vec2 p) {
    const float u = (p.x - c.x) / rx, v = (p.y - c.y) / ry;
    // Distance from the centre as a share of the radius, so 1 is the rim in any direction; rx and
    // ry must not be zero. The alpha is 0.42 up to k = 0.3, half of that, 0.21, at 0.65, and 0 at
    // the rim.
    const float k = std::sqrt(u * u + v * v);
    return withAlpha(palette::kShadow, 0.42f * (1.0f - smoothstep(0.3f, 1.0f, k)));
  });
}

}  // namespace gravelock::art
