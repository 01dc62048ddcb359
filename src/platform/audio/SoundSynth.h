// SoundSynth: a small sfxr-style synthesiser that renders a sound effect from a handful of
// parameters into samples, deterministically for a given seed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gl {

enum class Waveform : uint8_t { Square, Saw, Sine, Triangle, Noise };

// Physical units throughout (seconds, hertz, octaves), so a table of effects reads as what it
// sounds like. Fields are in the order designated initialisers must follow.
struct SynthParams {
  Waveform waveform = Waveform::Square;
  float duty = 0.5f;       // square only: the high fraction of a period, 0..1
  float dutySweep = 0.0f;  // change of duty per second

  float attack = 0.0f;   // seconds rising from silence
  float sustain = 0.1f;  // seconds held
  float punch = 0.0f;    // extra loudness at the start of the sustain, fading across it
  float decay = 0.1f;    // seconds falling to silence

  float frequency = 440.0f;   // hertz at the start
  float slide = 0.0f;         // octaves per second
  float slideChange = 0.0f;   // change of the slide, octaves per second per second
  float vibratoDepth = 0.0f;  // fraction of the frequency
  float vibratoSpeed = 0.0f;  // hertz
  float jump = 1.0f;          // frequency multiplier applied once, at jumpAt
  float jumpAt = 0.0f;        // seconds; 0 never jumps

  float lowPass = 0.0f;       // one-pole cutoff in hertz; 0 is off
  float lowPassSweep = 0.0f;  // octaves per second
  float highPass = 0.0f;      // one-pole cutoff in hertz; 0 is off

  float volume = 0.5f;  // 0..1
  uint32_t seed = 1;    // for the noise waveform
};

class SoundSynth {
 public:
  static constexpr float kMinFrequency = 10.0f;

  // Samples in [-1, 1] at the given rate; attack + sustain + decay long.
  static std::vector<float> render(const SynthParams& params,
                                   int sampleRate = AudioClip::kSampleRate);
  static size_t sampleCount(const SynthParams& params, int sampleRate = AudioClip::kSampleRate);
};

}  // namespace gl
