// DPadButtons: the four consumables (needle, pills, milk, powder) — the stacks carried, the buff
// each gives, the cool-down that follows, and the bars, counts and buttons that show them.
#pragma once

#include <array>

#include "platform/render/Color.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"

namespace gravelock {

class CharacterStats;

class DPadButtons : public gl::Component {
  GL_COMPONENT(DPadButtons)

  // The order of the buttons, bars, highlights and count texts.
  enum class Item { Needle = 0, Pills = 1, Milk = 2, Powder = 3 };
  static constexpr int kItemCount = 4;
  // A stack never holds more than this; pickups stop adding at it.
  static constexpr int kMaxCarried = 5;

  // Counts carried, shared by pickups, consumption and the weapon store. They live as long as
  // the program: never stored, never reset between runs.
  static inline int Milk = 0;
  static inline int Needles = 0;
  static inline int Pills = 0;
  static inline int Powder = 0;

  static void resetStatics() {
    Milk = 0;
    Needles = 0;
    Pills = 0;
    Powder = 0;
  }
  // The stack of an item.
  static int& countOf(Item item);

  // ---- Set by the level author: effect seconds and the effect bar's length in frames ----------
  int NeedleTimer = 5;
  int PillsTimer = 4;
  int MilkTimer = 6;
  int PowderTimer = 5;
  int NeedleTimerMax = 250;
  int PillsTimerMax = 200;
  int MilkTimerMax = 300;
  int PowderTimerMax = 250;

  // ---- Run-time state ------------------------------------------------------------------------
  // An effect is running.
  bool consumed = false;
  // False from a use until its cool-down ends.
  bool ReadyForNextConsume = true;
  // The cool-down bars run.
  bool CoolDown = false;
  // Seconds of the effect in use.
  int GeneralTimer = 0;
  bool once = false;

  // ---- HUD pieces (each may be absent) --------------------------------------------------------
  // The effect bar; its object is the "TimerNormal" bar.
  gl::Ref<gl::ProgressBar> EB;
  // One per item, on the "TimerCoolDown" objects.
  std::array<gl::Ref<gl::ProgressBar>, kItemCount> CoolDownEB;
  // The timer panel the bars sit in, and the colour its image is given every frame.
  gl::Ref<gl::GameObject> TimerGO;
  gl::Color TimerColor = gl::Color::white();
  // Shown while no item can be used.
  gl::Ref<gl::GameObject> CantUse;
  std::array<gl::Ref<gl::Button>, kItemCount> BuffButtons;
  std::array<gl::Ref<gl::Image>, kItemCount> DpadSelected;
  // The four count texts.
  std::array<gl::Ref<gl::Text>, kItemCount> text;

  // ---- Operations: the buff buttons, the keys 1 to 4 and the d-pad ---------------------------
  void NeedleButton();
  void PillsButtons();
  void MilkButton();
  void PowderButton();

  // Melee damage under the needle, and the powder's speed factor.
  static constexpr int kNeedleDamageBoost = 10;
  static constexpr int kPowderMultiply = 2;
  // The item's cool-down bar holds three times its effect bar: effect and cool-down together.
  static constexpr int kCoolDownBarFactor = 3;
  // The highlight of the item in use; the others, and all of them once ready again, are white.
  static constexpr gl::Color kInUseHighlight = gl::Color::hex(0xE8792B);

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrameStep() override;
  // The routine that would end a running buff goes with the pad, so the buff goes too: a run
  // left mid-effect (a restart from the pause menu) must not hand it to the next.
  void onDestroyed() override;

 private:
  struct Row {
    int DPadButtons::*timer;
    int DPadButtons::*timerMax;
    const char* animationBool;
    int usedIcon;  // index into the character's PickUpGUI
  };
  static const Row& rowOf(Item item);

  void use(Item item);
  gl::Routine Consuming();
  void clearEffects();
  void setButtonsInteractable(bool on);
  void showCounts();
  void readBindings();
  void spawnUsedIcon(int icon);
  CharacterStats* character() const;

  gl::Ref<CharacterStats> character_;
  // What each count text shows, so a frame formats nothing it showed before.
  std::array<int, kItemCount> shownCounts_{-1, -1, -1, -1};
};

}  // namespace gravelock
