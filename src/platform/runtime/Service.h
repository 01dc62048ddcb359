// Service: a runtime subsystem (input, physics, rendering, audio) that the engine loop calls at
// fixed points of the frame.
#pragma once

namespace gl {

class Scene;
class World;

class Service {
 public:
  virtual ~Service() = default;
  // Step 1 of the frame.
  virtual void readInput(World&) {}
  // After every fixed step's components: the world step and its callbacks.
  virtual void fixedStep(World&) {}
  // Step 5, after the late frame steps.
  virtual void render(World&) {}
  // A scene was built and activated, or is about to be unloaded.
  virtual void sceneLoaded(World&, Scene&) {}
  virtual void sceneUnloading(World&, Scene&) {}
  // Once per frame, after destruction and scene changes.
  virtual void endFrame(World&) {}
};

// Watches each fixed step from outside the game (its cost, what it allocates): told just before
// the step's first component and just after its last service.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  virtual void stepBegins() = 0;
  virtual void stepEnded() = 0;
};

}  // namespace gl
