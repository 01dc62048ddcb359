/*
 * Puts class-level state back to start values, so nothing from one run reaches the next. Fields
 * are either assigned here directly or handed to their owner's own reset. A static field added to
 * a class must be covered by one of the two, or its old value survives.
 */
#include "core/StaticState.h"

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "difficulty/PlayerModel.h"
#include "difficulty/SendData.h"
#include "frontend/Menu.h"
#include "frontend/Music.h"
#include "frontend/PauseMenu.h"
#include "frontend/Tutorial.h"
#include "frontend/UIManager.h"
#include "platform/kit/SoundManager.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "player/FuryMode.h"
#include "player/MeleeWeapon.h"
#include "player/WeaponManager.h"
#include "presentation/PresentationStatics.h"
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

void resetStaticState() {
  // With the reference emptied, the next ObjectPool::instance call makes a new pool rather than
  // reusing the old one.
  ObjectPool::_instance = {};
  ObjectPool::Purges = 0;
  StaticVariables::reset();
  resetPresentationStatics();
  WaveManager::WM = {};
  WaveManager::ScoreTotal = 0;
  WaveManager::WaveComplete = false;
  // PlayerModel::CheckingState only raises this flag, so a leftover true would show up in the next
  // run's first evaluation.
  WaveManager::SpawnBrute = false;
  // Factors start at 1, the neutral value for a multiplier, not at 0 like the counters.
  WaveManager::DamageMultiplier = 1.0f;
  WaveManager::HealthMultiplier = 1.0f;
  WaveManager::ScoreMultiplier = 1.0f;
  UIManager::ZombieMode = false;
  ItemSpawner::i = {};
  // PlayerModel adds to this amount at each applied state, so a leftover 5 would shift each later
  // result by 5.
  ItemSpawner::ItemAmount = 0;
  ItemSpawner::ItemsStatic.clear();
  ItemSpawner::toldTooFewItems = false;
  ItemSpawner::toldNoSpawnPlaces = false;
  ChosenWaveHandler::instance = {};
  CharacterStats::resetStatics();
  AchievementManager::Achievements.fill(0);
  AchievementHandler::completedallgameID.fill(0);
  Stats::resetStatics();
  StatManager::resetStatics();
  PlayerModel::resetStatics();
  DPadButtons::resetStatics();
  FuryMode::resetStatics();
  MeleeWeapon::resetStatics();
  PauseMenu::resetStatics();
  Tutorial::resetStatics();
  Music::resetStatics();
  Menu::resetStatics();
  AdvertHandler::resetStatics();
  gl::SoundManager::resetStatics();
  BonusManager::resetStatics();
  GameOver::resetStatics();
  WeaponManager::resetStatics();
  WeaponStoreManager::resetStatics();
  WeaponPurchasesManager::resetStatics();
  SendData::resetStatics();
}

}  // namespace gravelock
