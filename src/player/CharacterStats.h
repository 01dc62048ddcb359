// CharacterStats: the player character; so far its class-level state, health and run start.
#pragma once

#include <string>

#include "platform/runtime/World.h"

namespace gravelock {

class CharacterStats : public gl::Component {
  GL_COMPONENT(CharacterStats)

  // The live player character; set when it is created.
  static gl::Ref<CharacterStats> CS;
  // Class-level state of the run, shared with the rest of the game; the rest of the character
  // (scoring, combos, weapons, the clock) writes them.
  static int CharacterSpriteID;
  static int Score;
  static int Combo;
  static int WeaponID;
  static bool allowMovement;
  static bool flipped;
  static float timeplayed;
  static std::string ScoringSceneLevelToLoad;
  static int GamesPlayed;

  // Current health; the level author gives its starting value.
  float Health = 100.0f;
  // Both take `Health` on the first frame: the health maximum.
  float HealthStarting = 0.0f;
  float startingHealth = 0.0f;
  bool Dead = false;
  // A special inmate (40 to 44); set by the special-inmate check.
  bool Special = false;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
};

}  // namespace gravelock
