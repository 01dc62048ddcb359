// CharacterStats and its combos: the combo display, timer and kill-streak banners, and the set-up
// of the five special inmates.
#include <algorithm>
#include <array>

#include "core/ObjectPool.h"
#include "frontend/Tutorial.h"
#include "platform/ui/NumberFormat.h"
#include "player/CharacterStats.h"
#include "player/WeaponManager.h"
#include "records/Stats.h"

namespace gravelock {
namespace {

constexpr float kComboFallPerSecond = 10.0f;
// A banner at each of these combos, sprite k for threshold k; the texts turn white one later.
constexpr std::array<int, 6> kStreaks = {4, 8, 12, 16, 20, 25};

struct SpecialInmate {
  CharacterStats::Weapon weapon;
  float marker;  // local height of the aim marker above the gun
  bool CharacterStats::*trait;
};

// By inmate, from the first special one (40).
constexpr std::array<SpecialInmate, 5> kSpecials = {{
    {CharacterStats::Weapon::ZombieHand, 0.3f, &CharacterStats::zombie},
    {CharacterStats::Weapon::Cannon, 1.5f, &CharacterStats::cyborg},
    {CharacterStats::Weapon::Revolver, 1.2f, &CharacterStats::gunslinger},
    {CharacterStats::Weapon::PistolAgent, 1.5f, &CharacterStats::agent},
    {CharacterStats::Weapon::Sword, 0.3f, &CharacterStats::samurai},
}};

void paint(const gl::Ref<gl::Text>& text, gl::Color colour) {
  if (gl::Text* t = text.get()) t->color = colour;
}

}  // namespace

void CharacterStats::ComboHandler() {
  if (gl::Text* text = ComboText.get()) {
    gl::formatZeroPadded(comboLabel_, Combo, 1);
    text->setText(comboLabel_);
  }
  highestCombo = std::max(highestCombo, Combo);
  Stats::Combo = highestCombo;
  if (gl::ProgressBar* bar = ComboTimerEB.get()) bar->setCurrent(static_cast<int>(ComboTimer));
  setShown(ComboGO, Combo > 1);

  if (ComboTimer > 0.0f) {
    // Parts of the tutorial hold a combo open.
    if (Tutorial::AllowComboCountdown) ComboTimer -= kComboFallPerSecond * stepLength();
  } else {
    Combo = 0;
    paint(ComboText, gl::Color::white());
    paint(ComboParent, gl::Color::white());
    showkillstreaks = false;
    setShown(ComboGO, false);
  }

  for (size_t k = 0; k < kStreaks.size(); ++k) {
    if (Combo == kStreaks[k] && !showkillstreaks) {
      if (gl::GameObject* banner = KillStreakGO.get()) {
        gl::GameObject& shown = ObjectPool::instance(world()).Spawn(*banner, transform().position(),
                                                                    transform().rotation());
        for (gl::Transform* child : shown.transform().children())
          if (auto* image = child->gameObject().getComponent<gl::Image>()) {
            if (const auto& sprite = Killstreaks[k]) image->sprite = *sprite;
            break;
          }
      }
      showkillstreaks = true;
      paint(ComboText, OrangeColour);
      paint(ComboParent, OrangeColour);
    } else if (Combo == kStreaks[k] + 1) {
      paint(ComboText, gl::Color::white());
      paint(ComboParent, gl::Color::white());
      showkillstreaks = false;
    }
  }
}

void CharacterStats::CheckSpecial() {
  Special = CharacterSpriteID >= kFirstSpecialInmate && CharacterSpriteID < kInmateCount;
  if (!Special) return;
  setShown(WeaponSwitches, false);

  const SpecialInmate& inmate =
      kSpecials[static_cast<size_t>(CharacterSpriteID - kFirstSpecialInmate)];
  WhichWeapon = static_cast<int>(inmate.weapon);
  if (gl::GameObject* marker = Aiming.get())
    marker->transform().setLocalPosition({0.0f, inmate.marker});
  this->*inmate.trait = true;
  if (cyborg) setShown(Shield, true);

  // Every alive step: the special weapon is selected again and its damage rolled afresh.
  if (WeaponManager* manager = WeaponManager::WM.get())
    manager->SetCurrentWeaponIndex(WhichWeapon);
  else
    UpdateWeapon(WhichWeapon);  // a character without a weapon manager selects for itself
}

}  // namespace gravelock
