// PlayerRig: a player character built by hand in a small arena, with as much of its level content
// as a test asks for, stepped one physics step per frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/PrefKeys.h"
#include "difficulty/PlayerModel.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/services/OutsideServices.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "waves/TinyArena.h"

namespace gltest {

// One physics step per frame, so a count of frames is a count of steps.
constexpr float kStep = gl::Time::kFixedDeltaTime;

inline int stepsFor(float seconds) {
  return static_cast<int>(seconds / kStep + 0.5f);
}

// Game services that are signed in and remember what was reported.
class RecordingGameServices final : public gl::GameServices {
 public:
  struct Report {
    std::string board;
    int64_t score;
  };
  std::vector<Report> reports;
  bool signedIn = true;

  void signIn(gl::ReplyCallback) override {}
  bool isSignedIn() const override { return signedIn; }
  void reportAchievementProgress(std::string_view, double, gl::ReplyCallback) override {}
  void reportScore(std::string_view board, int64_t score, gl::ReplyCallback) override {
    reports.push_back({std::string(board), score});
  }
  void showLeaderboards(gl::ReplyCallback) override {}
  void showAchievements(gl::ReplyCallback) override {}
};

struct RigOptions {
  uint64_t seed = 1;
  bool input = false;     // an Input service, for stick and button tests
  bool services = false;  // game services that record reports
  // Preferences stored before the character is created.
  std::vector<std::pair<std::string, int>> storedInts = {};
  std::vector<std::pair<std::string, float>> storedFloats = {};
};

class PlayerRig {
 public:
  explicit PlayerRig(RigOptions options = {}) : arena(options.seed) {
    if (options.input) {
      input = std::make_unique<gl::Input>();
      input->attach(world(), nullptr);
    }
    if (options.services) {
      outside = std::make_unique<gl::OutsideServices>(world());
      auto recording = std::make_unique<RecordingGameServices>();
      services = recording.get();
      outside->setGameServices(std::move(recording));
    }
    for (const auto& [key, value] : options.storedInts)
      arena.prefs.setInt(key, value);
    for (const auto& [key, value] : options.storedFloats)
      arena.prefs.setFloat(key, value);

    // Authored while inactive, as a level builds it, so the character is created with its
    // settings in place.
    body = &world().createObject("Player");
    body->setTag("Player");
    body->setActive(false);
    cs = &body->addComponent<gravelock::CharacterStats>();
    cs->Health = 100.0f;
    cs->Stamina = 100.0f;
  }
  ~PlayerRig() {
    // The world goes after these; the services must leave it first.
    input.reset();
    outside.reset();
  }
  PlayerRig(const PlayerRig&) = delete;
  PlayerRig& operator=(const PlayerRig&) = delete;

  gl::World& world() { return arena.world; }

  // A child object of the player (or of another object), active unless asked.
  gl::GameObject& child(const char* name, gl::GameObject* parent = nullptr, bool active = true) {
    gl::GameObject& o = world().createObject(name);
    o.transform().setParent(&(parent ? *parent : *body).transform(), false);
    o.setActive(active);
    return o;
  }
  template <class T>
  gl::Ref<T> widget(const char* name, gl::GameObject* parent = nullptr) {
    return child(name, parent).addComponent<T>();
  }

  // The aim pivot with a holder of `slots` weapon objects plus the one that is not a slot, and
  // an icon per slot.
  void addWeapons(int slots = gravelock::CharacterStats::kWeaponCount) {
    gl::GameObject& pivot = child("AimingGO");
    cs->AimingGO = pivot;
    gl::GameObject& holder = child("Holder", &pivot);
    for (int k = 0; k < slots; ++k)
      child(("Slot" + std::to_string(k)).c_str(), &holder, k == 0);
    child("OffHand", &holder);
    cs->Aiming = child("Aiming", &pivot);
    gl::GameObject& hud = child("WeaponIcons");
    for (int k = 0; k < slots; ++k)
      cs->WeaponUIParent.push_back(
          child(("Icon" + std::to_string(k)).c_str(), &hud, k == 0).addComponent<gl::Image>());
  }

  // A player model found by its tag; disabled, so that only the character moves its numbers.
  gravelock::PlayerModel& addQuietModel() {
    gl::GameObject& holder = world().createObject("PlayerModel");
    holder.setTag("PlayerModel");
    auto& model = holder.addComponent<gravelock::PlayerModel>();
    model.setEnabled(false);
    return model;
  }

  // Creation, then the first frame with the first physics step.
  void start() {
    body->setActive(true);
    steps(1);
  }
  // Start, with movement unlocked at once instead of two seconds later.
  void startMoving() {
    start();
    gravelock::CharacterStats::allowMovement = true;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i)
      world().frame(kStep);
  }
  void seconds(float s) { steps(stepsFor(s)); }

  TinyArena arena;
  std::unique_ptr<gl::Input> input;
  std::unique_ptr<gl::OutsideServices> outside;
  RecordingGameServices* services = nullptr;
  gl::GameObject* body = nullptr;
  gravelock::CharacterStats* cs = nullptr;
};

}  // namespace gltest
