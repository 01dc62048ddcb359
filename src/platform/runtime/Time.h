// Game time, frame time and the time scale, advanced by the engine loop.
#pragma once

#include <cstdint>

namespace gl {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  // A long frame (a breakpoint, a stall) advances the game by at most this much.
  static constexpr float kMaximumDeltaTime = 0.25f;
  static constexpr int kMaxFixedStepsPerFrame = 12;

  // Scaled game time in seconds; inside a fixed step, the time of that step.
  double time = 0.0;
  // Scaled length of this frame; inside a fixed step, the fixed step.
  float deltaTime = 0.0f;
  double unscaledTime = 0.0;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = kFixedDeltaTime;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;

  // Set by the engine loop; game code reads the fields above.
  double frameTime = 0.0;  // scaled time at the start of the frame's steps
  double fixedTime = 0.0;  // time of the last fixed step taken
};

}  // namespace gl
