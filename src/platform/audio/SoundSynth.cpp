/*
 * Renders one effect a sample at a time: an oscillator or a run of noise is filtered, scaled by an
 * attack, sustain and decay envelope, and clamped. The length comes from sampleCount, and render
 * rounds its stage boundaries with the same helper, so the envelope ends exactly where the buffer
 * does. All running state (phase, slide, duty, filter memory, noise) is local to one render call,
 * so calls do not affect each other.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace gl {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A generator of our own rather than a standard distribution, whose output the standard leaves
// to each library: the same seed must give the same sound everywhere.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and subtracting 1 maps them to [-1, 1).
    // A value of 2^23 gives exactly 0.
    return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1ull << 23)) -
           1.0f;
  }

 private:
  uint64_t state_;
};

// The gain of a one-pole filter with the given cutoff.
double onePole(double cutoff, int sampleRate) {
  // Rises from 0 towards 1 with the cutoff: 1000 Hz at 44100 samples per second gives about 0.133.
  return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
}

// Each stage is rounded to whole samples on its own, so the stages always add up to the total.
size_t stageSamples(float seconds, int sampleRate) {
  return static_cast<size_t>(std::llround(std::max(0.0f, seconds) * sampleRate));
}

}  // namespace

size_t SoundSynth::sampleCount(const SynthParams& p, int sampleRate) {
  return stageSamples(p.attack, sampleRate) + stageSamples(p.sustain, sampleRate) +
         stageSamples(p.decay, sampleRate);
}

std::vector<float> SoundSynth::render(const SynthParams& p, int sampleRate) {
  const size_t n = sampleCount(p, sampleRate);
  std::vector<float> out(n);
  const double rate = sampleRate;
  const size_t attackEnd = stageSamples(p.attack, sampleRate);
  const size_t sustainEnd = attackEnd + stageSamples(p.sustain, sampleRate);
  const double maxFrequency = rate * 0.45;

  NoiseSource noise(p.seed);
  // sfxr's trick: a fresh run of random values each period, so noise has a pitch too.
  std::array<float, 32> noiseRun{};
  for (float& v : noiseRun)
    v = noise.next();

  double frequency = std::clamp<double>(p.frequency, kMinFrequency, maxFrequency);
  double slide = p.slide;
  double duty = p.duty;
  double phase = 0.0;
  // A jump time of zero or less starts as already done, so the multiplier is not applied.
  bool jumped = p.jumpAt <= 0.0f;
  double lowPassCutoff = p.lowPass;
  double lowPassed = 0.0;
  double highPassed = 0.0;
  double previousInput = 0.0;
  const double highPassGain = p.highPass > 0.0f ? 1.0 - onePole(p.highPass, sampleRate) : 0.0;

  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;

    double envelope;
    // An empty stage is skipped because its range holds no index, so none of these divisions has a
    // zero divisor.
    if (i < attackEnd) {
      envelope = static_cast<double>(i) / static_cast<double>(attackEnd);
    } else if (i < sustainEnd) {
      const double through =
          static_cast<double>(i - attackEnd) / static_cast<double>(sustainEnd - attackEnd);
      // With a punch of 0.5 the sustain starts at 1.5 and fades towards 1.0.
      envelope = 1.0 + p.punch * (1.0 - through);
    } else {
      envelope = 1.0 - static_cast<double>(i - sustainEnd) / static_cast<double>(n - sustainEnd);
    }

    if (!jumped && t >= p.jumpAt) {
      frequency *= p.jump;
      jumped = true;
    }
    // Slides are in octaves, hence exp2: a steady slide of 1 doubles the frequency over one
    // second.
    slide += p.slideChange / rate;
    frequency =
        std::clamp(frequency * std::exp2(slide / rate), double{kMinFrequency}, maxFrequency);
    const double vibrato = 1.0 + p.vibratoDepth * std::sin(kTwoPi * p.vibratoSpeed * t);
    phase += frequency * vibrato / rate;
    if (phase >= 1.0) {
      // Whole periods are dropped but the fraction is kept, so the pitch does not drift.
      phase -= std::floor(phase);
      if (p.waveform == Waveform::Noise)
        for (float& v : noiseRun)
          v = noise.next();
    }
    duty = std::clamp(duty + p.dutySweep / rate, 0.02, 0.98);

    double wave = 0.0;
    switch (p.waveform) {
      case Waveform::Square:
        wave = phase < duty ? 1.0 : -1.0;
        break;
      case Waveform::Saw:
        wave = 1.0 - 2.0 * phase;
        break;
      case Waveform::Sine:
        wave = std::sin(kTwoPi * phase);
        break;
      case Waveform::Triangle:
        wave = 4.0 * std::abs(phase - 0.5) - 1.0;
        break;
      case Waveform::Noise:
        wave = noiseRun[static_cast<size_t>(phase * noiseRun.size()) % noiseRun.size()];
        break;
    }

    if (lowPassCutoff > 0.0) {
      // Moves part of the way to the new sample. The swept cutoff stays at 1 Hz or more, so a
      // sweep cannot switch the filter off.
      lowPassed += onePole(lowPassCutoff, sampleRate) * (wave - lowPassed);
      wave = lowPassed;
      lowPassCutoff =
          std::clamp(lowPassCutoff * std::exp2(p.lowPassSweep / rate), 1.0, maxFrequency);
    }
    if (p.highPass > 0.0f) {
      highPassed = highPassGain * (highPassed + wave - previousInput);
      previousInput = wave;
      wave = highPassed;
    }

    // Punch can lift the envelope above 1, so the clamp comes last.
    out[i] = static_cast<float>(std::clamp(wave * envelope * p.volume, -1.0, 1.0));
  }
  return out;
}

}  // namespace gl
