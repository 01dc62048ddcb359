// Tutorial: for now only its shared state; its behaviour comes with the front end.
#pragma once

namespace gravelock {

struct Tutorial {
  static inline bool isTutorial = false;
  // Controls and features the tutorial enables step by step; a normal run sets them all.
  static inline bool allowSwitch = false;
  static inline bool allowFineAim = false;
  static inline bool allowMove = false;
  static inline bool allowAim = false;
  static inline bool AllowCombo = false;
  static inline bool AllowComboCountdown = false;
  static inline bool AllowBuffs = false;
  static inline bool AllowNeedle = false;
  static inline bool AllowFury = false;
  static inline bool AllowShowMap = false;
  static inline bool AllowBuffTimer = false;
  static inline bool AllowReload = false;
  static inline bool AllowAttack = false;
  static inline bool AllowCharacterChoose = false;

  static void resetStatics() {
    isTutorial = false;
    allowSwitch = false;
    allowFineAim = false;
    allowMove = false;
    allowAim = false;
    AllowCombo = false;
    AllowComboCountdown = false;
    AllowBuffs = false;
    AllowNeedle = false;
    AllowFury = false;
    AllowShowMap = false;
    AllowBuffTimer = false;
    AllowReload = false;
    AllowAttack = false;
    AllowCharacterChoose = false;
  }
};

}  // namespace gravelock
