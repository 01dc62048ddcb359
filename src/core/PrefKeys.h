// The game's stored preference keys, in one place, with what a reader gets when a key is absent.
#pragma once

namespace gravelock::PrefKeys {

// Player model.
inline constexpr const char* State = "State";  // float; absent: 50 (readers test for presence)
inline constexpr float StateAbsent = 50.0f;
inline constexpr const char* SpawnAmount = "SpawnAmount";        // int
inline constexpr const char* EnemyAdd = "EnemyAdd";              // int
inline constexpr const char* EnemyMoveSpeed = "EnemyMoveSpeed";  // float
inline constexpr const char* LivesLost = "LivesLost";            // int
inline constexpr const char* Cigs = "Cigs";                      // int; never written

// Currencies and the roster.
inline constexpr const char* CigsAmount = "CigsAmount";  // int; the roster screen's absent is 10
inline constexpr int CigsAmountRosterAbsent = 10;
inline constexpr const char* CigsCost = "CigsCost";  // int; absent: 10
inline constexpr int CigsCostAbsent = 10;
inline constexpr const char* CharacterID = "CharacterID";
inline constexpr const char* ORBIS_CURRENT_CHARACTER = "ORBIS_CURRENT_CHARACTER";
inline constexpr const char* ORBIS_COINS = "ORBIS_COINS";

// Controls and scores.
inline constexpr const char* Controls = "Controls";  // int: 0 aims with buttons, other analog
inline constexpr const char* HighScoreNormal = "HighScoreNormal";  // int
inline constexpr const char* HighScoreZombie = "HighScoreZombie";  // float
inline constexpr const char* GamesPlayed = "GamesPlayed";          // int

// Front end.
inline constexpr const char* Intro = "Intro";
inline constexpr const char* Tutorial = "Tutorial";  // 1 means the tutorial is completed
inline constexpr const char* AreaProgress = "AreaProgress";
inline constexpr const char* LevelToLoad = "LevelToLoad";  // string
inline constexpr const char* Progress = "Progress";

// Statistics: bests and lifetime totals.
inline constexpr const char* RoomsHighscore = "RoomsHighscore";
inline constexpr const char* KillsHighscore = "KillsHighscore";
inline constexpr const char* ComboHighscore = "ComboHighscore";
inline constexpr const char* CriticalsHighscore = "CriticalsHighscore";
inline constexpr const char* BuffsHighscore = "BuffsHighscore";
inline constexpr const char* TimePlayedHighscore = "TimePlayedHighscore";
inline constexpr const char* BrutesKilledHighscore = "BrutesKilledHighscore";
inline constexpr const char* BossesKilledHighscore = "BossesKilledHighscore";
inline constexpr const char* KillsTotal = "KillsTotal";
inline constexpr const char* criticalsTotal = "criticalsTotal";
inline constexpr const char* brutesKilledTotal = "brutesKilledTotal";
inline constexpr const char* bossesKilledTotal = "bossesKilledTotal";
inline constexpr const char* zombiesKilledTotal = "zombiesKilledTotal";
inline constexpr const char* ZombiesKilled = "ZombiesKilled";

// Settings and rewards.
inline constexpr const char* Volume = "Volume";                // float
inline constexpr const char* SoundFXVolume = "SoundFXVolume";  // float
inline constexpr const char* BonusReward = "BonusReward";      // string

// Achievements: int arrays of 27 and 10 entries, zeros when absent.
inline constexpr const char* Achievements = "Achievements";
inline constexpr int AchievementsLength = 27;
inline constexpr const char* completedallgameID = "completedallgameID";
inline constexpr int completedallgameIDLength = 10;

}  // namespace gravelock::PrefKeys
