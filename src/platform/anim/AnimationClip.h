// AnimationClip: what one animator state plays: frames, colour and transform offsets over time.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/render/Sprite.h"

namespace gl {

struct AnimationClip {
  std::vector<std::shared_ptr<const Sprite>> frames;
  float frameRate = 12.0f;
  bool loop = true;
  // Absolute: while a state's clip has colour keys, the sprite takes their colour; afterwards
  // it gets back the colour it had before.
  AnimationTrack<Color> color;
  // Offsets on top of wherever the object is: added to its local position, rotation (degrees)
  // and scale, so whatever else moves the object keeps doing so.
  AnimationTrack<Vec2> position;
  AnimationTrack<float> rotation;
  AnimationTrack<Vec2> scale;

  // The longer of the frames and the tracks; 0 for a clip that plays nothing.
  float length() const;
  // Seconds since the state began to time within the clip: wrapped when looping, else held at
  // the end.
  float localTime(float stateTime) const;
  // nullptr for a clip without frames.
  const std::shared_ptr<const Sprite>* frameAt(float localTime) const;
};

}  // namespace gl
