/*
 * Draws every weapon once, in design coordinates with the grip at (0, 0) and the muzzle or tip
 * towards +x, and reuses that drawing for two images: heldImage turns the pen to point up, and
 * iconImage scales it into a fixed HUD frame. Both size their canvas from weaponExtent, so a
 * change to a shape in drawWeapon that pushes past the extent must change that table too. Bullets,
 * the grenade and shell casings have painters of their own that work straight in canvas
 * coordinates. addWeaponArt registers everything by name, and WeaponKind's numeric values index
 * the name and extent tables, so the order of all three must agree.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtBook.h"
#include "content/art/Weapons.h"

namespace gravelock::art {
namespace {

constexpr Color kMetal = palette::kGunmetal;
constexpr Color kPolymer = Color::hex(0x25272B);
constexpr Color kBarrel = Color::hex(0x50565E);
constexpr Color kBlade = Color::hex(0xD3DAE2);
constexpr Color kGlowCyan = Color::hex(0x5FE3FF);
constexpr Color kRust = Color::hex(0x7A7369);

Paint solid(Color c) {
  return Paint::solid(c);
}
// The colour's own alpha is dropped in favour of the argument, so leaving it out draws the mark
// fully opaque.
Paint detail(Color c, float alpha = 1.0f) {
  return Paint::detail({c.r, c.g, c.b, alpha});
}

// The body shared by Pistol and PistolAgent, which differ in the colours passed and in what is
// drawn around it. The grip goes first, so its top at y = 1.2 disappears under the frame, which
// covers -0.6 to 1.8, and the slide then overlaps the frame from 0.7 up.
void drawPistolBody(Canvas& cv, const Pen& p, Color slide, Color grip) {
  cv.draw(p.polygon({{-3.5f, 1.2f}, {1.5f, 1.2f}, {0.6f, -6.5f}, {-3.8f, -6.5f}}, 0.8f),
          solid(grip));
  cv.draw(p.circle(3.0f, -1.0f, 1.6f).ring(0.45f), solid(kPolymer));
  cv.draw(p.box(3.5f, 0.6f, 5.0f, 1.2f, 0.5f), solid(kPolymer));
  cv.draw(p.box(5.0f, 2.6f, 7.5f, 1.9f, 0.8f), solid(slide));
  cv.draw(p.box(11.5f, 4.5f, 0.6f, 0.5f), solid(slide).withLine(0.5f));
  // Three grip marks at x = -1, 0.1 and 1.2, from 1.6 to 3.8 high, which keeps them within the
  // slide's 0.7 to 4.5.
  for (int i = 0; i < 3; ++i)
    cv.draw(p.capsule(-1.0f + 1.1f * static_cast<float>(i), 3.8f,
                      -1.0f + 1.1f * static_cast<float>(i), 1.6f, 0.25f),
            detail(darkest(slide), 0.7f));
}

}  // namespace

// Shapes are painted in call order, so whatever comes later hides what it overlaps, and many
// joints below depend on that. Every coordinate goes through the pen, which is why the same
// numbers serve the upright sprite and the level icon. The switch has no default: a kind without a
// case would leave the canvas empty. A new kind needs a case here and a row in both weaponName and
// weaponExtent.
void drawWeapon(Canvas& cv, const Pen& p, WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Fist: {
      const Color skin = palette::kSkinWhite;
      cv.draw(p.box(1.5f, 0.0f, 5.0f, 4.3f, 2.8f), solid(skin));
      cv.draw(p.box(-1.5f, 0.0f, 1.4f, 4.4f, 0.6f), detail(palette::kWhite));
      // The three creases end at x = 6.2, short of the fist's front at 6.5, so they read as gaps
      // between fingers without cutting the outline.
      for (float y : {-2.2f, 0.0f, 2.2f})
        cv.draw(p.capsule(4.5f, y, 6.2f, y, 0.35f), detail(darkest(skin), 0.7f));
      break;
    }
    case WeaponKind::Pipe:
      cv.draw(p.capsule(-6.0f, 0.0f, 21.0f, 0.0f, 1.8f), solid(kRust));
      // The spots sit at x = 6, 10, 14 and 18, alternately above and below the middle. With a
      // radius of 0.7 the furthest reaches 1.3, inside the pipe's 1.8.
      for (int i = 0; i < 4; ++i)
        cv.draw(p.circle(6.0f + 4.0f * static_cast<float>(i), (i % 2 ? 0.6f : -0.5f), 0.7f),
                detail(Color::hex(0x8B4A25), 0.7f));
      cv.draw(p.box(21.5f, 0.0f, 2.3f, 2.6f, 0.6f), solid(scaled(kRust, 0.85f)));
      cv.draw(p.box(-2.5f, 0.0f, 3.2f, 2.0f, 0.8f), solid(Color::hex(0x5E6166)));
      break;
    case WeaponKind::Knife:
      cv.draw(p.capsule(-5.5f, 0.0f, 1.5f, 0.0f, 1.6f), solid(Color::hex(0x2E2420)));
      cv.draw(p.box(2.3f, 0.0f, 0.8f, 2.6f, 0.4f), solid(palette::kSteel));
      cv.draw(p.polygon({{3.0f, 1.6f}, {11.0f, 1.6f}, {15.5f, 0.2f}, {3.0f, -1.4f}}),
              solid(kBlade).withRim(1.4f));
      cv.draw(p.capsule(4.0f, 0.9f, 11.0f, 0.9f, 0.3f), detail(palette::kWhite, 0.8f));
      break;
    case WeaponKind::Pistol:
      drawPistolBody(cv, p, kMetal, kPolymer);
      break;
    case WeaponKind::MachineGun:
      cv.draw(p.polygon({{-13.0f, 3.0f}, {-5.0f, 3.0f}, {-5.0f, -0.5f}, {-13.0f, -3.0f}}, 0.8f),
              solid(kPolymer));
      cv.draw(p.polygon({{-2.0f, 0.0f}, {1.5f, 0.0f}, {0.5f, -5.5f}, {-3.0f, -5.5f}}, 0.6f),
              solid(kPolymer));
      // Drawn before the receiver, whose lower edge at -0.7 hides the magazine's top and that of
      // the grip above.
      cv.draw(p.box(6.0f, -3.5f, 1.7f, 3.8f, 0.6f, -8.0f), solid(Color::hex(0x2F3237)));
      // The barrel's axis begins at x = 11, where the receiver ends, and the handguard drawn after
      // both covers 10 to 17 and so hides the joint.
      cv.draw(p.capsule(11.0f, 2.5f, 21.0f, 2.5f, 1.1f), solid(kBarrel));
      cv.draw(p.box(3.0f, 2.0f, 8.0f, 2.7f, 1.0f), solid(kMetal));
      cv.draw(p.box(13.5f, 2.0f, 3.5f, 2.0f, 0.8f), solid(kPolymer));
      cv.draw(p.box(2.0f, 5.4f, 3.0f, 0.8f, 0.3f), solid(kMetal).withLine(0.6f));
      break;
    case WeaponKind::Shotgun:
      cv.draw(p.polygon({{-16.0f, 2.8f}, {-3.0f, 3.6f}, {-3.0f, -0.4f}, {-16.0f, -3.2f}}, 1.2f),
              solid(palette::kWood));
      cv.draw(p.capsule(4.0f, 3.6f, 27.0f, 3.6f, 1.6f), solid(kBarrel));
      cv.draw(p.capsule(6.0f, 1.0f, 22.0f, 1.0f, 1.3f), solid(scaled(kBarrel, 0.8f)));
      cv.draw(p.box(1.5f, 2.4f, 4.8f, 2.8f, 1.0f), solid(kMetal));
      // The wooden fore-end lies over both tubes. Its half-height of 2 around y = 1.1 gives -0.9
      // to 3.1, so the grooves below, from -0.4 to 2.6, stay on the wood.
      cv.draw(p.box(15.0f, 1.1f, 4.5f, 2.0f, 1.0f), solid(palette::kWood));
      for (int i = 0; i < 3; ++i)
        cv.draw(p.capsule(12.5f + 2.5f * static_cast<float>(i), 2.6f,
                          12.5f + 2.5f * static_cast<float>(i), -0.4f, 0.3f),
                detail(darkest(palette::kWood), 0.6f));
      break;
    case WeaponKind::Sniper: {
      const Color olive = palette::kSniperOlive;
      cv.draw(
          p.polygon({{-14.0f, 3.0f}, {-4.0f, 3.2f}, {-3.0f, 0.0f}, {-8.0f, -1.0f}, {-14.0f, -3.5f}},
                    1.0f),
          solid(olive));
      cv.draw(p.polygon({{-3.0f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -5.0f}, {-3.5f, -5.0f}}, 0.6f),
              solid(olive));
      cv.draw(p.capsule(9.0f, 2.6f, 37.0f, 2.6f, 0.85f), solid(kBarrel));
      cv.draw(p.box(36.5f, 2.6f, 1.5f, 1.3f, 0.4f), solid(kMetal));
      cv.draw(p.box(3.0f, 2.4f, 7.0f, 2.0f, 0.8f), solid(kMetal));
      // The two mounts fill the gap between the receiver's top at 4.4 and the scope's underside at
      // 4.9. They are drawn before the scope so that it covers their upper ends.
      for (float x : {1.0f, 7.0f})
        cv.draw(p.box(x, 5.0f, 0.8f, 1.0f), solid(kPolymer).withLine(0.5f));
      cv.draw(p.capsule(-1.0f, 6.6f, 10.0f, 6.6f, 1.7f), solid(kPolymer));
      cv.draw(p.circle(10.3f, 6.6f, 1.1f), Paint::flat(kGlowCyan));
      break;
    }
    case WeaponKind::Minigun:
      cv.draw(p.box(-2.0f, -5.0f, 4.0f, 2.5f, 0.8f), solid(palette::kSniperOlive));
      // The middle barrel, y = 2, comes last so that it lies in front of the outer two, which it
      // overlaps by 0.1. Comparing floats with == works here because y holds the very same
      // literal.
      for (float y : {0.0f, 4.0f, 2.0f})
        cv.draw(p.capsule(5.0f, y, 31.0f, y, 1.05f), solid(y == 2.0f ? palette::kSteel : kBarrel));
      for (float x : {13.0f, 26.0f})
        cv.draw(p.box(x, 2.0f, 1.2f, 3.6f, 0.6f), solid(kMetal));
      // Follows the barrels and covers their rear ends, which start at x = 5 while the housing
      // reaches 6.5.
      cv.draw(p.box(0.0f, 2.0f, 6.5f, 5.0f, 1.8f), solid(kMetal));
      cv.draw(p.capsule(-4.0f, 8.0f, 3.0f, 8.0f, 1.0f), solid(kPolymer));
      cv.draw(p.capsule(-3.5f, 8.0f, -3.5f, 6.0f, 0.7f), solid(kPolymer));
      for (int i = 0; i < 3; ++i)
        cv.draw(p.circle(1.5f + 1.5f * static_cast<float>(i), -2.8f - 0.4f * static_cast<float>(i),
                         0.8f),
                solid(palette::kBrass).withLine(0.5f));
      break;
    case WeaponKind::ZombieHand: {
      const Color green = palette::kZombieSkin;
      const Color claw = Color::hex(0xD9D2A6);
      cv.draw(p.capsule(-5.5f, 0.0f, 0.0f, 0.0f, 2.8f), solid(scaled(green, 0.9f)));
      // Each row is one finger: start x, start y, end x, end y. The start and end must differ,
      // since the claw below divides by the distance between them.
      const float tips[4][4] = {{4.5f, 2.8f, 12.0f, 4.2f},
                                {5.5f, 0.5f, 13.0f, 0.8f},
                                {4.5f, -2.2f, 11.5f, -3.5f},
                                {1.5f, 3.5f, 5.0f, 6.0f}};
      for (const auto& t : tips) {
        cv.draw(p.taper(t[0], t[1], t[2], t[3], 1.4f, 1.0f), solid(green));
        const float dx = t[2] - t[0], dy = t[3] - t[1];
        const float l = std::sqrt(dx * dx + dy * dy);
        // Carries the claw 2.2 units on from the fingertip in the finger's own direction, using dx
        // / l and dy / l as a unit vector. The second finger ends at x = 13, so its claw reaches
        // about 15.2, just inside the extent's 15.5.
        cv.draw(p.taper(t[2], t[3], t[2] + dx / l * 2.2f, t[3] + dy / l * 2.2f, 0.8f, 0.2f),
                solid(claw).withLine(0.5f));
      }
      // The palm is drawn after the fingers so that it hides their roots, which all begin inside
      // its radius of 4.2.
      cv.draw(p.circle(2.5f, 0.0f, 4.2f), solid(green));
      cv.draw(p.capsule(-4.5f, 1.8f, -1.0f, -1.5f, 0.5f), detail(palette::kBlood, 0.8f));
      break;
    }
    case WeaponKind::Cannon: {
      const Color body = Color::hex(0x5C636D);
      cv.draw(p.box(-2.0f, 0.0f, 4.0f, 3.5f, 1.6f), solid(scaled(body, 0.8f)));
      cv.draw(p.polygon({{4.0f, 6.5f}, {10.0f, 6.5f}, {13.0f, 4.0f}, {4.0f, 4.0f}}, 0.5f),
              solid(scaled(body, 0.85f)));
      cv.draw(p.box(9.0f, 0.0f, 11.0f, 5.2f, 3.0f), solid(body));
      cv.draw(p.capsule(19.0f, 0.0f, 24.5f, 0.0f, 3.4f), solid(scaled(body, 0.75f)));
      cv.draw(p.ellipse(26.2f, 0.0f, 1.0f, 2.5f), Paint::flat(Color::hex(0x101216)));
      cv.draw(p.circle(-1.0f, 2.0f, 0.8f), Paint::flat(Color::hex(0xFF3B30)));
      // Each band gets its glow first, so the halo lies beneath it. The band's half-height of 5.3
      // stands 0.1 proud of the body's 5.2, while the halo reaches 7, which is the extent's full
      // height.
      for (float x : {6.0f, 13.0f}) {
        cv.draw(p.ellipse(x, 0.0f, 3.5f, 7.0f),
                Paint::glow({kGlowCyan.r, kGlowCyan.g, kGlowCyan.b, 0.35f}, 3.0f));
        cv.draw(p.box(x, 0.0f, 1.2f, 5.3f, 0.4f), Paint::solid(kGlowCyan).withRim(0.4f));
      }
      break;
    }
    case WeaponKind::Revolver:
      cv.draw(p.polygon({{-2.5f, 1.5f}, {1.5f, 0.8f}, {-0.5f, -6.5f}, {-4.5f, -7.0f}}, 1.2f),
              solid(palette::kWood));
      cv.draw(p.circle(2.8f, -0.9f, 1.5f).ring(0.45f), solid(kMetal));
      cv.draw(p.capsule(6.0f, 3.0f, 20.5f, 3.0f, 1.3f), solid(palette::kSteel));
      cv.draw(p.box(2.0f, 1.5f, 4.0f, 2.2f, 1.0f), solid(kMetal));
      // The cylinder covers the frame beneath it from x = 2 to 7.6, and the two grooves that
      // follow stay inside it at 2.8 to 6.8.
      cv.draw(p.box(4.8f, 2.0f, 2.8f, 2.6f, 1.0f), solid(scaled(palette::kSteel, 0.85f)));
      for (float y : {1.0f, 3.0f})
        cv.draw(p.capsule(2.8f, y, 6.8f, y, 0.3f), detail(darkest(palette::kSteel), 0.7f));
      cv.draw(p.box(-1.6f, 3.6f, 0.9f, 1.0f, 0.3f), solid(kMetal).withLine(0.5f));
      cv.draw(p.box(19.8f, 4.6f, 0.5f, 0.6f), solid(palette::kSteel).withLine(0.5f));
      break;
    case WeaponKind::PistolAgent:
      // Drawn before the pistol so that the slide, which ends at x = 12.5, covers the tube's
      // rounded rear.
      cv.draw(p.capsule(12.0f, 2.6f, 22.5f, 2.6f, 1.6f), solid(Color::hex(0x1B1C20)));
      drawPistolBody(cv, p, Color::hex(0x2B2D33), kPolymer);
      cv.draw(p.circle(22.3f, 2.6f, 0.5f), Paint::flat(Color::hex(0xFF3B30)));
      break;
    case WeaponKind::Sword:
      cv.draw(p.capsule(-9.5f, 0.0f, 1.5f, 0.0f, 1.6f), solid(Color::hex(0x1E1C22)));
      for (int i = 0; i < 4; ++i) {
        // The diamonds start at -8, -5.5, -3 and -0.5 and are 1.6 wide, leaving 0.9 of dark handle
        // between them.
        const float x = -8.0f + 2.5f * static_cast<float>(i);
        cv.draw(p.polygon({{x, 0.0f}, {x + 0.8f, 0.9f}, {x + 1.6f, 0.0f}, {x + 0.8f, -0.9f}}),
                detail(Color::hex(0xC9C2B0), 0.85f));
      }
      cv.draw(
          p.polygon({{3.4f, 1.3f}, {38.0f, 1.3f}, {45.5f, 0.2f}, {42.0f, -0.4f}, {3.4f, -0.9f}}),
          solid(Color::hex(0xE6ECF2)).withRim(1.5f));
      cv.draw(p.capsule(5.0f, 0.6f, 40.0f, 0.6f, 0.3f), detail(palette::kWhite, 0.9f));
      // The guard comes last because it covers the joint: it spans x = 1.4 to 3.4, over the
      // handle's end at 3.1 and up to where the blade begins.
      cv.draw(p.ellipse(2.4f, 0.0f, 1.0f, 3.2f), solid(palette::kGoldTrim));
      break;
    case WeaponKind::Baton:
      cv.draw(p.capsule(-5.0f, 0.0f, 23.0f, 0.0f, 1.5f), solid(Color::hex(0x1C1D20)));
      cv.draw(p.capsule(2.0f, 0.0f, 2.0f, -5.0f, 1.1f), solid(Color::hex(0x1C1D20)));
      for (int i = 0; i < 4; ++i)
        cv.draw(p.capsule(-4.0f + 1.4f * static_cast<float>(i), 1.2f,
                          -4.0f + 1.4f * static_cast<float>(i), -1.2f, 0.25f),
                detail(Color::hex(0x55585E), 0.8f));
      break;
    case WeaponKind::StunWand: {
      const Color spark = Color::hex(0x9FD8FF);
      // The glow lies beneath everything else, so the prongs and the spark stand out against it.
      cv.draw(p.circle(20.5f, 0.0f, 3.0f), Paint::glow({spark.r, spark.g, spark.b, 0.55f}, 3.0f));
      cv.draw(p.capsule(-5.0f, 0.0f, 8.0f, 0.0f, 1.8f), solid(Color::hex(0x1C1D20)));
      cv.draw(p.box(1.5f, 0.0f, 1.2f, 1.9f, 0.3f), solid(Color::hex(0xE8C22B)));
      cv.draw(p.capsule(8.0f, 0.0f, 18.0f, 0.0f, 1.1f), solid(Color::hex(0x33363C)));
      // s mirrors one prong across the axis. They open from 1 to 1.6 either side, and the jagged
      // spark drawn next spans the gap between them.
      for (float s : {1.0f, -1.0f})
        cv.draw(p.capsule(18.0f, 1.0f * s, 21.5f, 1.6f * s, 0.5f),
                solid(palette::kSteel).withLine(0.5f));
      cv.draw(p.polygon({{19.5f, 1.5f},
                         {21.0f, 0.3f},
                         {20.2f, 0.1f},
                         {21.8f, -1.5f},
                         {20.6f, -0.2f},
                         {21.3f, 0.0f}}),
              Paint::flat(palette::kWhite).outsideSilhouette());
      break;
    }
  }
}

namespace {

// Clear space kept on each side of a held weapon's extent.
constexpr float kMargin = 3.0f;

// Held weapons point up with the grip at the pivot, as the aiming pivot carries them.
Image heldImage(WeaponKind kind) {
  // Turning the drawing by 90 degrees makes its length the image's height and its thickness the
  // width. The drawing's +y side ends up on the left, hence e.y1 in the origin's x, and its tip at
  // the top, hence e.x1 in the origin's y. The pistol, 17.5 long and 12.7 thick, becomes 19 by 24
  // pixels with the grip at (8.2, 16).
  const Bounds e = weaponExtent(kind);
  const int w = static_cast<int>(std::ceil(e.y1 - e.y0 + 2.0f * kMargin));
  const int h = static_cast<int>(std::ceil(e.x1 - e.x0 + 2.0f * kMargin));
  const Vec2 origin{kMargin + e.y1, kMargin + e.x1};
  Canvas cv(w, h, origin);
  drawWeapon(cv, Pen({}, 90.0f), kind);
  return cv.finish(1);
}

// HUD icons share one size and lie pointing right, scaled to fill it.
constexpr int kIconW = 96, kIconH = 48;

Image iconImage(WeaponKind kind) {
  const Bounds e = weaponExtent(kind);
  // The tightest of three limits wins. The sword is 57.5 long, so 86 / 57.5 gives about 1.5. The
  // fist would allow 4, so the cap of 3.2 applies and keeps small weapons from looking oversized.
  // The limits leave 5 pixels at the sides and 4 above and below.
  const float s = std::min({3.2f, 86.0f / (e.x1 - e.x0), 40.0f / (e.y1 - e.y0)});
  // Shifts the grip so that the extent's middle, not the grip, falls on the icon's centre. The y
  // term is added because pixel rows count downwards while the drawing's y points up. The sword's
  // middle is at x = 17.25, which puts its grip at 48 - 25.8 = 22.2.
  const Vec2 origin{kIconW * 0.5f - s * (e.x0 + e.x1) * 0.5f,
                    kIconH * 0.5f + s * (e.y0 + e.y1) * 0.5f};
  Canvas cv(kIconW, kIconH, origin, s, 1.5f);
  drawWeapon(cv, Pen(), kind);
  return cv.finish(1);
}

struct BulletLook {
  const char* name;
  Color core, glow;
  // length is measured between the centres of the rounded ends, so a bullet is drawn length + 2 *
  // radius long, and a length of 0 gives a round pellet.
  float length, radius, glowRadius;
};

// Player bullets are pale and small; the enemies' are warm and bigger, so the player sees
// what threatens them.
constexpr BulletLook kBullets[] = {
    {"bullet_Pistol", Color::hex(0xFFF6DC), Color::hex(0xFFF2C0), 6.0f, 1.5f, 3.8f},
    {"bullet_MachineGun", Color::hex(0xFFF6DC), Color::hex(0xFFF2C0), 7.0f, 1.3f, 3.5f},
    {"bullet_Shotgun", Color::hex(0xF4F4F0), Color::hex(0xE8EEF4), 0.0f, 1.6f, 3.4f},
    {"bullet_Sniper", Color::hex(0xF2FAFF), Color::hex(0xCDEBFF), 13.0f, 1.0f, 3.4f},
    {"bullet_Minigun", Color::hex(0xFFF6DC), Color::hex(0xFFF2C0), 4.0f, 1.0f, 2.8f},
    {"bullet_Cannon", Color::hex(0xE6FCFF), Color::hex(0x8FEFFF), 0.0f, 3.4f, 6.5f},
    {"bullet_Revolver", Color::hex(0xFFF6DC), Color::hex(0xFFE9B0), 6.0f, 1.6f, 3.8f},
    {"bullet_PistolAgent", Color::hex(0xF4EEFF), Color::hex(0xD6C8FF), 9.0f, 1.3f, 3.6f},
    {"bullet_enemy", Color::hex(0xFFD23A), Color::hex(0xFF8A1E), 8.0f, 2.4f, 5.5f},
};

// Draws the bullet upright, with the soft glow beneath and the core on top. The canvas is sized
// from the glow, the larger of the two, plus 2 pixels all round: the pistol's bullet needs 11.6 by
// 17.6 and gets 12 by 18.
Image bulletImage(const BulletLook& b) {
  const float halfLen = b.length * 0.5f;
  const int w = static_cast<int>(std::ceil(2.0f * (b.glowRadius + 2.0f)));
  const int h = static_cast<int>(std::ceil(2.0f * (b.glowRadius + halfLen + 2.0f)));
  Canvas cv(w, h, {w * 0.5f, h * 0.5f});
  cv.draw(Shape::capsule({0.0f, -halfLen}, {0.0f, halfLen}, b.glowRadius),
          Paint::glow({b.glow.r, b.glow.g, b.glow.b, 0.55f}, b.glowRadius - b.radius + 0.5f));
  cv.draw(Shape::capsule({0.0f, -halfLen}, {0.0f, halfLen}, b.radius),
          Paint::solid(b.core).withLineColor(b.glow).withLine(0.6f).withRim(0.5f));
  return cv.finish(1);
}

Image grenadeImage() {
  Canvas cv(18, 18, {9.0f, 9.0f});
  cv.draw(Shape::box({1.5f, 3.2f}, {1.6f, 1.0f}, 0.4f),
          Paint::solid(palette::kSteel).withLine(0.6f));
  cv.draw(Shape::circle({3.6f, 4.8f}, 1.3f).ring(0.35f),
          Paint::solid(palette::kSteel).withLine(0.4f));
  // The body follows the steel fitting and its ring so that it hides the fitting's foot.
  cv.draw(Shape::ellipse({0.0f, -0.5f}, 4.2f, 4.6f), Paint::solid(Color::hex(0x4D5E34)));
  for (float y : {-2.0f, 0.5f})
    cv.draw(Shape::capsule({-3.5f, y}, {3.5f, y}, 0.3f), Paint::detail(Color::hex(0x2B3620)));
  return cv.finish(1);
}

struct CasingLook {
  WeaponKind kind;
  Color body, base;
  float length, radius;
};

// One image is made per row, named after the row's weapon, so a kind without a row has no casing
// image.
constexpr CasingLook kCasings[] = {
    {WeaponKind::Pistol, palette::kBrass, palette::kBrass, 3.2f, 1.1f},
    {WeaponKind::MachineGun, palette::kBrass, palette::kBrass, 4.4f, 1.0f},
    {WeaponKind::Shotgun, Color::hex(0xC0362C), palette::kBrass, 5.0f, 1.6f},
    {WeaponKind::Sniper, palette::kBrass, palette::kBrass, 6.0f, 1.2f},
    {WeaponKind::Minigun, palette::kBrass, palette::kBrass, 4.4f, 1.0f},
    {WeaponKind::Cannon, Color::hex(0x5C636D), Color::hex(0x5FE3FF), 5.5f, 1.9f},
    {WeaponKind::Revolver, palette::kBrass, palette::kBrass, 3.6f, 1.3f},
    {WeaponKind::PistolAgent, Color::hex(0xB7BEC6), palette::kBrass, 3.2f, 1.1f},
};

Image casingImage(const CasingLook& c) {
  const int w = static_cast<int>(std::ceil(c.length + 2.0f * c.radius + 4.0f));
  const int h = static_cast<int>(std::ceil(2.0f * c.radius + 4.0f));
  Canvas cv(w, h, {w * 0.5f, h * 0.5f});
  const float half = c.length * 0.5f;
  // Too small for an inner line: the outline alone keeps the brass bright.
  cv.draw(Shape::box({0.0f, 0.0f}, {half + c.radius * 0.4f, c.radius}, c.radius * 0.4f),
          Paint::solid(c.body).withLine(0.0f));
  // The base is 5 percent taller than the body and reaches a little past its left end, at -2.2
  // against -2.04 for the pistol, so it shows as a rim.
  cv.draw(Shape::box({-half, 0.0f}, {c.radius * 0.55f, c.radius * 1.05f}, 0.3f),
          Paint::solid(c.base).withLine(0.0f).onTop());
  return cv.finish(1);
}

}  // namespace

// The names are part of the registered art names, so changing one renames that weapon's images.
// The list follows WeaponKind's order, and a kind added without a name would leave a null pointer
// in the last slot. The index is not checked, so kind must be one of the listed values.
const char* weaponName(WeaponKind kind) {
  static constexpr const char* kNames[kWeaponKinds] = {
      "Fist",     "Pipe",        "Knife",   "Pistol",     "MachineGun",
      "Shotgun",  "Sniper",      "Minigun", "ZombieHand", "Cannon",
      "Revolver", "PistolAgent", "Sword",   "Baton",      "StunWand"};
  return kNames[static_cast<int>(kind)];
}

// Each row is x0, y0, x1, y1 and has to contain what drawWeapon paints for that kind, with a
// little to spare: the sword's blade ends at 45.5 and its row at 46. A row that is too small crops
// the held sprite and oversizes the icon.
Bounds weaponExtent(WeaponKind kind) {
  static constexpr Bounds kExtents[kWeaponKinds] = {
      {-4.0f, -5.0f, 7.5f, 5.0f},    // Fist
      {-8.0f, -3.0f, 24.0f, 3.0f},   // Pipe
      {-7.5f, -2.8f, 16.0f, 2.8f},   // Knife
      {-4.5f, -7.5f, 13.0f, 5.2f},   // Pistol
      {-13.5f, -8.0f, 22.5f, 6.5f},  // MachineGun
      {-16.5f, -3.5f, 29.0f, 5.5f},  // Shotgun
      {-14.5f, -5.5f, 38.5f, 8.5f},  // Sniper
      {-6.5f, -7.8f, 32.5f, 9.2f},   // Minigun
      {-8.5f, -6.0f, 15.5f, 7.5f},   // ZombieHand
      {-6.5f, -7.0f, 28.0f, 7.0f},   // Cannon
      {-5.5f, -8.5f, 22.0f, 5.5f},   // Revolver
      {-4.5f, -7.5f, 24.5f, 5.2f},   // PistolAgent
      {-11.5f, -3.5f, 46.0f, 3.5f},  // Sword
      {-7.0f, -6.5f, 24.8f, 2.0f},   // Baton
      {-7.0f, -4.0f, 24.0f, 4.0f},   // StunWand
  };
  return kExtents[static_cast<int>(kind)];
}

// Makes a held image and an icon for every kind, the enemies' own included. Casting the counter to
// WeaponKind works because the values run from 0 without gaps.
void addWeaponArt(ArtBook& book) {
  for (int k = 0; k < kWeaponKinds; ++k) {
    const WeaponKind kind = static_cast<WeaponKind>(k);
    book.add(std::string("weapon_") + weaponName(kind),
             [kind](gl::Random&) { return heldImage(kind); });
    book.add(std::string("icon_") + weaponName(kind),
             [kind](gl::Random&) { return iconImage(kind); });
  }
  // These lambdas keep a reference to the table row. That is sound because the tables exist for
  // the whole program, unlike the loop variable kind above, which is copied.
  for (const BulletLook& b : kBullets)
    book.add(b.name, [&b](gl::Random&) { return bulletImage(b); });
  book.add("grenade", [](gl::Random&) { return grenadeImage(); });
  for (const CasingLook& c : kCasings)
    book.add(std::string("casing_") + weaponName(c.kind),
             [&c](gl::Random&) { return casingImage(c); });
}

}  // namespace gravelock::art
