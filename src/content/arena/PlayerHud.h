// PlayerHud: the player's screen in the arena — vitals, score and cash, the weapon in hand and
// its switches, the combo, the touch controls, and the hurt and shock overlays — and how its
// pieces reach the character.
#pragma once

#include <array>

#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"

namespace gl {
class GameObject;
class World;
}  // namespace gl

namespace gravelock {

struct GameAssets;
class WeaponManager;

namespace arena {

// Above the world-space canvases, below the wave HUD (20) and the menus.
inline constexpr int kPlayerHudOrder = 10;
inline constexpr int kPlayerEffectsOrder = 8;
inline constexpr int kEnemyCanvasOrder = 5;

struct PlayerHud {
  gl::Ref<gl::GameObject> PlayerHUD;  // the canvas every piece but the overlays is under
  gl::Ref<gl::CanvasGroup> group;
  gl::Ref<gl::ProgressBar> HealthBar, StaminaGO, LivesGO, Shield;
  gl::Ref<gl::Text> ScoreText, CashText;
  // A key prompt that greys out while the dodge cools down; a click dodges too.
  gl::Ref<gl::Button> DodgeButton;
  gl::Ref<gl::OnScreenButton> dodgeTouch;
  gl::Ref<gl::OnScreenButton> fire;  // Controls[0]: the button aiming's fire
  gl::Ref<gl::OnScreenStick> walkStick;
  gl::Ref<gl::OnScreenStick> aimStick;  // Controls[1]: the analog aim
  gl::Ref<gl::Button> controlChoice;
  gl::Ref<gl::Text> ControlChoiceText;
  std::array<gl::Ref<gl::Image>, CharacterStats::kWeaponCount> WeaponUIParent;
  gl::Ref<gl::GameObject> WeaponSwitches;
  gl::Ref<gl::Button> previousWeapon, nextWeapon;
  gl::Ref<gl::GameObject> ComboGO;
  gl::Ref<gl::Text> ComboText, ComboParent;
  gl::Ref<gl::ProgressBar> ComboTimerEB;
  gl::Ref<gl::GameObject> MainPauseParent;
  gl::Ref<gl::GameObject> EnemyCanvas;
  gl::Ref<gl::GameObject> SteroidEffect;
  gl::Ref<gl::GameObject> ShockScreen;
};

// Lays the HUD out on root (a screen-space canvas of the scene being built), with the enemy
// canvas and the overlays' canvas beside it.
PlayerHud buildPlayerHud(gl::World& world, gl::GameObject& root, const GameAssets& assets);

// Hands every piece to the character and binds the buttons to its operations and the weapon
// manager's.
void wirePlayerHud(const PlayerHud& hud, CharacterStats& character, WeaponManager& weapons);

}  // namespace arena
}  // namespace gravelock
