// Characters the art direction's way: round head, rounded body, round hands, top-down with a cheat.
//
// A figure stands head-up and looks right (+x). Inmates, enemies and portraits are all a Figure
// with different parts.
#pragma once

#include <cstdint>

#include "content/art/Canvas.h"

namespace gravelock::art {

enum class Hair : uint8_t {
  Bald,
  Buzz,
  Short,
  Spiky,
  Mohawk,
  Afro,
  Long,
  Ponytail,
  Slick,
  Curly,
  Cornrows,
  Topknot,
  Receding,
  Dreads,
};
inline constexpr int kHairCount = 14;

enum class FacialHair : uint8_t { None, Stubble, Moustache, Goatee, Beard, Chops };
inline constexpr int kFacialHairCount = 6;

enum class Headgear : uint8_t {
  None,
  Bandana,
  Headband,
  Beanie,
  GuardCap,
  OfficerCap,
  RiotHelmet,
  SwatHelmet,
  Boonie,
  Hood,
  CowboyHat,
  CrestHelmet,
  CyborgPlate,
};

// What the body wears; each decides the torso, sleeves and extra pieces.
enum class Outfit : uint8_t {
  Jumpsuit,       // sleeves to the wrist
  RolledSleeves,  // sleeves to the elbow
  TankTop,        // bare arms
  TiedDown,       // top half tied round the waist over a vest
  Uniform,        // shirt, belt and trousers
  Armour,         // riot plates and shoulder pads
  Tactical,       // vest with pouches
  BombSuit,       // padded, wide
  Coat,           // long coat with buttons
  Suit,           // jacket, white shirt and tie
  Robe,           // crossed collar and sash
};

enum class Pose : uint8_t { Stand, Hunch };

struct Figure {
  Color skin = palette::kSkinWhite;
  Color hands = palette::kSkinWhite;  // skin or gloves
  Color top = palette::kPrisonOrange;
  Color trousers = palette::kPrisonOrangeShade;
  Color shoes = Color::hex(0x2B2622);
  Color hair = Color::hex(0x2A211C);
  Color gear = palette::kGuardCap;      // headgear
  Color trim = palette::kBadgeGold;     // badges, bands, buttons, epaulettes
  Color accent = Color::hex(0xB3262B);  // bandanas, hair ties, neckerchiefs, sashes
  Color ink = Color::hex(0x2B4152);     // tattoos
  Hair hairStyle = Hair::Short;
  FacialHair facial = FacialHair::None;
  Headgear headgear = Headgear::None;
  Outfit outfit = Outfit::Jumpsuit;
  Pose pose = Pose::Stand;

  float build = 1.0f;   // width of the body
  float belly = 0.0f;   // 0 flat .. 1 round
  float muscle = 1.0f;  // thickness of the arms
  float headSize = 1.0f;

  bool glasses = false;
  bool eyePatch = false;
  bool scar = false;
  bool earring = false;
  bool cigarette = false;
  bool faceTattoo = false;
  bool armTattoo = false;
  bool numberPatch = false;
  bool badge = false;
  bool tie = false;
  bool epaulettes = false;
  bool medals = false;
  bool hazardStripes = false;
  bool bandolier = false;
  bool camo = false;
  bool shield = false;
  bool batonAtBelt = false;
  bool metalArm = false;
  bool wounds = false;
  bool torn = false;
  bool neckerchief = false;
  bool rolled = false;     // sleeves rolled to the elbow, whatever the outfit
  bool vestOver = false;   // a leather vest over the top
  bool chain = false;      // a heavy chain with keys across the chest
  bool blankEyes = false;  // the dead's pale stare
  bool gasMask = false;
  bool radio = false;      // a shoulder radio with its aerial
  bool chestBand = false;  // a bright band across the chest

  uint32_t detailSeed = 1;  // places camo blobs, tears and wounds
};

// Where the head and the hands sit, in design pixels from the pivot: portraits frame the head,
// content puts weapons in the hands. side 0 is the back hand, 1 the front one.
Vec2 headCentre(const Figure& figure);
float headRadius(const Figure& figure);
Vec2 handCentre(const Figure& figure, int side);

void drawFigure(Canvas& canvas, const Figure& figure);

// A loose hand or fist in a skin tone, the size a figure's hands are.
void drawHand(Canvas& canvas, Vec2 centre, Color skin, bool fist);

// The soft ellipse that sits under a character's feet.
void drawShadow(Canvas& canvas, Vec2 centre, float rx, float ry);

// A canvas that fits one figure drawn `scale` times the regular size, with the pivot at the
// middle of the body.
Canvas figureCanvas(float scale = 1.0f);
// Finishes a figure's canvas: outline, and the pixels per unit that keep it one unit across.
Image finishFigure(const Canvas& canvas);

}  // namespace gravelock::art
