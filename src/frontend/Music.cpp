/*
 * Runs the scene-wide music as a polled request: whichMusic names a track, and a raised playMusic
 * makes the next frame step put it on the shared source.
 */
#include "frontend/Music.h"

namespace gravelock {

void Music::onFirstFrame() {
  // playMusic stays untouched here, so choosing track 1 starts nothing by itself.
  if (auto* source = gameObject().getComponent<gl::AudioSource>()) staticGeneralMusic = *source;
  whichMusic = 1;
}

void Music::onFrameStep() {
  if (!playMusic) return;
  const std::shared_ptr<const gl::AudioClip>* track = nullptr;
  switch (whichMusic) {
    case 1:
      track = &MenuMusic;
      break;
    case 2:
      track = &InGameMusic;
      break;
    case 3:
      track = &BuffedStrengthMusic;
      break;
    case 4:
      track = &BuffedSpeedMusic;
      break;
    default:
      break;  // no such track: the request is dropped
  }
  if (track)
    if (gl::AudioSource* source = staticGeneralMusic.get()) {
      source->setClip(*track);
      source->play();
    }
  playMusic = false;
}

}  // namespace gravelock
