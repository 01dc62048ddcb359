// FuryMode: the fury bar — once full, a press sets the player alight while the bar drains, and
// the camera closes in on the fight and eases back out after.
#pragma once

#include "platform/runtime/World.h"
#include "platform/ui/ProgressBar.h"

namespace gravelock {

class CameraAspectRatio;

class FuryMode : public gl::Component {
  GL_COMPONENT(FuryMode)

  static inline bool FuryActivated = false;
  static void resetStatics() { FuryActivated = false; }

  // Set by the level author; nothing in the game fills the bar, its starting value is theirs.
  gl::Ref<gl::ProgressBar> EB;
  gl::Ref<gl::GameObject> Fire;
  // The camera's object; empty: the scene's main camera, taken on the first frame.
  gl::Ref<gl::GameObject> cam;
  bool zoomIn = false;
  // The zoom as the orthographic size of a view 6 high: 6 at rest, down to 5 in fury.
  float zoomSize = kRestSize;

  // The fury button and F / Y.
  void FuryButton();

  static constexpr float kZoomedSize = 5.0f;
  static constexpr float kRestSize = 6.0f;
  static constexpr float kZoomInPerSecond = 4.0f;
  static constexpr float kZoomOutPerSecond = 2.0f;
  static constexpr const char* kNotFilled = "Fury Bar not filled!";

 protected:
  void onFirstFrame() override;
  void onFrameStep() override;
  // A run left mid-fury does not pass it on to the next one's bar.
  void onDestroyed() override;

 private:
  void stepZoom(float dt);

  gl::Ref<CameraAspectRatio> aspect_;
};

}  // namespace gravelock
