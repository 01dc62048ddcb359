/*
 * Runs one consumable at a time: a button or key press spends one from a stack, switches on a buff
 * held in shared statics, and starts a timed routine that ends the buff and then the cool-down.
 * The frame step drains the bars, refreshes the counts and reads the input, while the routine, not
 * the bars, decides when an item may be used again. Because the buffs live in statics, they are
 * also cleared when the character is dead and when the pad is destroyed mid-effect.
 */
#include "player/DPadButtons.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/ObjectPool.h"
#include "core/StaticVariables.h"
#include "frontend/Tutorial.h"
#include "platform/input/Input.h"
#include "player/CharacterStats.h"
#include "player/MeleeWeapon.h"
#include "records/Stats.h"

namespace gravelock {
namespace {

constexpr float kFramesPerSecond = 60.0f;
// Holds the same names as the animationBool column in rowOf, so the routine can clear them all
// without knowing which item was used; a new name there must be added here too.
constexpr const char* kAnimationBools[] = {"HealthRegen", "SteroidUsed", "SpeedUsed",
                                           "StaminaBoost"};

void setShown(gl::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

template <class T>
gl::GameObject* objectOf(const gl::Ref<T>& component) {
  T* c = component.get();
  return c ? &c->gameObject() : nullptr;
}

// One frame off a bar, stopping at its minimum.
void drain(gl::ProgressBar* bar) {
  if (bar) bar->setCurrent(std::max(bar->minValue, bar->current() - 1));
}

}  // namespace

// Returns a reference, so callers change the shared stack itself.
int& DPadButtons::countOf(Item item) {
  switch (item) {
    case Item::Needle:
      return Needles;
    case Item::Pills:
      return Pills;
    case Item::Milk:
      return Milk;
    case Item::Powder:
      break;
  }
  return Powder;
}

const DPadButtons::Row& DPadButtons::rowOf(Item item) {
  // Indexed by the value of Item, so the rows must keep the enum's order. The timers are member
  // pointers because each pad has its own values.
  static const Row rows[kItemCount] = {
      {&DPadButtons::NeedleTimer, &DPadButtons::NeedleTimerMax, "SteroidUsed", 4},
      {&DPadButtons::PillsTimer, &DPadButtons::PillsTimerMax, "HealthRegen", 5},
      {&DPadButtons::MilkTimer, &DPadButtons::MilkTimerMax, "StaminaBoost", 7},
      {&DPadButtons::PowderTimer, &DPadButtons::PowderTimerMax, "SpeedUsed", 6},
  };
  return rows[static_cast<int>(item)];
}

void DPadButtons::NeedleButton() {
  use(Item::Needle);
}
void DPadButtons::PillsButtons() {
  use(Item::Pills);
}
void DPadButtons::MilkButton() {
  use(Item::Milk);
}
void DPadButtons::PowderButton() {
  use(Item::Powder);
}

CharacterStats* DPadButtons::character() const {
  // A character on the pad's own object, found in onCreated, wins over the shared one.
  if (CharacterStats* own = character_.get()) return own;
  return CharacterStats::CS.get();
}

void DPadButtons::onCreated() {
  if (auto* own = gameObject().getComponent<CharacterStats>()) character_ = *own;
}

void DPadButtons::onFirstFrame() {
  if (gl::ProgressBar* bar = EB.get()) bar->setCurrent(bar->maxValue);
  for (const auto& cooling : CoolDownEB)
    if (gl::ProgressBar* bar = cooling.get()) bar->setCurrent(bar->maxValue);
  setShown(TimerGO.get(), false);
  // The bar counts frames; at 60 a second its length in seconds is this.
  GeneralTimer = EB ? static_cast<int>(static_cast<float>(EB->maxValue) / kFramesPerSecond) : 0;
  // The frame step writes TimerColor to this image, so its starting colour is read here to be
  // kept.
  if (gl::GameObject* panel = TimerGO.get())
    if (const auto* image = panel->getComponent<gl::Image>()) TimerColor = image->color;
  for (const auto& cooling : CoolDownEB)
    setShown(objectOf(cooling), false);
}

void DPadButtons::onDestroyed() {
  if (consumed) clearEffects();
}

void DPadButtons::onFrameStep() {
  const CharacterStats* c = character();
  if (c && c->Dead) {
    // The routine goes on to its end; the buffs stop with the life.
    clearEffects();
  } else {
    if (gl::GameObject* panel = TimerGO.get())
      if (auto* image = panel->getComponent<gl::Image>()) image->color = TimerColor;
    showCounts();
    if (consumed || !ReadyForNextConsume) drain(EB.get());
    if (CoolDown)
      for (const auto& cooling : CoolDownEB)
        drain(cooling.get());
    // The tutorial shows the timer running once, with nothing used.
    if (Tutorial::AllowBuffTimer && Tutorial::isTutorial && !once) {
      once = true;
      startRoutine(Consuming());
    }
    readBindings();
  }
  // Runs for a dead character too, and brings back counts changed elsewhere: 7 becomes 5 and -1
  // becomes 0.
  for (Item item : {Item::Needle, Item::Pills, Item::Milk, Item::Powder}) {
    int& count = countOf(item);
    count = std::clamp(count, 0, kMaxCarried);
  }
}

void DPadButtons::readBindings() {
  const gl::Input* in = world().findService<gl::Input>();
  if (!in) return;
  // Gameplay reads: while a menu or the store is open they read nothing, and the d-pad
  // navigates the menu instead.
  if (in->pressed(gl::InputButton::Consumable1)) NeedleButton();
  if (in->pressed(gl::InputButton::Consumable2)) PillsButtons();
  if (in->pressed(gl::InputButton::Consumable3)) MilkButton();
  if (in->pressed(gl::InputButton::Consumable4)) PowderButton();
}

void DPadButtons::showCounts() {
  for (int k = 0; k < kItemCount; ++k) {
    const int count = countOf(static_cast<Item>(k));
    gl::Text* label = text[static_cast<size_t>(k)].get();
    // The shown counts start at -1, so even a 0 is written the first time. A missing label leaves
    // its entry alone, and the count is written once the label exists.
    if (!label || shownCounts_[static_cast<size_t>(k)] == count) continue;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    label->setText(std::string_view(digits, static_cast<size_t>(end - digits)));
    shownCounts_[static_cast<size_t>(k)] = count;
  }
}

void DPadButtons::use(Item item) {
  int& count = countOf(item);
  // consumed covers the effect, and ReadyForNextConsume the cool-down after it as well, so a press
  // during either, or with an empty stack, costs nothing.
  if (consumed || !ReadyForNextConsume || count <= 0) return;
  const Row& row = rowOf(item);
  CharacterStats* c = character();
  if (c)
    if (gl::Animator* body = c->anim.get()) body->setBool(row.animationBool, true);
  switch (item) {
    case Item::Needle:
      MeleeWeapon::DamageBoost = kNeedleDamageBoost;
      break;
    case Item::Pills:
      StaticVariables::RegenHealth = true;
      if (c) setShown(c->SteroidEffect.get(), false);
      break;
    case Item::Milk:
      StaticVariables::infStamina = true;
      break;
    case Item::Powder:
      StaticVariables::MovementMultiply = kPowderMultiply;
      break;
  }

  // Set before the routine starts, because Consuming waits on GeneralTimer. With the default
  // needle values the effect lasts 5 seconds, its bar starts at 250 and the cool-down bar at 750.
  GeneralTimer = this->*row.timer;
  const int barMax = this->*row.timerMax;
  if (gl::ProgressBar* bar = EB.get()) {
    bar->maxValue = barMax;
    bar->setCurrent(barMax);
  }
  const auto index = static_cast<size_t>(item);
  if (gl::ProgressBar* bar = CoolDownEB[index].get()) {
    bar->maxValue = kCoolDownBarFactor * barMax;
    bar->setCurrent(bar->maxValue);
  }
  for (size_t k = 0; k < CoolDownEB.size(); ++k)
    setShown(objectOf(CoolDownEB[k]), k == index);
  if (gl::Image* highlight = DpadSelected[index].get()) highlight->color = kInUseHighlight;

  count -= 1;
  spawnUsedIcon(row.usedIcon);
  startRoutine(Consuming());
}

void DPadButtons::spawnUsedIcon(int icon) {
  const CharacterStats* c = character();
  // The item is already spent by now, so a missing canvas or an icon index past the list costs
  // only the picture.
  if (!c || icon >= static_cast<int>(c->PickUpGUI.size())) return;
  gl::GameObject* original = c->PickUpGUI[static_cast<size_t>(icon)].get();
  gl::GameObject* canvas = c->PlayerCanvas.get();
  if (!original || !canvas) return;
  gl::GameObject& shown = ObjectPool::instance(world()).Spawn(*original, transform().position());
  gl::Transform& t = shown.transform();
  t.setParent(&canvas->transform(), true);
  // Upright on the canvas: the character stands unturned, so no quarter turn is owed to it.
  t.setLocalRotation(0.0f);
  t.setLocalScale({1.0f, 1.0f});
}

gl::Routine DPadButtons::Consuming() {
  Stats::Buffs += 1;
  setShown(CantUse.get(), true);
  setButtonsInteractable(false);
  TimerColor.a = 1.0f;
  consumed = true;
  ReadyForNextConsume = false;
  CoolDown = true;
  setShown(TimerGO.get(), true);
  setShown(objectOf(EB), true);
  co_await gl::waitSeconds(static_cast<float>(GeneralTimer));

  clearEffects();
  if (CharacterStats* c = character())
    if (gl::Animator* body = c->anim.get())
      for (const char* name : kAnimationBools)
        body->setBool(name, false);
  // Makes the panel's image transparent through the frame step but leaves the panel object active,
  // since the cool-down bars inside it are still running.
  TimerColor.a = 0.0f;
  setShown(objectOf(EB), false);
  consumed = false;
  // Twice the effect time: a 5 second effect is followed by 10 more, 15 in total, in line with the
  // factor of three on the cool-down bar. ReadyForNextConsume is still false, so uses stay refused
  // although consumed is not set.
  co_await gl::waitSeconds(2.0f * static_cast<float>(GeneralTimer));

  TimerColor.a = 1.0f;
  ReadyForNextConsume = true;
  CoolDown = false;
  setShown(TimerGO.get(), false);
  setShown(objectOf(EB), true);
  for (const auto& cooling : CoolDownEB)
    setShown(objectOf(cooling), false);
  for (const auto& highlight : DpadSelected)
    if (gl::Image* image = highlight.get()) image->color = gl::Color::white();
  setShown(CantUse.get(), false);
  setButtonsInteractable(true);
}

// Resets all four buffs whichever item ran, so it can be called repeatedly, as the frame step does
// for a dead character.
void DPadButtons::clearEffects() {
  MeleeWeapon::DamageBoost = 1;
  StaticVariables::MovementMultiply = 1;
  StaticVariables::infStamina = false;
  StaticVariables::RegenHealth = false;
}

void DPadButtons::setButtonsInteractable(bool on) {
  for (const auto& button : BuffButtons)
    if (gl::Button* b = button.get()) b->interactable = on;
}

}  // namespace gravelock
