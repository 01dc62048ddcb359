/*
 * Runs five firearms through one table of member pointers, so the frame step and the reload handle
 * any of them with the same code. Each frame trims the clips, copies the held firearm's numbers
 * into the General fields, refreshes the HUD and asks for a reload on the button or an empty clip.
 * StartReloading decides from those copies whether one may begin, Reload waits and then moves
 * rounds from reserve to clip, and StopReloading abandons the wait. `reloading` and `reload_` tie
 * the three together and must change together.
 */
#include "player/AmmoScript.h"

#include <array>

#include "core/ObjectPool.h"
#include "platform/input/Input.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Palette.h"
#include "player/CharacterStats.h"
#include "player/bullet.h"

namespace gravelock {
namespace {

using Weapon = CharacterStats::Weapon;

// One firearm's group of fields.
struct Firearm {
  // Pointers to members rather than to ints: they name a field without an object, so the table can
  // be constexpr and is read as `this->*f.clip`.
  int AmmoScript::*clip;
  int AmmoScript::*left;
  int AmmoScript::*used;
  int AmmoScript::*reserve;
  float AmmoScript::*reloadTime;
};

// By `Weapon` value, from the pistol on.
constexpr std::array<Firearm, 5> kFirearms = {{
    {&AmmoScript::PistolClip, &AmmoScript::PistolClipLeft, &AmmoScript::PistolClipUsed,
     &AmmoScript::PistolMaxAmmo, &AmmoScript::PistolReloadTime},
    {&AmmoScript::MachineGunClip, &AmmoScript::MachineGunClipLeft, &AmmoScript::MachineGunClipUsed,
     &AmmoScript::MachineGunMaxAmmo, &AmmoScript::MachineGunReloadTime},
    {&AmmoScript::ShotgunClip, &AmmoScript::ShotgunClipLeft, &AmmoScript::ShotgunClipUsed,
     &AmmoScript::ShotgunMaxAmmo, &AmmoScript::ShotgunReloadTime},
    {&AmmoScript::SniperClip, &AmmoScript::SniperClipLeft, &AmmoScript::SniperClipUsed,
     &AmmoScript::SniperMaxAmmo, &AmmoScript::SniperReloadTime},
    {&AmmoScript::MinigunClip, &AmmoScript::MinigunClipLeft, &AmmoScript::MinigunClipUsed,
     &AmmoScript::MinigunMaxAmmo, &AmmoScript::MinigunReloadTime},
}};
// Turns a `Weapon` value into a table index: Pistol is 3 and gives 0, Minigun is 7 and gives 4.
// The rows must therefore stay in enum order.
constexpr int kFirstFirearm = static_cast<int>(Weapon::Pistol);

// Gives nullptr for a kind with no row. Fist (0) becomes -3 and Revolver (10) becomes 7, both
// outside 0 to 4.
const Firearm* firearmOf(int weapon) {
  const int i = weapon - kFirstFirearm;
  return i >= 0 && i < static_cast<int>(kFirearms.size()) ? &kFirearms[static_cast<size_t>(i)]
                                                          : nullptr;
}

// Called every frame, so the object is touched only when its state really changes.
void show(const gl::Ref<gl::GameObject>& object, bool shown) {
  if (gl::GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace

void AmmoScript::onCreated() {
  if (!CS)
    if (CharacterStats* character = gameObject().getComponent<CharacterStats>()) CS = *character;
  // The character's rounds and casings, pooled before the first shot needs them.
  if (const CharacterStats* character = CS.get()) {
    // Needs CS, which is why the lookup above comes first; with no character nothing is pooled.
    ObjectPool& pool = ObjectPool::instance(world());
    if (const bullet* round = character->bulletTemplate.get()) pool.CreatePool(*round);
    for (const gl::Ref<gl::GameObject>& casing : character->BulletCasing)
      if (const gl::GameObject* c = casing.get()) pool.CreatePool(*c);
  }
}

void AmmoScript::onFirstFrame() {
  for (const Firearm& f : kFirearms)
    this->*f.left = this->*f.clip;
  shotsFired = 0;
}

// Points straight at the field, so a caller that writes through it changes the clip itself.
int* AmmoScript::clipLeft(int weapon) {
  const Firearm* f = firearmOf(weapon);
  return f ? &(this->*f->left) : nullptr;
}

bool AmmoScript::holdingAmmoWeapon() const {
  const CharacterStats* player = CS.get();
  return player && !player->Special && firearmOf(static_cast<int>(player->TypeofWeapon));
}

void AmmoScript::onFrameStep() {
  // Pickups may fill a clip past its size; the surplus is lost here.
  for (const Firearm& f : kFirearms)
    if (this->*f.left > this->*f.clip) this->*f.left = this->*f.clip;

  const CharacterStats* player = CS.get();
  const Firearm* held = player ? firearmOf(static_cast<int>(player->TypeofWeapon)) : nullptr;
  // With no firearm in hand the General fields keep the previous gun's values.
  if (held) {
    GeneralReloadTime = this->*held->reloadTime;
    GeneralClipUsed = this->*held->used;
    GeneralClipLeft = this->*held->left;
    GeneralMaxAmmo = this->*held->reserve;
    GeneralClip = this->*held->clip;
    // The bar's range in steps: a reload time of 3.0 gives 180.
    if (gl::ProgressBar* bar = ReloadGUI.get())
      bar->maxValue = static_cast<int>(GeneralReloadTime) * static_cast<int>(kBarPerSecond);
  }

  if (!holdingAmmoWeapon()) {
    if (gl::Text* t = GeneralClipGUI.get()) t->setText("");
    if (gl::Text* t = GeneralClipMaxGUI.get()) t->setText("");
    show(Infinite, true);
    show(XButton, false);
    show(ReloadGraphic, false);
  } else {
    show(Infinite, false);
    // The colour test multiplies instead of dividing, so no fraction is lost: in a clip of 30, 7
    // left gives 28 and warns, 8 left gives 32 and does not.
    if (gl::Text* t = GeneralClipGUI.get()) {
      gl::formatZeroPadded(clipLabel_, GeneralClipLeft, 1);
      t->setText(clipLabel_);
      // The last quarter of a clip reads as a warning.
      t->color = GeneralClipLeft * 4 <= GeneralClip ? gl::palette::kDanger : gl::Color::white();
    }
    if (gl::Text* t = GeneralClipMaxGUI.get()) {
      gl::formatZeroPadded(reserveLabel_, GeneralMaxAmmo, 1);
      t->setText(reserveLabel_);
    }
    // Worked out anew because the copy above came from `used` as the last frame left it;
    // StartReloading below relies on the fresh value.
    GeneralClipUsed = GeneralClip - GeneralClipLeft;
    // The same conditions StartReloading checks, so the prompt shows only when a press would have
    // an effect.
    const bool canReload = GeneralClipUsed > 0 && !reloading && GeneralMaxAmmo > 0;
    show(XButton, canReload);
    show(ReloadGraphic, canReload);
    for (const Firearm& f : kFirearms)
      this->*f.used = this->*f.clip - this->*f.left;

    if (const gl::Input* in = world().findService<gl::Input>();
        in && in->pressed(gl::InputButton::Reload))
      StartReloading();
  }

  gl::ProgressBar* bar = ReloadGUI.get();
  if (reloading) {
    if (bar) bar->gameObject().setActive(true);
    const float full = static_cast<float>(bar ? bar->maxValue
                                              : static_cast<int>(GeneralReloadTime) *
                                                    static_cast<int>(kBarPerSecond));
    // The timer moves only the bar. The refill itself hangs on the wait in Reload.
    if (reloadTimer < full) reloadTimer += kBarPerSecond * world().time().deltaTime;
    if (bar) bar->setCurrent(static_cast<int>(reloadTimer));
  } else {
    // Repeats each frame while the clip is empty; StartReloading turns it down when the reserve is
    // empty too.
    if (GeneralClipLeft <= 0) StartReloading();
    reloadTimer = 0.0f;
    if (bar) {
      bar->gameObject().setActive(false);
      bar->setCurrent(0);
    }
  }
}

void AmmoScript::StartReloading() {
  // The selected numbers are the last firearm's while fists are out: a reload then would run
  // for a gun not in hand, again and again. And one reload at a time.
  if (reloading || !holdingAmmoWeapon()) return;
  if (GeneralClipUsed <= 0 || GeneralMaxAmmo <= 0) return;
  reloading = true;
  reload_ = startRoutine(Reload());
  show(XButton, false);
}

gl::Routine AmmoScript::Reload() {
  reloading = true;
  co_await gl::waitSeconds(GeneralReloadTime);
  // The wait is over, so the handle is dropped before StopReloading could try to stop it.
  reload_ = {};
  if (!reloading) co_return;
  // For the kind in hand now: a pickup may have changed it while the reload ran.
  const CharacterStats* player = CS.get();
  const Firearm* f =
      player && !player->Special ? firearmOf(static_cast<int>(player->TypeofWeapon)) : nullptr;
  if (f) {
    int& left = this->*f->left;
    int& reserveLeft = this->*f->reserve;
    const int used = this->*f->used;
    // A pistol with 4 of 15 left has used 11. A reserve of 10 brings the clip to 14 and the
    // reserve to 0; a reserve of 20 fills the clip and leaves 9.
    if (reserveLeft < used) {
      left += reserveLeft;
      reserveLeft = 0;
    } else {
      left = this->*f->clip;
      reserveLeft -= used;
    }
    this->*f->used = 0;
  }
  reloading = false;
  if (gl::ProgressBar* bar = ReloadGUI.get()) bar->gameObject().setActive(false);
  show(ReloadGraphic, false);
}

void AmmoScript::StopReloading() {
  if (gl::ProgressBar* bar = ReloadGUI.get()) {
    bar->gameObject().setActive(false);
    // Left full only briefly: the next frame step that finds no reload running sets it to 0.
    bar->setCurrent(bar->maxValue);
  }
  reloading = false;
  show(ReloadGraphic, false);
  // Ended here rather than left to find the flag cleared: a reload started again before the old
  // wait ran out would otherwise be finished early by it.
  if (reload_) stopRoutine(reload_);
  reload_ = {};
}

}  // namespace gravelock
