/*
 * Turns a full fury bar into a timed state: a press sets the static FuryActivated flag, and each
 * frame from then on takes one unit off the bar until it reaches zero. The frame step reads the
 * button, drains the bar, switches the fire object and moves the zoom last, so a press shows
 * within its own frame.
 */
#include "player/FuryMode.h"

#include <algorithm>

#include "frontend/Tutorial.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "presentation/CameraAspectRatio.h"

namespace gravelock {

void FuryMode::FuryButton() {
  if (!Tutorial::AllowFury) return;
  gl::ProgressBar* bar = EB.get();
  if (!bar) return;
  if (bar->current() < bar->maxValue) {
    gl::log(kNotFilled);
    return;
  }
  bar->setCurrent(bar->maxValue);
  FuryActivated = true;
  zoomIn = true;
}

void FuryMode::onFirstFrame() {
  if (!cam)
    if (gl::Camera* main = gl::Camera::main(world())) cam = main->gameObject();
  if (gl::GameObject* eye = cam.get())
    if (auto* sizing = eye->getComponent<CameraAspectRatio>()) aspect_ = *sizing;
}

void FuryMode::onDestroyed() {
  FuryActivated = false;
}

void FuryMode::onFrameStep() {
  // A gameplay read: nothing while an overlay holds the input.
  if (const gl::Input* in = world().findService<gl::Input>();
      in && in->pressed(gl::InputButton::Fury))
    FuryButton();

  if (FuryActivated) {
    if (gl::GameObject* fire = Fire.get()) fire->setActive(true);
    if (gl::ProgressBar* bar = EB.get()) {
      bar->setCurrent(bar->current() - 1);
      if (bar->current() <= 0) FuryActivated = false;
    } else {
      FuryActivated = false;
    }
  }
  // Not an else: the block above may have just ended fury, and the fire and the zoom must turn
  // back in that same frame.
  if (!FuryActivated) {
    zoomIn = false;
    if (gl::GameObject* fire = Fire.get()) fire->setActive(false);
  }
  stepZoom(world().time().deltaTime);
}

void FuryMode::stepZoom(float dt) {
  // The 1 unit between 6 and 5 takes 0.25 s going in and 0.5 s coming back; the clamps keep a long
  // frame from overshooting.
  if (zoomIn && zoomSize > kZoomedSize)
    zoomSize = std::max(kZoomedSize, zoomSize - kZoomInPerSecond * dt);
  else if (!zoomIn && zoomSize < kRestSize)
    zoomSize = std::min(kRestSize, zoomSize + kZoomOutPerSecond * dt);

  // The aspect sizing sets the camera every frame, so the zoom rides on it as a factor; a camera
  // without it is zoomed directly, by the same rates.
  if (CameraAspectRatio* sizing = aspect_.get()) {
    // 1 at rest, 5 / 6 or about 0.83 at full fury.
    sizing->zoom = zoomSize / kRestSize;
    return;
  }
  gl::GameObject* eye = cam.get();
  gl::Camera* camera = eye ? eye->getComponent<gl::Camera>() : nullptr;
  if (!camera) return;
  const float size = camera->orthographicSize();
  if (zoomIn && size > kZoomedSize)
    camera->setOrthographicSize(size - kZoomInPerSecond * dt);
  else if (!zoomIn && size < kRestSize)
    camera->setOrthographicSize(size + kZoomOutPerSecond * dt);
}

}  // namespace gravelock
