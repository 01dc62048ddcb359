#include "content/arena/PlayerHud.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "content/art/Weapons.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiRect.h"
#include "player/WeaponManager.h"

namespace gravelock::arena {
namespace {

using gl::Vec2;

// Corners and edges of a parent, as anchor points.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kBottomCentre{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

constexpr gl::Color kCaption = gl::Color::hex(0xC9CCD1);
constexpr gl::Color kStamina = gl::Color::hex(0xE8C547);
constexpr gl::Color kShield = gl::Color::hex(0x9FB3C8);
constexpr gl::Color kCash = gl::Color::hex(0xF2C230);
constexpr gl::Color kButton = gl::Color::hex(0x2A2E36, 0.92f);

// The character shows each life as 33 on the lives bar; a run has the one, so it fills the bar.
constexpr int kLifeUnits = 33;

// An element whose pivot is the anchor point of its parent, moved by offset (canvas units,
// +y up): {0, 1} and an offset of (24, -24) puts its top-left corner 24 units in from the
// parent's top-left.
gl::GameObject& at(gl::World& world, const char* name, gl::GameObject& parent, Vec2 point,
                   Vec2 offset, Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->anchorAt(point, offset, size);
  return o;
}

gl::GameObject& filling(gl::World& world, const char* name, gl::GameObject& parent) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  o.getComponent<gl::UiRect>()->stretch();
  return o;
}

gl::Text& text(gl::GameObject& o, std::string_view value, float size, bool bold,
               gl::TextAlign align, gl::Color color = gl::Color::white()) {
  gl::Text& t = o.addComponent<gl::Text>(value, size, bold);
  t.alignment = align;
  t.wrap = false;
  t.color = color;
  return t;
}

gl::Image& panel(gl::GameObject& o, gl::Color color = gl::palette::kPanel, float corner = 14.0f) {
  gl::Image& image = o.addComponent<gl::Image>(color);
  image.cornerRadius = corner;
  image.raycast = false;
  return image;
}

gl::ProgressBar& bar(gl::GameObject& o, gl::Color fill, int max, int current) {
  gl::ProgressBar& b = o.addComponent<gl::ProgressBar>();
  b.fillColor = fill;
  b.cornerRadius = 6.0f;
  b.maxValue = max;
  b.setCurrent(current);
  return b;
}

// A rounded button with a label; HUD buttons stay out of menu navigation, so the arrows and
// "Submit" keep playing.
gl::Button& button(gl::World& world, gl::GameObject& o, std::string_view label, float size,
                   gl::Text** labelOut = nullptr) {
  gl::Image& look = o.addComponent<gl::Image>(kButton);
  look.cornerRadius = 12.0f;
  gl::Button& b = o.addComponent<gl::Button>();
  b.navigable = false;
  b.targetGraphic = look;
  b.colors.highlighted = gl::Color{1.25f, 1.25f, 1.25f, 1.0f};
  b.colors.pressed = gl::palette::kAccent;
  gl::Text& t = text(filling(world, "Label", o), label, size, true, gl::TextAlign::MiddleCenter);
  if (labelOut) *labelOut = &t;
  return b;
}

// A full-screen overlay: clear in the middle, the colour growing towards the edges, so the
// player in the centre stays in view.
gl::Sprite vignette(const char* name, gl::Color edge, float strength) {
  constexpr int kWidth = 320, kHeight = 180;
  std::vector<gl::Rgba> pixels(static_cast<size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / kHeight * 2.0f - 1.0f;
      const float r = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
      const float t = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
      const float a = t * t * (3.0f - 2.0f * t) * strength;
      pixels[static_cast<size_t>(y * kWidth + x)] = edge.withAlpha(a).toRgba();
    }
  gl::Sprite sprite;
  sprite.name = name;
  sprite.texture = std::make_shared<gl::Texture>(kWidth, kHeight, std::move(pixels));
  sprite.width = kWidth;
  sprite.height = kHeight;
  return sprite;
}

class HudBuilder {
 public:
  HudBuilder(gl::World& world, const GameAssets& assets) : world_(world), assets_(assets) {}

  PlayerHud build(gl::GameObject& root) {
    root.getComponent<gl::Canvas>()->sortingOrder = kPlayerHudOrder;
    out_.PlayerHUD = root;
    out_.group = root.addComponent<gl::CanvasGroup>();
    vitals(root);
    scoreAndCash(root);
    combo(root);
    weapons(root);
    touchControls(root);
    // Where the pause controls go, left of the score.
    gl::GameObject& pause = at(world_, "MainPauseParent", root, kTopRight, {-400, -24}, {80, 80});
    out_.MainPauseParent = pause;

    gl::GameObject& enemies = world_.createObject("EnemyCanvas");
    enemies.addComponent<gl::Canvas>().sortingOrder = kEnemyCanvasOrder;
    out_.EnemyCanvas = enemies;
    overlays();
    return out_;
  }

 private:
  // Top left: health, stamina and lives, the dodge's prompt under them, the cyborg's shield
  // below.
  void vitals(gl::GameObject& root) {
    gl::GameObject& box = at(world_, "Vitals", root, kTopLeft, {24, -24}, {600, 196});
    panel(box);
    struct Row {
      const char* name;
      const char* caption;
      gl::Color fill;
      int max, current;
      gl::Ref<gl::ProgressBar> PlayerHud::*field;
    };
    const Row rows[] = {
        {"HealthBar", "HEALTH", gl::palette::kOk, 100, 100, &PlayerHud::HealthBar},
        {"StaminaGO", "STAMINA", kStamina, 100, 100, &PlayerHud::StaminaGO},
        {"LivesGO", "LIVES", gl::palette::kDanger, kLifeUnits, kLifeUnits, &PlayerHud::LivesGO}};
    float y = -20.0f;
    for (const Row& r : rows) {
      caption(box, r.caption, y);
      gl::GameObject& o = at(world_, r.name, box, kTopLeft, {172, y}, {404, 32});
      out_.*r.field = bar(o, r.fill, r.max, r.current);
      y -= 44.0f;
    }
    gl::GameObject& dodge = at(world_, "DodgeButton", box, kTopLeft, {20, y - 4}, {260, 40});
    gl::Text* label = nullptr;
    out_.DodgeButton = button(world_, dodge, "DODGE", 22, &label);
    label->alignment = gl::TextAlign::MiddleLeft;
    label->gameObject().getComponent<gl::UiRect>()->stretch({16, 0}, {0, 0});
    gl::GameObject& key = at(world_, "Key", dodge, kTopRight, {-8, -6}, {92, 28});
    panel(key, gl::Color::hex(0x0B0C0F, 0.85f), 6.0f);
    text(filling(world_, "Label", key), "SPACE", 18, true, gl::TextAlign::MiddleCenter, kCaption);

    gl::GameObject& shield = at(world_, "ShieldGO", root, kTopLeft, {24, -228}, {600, 52});
    panel(shield);
    caption(shield, "SHIELD", -10);
    out_.Shield =
        bar(at(world_, "Shield", shield, kTopLeft, {172, -10}, {404, 32}), kShield, 100, 100);
    // Only the cyborg has one.
    shield.setActive(false);
  }

  void caption(gl::GameObject& box, const char* value, float y) {
    gl::GameObject& o = at(world_, value, box, kTopLeft, {20, y}, {144, 32});
    text(o, value, 22, true, gl::TextAlign::MiddleLeft, kCaption);
  }

  // Top right: the score, the cash beside a coin, the aiming-mode switch under them.
  void scoreAndCash(gl::GameObject& root) {
    gl::GameObject& box = at(world_, "ScorePanel", root, kTopRight, {-24, -24}, {360, 152});
    panel(box);
    text(at(world_, "ScoreCaption", box, kTopRight, {-20, -12}, {200, 28}), "SCORE", 22, true,
         gl::TextAlign::MiddleRight, kCaption);
    out_.ScoreText = text(at(world_, "ScoreText", box, kTopRight, {-20, -36}, {320, 64}), "000000",
                          60, true, gl::TextAlign::MiddleRight);
    gl::GameObject& coin = at(world_, "Coin", box, kTopRight, {-150, -104}, {36, 36});
    gl::Image& coinImage = coin.addComponent<gl::Image>();
    if (const gl::Sprite* s = assets_.atlas.find("coin")) coinImage.sprite = *s;
    coinImage.keepProportions = true;
    coinImage.raycast = false;
    out_.CashText = text(at(world_, "CashText", box, kTopRight, {-20, -100}, {124, 44}), "0", 40,
                         true, gl::TextAlign::MiddleRight, kCash);

    gl::GameObject& choice = at(world_, "ControlChoice", root, kTopRight, {-24, -188}, {360, 44});
    gl::Text* label = nullptr;
    out_.controlChoice = button(world_, choice, "Aim Controls: Analog", 22, &label);
    out_.ControlChoiceText = *label;
  }

  // Under the score: the kill combo and the time it has left, shown while a combo runs.
  void combo(gl::GameObject& root) {
    gl::GameObject& box = at(world_, "ComboGO", root, kTopRight, {-24, -248}, {360, 132});
    panel(box);
    out_.ComboParent = text(at(world_, "ComboParent", box, kTopLeft, {20, -14}, {160, 40}), "COMBO",
                            30, true, gl::TextAlign::MiddleLeft, gl::palette::kAccent);
    out_.ComboText = text(at(world_, "ComboText", box, kTopRight, {-20, -6}, {160, 76}), "0", 68,
                          true, gl::TextAlign::MiddleRight, gl::palette::kAccent);
    gl::ProgressBar& timer = bar(at(world_, "ComboTimerEB", box, kBottomCentre, {0, 16}, {320, 18}),
                                 gl::palette::kAccent, 40, 0);
    timer.cornerRadius = 4.0f;
    out_.ComboTimerEB = timer;
    out_.ComboGO = box;
    box.setActive(false);
  }

  // Bottom centre: the weapon in hand between the switches, with their keys.
  void weapons(gl::GameObject& root) {
    gl::GameObject& box = at(world_, "WeaponPanel", root, kBottomCentre, {0, 24}, {440, 116});
    panel(box);
    gl::GameObject& icons = at(world_, "WeaponUIParent", box, kCentre, {}, {220, 104});
    for (int k = 0; k < CharacterStats::kWeaponCount; ++k) {
      const char* name = art::weaponName(static_cast<art::WeaponKind>(k));
      gl::GameObject& o = filling(world_, name, icons);
      gl::Image& icon = o.addComponent<gl::Image>();
      if (const gl::Sprite* s = assets_.atlas.find(std::string("icon_") + name)) icon.sprite = *s;
      icon.keepProportions = true;
      icon.raycast = false;
      o.setActive(k == 0);
      out_.WeaponUIParent[static_cast<size_t>(k)] = icon;
    }

    gl::GameObject& switches = filling(world_, "WeaponSwitches", box);
    out_.WeaponSwitches = switches;
    out_.previousWeapon = switchButton(switches, "PreviousWeapon", kTopLeft, 1.0f, "<", "Q");
    out_.nextWeapon = switchButton(switches, "NextWeapon", kTopRight, -1.0f, ">", "E");
  }

  gl::Ref<gl::Button> switchButton(gl::GameObject& parent, const char* name, Vec2 corner,
                                   float inwards, const char* arrow, const char* key) {
    gl::GameObject& o = at(world_, name, parent, corner, {12 * inwards, -12}, {92, 92});
    gl::Text* label = nullptr;
    gl::Button& b = button(world_, o, arrow, 44, &label);
    // The arrow above, the key under it.
    label->gameObject().getComponent<gl::UiRect>()->stretch({0, 18}, {0, 0});
    gl::GameObject& hint = at(world_, "Key", o, kBottomCentre, {0, 6}, {60, 24});
    text(hint, key, 18, true, gl::TextAlign::MiddleCenter, kCaption);
    return b;
  }

  // Bottom corners: the walk stick, the aim stick or the fire button, and the dodge, all shown
  // while the last input was touch.
  void touchControls(gl::GameObject& root) {
    gl::GameObject& walk = at(world_, "WalkStick", root, kBottomLeft, {80, 70}, {340, 340});
    out_.walkStick = walk.addComponent<gl::OnScreenStick>();

    gl::GameObject& aim = at(world_, "AimStick", root, kBottomRight, {-80, 70}, {340, 340});
    gl::OnScreenStick& aimStick = aim.addComponent<gl::OnScreenStick>();
    aimStick.stick = gl::Stick::Aim;
    out_.aimStick = aimStick;

    // Button aiming fires from where the aim stick stands in analog aiming; analog aiming, the
    // default, starts with the stick.
    gl::GameObject& fire = at(world_, "FireButton", root, kBottomRight, {-140, 130}, {220, 220});
    gl::OnScreenButton& fireButton = fire.addComponent<gl::OnScreenButton>();
    fireButton.action = gl::InputButton::Fire;
    fireButton.label = "FIRE";
    fireButton.fontSize = 36.0f;
    out_.fire = fireButton;
    fire.setActive(false);

    gl::GameObject& dodge = at(world_, "DodgeTouch", root, kBottomRight, {-450, 50}, {170, 170});
    gl::OnScreenButton& dodgeButton = dodge.addComponent<gl::OnScreenButton>();
    dodgeButton.action = gl::InputButton::Dodge;
    dodgeButton.label = "DODGE";
    dodgeButton.fontSize = 28.0f;
    out_.dodgeTouch = dodgeButton;
  }

  // Their own canvas under the HUD, so the HUD stays readable over a flash.
  void overlays() {
    gl::GameObject& root = world_.createObject("PlayerEffects");
    root.addComponent<gl::Canvas>().sortingOrder = kPlayerEffectsOrder;

    gl::GameObject& hurt = filling(world_, "SteroidEffect", root);
    gl::Image& red = hurt.addComponent<gl::Image>();
    red.sprite = vignette("vignette_hurt", gl::palette::kDanger, 0.7f);
    red.raycast = false;
    hurt.setActive(false);
    out_.SteroidEffect = hurt;

    gl::GameObject& shock = filling(world_, "ShockScreen", root);
    gl::Image& blue = shock.addComponent<gl::Image>();
    blue.sprite = vignette("vignette_shock", gl::Color::hex(0x8FD3FF), 0.85f);
    blue.raycast = false;
    text(at(world_, "Stunned", shock, kCentre, {0, -200}, {800, 100}), "STUNNED", 72, true,
         gl::TextAlign::MiddleCenter, gl::Color::hex(0xDDF2FF));
    shock.setActive(false);
    out_.ShockScreen = shock;
  }

  gl::World& world_;
  const GameAssets& assets_;
  PlayerHud out_;
};

}  // namespace

PlayerHud buildPlayerHud(gl::World& world, gl::GameObject& root, const GameAssets& assets) {
  return HudBuilder(world, assets).build(root);
}

void wirePlayerHud(const PlayerHud& hud, CharacterStats& character, WeaponManager& weapons) {
  character.PlayerHUD = hud.PlayerHUD;
  character.PlayerHUDGroup = hud.group;
  character.HealthBar = hud.HealthBar;
  character.StaminaGO = hud.StaminaGO;
  character.LivesGO = hud.LivesGO;
  character.Shield = hud.Shield;
  character.ScoreText = hud.ScoreText;
  character.CashText = hud.CashText;
  character.DodgeButton = hud.DodgeButton;
  character.MainPauseParent = hud.MainPauseParent;
  character.EnemyCanvas = hud.EnemyCanvas;
  character.SteroidEffect = hud.SteroidEffect;
  character.ShockScreen = hud.ShockScreen;
  character.Controls = {hud.fire->gameObject(), hud.aimStick->gameObject()};
  character.ControlChoiceText = hud.ControlChoiceText;
  character.WeaponUIParent.assign(hud.WeaponUIParent.begin(), hud.WeaponUIParent.end());
  character.WeaponGUI = hud.WeaponUIParent.front();
  character.WeaponSwitches = hud.WeaponSwitches;
  character.ComboGO = hud.ComboGO;
  character.ComboText = hud.ComboText;
  character.ComboParent = hud.ComboParent;
  character.ComboTimerEB = hud.ComboTimerEB;

  // Bound by handle, so a button whose character has gone does nothing. The touch dodge holds
  // the "Dodge" input, which the character reads like Space; the fire button holds "Fire" as
  // well as telling the character directly.
  hud.DodgeButton->onClick.addListener(character, &CharacterStats::Dodge);
  hud.fire->onPressedChanged.addListener(character, &CharacterStats::ShootButton);
  const gl::Ref<CharacterStats> handle(character);
  hud.controlChoice->onClick.addListener([handle] {
    if (CharacterStats* c = handle.get()) c->ControlChoice(c->ControlType != 0 ? 0 : 1);
  });
  hud.previousWeapon->onClick.addListener(weapons, &WeaponManager::PreviousWeaponButton);
  hud.nextWeapon->onClick.addListener(weapons, &WeaponManager::NextWeaponButton);
}

}  // namespace gravelock::arena
