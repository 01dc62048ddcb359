// levelload: the loading screen — it opens the scene stored under "LevelToLoad" in the
// background and lets it replace the loading screen once it is built.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/World.h"
#include "platform/ui/ProgressBar.h"

namespace gravelock {

class levelload : public gl::Component {
  GL_COMPONENT(levelload)

  // The scene to open, read from the store when created.
  std::string LTL;
  // The background load, once it has started.
  std::shared_ptr<gl::AsyncLoad> async;
  // Shows how far the change has come; may be absent.
  gl::Ref<gl::ProgressBar> progressBar;

  // Lets the background load activate its scene at once.
  void SwitchScene();
  // 0 to 1: the hold before the load, then the load's own progress.
  float progress() const;

  static constexpr const char* kSceneName = "LoadingScreen";
  // Seconds the screen holds before the load starts, and after it has started.
  static constexpr float kHoldBefore = 2.0f;
  static constexpr float kHoldAfter = 1.0f;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrameStep() override;

 private:
  gl::Routine Loading();

  double startedAt_ = 0.0;
};

}  // namespace gravelock
