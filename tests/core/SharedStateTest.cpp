/*
 * Checks that the listed shared statics begin at known values and that resetStaticState() brings
 * them back. The catalogue pairs each one with two closures, one that moves it off its initial
 * value and one that tells whether it is there; small builders make the pair for plain values,
 * handles, clips and counter arrays. The test goes over the list in passes: look, disturb, confirm
 * the change, reset once, look again. The first look must come before anything writes to the
 * statics. A static left out of the catalogue is not checked here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ObjectPool.h"
#include "core/StaticState.h"
#include "core/StaticVariables.h"
#include "difficulty/PlayerModel.h"
#include "difficulty/SendData.h"
#include "frontend/Menu.h"
#include "frontend/Music.h"
#include "frontend/PauseMenu.h"
#include "frontend/Tutorial.h"
#include "frontend/UIManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/SoundManager.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "player/FuryMode.h"
#include "player/MeleeWeapon.h"
#include "player/WeaponManager.h"
#include "presentation/Shake.h"
#include "records/AchievementHandler.h"
#include "records/AchievementManager.h"
#include "records/GameOver.h"
#include "records/StatManager.h"
#include "records/Stats.h"
#include "records/WeaponPurchasesManager.h"
#include "records/WeaponStoreManager.h"
#include "rewards/AdvertHandler.h"
#include "rewards/BonusManager.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/ItemSpawner.h"
#include "waves/WaveManager.h"

namespace gravelock {
namespace {

// One shared static: how to move it off its initial value and how to tell it is back there.
struct Entry {
  std::string name;
  std::function<void()> disturb;
  std::function<bool()> atInitial;
};

// type_identity_t keeps initial and other out of template deduction, so T comes from the field
// alone and the arguments convert to it. other must differ from initial, otherwise the entry fails
// the pass that looks for a change. Exact comparison works for the floats too, because the same
// constant is expected back and nothing is computed.
template <class T>
Entry value(std::string name, T& field, std::type_identity_t<T> initial,
            std::type_identity_t<T> other) {
  // The field is captured by reference and outlives the closures because it is a static; the two
  // values are copied, since the parameters are gone once this returns.
  return {std::move(name), [&field, other] { field = other; },
          [&field, initial] { return field == initial; }};
}

// An empty handle is one with a null id; a handle to a destroyed target would only test absent.
template <class T>
Entry handle(std::string name, gl::Ref<T>& field, T& target) {
  // The target is captured by reference and turned into a handle only when disturb runs, so the
  // Targets object has to outlive the entries. Building the catalogue alone leaves the static as
  // it was, which the first look depends on.
  return {std::move(name), [&field, &target] { field = gl::Ref<T>(target); },
          [&field] { return field.id() == gl::ObjectId{}; }};
}

Entry clip(std::string name, std::shared_ptr<const gl::AudioClip>& field,
           const std::shared_ptr<const gl::AudioClip>& probe) {
  // The probe is captured by value, so each entry shares ownership of the clip. Any clip will do,
  // as the initial state is simply a null pointer.
  return {std::move(name), [&field, probe] { field = probe; },
          [&field] { return field == nullptr; }};
}

template <class Array>
Entry zeros(std::string name, Array& field) {
  // Every element is set to 1 and all of them must be back at 0, so a reset that misses a single
  // element is caught.
  return {std::move(name), [&field] { field.fill(1); },
          [&field] { return std::ranges::all_of(field, [](int v) { return v == 0; }); }};
}

// Targets for the singleton handles; standalone objects are enough to give a handle an id.
struct Targets {
  WaveManager waveManager;
  PlayerModel playerModel;
  ItemSpawner itemSpawner;
  ObjectPool objectPool;
  CharacterStats characterStats;
  StatManager statManager;
  // The type has to match the handle it is assigned to: Music::staticGeneralMusic refers to an
  // AudioSource, not to a Music object.
  gl::AudioSource music;
  AdvertHandler advertHandler;
  gl::SoundManager soundManager;
  ChosenWaveHandler chosenWaveHandler;
  GameOver gameOver;
  WeaponManager weaponManager;
  WeaponStoreManager weaponStoreManager;
  WeaponPurchasesManager weaponPurchasesManager;
};

// Names carry the class because some field names repeat: Combo is in both CharacterStats and
// Stats, and WM in both WaveManager and WeaponManager, each a separate static. Not every start
// value is zero or empty: the multipliers, EnemySpeed and DamageBoost begin at 1 and SendData::URL
// begins with text, so a reset that only zeroed things would fail here. A new static joins the
// test with one more line giving its start value and a different one.
std::vector<Entry> catalogue(Targets& t, const std::shared_ptr<const gl::AudioClip>& probe) {
  return {
      value("StaticVariables.EnemySpeed", StaticVariables::EnemySpeed, 1.0f, 0.5f),
      value("StaticVariables.MovementMultiply", StaticVariables::MovementMultiply, 1, 2),
      value("StaticVariables.infStamina", StaticVariables::infStamina, false, true),
      value("StaticVariables.RegenHealth", StaticVariables::RegenHealth, false, true),

      handle("WaveManager.WM", WaveManager::WM, t.waveManager),
      value("WaveManager.ScoreTotal", WaveManager::ScoreTotal, 0, 1234),
      value("WaveManager.WaveComplete", WaveManager::WaveComplete, false, true),
      value("WaveManager.SpawnBrute", WaveManager::SpawnBrute, false, true),
      value("WaveManager.DamageMultiplier", WaveManager::DamageMultiplier, 1.0f, 2.5f),
      value("WaveManager.HealthMultiplier", WaveManager::HealthMultiplier, 1.0f, 1.35f),
      value("WaveManager.ScoreMultiplier", WaveManager::ScoreMultiplier, 1.0f, 3.0f),
      value("UIManager.ZombieMode", UIManager::ZombieMode, false, true),

      handle("PlayerModel.PM", PlayerModel::PM, t.playerModel),
      value("PlayerModel.LivesLost", PlayerModel::LivesLost, 0, 20),
      value("PlayerModel.CheckingWhosLeft", PlayerModel::CheckingWhosLeft, false, true),

      handle("ItemSpawner.i", ItemSpawner::i, t.itemSpawner),
      value("ItemSpawner.ItemAmount", ItemSpawner::ItemAmount, 0, 5),
      handle("ObjectPool._instance", ObjectPool::_instance, t.objectPool),
      value("ObjectPool.Purges", ObjectPool::Purges, 0, 3),

      handle("CharacterStats.CS", CharacterStats::CS, t.characterStats),
      value("CharacterStats.CharacterSpriteID", CharacterStats::CharacterSpriteID, 0, 41),
      value("CharacterStats.Score", CharacterStats::Score, 0, 900),
      value("CharacterStats.Combo", CharacterStats::Combo, 0, 7),
      value("CharacterStats.WeaponID", CharacterStats::WeaponID, 0, 3),
      value("CharacterStats.allowMovement", CharacterStats::allowMovement, false, true),
      value("CharacterStats.flipped", CharacterStats::flipped, false, true),
      value("CharacterStats.timeplayed", CharacterStats::timeplayed, 0.0f, 61.5f),
      value("CharacterStats.ScoringSceneLevelToLoad", CharacterStats::ScoringSceneLevelToLoad,
            std::string(), std::string("StageScoring")),
      value("CharacterStats.GamesPlayed", CharacterStats::GamesPlayed, 0, 6),
      value("CharacterStats.xAmount", CharacterStats::xAmount, 0.0f, -0.5f),

      value("Stats.Kills", Stats::Kills, 0, 11),
      value("Stats.Combo", Stats::Combo, 0, 12),
      value("Stats.Criticals", Stats::Criticals, 0, 13),
      value("Stats.Buffs", Stats::Buffs, 0, 14),
      value("Stats.TimePlayed", Stats::TimePlayed, 0, 15),
      value("Stats.BrutesKilled", Stats::BrutesKilled, 0, 16),
      value("Stats.BossesKilled", Stats::BossesKilled, 0, 17),
      value("Stats.Rooms", Stats::Rooms, 0, 18),

      handle("StatManager.Instance", StatManager::Instance, t.statManager),
      value("StatManager.KillsTotal", StatManager::KillsTotal, 0, 100),
      value("StatManager.criticalsTotal", StatManager::criticalsTotal, 0, 101),
      value("StatManager.brutesKilledTotal", StatManager::brutesKilledTotal, 0, 102),
      value("StatManager.bossesKilledTotal", StatManager::bossesKilledTotal, 0, 103),
      value("StatManager.zombiesKilledTotal", StatManager::zombiesKilledTotal, 0, 104),

      value("DPadButtons.Milk", DPadButtons::Milk, 0, 1),
      value("DPadButtons.Needles", DPadButtons::Needles, 0, 2),
      value("DPadButtons.Pills", DPadButtons::Pills, 0, 3),
      value("DPadButtons.Powder", DPadButtons::Powder, 0, 4),
      value("FuryMode.FuryActivated", FuryMode::FuryActivated, false, true),
      value("MeleeWeapon.DamageBoost", MeleeWeapon::DamageBoost, 1, 2),
      value("Shake.shake", Shake::shake, 0.0f, 1.0f),
      value("PauseMenu.isPaused", PauseMenu::isPaused, false, true),

      value("Tutorial.isTutorial", Tutorial::isTutorial, false, true),
      value("Tutorial.allowSwitch", Tutorial::allowSwitch, false, true),
      value("Tutorial.allowFineAim", Tutorial::allowFineAim, false, true),
      value("Tutorial.allowMove", Tutorial::allowMove, false, true),
      value("Tutorial.allowAim", Tutorial::allowAim, false, true),
      value("Tutorial.AllowCombo", Tutorial::AllowCombo, false, true),
      value("Tutorial.AllowComboCountdown", Tutorial::AllowComboCountdown, false, true),
      value("Tutorial.AllowBuffs", Tutorial::AllowBuffs, false, true),
      value("Tutorial.AllowNeedle", Tutorial::AllowNeedle, false, true),
      value("Tutorial.AllowFury", Tutorial::AllowFury, false, true),
      value("Tutorial.AllowShowMap", Tutorial::AllowShowMap, false, true),
      value("Tutorial.AllowBuffTimer", Tutorial::AllowBuffTimer, false, true),
      value("Tutorial.AllowReload", Tutorial::AllowReload, false, true),
      value("Tutorial.AllowAttack", Tutorial::AllowAttack, false, true),
      value("Tutorial.AllowCharacterChoose", Tutorial::AllowCharacterChoose, false, true),

      value("Music.whichMusic", Music::whichMusic, 0, 2),
      value("Music.playMusic", Music::playMusic, false, true),
      handle("Music.staticGeneralMusic", Music::staticGeneralMusic, t.music),
      clip("Menu.staticHighlightsound", Menu::staticHighlightsound, probe),
      clip("Menu.staticPressedsound", Menu::staticPressedsound, probe),
      clip("Menu.staticInvalidsound", Menu::staticInvalidsound, probe),
      clip("Menu.staticSwipesound", Menu::staticSwipesound, probe),
      clip("Menu.staticUnlocksound", Menu::staticUnlocksound, probe),

      zeros("AchievementManager.Achievements", AchievementManager::Achievements),
      zeros("AchievementHandler.completedallgameID", AchievementHandler::completedallgameID),

      handle("AdvertHandler.instance", AdvertHandler::instance, t.advertHandler),
      handle("SoundManager.instance", gl::SoundManager::instance, t.soundManager),
      value("BonusManager.multiplier", BonusManager::multiplier, 1, 2),
      handle("ChosenWaveHandler.instance", ChosenWaveHandler::instance, t.chosenWaveHandler),
      handle("GameOver.GO", GameOver::GO, t.gameOver),
      handle("WeaponManager.WM", WeaponManager::WM, t.weaponManager),
      handle("WeaponStoreManager.WSM", WeaponStoreManager::WSM, t.weaponStoreManager),
      handle("WeaponPurchasesManager.wpm", WeaponPurchasesManager::wpm, t.weaponPurchasesManager),
      value("SendData.URL", SendData::URL, std::string("http://127.0.0.1:8080/"),
            std::string("http://telemetry.invalid/")),
  };
}

// zeros() walks whatever length the array has, so a change of length would go unnoticed there;
// these checks stop the build instead.
static_assert(std::tuple_size_v<decltype(AchievementManager::Achievements)> == 27);
static_assert(std::tuple_size_v<decltype(AchievementHandler::completedallgameID)> == 10);

// Each test runs in its own process, so the first look sees the values the process starts with.
TEST(SharedStateTest, EveryStaticStartsAtItsInitialValueAndResetRestoresIt) {
  // Built before the first look, so constructing these objects must not fill the singleton
  // handles. Being declared ahead of the entries, it is also destroyed after them, which the
  // closures that refer to it need.
  Targets targets;
  // One sample is enough, since the clip is only compared against null and not played.
  const auto probe = std::make_shared<const gl::AudioClip>("probe", std::vector<int16_t>{0});
  const std::vector<Entry> entries = catalogue(targets, probe);

  for (const Entry& e : entries)
    EXPECT_TRUE(e.atInitial()) << e.name << " starts elsewhere";

  // Every entry is disturbed before the reset, so that one call faces all the listed statics away
  // from their start at the same time.
  for (const Entry& e : entries)
    e.disturb();
  // Without this pass an entry whose disturb had no effect would pass the last check even if the
  // reset skipped its static.
  for (const Entry& e : entries)
    EXPECT_FALSE(e.atInitial()) << e.name << " did not change";

  // One call has to restore the whole list; it also empties the handles while their targets still
  // exist.
  resetStaticState();
  for (const Entry& e : entries)
    EXPECT_TRUE(e.atInitial()) << e.name << " was not reset";
}

}  // namespace
}  // namespace gravelock
