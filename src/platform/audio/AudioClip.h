// AudioClip: a named, synthesised mono sound held as 16-bit samples, shared by every source
// that plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gl {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Quantises samples in [-1, 1]; anything beyond saturates instead of wrapping round.
  static std::shared_ptr<const AudioClip> fromFloat(std::string name,
                                                    std::span<const float> samples,
                                                    int sampleRate = kSampleRate);
  static int16_t toSample(float value);

  const std::string& name() const { return name_; }
  std::span<const int16_t> samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  // Seconds.
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  // Unique for the process, never reused, so a back end may key its converted copy by it.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
  uint64_t id_;
};

}  // namespace gl
