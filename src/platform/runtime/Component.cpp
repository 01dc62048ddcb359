/*
 * Carries out what a component asks of its world: switching on or off, timed calls by name, and
 * routines. The component itself keeps flags and an epoch, while pending calls live in the world's
 * Invoker and running routines in its scheduler. Both are reached through the game object, so a
 * component must be attached before it uses them.
 */
#include "platform/runtime/Component.h"

#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Invoker.h"
#include "platform/runtime/World.h"

namespace gl {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
World& Component::world() const {
  return gameObject_->world();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The flag is stored even for a template or a destroyed component, but the world is not told.
// Enabling under an inactive object, or before creation, also just records the flag.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_->isTemplate() || destroyed_) return;
  World& w = world();
  if (on) {
    if (gameObject_->activeInHierarchy() && created_) w.enableComponent(*this);
  } else {
    w.disableComponent(*this);
  }
}

void Component::invoke(std::string_view name, float delaySeconds) {
  const InvokeTable* table = invokeTable();
  const InvokeTable::Entry* entry = table ? table->find(name) : nullptr;
  if (!entry) {
    // Ours to fix, not the player's: say it once per class and name.
    static std::set<std::string> reported;
    std::string key = std::string(typeName()) + "." + std::string(name);
    if (reported.insert(key).second)
      log("Invoke: " + std::string(typeName()) + " has no operation named '" + std::string(name) +
          "'");
    return;
  }
  if (gameObject_->isTemplate()) return;
  World& w = world();
  // The due time is absolute on the game clock: a delay of 2.5 requested at time 10 falls due at
  // 12.5.
  w.invoker().schedule(*this, *entry, w.time().time + static_cast<double>(delaySeconds));
}

void Component::cancelInvoke() {
  world().invoker().cancel(*this);
}
void Component::cancelInvoke(std::string_view name) {
  world().invoker().cancel(*this, name);
}
bool Component::isInvoking() const {
  return world().invoker().pending(*this);
}
bool Component::isInvoking(std::string_view name) const {
  return world().invoker().pending(*this, name);
}

RoutineHandle Component::startRoutine(Routine routine) {
  return world().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle handle) {
  world().routines().stop(handle);
}
// Each routine record holds the epoch it started under, so raising the number from 3 to 4
// invalidates the records made under 3, and the scheduler destroys their frames at its next check.
// Routines started afterwards record 4 and are unaffected.
void Component::stopAllRoutines() {
  ++routineEpoch_;
}

}  // namespace gl
