/*
 * Stores sound as 16-bit samples, converting float input one sample at a time and giving each clip
 * the next number of a process-wide counter.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace gl {
namespace {
// Starts at 1, so no clip gets 0, the clipId an unused voice starts with.
uint64_t gNextClipId = 1;
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      id_(gNextClipId++) {
  assert(sampleRate_ > 0);
}

int16_t AudioClip::toSample(float value) {
  if (!(value > -1.0f)) return -32767;  // NaN lands here too
  if (value >= 1.0f) return 32767;
  // Scaling by 32767 keeps both signs symmetric: 0.5 gives 16384 and -0.5 gives -16384.
  return static_cast<int16_t>(std::lround(value * 32767.0f));
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name,
                                                      std::span<const float> samples,
                                                      int sampleRate) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = toSample(samples[i]);
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), sampleRate);
}

}  // namespace gl
