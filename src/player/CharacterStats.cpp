// CharacterStats: creation, run start, the physics step, vitals, dodge, stun, death and scores.
#include "player/CharacterStats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/StaticVariables.h"
#include "difficulty/PlayerModel.h"
#include "frontend/Music.h"
#include "frontend/PauseMenu.h"
#include "frontend/UIManager.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/OutsideServices.h"
#include "platform/ui/NumberFormat.h"
#include "player/AmmoScript.h"
#include "player/DPadButtons.h"
#include "player/MeleeWeapon.h"
#include "records/Stats.h"
#include "waves/WaveManager.h"

namespace gravelock {

gl::Ref<CharacterStats> CharacterStats::CS;
int CharacterStats::CharacterSpriteID = 0;
int CharacterStats::Score = 0;
int CharacterStats::Combo = 0;
int CharacterStats::WeaponID = 0;
bool CharacterStats::allowMovement = false;
bool CharacterStats::flipped = false;
float CharacterStats::timeplayed = 0.0f;
std::string CharacterStats::ScoringSceneLevelToLoad;
int CharacterStats::GamesPlayed = 0;
float CharacterStats::xAmount = 0.0f;

namespace {

constexpr float kStaminaFull = 100.0f;
constexpr float kStaminaTop = 99.0f;
// A refill that finds one of these exact values waits: it follows a dodge taken at 99 or 66.
constexpr float kStaminaPauseLow = 33.0f;
constexpr float kStaminaPauseHigh = 66.0f;
constexpr float kStaminaPause = 2.0f;
constexpr float kStaminaTick = 0.05f;
// Applied once per pass of IncrementStamina, not continuously: at 60 frames a second a pass adds 1
// point and then waits 0.05 s, so the real refill is about 20 points a second at most.
constexpr float kStaminaPerSecond = 60.0f;

constexpr float kEvadeTime = 0.3f;
constexpr float kDodgeCooldown = 2.0f;
constexpr float kStunTime = 2.0f;
// Counted from the start of the stun, so a 2 s stun leaves about 2 s in which no new one can land.
constexpr float kStunImmunity = 4.0f;
constexpr float kShockShown = 1.0f;
constexpr float kShieldRegenDelay = 5.0f;
constexpr float kMoveUnlockDelay = 2.0f;
constexpr float kDeathPause = 1.0f;
// At 180 degrees a second the quarter turn of the fall takes half a second.
constexpr float kFallPerSecond = 2.0f * 90.0f;  // degrees per second
constexpr int kLivesBarPerLife = 33;
constexpr int kLivesLostPerDeath = 10;
constexpr int kScoreDigits = 6;
constexpr int kMinSpawnAmount = 2;
constexpr int kMaxSpawnAmount = 35;
constexpr float kModelHealthCap = 100.0f;

}  // namespace

// Statics outlive the character object, so each one defined above is put back here; a new static
// needs a line here as well.
void CharacterStats::resetStatics() {
  CS = {};
  CharacterSpriteID = 0;
  Score = 0;
  Combo = 0;
  WeaponID = 0;
  allowMovement = false;
  flipped = false;
  timeplayed = 0.0f;
  ScoringSceneLevelToLoad.clear();
  GamesPlayed = 0;
  xAmount = 0.0f;
}

// ---- Helpers ---------------------------------------------------------------------------------

void CharacterStats::setShown(const gl::Ref<gl::GameObject>& object, bool shown) {
  if (gl::GameObject* o = object.get()) o->setActive(shown);
}

void CharacterStats::setBothBools(std::string_view name, bool value) {
  if (gl::Animator* a = anim.get()) a->setBool(name, value);
  if (gl::Animator* a = animGun.get()) a->setBool(name, value);
}

// Looked up on each call and possibly nullptr, so callers test the result.
gl::Input* CharacterStats::input() const {
  return world().findService<gl::Input>();
}

gl::GameServices* CharacterStats::gameServices() const {
  const auto* outside = world().findService<gl::OutsideServices>();
  return outside ? &outside->gameServices() : nullptr;
}

float CharacterStats::stepLength() const {
  return world().time().fixedDeltaTime;
}

// ---- Creation and run start ------------------------------------------------------------------

void CharacterStats::onCreated() {
  CS = *this;
  if (auto* body = gameObject().getComponent<gl::Rigidbody2D>()) r = *body;
  if (auto* own = gameObject().getComponent<gl::Collider2D>()) collider = *own;
  // Without a preference store the run still starts, on the defaults given here and below.
  const bool stored = world().hasPrefs();
  HighScoreZombie = stored ? world().prefs().getFloat(PrefKeys::HighScoreZombie) : 0.0f;
  const int chosen = stored ? world().prefs().getInt(PrefKeys::ORBIS_CURRENT_CHARACTER, 0) : 0;
  if (chosen >= 0 && chosen < kInmateCount) {
    CharacterSpriteID = chosen;
  } else {
    // A damaged or foreign store must not index past the roster.
    gl::log("CharacterStats: stored character " + std::to_string(chosen) +
            " is not an inmate; playing inmate 0");
    CharacterSpriteID = 0;
  }

  if (auto* body = gameObject().getComponent<gl::Animator>()) anim = *body;
  if (gl::GameObject* aim = AimingGO.get())
    if (auto* gun = aim->getComponent<gl::Animator>()) animGun = *gun;
  BuildWeaponList();

  // One of two ways to the model; the first frame falls back on PlayerModel::PM when no tagged
  // holder was found.
  if (gl::GameObject* holder = world().findWithTag("PlayerModel"))
    if (auto* model = holder->getComponent<PlayerModel>()) playerModel = *model;
  // On the character's own object when it carries one; otherwise whatever the level gave.
  if (auto* ammo = gameObject().getComponent<AmmoScript>()) ammoScript = *ammo;

  Music::whichMusic = 2;
  Music::playMusic = true;

  if (gl::GameObject* hud = PlayerHUD.get())
    if (auto* group = hud->getComponent<gl::CanvasGroup>()) PlayerHUDGroup = *group;
  if (gl::GameObject* look = SpriteGO.get())
    if (auto* renderer = look->getComponent<gl::SpriteRenderer>()) spriteRenderer = *renderer;
  if (gl::GameObject* canvas = world().find("PlayerCanvas")) PlayerCanvas = *canvas;

  // Only two aiming modes exist; anything else stored counts as the analog one.
  const int controls =
      stored ? world().prefs().getInt(PrefKeys::Controls, ControlType) : ControlType;
  ControlChoice(controls == 0 ? 0 : 1);
}

void CharacterStats::onFirstFrame() {
  Score = 0;
  Cash = 0.0f;
  Stats::Kills = 0;
  Stats::Rooms = 0;
  Stats::Buffs = 0;
  Stats::Combo = 0;
  Stats::Criticals = 0;
  Stats::TimePlayed = 0;
  timeplayed = 0.0f;

  if (gl::GameObject* aim = AimingGO.get()) aim->transform().setRotation(-180.0f);
  // Movement is locked for the first two seconds. `allowMovement` is static and may still be true
  // from an earlier run, so it is cleared explicitly.
  invoke("AllowToMove", kMoveUnlockDelay);
  allowMovement = false;

  // Must run before any damage, since whatever Health holds now becomes the maximum for
  // regeneration, the health bar and the low-health overlay.
  HealthStarting = startingHealth = Health;

  // A model without its tag is still the scene's model once it has started.
  if (!playerModel) playerModel = PlayerModel::PM;
  if (PlayerModel* model = playerModel.get()) {
    model->TimeLeft = 100.0f;
    model->timePlayed = 0.0f;
    model->Health = 100.0f;
    model->FindPlayer();
    // A missing or zero setting does not stay 0: PlayerModelHandler raises it to 2 on the first
    // living step.
    model->EnemySpawnAmount =
        world().hasPrefs() ? world().prefs().getInt(PrefKeys::SpawnAmount) : 0;
    model->EnemyAdd = 0;
  }

  Dead = false;
  // With a single life, the first Death brings this to 0 and leads on to ActuallyDead.
  Lives = 1;
  // Started once per run, as the routine loops without end. Dead is cleared first because the
  // refill idles while it is set.
  startRoutine(IncrementStamina());

  if (gl::GameObject* shadow = world().findWithTag("shadow")) Shadow = *shadow;
  if (auto* pad = gameObject().getComponent<DPadButtons>()) dPadButtons = *pad;

  if (gl::ProgressBar* bar = ComboTimerEB.get()) bar->maxValue = static_cast<int>(kComboTime);
  if (gl::CanvasGroup* group = PlayerHUDGroup.get()) group->alpha = 1.0f;
  // Copied from the level's setting into a static, which remains readable after this object is
  // gone.
  ScoringSceneLevelToLoad = ScoringSceneLevelToLoadForLoadingScreen;

  UpdateText();
  CheckSpecial();
}

// ---- The physics step ------------------------------------------------------------------------

void CharacterStats::onFixedStep() {
  // Ahead of the pause check, so score, cash and health stay current on the HUD while the game is
  // paused.
  UpdateText();
  if (gl::ProgressBar* bar = HealthBar.get()) {
    bar->setCurrent(static_cast<int>(Health));
    bar->maxValue = static_cast<int>(HealthStarting);
  }
  if (PauseMenu::isPaused) return;

  // Comes before the living step, whose dodge reads the stick values stored here.
  readSticks();
  // Runs before the death test at the end of the step, so a zombie at exactly 0 is back at 1 by
  // then and lives on.
  RegenerateHealth();
  if (Dead)
    deadStep();
  else
    aliveStep();
  // Runs for the living and the dead alike, unlike the two steps above.
  ComboHandler();
  setShown(EnemyCanvas, !Dead);
  setShown(PlayerHUD, !Blur);
  // Searched again each step until a muzzle exists, then kept.
  if (!bulletSpawn)
    if (gl::GameObject* muzzle = world().findWithTag("bulletSpawn")) bulletSpawn = *muzzle;
  // Once per life: a dead body that is hit again must not die again, post again and count
  // another lost life.
  if (Health <= 0.0f && !Dead) startRoutine(Death());
}

void CharacterStats::onFrameStep() {
  // Presses are read per frame, as a frame may hold no physics step at all.
  if (gl::Input* in = input(); in && in->pressed(gl::InputButton::Dodge)) Dodge();
}

void CharacterStats::readSticks() {
  gl::Input* in = input();
  // Without an input service the sticks read as centred, not as their last position.
  walkStick_ = in ? in->stick(gl::Stick::Walk) : gl::Vec2{};
  aimStick_ = in ? in->stick(gl::Stick::Aim) : gl::Vec2{};
  // In analog aiming the aim stick fires (TestAnalogs); in button aiming the fire button does.
  if (in && ControlType == 0) ShootButton(in->held(gl::InputButton::Fire));
}

void CharacterStats::aliveStep() {
  const float dt = stepLength();
  // The sprite list is filled in by the level and may be shorter than the roster, so the index is
  // checked against its real size.
  if (CharacterSpriteID >= 0 && CharacterSpriteID < static_cast<int>(CharacterSprites.size()))
    if (gl::SpriteRenderer* look = spriteRenderer.get()) {
      const auto& body = CharacterSprites[static_cast<size_t>(CharacterSpriteID)];
      if (body && look->sprite() != body) look->setSprite(body);
    }

  // A stun halts the dodge, walking and the played-time count. The dodge cooldown halts too, as it
  // runs down inside MoveForward.
  if (!stunned) {
    ProcessEvasion();
    MoveForward();
    timeplayed += dt;
  }
  // Outside the block above, so the immunity runs down during the stun as well.
  if (StunDelay > 0.0f) StunDelay -= dt;

  // Killing blows slow the game to 0.3; it comes back, and stops exactly at normal speed.
  float& timeScale = world().time().timeScale;
  // The step from 0.3 back to 1 takes 0.7 / 0.25 = 2.8 seconds of physics time, and `min` keeps
  // the last add from passing 1.
  if (timeScale < 1.0f) timeScale = std::min(1.0f, timeScale + 0.25f * dt);

  // Melee kinds swing through the MeleeWeapon on their slot object, the rest fire through
  // ShootingHandler. An empty slot or one without that component simply does nothing.
  if (isMelee(TypeofWeapon)) {
    const auto slot = static_cast<size_t>(TypeofWeapon);
    if (slot < Weapons.size())
      if (gl::GameObject* held = Weapons[slot].get())
        if (auto* melee = held->getComponent<MeleeWeapon>()) melee->Attack();
  } else {
    ShootingHandler();
  }

  CheckSpecial();
  PlayerModelHandler();
  // One life shows as 33 on the bar, three as 99.
  if (gl::ProgressBar* bar = LivesGO.get()) bar->setCurrent(Lives * kLivesBarPerLife);
  // With a maximum of 100 the overlay comes on below about 14.3. Nothing in this step turns it off
  // again.
  if (Health < HealthStarting / 7.0f) setShown(SteroidEffect, true);
  if (shootBurst) BurstFireHandler();
}

void CharacterStats::deadStep() {
  const float dt = stepLength();
  if (gl::SpriteRenderer* look = spriteRenderer.get())
    look->material().setFloat(gl::Material::kGrayScale, greyAmount);
  // An upright body has angle 0 and is drawn at -90; the fall then carries it to 0 or -180.
  if (gl::GameObject* dying = DyingGO.get()) dying->transform().setRotation(CharacterAngle - 90.0f);

  // Death sets `showgrey`, and the amount then goes from 1 to 0 in half a second, matching the
  // fall.
  if (showgrey) {
    if (greyAmount > 0.0f) greyAmount -= 2.0f * dt;
  } else if (greyAmount < 1.0f) {
    greyAmount += 2.0f * dt;
  }
  setShown(EnemyCanvas, false);

  // The body falls to the side the killing blow came from, then lies in its blood.
  if (flipped) {
    if (CharacterAngle > -90.0f)
      CharacterAngle -= kFallPerSecond * dt;
    else
      setShown(BloodPool, true);
  } else {
    if (CharacterAngle < 90.0f)
      CharacterAngle += kFallPerSecond * dt;
    else
      setShown(BloodPool, true);
  }
}

void CharacterStats::PlayerModelHandler() {
  PlayerModel* model = playerModel.get();
  if (!model) return;
  // Brings the count into 2 to 35: a stored 0 becomes 2 and 50 becomes 35.
  model->EnemySpawnAmount = std::clamp(model->EnemySpawnAmount, kMinSpawnAmount, kMaxSpawnAmount);
  model->Health = std::min(model->Health, kModelHealthCap);
}

// ---- Vitals ----------------------------------------------------------------------------------

void CharacterStats::Damaged(float dmg) {
  // DamageShield has already established that Shield is present, so the branch may use it
  // directly.
  if (DamageShield()) {
    // The shield takes the whole hit however little is left in it.
    Shield->setCurrent(Shield->current() - static_cast<int>(dmg));
  } else {
    // May go below 0. Death is not started here but by the next physics step that sees it.
    Health -= dmg;
  }
  // Restarts on every hit a cyborg takes, including those that went through to health, so the
  // shield recovers only after five quiet seconds.
  if (cyborg) ShieldRegenDelay = kShieldRegenDelay;
  if (gl::Animator* a = anim.get()) a->setTrigger("GetHurt");
}

bool CharacterStats::DamageShield() {
  return cyborg && Shield && Shield->current() > 0;
}

void CharacterStats::RegenerateHealth() {
  // Adds one point per physics step, not per second. A zombie enters here at any health, so 99.5
  // goes to 100.5 and is set to exactly 100 on the following step; others stop once they reach the
  // maximum.
  if ((StaticVariables::RegenHealth && Health < startingHealth) || zombie)
    Health = Health < HealthStarting ? Health + 1.0f : startingHealth;

  // The delay counts down only while the shield is below its maximum; after that it gains one
  // point per step.
  if (gl::ProgressBar* shield = Shield.get(); shield && shield->current() < shield->maxValue) {
    if (ShieldRegenDelay <= 0.0f)
      shield->setCurrent(shield->current() + 1);
    else
      ShieldRegenDelay -= stepLength();
  }
}

// Idles while it cannot refill; the pauses at exactly 33 and 66 follow a dodge from 99 or 66.
// Written as one loop rather than a routine that starts a fresh copy of itself, so it neither
// nests resumes nor takes a new frame every pass.
gl::Routine CharacterStats::IncrementStamina() {
  for (;;) {
    // Waits one tick before looking again. Without that wait the loop would spin forever inside a
    // single frame.
    if (Dead || PauseMenu::isPaused || stunned || Stamina >= kStaminaFull) {
      co_await gl::waitSeconds(kStaminaTick);
      continue;
    }
    if (Stamina == kStaminaPauseLow) co_await gl::waitSeconds(kStaminaPause);
    if (Stamina == kStaminaPauseHigh) co_await gl::waitSeconds(kStaminaPause);
    // 99 is where the refill stops asking, not a clamp: the last add may carry past it.
    if (Stamina < kStaminaTop) Stamina += kStaminaPerSecond * world().time().deltaTime;
    co_await gl::waitSeconds(kStaminaTick);
  }
}

void CharacterStats::Dodge() {
  // A full 100 pays for three dodges, leaving 67, 34 and 1 if nothing refills in between. The
  // cooldown keeps them at least two seconds apart.
  if (Stamina >= kDodgeCost && cooldownTimer <= 0.0f) {
    if (!evading) {
      evading = true;
      evadeTimer = kEvadeTime;
      cooldownTimer = kDodgeCooldown;
    }
    if (!StaticVariables::infStamina) Stamina -= kDodgeCost;
  }
  // Melee swings may have pushed it below 0; only a dodge puts it back.
  if (Stamina < 0.0f) Stamina = 0.0f;
}

void CharacterStats::ProcessEvasion() {
  if (!evading) return;
  setBothBools("Walk", false);

  // Each axis is scaled by its share of the direction. A full push sideways stays (1, 0), while a
  // diagonal (0.71, 0.71) becomes about (0.5, 0.5), so diagonals are slower. A centred stick gives
  // no movement, but the dodge still runs its time.
  const gl::Vec2 v = walkStick_;
  const float theta = std::atan2(v.y, v.x);
  const gl::Vec2 shaped{v.x * std::abs(std::cos(theta)), v.y * std::abs(std::sin(theta))};
  // At MoveSpeed 1 this is 2 units a second, 6 for the samurai, so a dodge of 0.3 s covers about
  // 0.6 or 1.8 units.
  const float speed = PlayerSettings.MoveSpeed * (samurai ? 3.0f * 2.0f : 2.0f);
  const gl::Vec2 step = gl::rotate(-shaped, transform().rotation() + kRigFacing) * speed;
  transform().translate(step * stepLength());

  // One puff for each step of the dodge, taken from the pool, which leaves a trail.
  if (gl::GameObject* puff = DodgeHorizontal.get())
    ObjectPool::instance(world()).Spawn(*puff, transform().position() - gl::Vec2{0.0f, kPuffDrop});

  // Checked after the move, so the step that ends the dodge still moves the body.
  if (evadeTimer <= 0.0f) {
    evading = false;
    evadeTimer = 0.0f;
  } else {
    evadeTimer -= stepLength();
  }
}

void CharacterStats::MoveForward() {
  // Returning here also freezes the dodge cooldown and leaves the stamina bar and the dodge button
  // as they were.
  if (Dead || !allowMovement) {
    setBothBools("Walk", false);
    setBothBools("FastWalk", false);
    return;
  }
  TestAnalogs();
  if (cooldownTimer > 0.0f) cooldownTimer -= stepLength();
  if (StaticVariables::MovementMultiply == 1) setBothBools("FastWalk", false);

  if (gl::ProgressBar* bar = StaminaGO.get()) bar->setCurrent(static_cast<int>(Stamina));
  // Held at 99, where the refill routine adds nothing more.
  if (StaticVariables::infStamina) Stamina = kStaminaTop;

  if (gl::Button* button = DodgeButton.get()) {
    const bool ready = !evading && cooldownTimer <= 0.0f;
    if (button->interactable != ready) button->interactable = ready;
  }
}

void CharacterStats::Stun() {
  // Repeated stuns are ignored until the immunity has run out, so they cannot extend one another.
  if (StunDelay > 0.0f) return;
  stunned = true;
  if (gl::Animator* a = anim.get()) a->setBool("Stunned", true);
  startRoutine(ShowShock());
  StunDelay = kStunImmunity;
}

gl::Routine CharacterStats::ShowShock() {
  setShown(ShockScreen, true);
  // The stun ends only through this call, scheduled by name; the name has to be listed in
  // invokeTable. The shock screen goes after one second, the stun after two.
  invoke("RemoveStun", kStunTime);
  co_await gl::waitSeconds(kShockShown);
  setShown(ShockScreen, false);
}

void CharacterStats::RemoveStun() {
  stunned = false;
  // Any lock on movement that is in force when the stun ends is lifted with it.
  allowMovement = true;
  if (gl::Animator* a = anim.get()) a->setBool("Stunned", false);
}

void CharacterStats::ShootButton(bool pushed) {
  CanShoot = pushed;
}

void CharacterStats::AllowToMove() {
  allowMovement = true;
}

void CharacterStats::AddScore(int score) {
  Score += score;
}

void CharacterStats::CheckEnemies() {
  if (PlayerModel* model = playerModel.get()) model->checkingEnemiesInList = true;
}

void CharacterStats::UpdateText() {
  if (gl::Text* text = ScoreText.get()) {
    // Padded to six digits: 1250 reads 001250.
    gl::formatZeroPadded(scoreLabel_, Score, kScoreDigits);
    text->setText(scoreLabel_);
  }
  if (gl::Text* text = CashText.get()) {
    // The fraction is cut, not rounded: 12.9 shows as 12.
    gl::formatZeroPadded(cashLabel_, static_cast<int>(Cash), 1);
    text->setText(cashLabel_);
  }
}

// ---- Death -----------------------------------------------------------------------------------

gl::Routine CharacterStats::Death() {
  PostScores();
  setShown(MainPauseParent, false);
  if (gl::CanvasGroup* group = PlayerHUDGroup.get()) group->alpha = 0.0f;

  if (gl::Collider2D* own = collider.get()) own->setEnabled(false);
  // Set before the wait below, because the physics step starts Death again for as long as this is
  // false and health is at 0 or less.
  Dead = true;
  setShown(BloodSplat, true);
  Health = startingHealth;

  // Kept in a static and stored at once, so the count goes on across runs when there is a
  // preference store.
  PlayerModel::LivesLost += kLivesLostPerDeath;
  if (world().hasPrefs()) world().prefs().setInt(PrefKeys::LivesLost, PlayerModel::LivesLost);

  Lives -= 1;
  setShown(AimingGO, false);
  setShown(Shadow, false);
  showgrey = true;
  if (gl::Animator* a = anim.get()) {
    a->setBool("Walk", false);
    a->setBool("FastWalk", false);
  }

  // Outlasts the half-second fall, so the body is down before the death screen loads.
  co_await gl::waitSeconds(kDeathPause);
  if (Lives == 0) ActuallyDead();
}

void CharacterStats::ActuallyDead() {
  const bool stored = world().hasPrefs();
  // Without a store the count begins at 0 on each call.
  GamesPlayed = stored ? world().prefs().getInt(PrefKeys::GamesPlayed) : 0;
  world().scenes().loadSceneAdditive(kDeathScreenScene);
  GamesPlayed += 1;
  // A stored 4 becomes 5, opens the prompt and is saved as 6. Later runs save 7, 8 and so on, none
  // of which matches again.
  if (GamesPlayed == kRateMeAt) {
    world().scenes().loadSceneAdditive(kRateMeScene);
    // Past the prompt's number, so it opens once until its "later" choice resets the count.
    GamesPlayed += 1;
  }
  if (stored) world().prefs().setInt(PrefKeys::GamesPlayed, GamesPlayed);
}

void CharacterStats::PostScores() {
  // The special inmates play outside the boards and the bests.
  if (Special) return;
  gl::GameServices* services = gameServices();
  // Covers the null case too, so `services` may be used wherever this is true.
  const bool signedIn = services && services->isSignedIn();
  const bool stored = world().hasPrefs();
  const WaveManager* director = WaveManager::WM.get();
  // The running wave manager decides the mode; the menu's choice counts only when there is none.
  const bool zombieMode = director ? director->ZombieMode : UIManager::ZombieMode;

  if (!zombieMode) {
    if (signedIn) services->reportScore(Leaderboards.riot, WaveManager::ScoreTotal, nullptr);
    // The last run's total, not the best: the sign-in reports it again.
    if (stored) world().prefs().setInt(PrefKeys::HighScoreNormal, WaveManager::ScoreTotal);
    return;
  }
  // The zombie board gets Score, the other board WaveManager::ScoreTotal. Every signed-in zombie
  // run is reported, but the stored best changes only when it is beaten, not when it is equalled.
  if (signedIn) services->reportScore(Leaderboards.zombie, Score, nullptr);
  if (static_cast<float>(Score) > HighScoreZombie) {
    HighScoreZombie = static_cast<float>(Score);
    if (stored) world().prefs().setFloat(PrefKeys::HighScoreZombie, HighScoreZombie);
  }
}

// Built once and shared. A method scheduled by name through invoke needs its entry here, as the
// start-up unlock and the end of a stun have.
const gl::InvokeTable* CharacterStats::invokeTable() const {
  static const auto table = gl::InvokeTable::of<CharacterStats>(
      {{"AllowToMove", &CharacterStats::AllowToMove}, {"RemoveStun", &CharacterStats::RemoveStun}});
  return &table;
}

}  // namespace gravelock
