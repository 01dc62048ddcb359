// The consumables, fury and floor pickups on the character, and their corner of the HUD: under
// the combo, top right, the four buff buttons with their counts and keys, the timer panel with
// the effect bar and the cool-down bars, and the fury button beside its bar.
#include "content/arena/ConsumablesWiring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/PlayerHud.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "player/FuryMode.h"
#include "player/TriggerCollisions.h"

namespace gravelock::arena {
namespace {

using gl::Vec2;
using Item = DPadButtons::Item;

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};

constexpr gl::Color kCaption = gl::Color::hex(0xC9CCD1);
constexpr gl::Color kButtonFace = gl::Color::hex(0x2A2E36, 0.92f);
constexpr gl::Color kTimerPanel = gl::Color::hex(0x2A2E36);
constexpr gl::Color kKeyPlate = gl::Color::hex(0x0B0C0F, 0.85f);
constexpr gl::Color kFury = gl::Color::hex(0xD93636);

// Under the combo panel on the right; the two panels are 360 wide like the score's.
constexpr Vec2 kConsumablesAt{-24.0f, -396.0f};
constexpr Vec2 kConsumablesSize{360.0f, 188.0f};
constexpr Vec2 kFuryAt{-24.0f, -596.0f};
constexpr Vec2 kFurySize{360.0f, 64.0f};
constexpr float kButtonSide = 74.0f;
constexpr float kButtonStep = 84.0f;

// The bar is the level's: nothing in the game fills it, so a run starts with one fury in hand.
constexpr int kFuryBarMax = 100;
constexpr int kFuryBarStart = 100;

struct ItemLook {
  const char* name;    // of the button object
  const char* icon;    // atlas sprite
  const char* key;     // the keyboard binding's label
  gl::Color coolDown;  // its cool-down bar
  void (DPadButtons::*press)();
};

const std::array<ItemLook, DPadButtons::kItemCount> kItems = {{
    {"NeedleButton", "icon_Needle", "1", gl::palette::kDanger, &DPadButtons::NeedleButton},
    {"PillsButton", "icon_Pills", "2", gl::palette::kOk, &DPadButtons::PillsButtons},
    {"MilkButton", "icon_Milk", "3", gl::Color::hex(0x3E7CC9), &DPadButtons::MilkButton},
    {"PowderButton", "icon_Powder", "4", gl::Color::hex(0xE8E2D0), &DPadButtons::PowderButton},
}};

// A full-screen holder on the character's HUD, so the panels fade with it at a death and hide
// with it; a level without that HUD still shows them, on a canvas of their own.
gl::GameObject& hudRoot(gl::World& world, const char* name, const CharacterStats& player) {
  gl::GameObject* hud = player.PlayerHUD.get();
  if (!hud) hud = world.find(kPlayersHUD);
  gl::GameObject& root = gl::createUiObject(world, name, hud);
  root.getComponent<gl::UiRect>()->stretch();
  if (!hud) root.addComponent<gl::Canvas>().sortingOrder = kPlayerHudOrder;
  return root;
}

gl::GameObject& at(gl::World& world, const char* name, gl::GameObject& parent, Vec2 point,
                   Vec2 offset, Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->anchorAt(point, offset, size);
  return o;
}

gl::GameObject& filling(gl::World& world, const char* name, gl::GameObject& parent,
                        Vec2 inset = {}) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->stretch(inset, inset);
  return o;
}

gl::Image& plate(gl::GameObject& o, gl::Color color, float corner) {
  gl::Image& image = o.addComponent<gl::Image>(color);
  image.cornerRadius = corner;
  image.raycast = false;
  return image;
}

gl::Text& label(gl::GameObject& o, std::string_view value, float size, gl::TextAlign align,
                gl::Color color = gl::Color::white()) {
  gl::Text& t = o.addComponent<gl::Text>(value, size, true);
  t.alignment = align;
  t.wrap = false;
  t.color = color;
  return t;
}

gl::ProgressBar& bar(gl::GameObject& o, gl::Color fill, int max) {
  gl::ProgressBar& b = o.addComponent<gl::ProgressBar>();
  b.fillColor = fill;
  b.cornerRadius = 4.0f;
  b.maxValue = max;
  b.setCurrent(max);
  return b;
}

// A HUD button: out of menu navigation, so the arrows and "Submit" stay with gameplay.
gl::Button& hudButton(gl::GameObject& o) {
  gl::Image& face = o.addComponent<gl::Image>(kButtonFace);
  face.cornerRadius = 12.0f;
  gl::Button& b = o.addComponent<gl::Button>();
  b.navigable = false;
  b.targetGraphic = face;
  b.colors.highlighted = gl::Color{1.25f, 1.25f, 1.25f, 1.0f};
  b.colors.pressed = gl::palette::kAccent;
  return b;
}

void keyHint(gl::World& world, gl::GameObject& button, const char* key, Vec2 corner, Vec2 offset,
             Vec2 size) {
  gl::GameObject& hint = at(world, "Key", button, corner, offset, size);
  plate(hint, kKeyPlate, 5.0f);
  label(filling(world, "Label", hint), key, 18, gl::TextAlign::MiddleCenter, kCaption);
}

void consumablesPanel(gl::World& world, const CharacterStats& player, DPadButtons& pad,
                      const GameAssets& assets) {
  gl::GameObject& root = hudRoot(world, "ConsumablesHUD", player);

  gl::GameObject& box = at(world, "Consumables", root, kTopRight, kConsumablesAt, kConsumablesSize);
  plate(box, gl::palette::kPanel, 14.0f);
  label(at(world, "Caption", box, kTopLeft, {20, -8}, {220, 26}), "CONTRABAND", 20,
        gl::TextAlign::MiddleLeft, kCaption);

  for (int k = 0; k < DPadButtons::kItemCount; ++k) {
    const ItemLook& look = kItems[static_cast<size_t>(k)];
    const float x = 20.0f + kButtonStep * static_cast<float>(k);
    gl::GameObject& o = at(world, look.name, box, kTopLeft, {x, -38}, {kButtonSide, kButtonSide});
    gl::Button& button = hudButton(o);
    button.onClick.addListener(pad, look.press);
    pad.BuffButtons[static_cast<size_t>(k)] = button;

    gl::Image& icon = filling(world, "Icon", o, {12, 12}).addComponent<gl::Image>();
    if (const gl::Sprite* s = assets.atlas.find(look.icon)) icon.sprite = *s;
    icon.keepProportions = true;
    icon.raycast = false;
    keyHint(world, o, look.key, kTopLeft, {4, -4}, {24, 24});
    pad.text[static_cast<size_t>(k)] = label(at(world, "Count", o, kBottomRight, {-6, 2}, {40, 28}),
                                             "0", 26, gl::TextAlign::MiddleRight);

    gl::GameObject& highlight =
        at(world, "DpadSelected", box, kTopLeft, {x, -38 - kButtonSide - 4}, {kButtonSide, 5});
    pad.DpadSelected[static_cast<size_t>(k)] = plate(highlight, gl::Color::white(), 2.5f);
  }

  // Over the buttons while none may be used: they dim with their icons.
  gl::GameObject& cantUse = at(world, "CantUse", box, kTopLeft, {14, -32}, {332, 86});
  plate(cantUse, gl::Color::hex(0x000000, 0.5f), 12.0f);
  cantUse.setActive(false);
  pad.CantUse = cantUse;

  // The effect bar over the item's cool-down bar; the panel behind them goes clear during the
  // cool-down, leaving that bar alone.
  gl::GameObject& timer = at(world, "TimerGO", box, kTopLeft, {20, -130}, {320, 44});
  plate(timer, kTimerPanel, 8.0f);
  pad.TimerGO = timer;
  pad.EB = bar(at(world, "TimerNormal", timer, kTopLeft, {8, -7}, {304, 16}), gl::palette::kAccent,
               pad.NeedleTimerMax);
  const std::array<int, DPadButtons::kItemCount> effectBars = {
      pad.NeedleTimerMax, pad.PillsTimerMax, pad.MilkTimerMax, pad.PowderTimerMax};
  for (size_t k = 0; k < effectBars.size(); ++k) {
    gl::GameObject& cooling = at(world, "TimerCoolDown", timer, kTopLeft, {8, -28}, {304, 9});
    pad.CoolDownEB[k] =
        bar(cooling, kItems[k].coolDown, DPadButtons::kCoolDownBarFactor * effectBars[k]);
  }
}

void furyPanel(gl::World& world, const CharacterStats& player, FuryMode& fury) {
  gl::GameObject& root = hudRoot(world, "FuryHUD", player);

  gl::GameObject& box = at(world, "Fury", root, kTopRight, kFuryAt, kFurySize);
  plate(box, gl::palette::kPanel, 14.0f);
  gl::GameObject& o = at(world, "FuryButton", box, kTopLeft, {10, -10}, {124, 44});
  gl::Button& button = hudButton(o);
  label(filling(world, "Label", o, {10, 0}), "FURY", 24, gl::TextAlign::MiddleLeft,
        gl::palette::kAccent);
  keyHint(world, o, "F", kTopRight, {-8, -9}, {28, 26});
  button.onClick.addListener(fury, &FuryMode::FuryButton);
  gl::ProgressBar& meter =
      bar(at(world, "FuryBar", box, kTopLeft, {146, -18}, {196, 28}), kFury, kFuryBarMax);
  meter.setCurrent(kFuryBarStart);
  fury.EB = meter;
}

// Tongues of flame rising round the body, lit from below; three phases to flicker through.
std::shared_ptr<const gl::Sprite> flameFrame(int phase) {
  constexpr int kWidth = 200, kHeight = 240;
  constexpr float kPixelsPerUnit = 96.0f;
  const gl::Color core = gl::Color::hex(0xFFE27A);
  const gl::Color body = gl::Color::hex(0xFF8C1A);
  const gl::Color tip = gl::Color::hex(0xD93636);
  const float shift = 2.1f * static_cast<float>(phase);
  std::vector<gl::Rgba> pixels(static_cast<size_t>(kWidth * kHeight), 0);
  for (int x = 0; x < kWidth; ++x) {
    const float u = (static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f;
    const float envelope = std::max(0.0f, 1.0f - u * u);
    const float tongues =
        0.62f + 0.22f * std::sin(u * 7.0f + shift) + 0.14f * std::sin(u * 15.0f - 1.7f * shift);
    // Bottom-up height of this column's flame, as a share of the picture.
    const float height = std::clamp(envelope * tongues, 0.0f, 1.0f) * 0.92f;
    for (int y = 0; y < kHeight; ++y) {
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / kHeight;
      if (height <= 0.0f || v > height) continue;
      const float t = v / height;  // 0 at the base, 1 at the tip
      const gl::Color c =
          t < 0.45f ? gl::lerp(core, body, t / 0.45f) : gl::lerp(body, tip, (t - 0.45f) / 0.55f);
      const float alpha = std::clamp((1.0f - t) * 1.6f, 0.0f, 0.9f) * std::sqrt(envelope);
      pixels[static_cast<size_t>(y * kWidth + x)] = c.withAlpha(alpha).toRgba();
    }
  }
  auto sprite = std::make_shared<gl::Sprite>();
  sprite->name = "fury_fire_0" + std::to_string(phase);
  sprite->texture = std::make_shared<gl::Texture>(kWidth, kHeight, std::move(pixels));
  sprite->width = kWidth;
  sprite->height = kHeight;
  sprite->pixelsPerUnit = kPixelsPerUnit;
  // Rooted at the feet, so the flames climb the body and past the head.
  sprite->pivot = {0.5f, 0.2f};
  return sprite;
}

std::shared_ptr<const gl::AnimatorController> fireAnimation() {
  static const std::shared_ptr<const gl::AnimatorController> made = [] {
    gl::AnimatorControllerDef def;
    def.name = "FuryFire";
    gl::AnimatorState burn{"Burn", {}, 1.0f};
    burn.clip.frames = {flameFrame(0), flameFrame(1), flameFrame(2)};
    burn.clip.frameRate = 14.0f;
    burn.clip.scale.keys = {{0.0f, {0.0f, 0.0f}}, {0.2f, {0.04f, 0.1f}}, {0.43f, {0.0f, 0.0f}}};
    def.states = {burn};
    std::string error;
    auto controller = gl::AnimatorController::create(std::move(def), &error);
    if (!controller) gl::log("Arena: the fury fire is broken: " + error);
    return controller;
  }();
  return made;
}

// Behind the inmate, so he stands in the flames.
gl::GameObject& furyFire(gl::World& world, CharacterStats& player) {
  gl::GameObject& fire = world.createObject("FuryFire");
  fire.transform().setParent(&player.transform(), false);
  fire.transform().setLocalPosition({0.0f, -kFeetDrop});
  const auto animation = fireAnimation();
  auto& look = fire.addComponent<gl::SpriteRenderer>(
      animation ? animation->states().front().clip.frames.front() : nullptr);
  look.setSortingLayer("Shadows");
  if (animation) fire.addComponent<gl::Animator>(animation);
  fire.setActive(false);
  return fire;
}

}  // namespace

void attachConsumables(gl::World& world, CharacterStats& player, const GameAssets& assets) {
  gl::GameObject& body = player.gameObject();
  DPadButtons& pad = body.addComponent<DPadButtons>();
  player.dPadButtons = pad;
  consumablesPanel(world, player, pad, assets);

  FuryMode& fury = body.addComponent<FuryMode>();
  fury.Fire = furyFire(world, player);
  furyPanel(world, player, fury);

  body.addComponent<TriggerCollisions>();
}

}  // namespace gravelock::arena
