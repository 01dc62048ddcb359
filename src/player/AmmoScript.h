// AmmoScript: the ammunition store on the character — a clip, a reserve and a reload time for
// each firearm that uses ammunition, the reload, and the HUD that shows them.
#pragma once

#include <string>

#include "platform/runtime/World.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"

namespace gravelock {

class CharacterStats;

// On the character's object. The pistol, machine gun, shotgun, sniper and minigun draw from it;
// the melee kinds and the special inmates' weapons use none.
class AmmoScript : public gl::Component {
  GL_COMPONENT(AmmoScript)

  // Clip sizes, shots left in each clip (filled on the first frame), shots used, reserves outside
  // the clips and reload times, one of each per firearm.
  int PistolClip = 15, MachineGunClip = 30, ShotgunClip = 7, SniperClip = 10, MinigunClip = 100;
  int PistolClipLeft = 0, MachineGunClipLeft = 0, ShotgunClipLeft = 0, SniperClipLeft = 0,
      MinigunClipLeft = 0;
  int PistolClipUsed = 0, MachineGunClipUsed = 0, ShotgunClipUsed = 0, SniperClipUsed = 0,
      MinigunClipUsed = 0;
  int PistolMaxAmmo = 10, MachineGunMaxAmmo = 10, ShotgunMaxAmmo = 10, SniperMaxAmmo = 10,
      MinigunMaxAmmo = 10;
  float PistolReloadTime = 1.0f, MachineGunReloadTime = 2.0f, ShotgunReloadTime = 3.0f,
        SniperReloadTime = 4.0f, MinigunReloadTime = 6.0f;

  // The selected firearm's numbers, as the HUD shows them.
  int GeneralClip = 0;
  int GeneralClipLeft = 0;
  int GeneralClipUsed = 0;
  int GeneralMaxAmmo = 0;
  float GeneralReloadTime = 0.0f;
  bool reloading = false;
  // Drives the reload bar: 60 a second.
  float reloadTimer = 0.0f;

  // The HUD: the clip and reserve numbers, the reload bar, the reload prompt, the reload button
  // and the infinite-ammunition mark.
  gl::Ref<gl::Text> GeneralClipGUI;
  gl::Ref<gl::Text> GeneralClipMaxGUI;
  gl::Ref<gl::ProgressBar> ReloadGUI;
  gl::Ref<gl::GameObject> ReloadGraphic;
  gl::Ref<gl::GameObject> XButton;
  gl::Ref<gl::GameObject> Infinite;

  // The character on the same object, taken when it is created unless the level gave one.
  gl::Ref<CharacterStats> CS;
  // Shots booked in this run. The player model's bulletsUsed counts only since its last
  // evaluation, so the run's total is kept here.
  int shotsFired = 0;

  // The reload button, the reload key and an empty clip start a reload through this.
  void StartReloading();
  // The weapon switches' cancel: the reload stops at once and refills nothing.
  void StopReloading();

  // The shots left in the clip of a `Weapon` kind that uses ammunition; nullptr for the others.
  int* clipLeft(int weapon);

  // Reloads happen in whole seconds of the bar, 60 steps to a second.
  static constexpr float kBarPerSecond = 60.0f;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  gl::Routine Reload();
  // The selected kind uses this store: a regular inmate holding a pistol, machine gun, shotgun,
  // sniper or minigun.
  bool holdingAmmoWeapon() const;

  gl::RoutineHandle reload_;
  // The HUD numbers are written into these, so a frame builds no new strings.
  std::string clipLabel_;
  std::string reserveLabel_;
};

}  // namespace gravelock
