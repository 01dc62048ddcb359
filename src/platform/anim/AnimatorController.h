// AnimatorController: a small state graph authored in content, shared by its animators.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace gl {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  // Bool and trigger: set when not 0. Int: truncated.
  float defaultValue = 0.0f;
};

// If and IfNot test a bool or trigger; Greater and Less a float or int; Equals and NotEqual an
// int.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;  // in the source state's normalised time (1 = the clip's end)
  // An any-state transition into the state already playing restarts it only when allowed.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
};

// The description content writes; AnimatorController::create checks it.
struct AnimatorControllerDef {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string entryState;  // empty: the first state
  // Tried in this order, any-state ones before those of the current state.
  std::vector<AnimatorTransition> transitions;
};

// Parameters by name, states that play clips, transitions on conditions and exit times. Each
// animator that uses a controller keeps its own state.
class AnimatorController {
 public:
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };

  // nullptr, with the reason in error, when the description names a state or parameter that
  // does not exist, repeats a name, tests a parameter in a way its type does not allow, or has a
  // transition with neither a condition nor an exit time.
  static std::shared_ptr<const AnimatorController> create(AnimatorControllerDef def,
                                                          std::string* error = nullptr);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  int entryState() const { return entry_; }
  // -1 when there is none of that name.
  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;
  // The transitions to try from a state: the any-state ones first, then its own.
  const std::vector<const Transition*>& transitionsFrom(int state) const {
    return outgoing_[static_cast<size_t>(state)];
  }

  // Logs a line about a name only the first time it is asked, for the controller as a whole:
  // a pool of enemies sharing one controller says it once, not once per enemy.
  void reportOnce(std::string_view key, std::string_view line) const;

 private:
  AnimatorController() = default;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<Transition> transitions_;
  std::vector<std::vector<const Transition*>> outgoing_;
  int entry_ = 0;
  mutable std::vector<std::string> reported_;
};

}  // namespace gl
