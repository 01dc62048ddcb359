// CharacterStats: the one player character of an arena run — vitals, dodge, stun, death, the
// HUD numbers, stick handling, weapon selection, combos and the special inmates.
//
// The class is large, so its behaviour is split by concern over several sources:
//   player/CharacterStats.cpp        creation, run start, the physics step, vitals, death
//   controls/TestAnalogs.cpp         the sticks: walking, aiming, the aiming mode
//   player/WeaponSelection.cpp       the weapon list, UpdateWeapon and the per-kind table
//   player/ComboHandler.cpp          the combo display and the special-inmate check
//   player/ShootingHandler.cpp       firing: single shots, pellets, bursts, piercing shots
//   player/WeaponPickups.cpp         weapon and ammunition pickups
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"

namespace gl {
class GameServices;
class Input;
}  // namespace gl

namespace gravelock {

class AmmoScript;
class DPadButtons;
class bullet;
class PlayerModel;

// The settings of one character, authored per character.
struct Player {
  // Not read: the character's own `Health` is the level author's.
  float Health = 100.0f;
  // Scales walking and the dodge.
  float MoveSpeed = 1.0f;
  // Within this radius an enemy bullet hits the player.
  float ColliderSize = 0.5f;
};

class CharacterStats : public gl::Component {
  GL_COMPONENT(CharacterStats)

  // The player's weapon kinds; the value is also the slot index.
  enum class Weapon {
    Fist = 0,
    Pipe = 1,
    Knife = 2,
    Pistol = 3,
    MachineGun = 4,
    Shotgun = 5,
    Sniper = 6,
    Minigun = 7,
    ZombieHand = 8,
    Cannon = 9,
    Revolver = 10,
    PistolAgent = 11,
    Sword = 12
  };
  static constexpr int kWeaponCount = 13;
  static bool isMelee(Weapon w) {
    return w == Weapon::Fist || w == Weapon::Pipe || w == Weapon::Knife ||
           w == Weapon::ZombieHand || w == Weapon::Sword;
  }

  // Skin tone of the hands.
  enum class Ethnic { White = 0, Hispanic = 1, Brown = 2, DarkerBrown = 3 };

  // The game-services leaderboards a run's score goes to. The services assign the ids when the
  // boards are made, so they are settings of the build, kept here in one place.
  struct LeaderboardSettings {
    std::string riot = "leaderboard_riot_mode";
    std::string zombie = "leaderboard_zombie_mode";
  };

  // ---- Class-level state shared with the rest of the game --------------------------------
  // The live player character; set when it is created.
  static gl::Ref<CharacterStats> CS;
  static int CharacterSpriteID;
  static int Score;
  static int Combo;
  static int WeaponID;
  static bool allowMovement;
  static bool flipped;
  static float timeplayed;
  static std::string ScoringSceneLevelToLoad;
  static int GamesPlayed;
  // The aim stick's x of the last step.
  static float xAmount;

  // ---- Vitals -------------------------------------------------------------------------
  // Current health; the level author gives its starting value.
  float Health = 100.0f;
  // Both take `Health` on the first frame: the health maximum.
  float HealthStarting = 0.0f;
  float startingHealth = 0.0f;
  float Stamina = 100.0f;
  int Lives = 1;
  bool Dead = false;
  bool stunned = false;
  float StunDelay = 0.0f;
  bool evading = false;
  float evadeTimer = 0.0f;
  float cooldownTimer = 0.0f;
  float ShieldRegenDelay = 0.0f;
  float greyAmount = 1.0f;
  float CharacterAngle = 0.0f;
  bool showgrey = false;
  float HighScoreZombie = 0.0f;
  // The run's money.
  float Cash = 0.0f;
  // The fire input, set by the fire button or the analog aim.
  bool CanShoot = false;
  // The level author's: hides the HUD while set.
  bool Blur = false;
  std::string ScoringSceneLevelToLoadForLoadingScreen;
  Ethnic EthnicCharacter = Ethnic::White;
  Player PlayerSettings;
  LeaderboardSettings Leaderboards;

  // ---- Special inmates (40 to 44) ---------------------------------------------------------
  bool Special = false;
  bool zombie = false;
  bool cyborg = false;
  bool gunslinger = false;
  bool agent = false;
  bool samurai = false;

  // ---- Objects and templates the level author gives -------------------------------------
  gl::Ref<gl::Rigidbody2D> r;
  gl::Ref<gl::Animator> anim;     // body
  gl::Ref<gl::Animator> animGun;  // on the aim object
  gl::Ref<gl::GameObject> AimingGO;
  gl::Ref<gl::GameObject> SpriteGO;
  gl::Ref<gl::SpriteRenderer> spriteRenderer;  // of SpriteGO
  gl::Ref<gl::GameObject> DyingGO;
  gl::Ref<gl::GameObject> BloodSplat;
  gl::Ref<gl::GameObject> BloodPool;
  gl::Ref<gl::GameObject> Shadow;
  // The hurt overlay: a flash on hits, held while health is low.
  gl::Ref<gl::GameObject> SteroidEffect;
  gl::Ref<gl::GameObject> ShockScreen;
  // The smoke puff of a dodge, also left behind while walking.
  gl::Ref<gl::GameObject> DodgeHorizontal;
  gl::Ref<gl::GameObject> PlayerHUD;
  gl::Ref<gl::CanvasGroup> PlayerHUDGroup;
  gl::Ref<gl::ProgressBar> HealthBar;
  gl::Ref<gl::ProgressBar> StaminaGO;  // the stamina bar
  gl::Ref<gl::ProgressBar> LivesGO;
  gl::Ref<gl::Text> ScoreText;
  gl::Ref<gl::Text> CashText;
  gl::Ref<gl::Button> DodgeButton;
  gl::Ref<gl::GameObject> MainPauseParent;
  gl::Ref<gl::GameObject> EnemyCanvas;
  gl::Ref<gl::ProgressBar> Shield;
  gl::Ref<gl::GameObject> PlayerCanvas;  // found by name "PlayerCanvas"
  gl::Ref<PlayerModel> playerModel;      // found by tag "PlayerModel"
  // Both stay empty until the firearms and the consumables are components of their own.
  gl::Ref<AmmoScript> ammoScript;    // on the same object
  gl::Ref<DPadButtons> dPadButtons;  // on the same object
  gl::Ref<gl::Collider2D> collider;  // the body's own collider
  // One body sprite per inmate, 45 entries.
  std::vector<std::shared_ptr<const gl::Sprite>> CharacterSprites;
  // The hit sounds (0 to 2), the enemy attack sound (0) and the swing (4).
  std::vector<std::shared_ptr<const gl::AudioClip>> impact;
  // A pooled object with an audio source, spawned to play one impact sound.
  gl::Ref<gl::GameObject> ImpactSound;
  // The floating hit number an enemy shows (a text element inside).
  gl::Ref<gl::GameObject> hittext;

  // ---- Sticks and aiming mode ---------------------------------------------------------------
  gl::Vec2 leftJoystickInput;
  gl::Vec2 rightJoystickInput;
  // 0 button aiming, any other value analog aiming (the game uses 1).
  int ControlType = 1;
  // [0] the aim/fire button set, [1] the analog aim stick.
  std::array<gl::Ref<gl::GameObject>, 2> Controls;
  gl::Ref<gl::Text> ControlChoiceText;
  gl::Vec2 vel;
  float maxVel = 8.0f;
  float smokeTimer = 0.0f;
  float MoveForce = 1.0f;

  // ---- Weapons -----------------------------------------------------------------------
  int WhichWeapon = 0;
  Weapon TypeofWeapon = Weapon::Fist;
  float Damage = 0.0f;
  std::string DamageToShow;
  float shotInterval = 0.5f;
  float shootTime = 0.0f;
  bool ShowPipe = false, ShowKnife = false, ShowPistol = false, ShowMachineGun = false;
  bool ShowShotgun = false, ShowSniper = false, ShowMinigun = false;
  // The slot objects, by `Weapon` value (13 of them).
  std::vector<gl::Ref<gl::GameObject>> Weapons;
  // The HUD weapon icons, by slot.
  std::vector<gl::Ref<gl::Image>> WeaponUIParent;
  // The icon of the selected slot.
  gl::Ref<gl::Image> WeaponGUI;
  // The aim marker above the gun; its local height is set per kind.
  gl::Ref<gl::GameObject> Aiming;
  gl::Ref<gl::GameObject> bulletSpawn;
  // The weapon-switch buttons, hidden for special inmates.
  gl::Ref<gl::GameObject> WeaponSwitches;
  // Burst state of the machine gun.
  bool shootBurst = false;
  int shotsfired = 0;
  float bursttimer = 0.2f;
  int chosenCasing = 0;
  gl::Ref<gl::Animator> WSanim;
  gl::Ref<gl::Animator> GeneralMuzzle;
  std::vector<gl::Ref<gl::Animator>> WeaponShoot;  // 8
  std::vector<gl::Ref<gl::Animator>> animMuzzle;   // 11
  gl::Ref<gl::GameObject> RevolverSecondGun;
  // The player's projectile (pooled): every shot is a copy of it.
  gl::Ref<bullet> bulletTemplate;
  // The spent-casing templates, by `chosenCasing` (8).
  std::vector<gl::Ref<gl::GameObject>> BulletCasing;
  // The firing sounds, by the bullet's kind table (8).
  std::vector<std::shared_ptr<const gl::AudioClip>> fire;
  int tempAmmoCount = 0;
  // The floating pickup text (a text element) and the pickup icons: 0 pistol, 1 shotgun,
  // 2 sniper, 3 machine-gun ammunition, 4 needle, 5 pills, 6 powder, 7 milk used, 8 consumable
  // and 9 health pack picked up.
  gl::Ref<gl::GameObject> AmmoCollectedText;
  std::vector<gl::Ref<gl::GameObject>> PickUpGUI;

  // ---- Combos -------------------------------------------------------------------------
  float ComboTimer = 0.0f;
  int highestCombo = 0;
  bool showkillstreaks = false;
  gl::Ref<gl::GameObject> ComboGO;
  gl::Ref<gl::Text> ComboText;
  gl::Ref<gl::Text> ComboParent;
  gl::Ref<gl::ProgressBar> ComboTimerEB;
  // The pooled kill-streak banner; its child image shows the banner sprite.
  gl::Ref<gl::GameObject> KillStreakGO;
  std::array<std::shared_ptr<const gl::Sprite>, 6> Killstreaks;
  gl::Color OrangeColour = gl::Color::hex(0xFF8C1A);
  // The floating score text and the cash coin of a kill (pooled templates).
  gl::Ref<gl::GameObject> ScoreCollectedText;
  gl::Ref<gl::GameObject> CashCoin;
  // The floating text of a collected coin (a text element in its first child).
  gl::Ref<gl::GameObject> coinText;

  // ---- Operations ---------------------------------------------------------------------
  // Damage reaching the player; the caller has already applied the wave's multiplier.
  void Damaged(float dmg);
  void Stun();
  bool DamageShield();
  void Dodge();
  void ShootButton(bool pushed);
  void AllowToMove();
  void RemoveStun();
  static void AddScore(int score);
  void CheckEnemies();
  void UpdateText();
  void RegenerateHealth();
  void ProcessEvasion();
  void MoveForward();
  void PlayerModelHandler();

  // Sticks (controls/TestAnalogs.cpp).
  void ControlChoice(int i);
  void TestAnalogs();

  // Weapons (player/WeaponSelection.cpp).
  void BuildWeaponList();
  void UpdateWeapon(int i);
  // Firing (player/ShootingHandler.cpp): the shooting step of the alive step, and the machine
  // gun's burst at its end.
  void ShootingHandler();
  void BurstFireHandler();

  // Weapon and ammunition pickups (player/WeaponPickups.cpp): a floor item passes
  // (false, true), the weapon store (true, false).
  void PistolPickup(bool purchased, bool pickup);
  void MachineGunPickup(bool purchased, bool pickup);
  void ShotgunPickup(bool purchased, bool pickup);
  void SniperPickup(bool purchased, bool pickup);
  void MiniGunPickup(bool purchased, bool pickup);
  void KnifePickup();
  void PipePickup();

  // Combos and special inmates (player/ComboHandler.cpp).
  void ComboHandler();
  void CheckSpecial();

  static constexpr int kInmateCount = 45;
  static constexpr int kFirstSpecialInmate = 40;
  static constexpr float kDodgeCost = 33.0f;
  // The walk and the dodge push along the negated stick turned by the character's rotation, a
  // rig that faces backwards. Our arena builds the character unturned, so the half turn is
  // added here and the stick walks the way it points.
  static constexpr float kRigFacing = 180.0f;
  // Smoke puffs come out at the feet, this far below the character's centre.
  static constexpr float kPuffDrop = 0.4f;
  static constexpr float kComboTime = 40.0f;
  static constexpr const char* kDeathScreenScene = "DeathScreen";
  static constexpr const char* kRateMeScene = "RateMe";
  // The game over at which the rating prompt opens.
  static constexpr int kRateMeAt = 5;

  static void resetStatics();

  const gl::InvokeTable* invokeTable() const override;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFixedStep() override;
  void onFrameStep() override;

 private:
  gl::Routine IncrementStamina();
  gl::Routine Death();
  gl::Routine ShowShock();
  void ActuallyDead();
  void PostScores();
  void aliveStep();
  void deadStep();
  // The sticks and the fire button, read once per physics step.
  void readSticks();
  gl::Input* input() const;
  gl::GameServices* gameServices() const;
  float stepLength() const;
  // Shows or hides an object, or the object a component sits on; absent ones are skipped.
  static void setShown(const gl::Ref<gl::GameObject>& object, bool shown);
  template <class T>
  static void setShown(const gl::Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject().setActive(shown);
  }
  // One animator parameter on both the body and the gun animator.
  void setBothBools(std::string_view name, bool value);

  // This step's stick readings, before the movement step turns the walk stick into a force.
  gl::Vec2 walkStick_;
  gl::Vec2 aimStick_;
  // The HUD texts are formatted into these, so a step builds no new strings.
  std::string scoreLabel_;
  std::string cashLabel_;
  std::string comboLabel_;
};

}  // namespace gravelock
