/*
 * Turns an authored description into a controller whose transitions refer to states and parameters
 * by index. The create function takes over the names, parameters and states first, because the
 * lookups that resolve entry state, transitions and conditions search those stored lists. The
 * per-state lists of outgoing transitions come last, built from the finished transitions. The
 * first failed check ends the build with a message and a null pointer, so callers never receive a
 * half-built controller.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"

namespace gl {
namespace {

bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (mode) {
    case M::If:
    case M::IfNot:
      return type == T::Bool || type == T::Trigger;
    case M::Greater:
    case M::Less:
      return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual:
      return type == T::Int;
  }
  // Reached only by a mode value outside the enumerators, which then fits no type.
  return false;
}

}  // namespace

int AnimatorController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The key is copied because the view may point at text that does not outlive the call. The list is
// mutable so that animators holding a const controller can still report.
void AnimatorController::reportOnce(std::string_view key, std::string_view line) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.emplace_back(key);
  log(line);
}

std::shared_ptr<const AnimatorController> AnimatorController::create(AnimatorControllerDef def,
                                                                     std::string* error) {
  std::shared_ptr<AnimatorController> c(new AnimatorController());
  c->name_ = std::move(def.name);
  c->parameters_ = std::move(def.parameters);
  c->states_ = std::move(def.states);
  // Uses the controller's name because def.name has already been moved from.
  auto fail = [&](std::string why) -> std::shared_ptr<const AnimatorController> {
    if (error) *error = fmt::format("animator controller '{}': {}", c->name_, why);
    return nullptr;
  };

  if (c->states_.empty()) return fail("it has no states");
  // The lookup returns the first match, so a repeated name shows up as an index mismatch: with
  // idle, run, idle, entry 2 is found at 0.
  for (size_t i = 0; i < c->states_.size(); ++i)
    if (c->stateIndex(c->states_[i].name) != static_cast<int>(i))
      return fail(fmt::format("two states are named '{}'", c->states_[i].name));
  for (size_t i = 0; i < c->parameters_.size(); ++i)
    if (c->parameterIndex(c->parameters_[i].name) != static_cast<int>(i))
      return fail(fmt::format("two parameters are named '{}'", c->parameters_[i].name));
  if (!def.entryState.empty()) {
    c->entry_ = c->stateIndex(def.entryState);
    if (c->entry_ < 0)
      return fail(fmt::format("the entry state '{}' does not exist", def.entryState));
  }

  c->transitions_.reserve(def.transitions.size());
  for (const AnimatorTransition& t : def.transitions) {
    const std::string label =
        fmt::format("the transition {} -> {}", t.from.empty() ? "(any state)" : t.from, t.to);
    Transition r{-1, c->stateIndex(t.to), {}, t.hasExitTime, t.exitTime, t.canTransitionToSelf};
    if (!t.from.empty()) {
      // An unknown name also yields -1, the mark for any state, so without the check below a
      // misspelt source would apply everywhere.
      r.from = c->stateIndex(t.from);
      if (r.from < 0) return fail(fmt::format("{} starts from a state that does not exist", label));
    }
    if (r.to < 0) return fail(fmt::format("{} leads to a state that does not exist", label));
    if (t.conditions.empty() && !t.hasExitTime)
      return fail(fmt::format("{} has neither a condition nor an exit time", label));
    for (const AnimatorCondition& cond : t.conditions) {
      const int p = c->parameterIndex(cond.parameter);
      if (p < 0)
        return fail(fmt::format("{} tests '{}', which is not a parameter", label, cond.parameter));
      if (!modeFits(cond.mode, c->parameters_[static_cast<size_t>(p)].type))
        return fail(
            fmt::format("{} tests '{}' in a way its type does not allow", label, cond.parameter));
      r.conditions.push_back({cond.mode, p, cond.threshold});
    }
    c->transitions_.push_back(std::move(r));
  }

  // The lists hold pointers into transitions_, so they may be filled only once that vector has
  // stopped growing.
  c->outgoing_.resize(c->states_.size());
  for (size_t s = 0; s < c->states_.size(); ++s) {
    // Two passes keep the authored order within each group: given A to B, any to C, A to D, state
    // A tries C, B, D.
    for (const Transition& t : c->transitions_)
      if (t.from < 0) c->outgoing_[s].push_back(&t);
    for (const Transition& t : c->transitions_)
      if (t.from == static_cast<int>(s)) c->outgoing_[s].push_back(&t);
  }
  return c;
}

}  // namespace gl
