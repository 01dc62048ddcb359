/*
 * Renders songs written as strings of step characters into sample buffers that loop. The longest
 * part sets the song's length; readPart turns each part into hits repeated over it, renderNote
 * synthesises each distinct sound, and renderSong mixes them and scales the sum to the song's
 * peak.
 */
#include "content/sound/MusicSequencer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/AudioClip.h"

namespace gravelock::sound {
namespace {

// Lies outside the MIDI range of 0 to 127; the voice then keeps its own frequency.
constexpr int kOwnPitch = -1;

struct Hit {
  int step;
  int note;    // MIDI, or kOwnPitch
  int length;  // steps held; 0 for an instrument that is not held
  float volume;
};

// -1 for a character that is not a degree.
int degreeOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'e') return 10 + (c - 'a');
  return -1;
}

// Scans the pattern once and copies each hit to every repeat: step 4 of a 16-step part in a
// 64-step song lands on 4, 20, 36 and 52.
void readPart(const Song& song, const Part& part, int totalSteps, std::vector<Hit>& out) {
  const int length = static_cast<int>(part.steps.size());
  if (length == 0 || !part.instrument) return;
  assert(totalSteps % length == 0 && "a part's length must divide the song's");
  for (int i = 0; i < length; ++i) {
    const char c = part.steps[static_cast<size_t>(i)];
    if (c == '.' || c == '-') continue;
    int note = kOwnPitch;
    float volume = part.volume;
    if (c == 'x') {
      volume *= kUnaccented;
    } else if (c != 'X') {
      const int degree = degreeOf(c);
      assert(degree >= 0 && "unknown character in a part");
      // With asserts compiled out, an unknown character is skipped like a rest.
      if (degree < 0) continue;
      note = part.root + degreeSemitones(song.scale, degree);
    }
    int held = 0;
    if (part.instrument->held) {
      // "4--." is held for 3 steps. The count stops at the part's end, so a note never holds on
      // into the next repeat.
      held = 1;
      while (i + held < length && part.steps[static_cast<size_t>(i + held)] == '-')
        ++held;
    }
    for (int start = i; start < totalSteps; start += length)
      out.push_back({start, note, held, volume});
  }
}

std::vector<float> renderNote(const Instrument& instrument, int note, int held, float stepSeconds) {
  gl::SynthParams p = instrument.voice;
  if (note != kOwnPitch) p.frequency = midiFrequency(note);
  // The attack counts as part of the held time: 0.375 s with a 0.025 s attack leaves 0.35 s of
  // sustain.
  if (held > 0) p.sustain = std::max(0.0f, static_cast<float>(held) * stepSeconds - p.attack);
  const int divisor = std::clamp(instrument.rateDivisor, 1, 4);
  std::vector<float> low = gl::SoundSynth::render(p, gl::AudioClip::kSampleRate / divisor);
  if (divisor == 1) return low;
  // Linear interpolation up to the full rate, easing into silence after the last sample.
  std::vector<float> out(low.size() * static_cast<size_t>(divisor));
  // With a divisor of 2, the samples 0.4, 0.8 become 0.4, 0.6, 0.8, 0.4.
  for (size_t k = 0; k < low.size(); ++k) {
    const float from = low[k], to = k + 1 < low.size() ? low[k + 1] : 0.0f;
    for (int j = 0; j < divisor; ++j)
      out[k * static_cast<size_t>(divisor) + static_cast<size_t>(j)] =
          from + (to - from) * static_cast<float>(j) / static_cast<float>(divisor);
  }
  return out;
}

}  // namespace

float midiFrequency(int note) {
  return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

int degreeSemitones(const std::array<int, 7>& scale, int degree) {
  // Rounds down for negative degrees too: -1 gives octave -1 and index 6, where plain division
  // would give octave 0 and index -1.
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return 12 * octave + scale[static_cast<size_t>(degree - 7 * octave)];
}

size_t samplesPerStep(const Song& song) {
  const int perMinute = std::max(1, song.beatsPerMinute * song.stepsPerBeat);
  // Whole samples per step keep the steps equally long.
  return static_cast<size_t>(gl::AudioClip::kSampleRate) * 60u / static_cast<size_t>(perMinute);
}

int songSteps(const Song& song) {
  int steps = 0;
  for (const Part& part : song.parts)
    steps = std::max(steps, static_cast<int>(part.steps.size()));
  return steps;
}

std::vector<float> renderSong(const Song& song) {
  const int steps = songSteps(song);
  const size_t stepSamples = samplesPerStep(song);
  std::vector<float> bed(static_cast<size_t>(steps) * stepSamples, 0.0f);
  if (bed.empty()) return bed;
  const float stepSeconds =
      static_cast<float>(stepSamples) / static_cast<float>(gl::AudioClip::kSampleRate);

  // Loops repeat themselves: keyed by what is synthesised, most notes are rendered once.
  using Key = std::tuple<const Instrument*, int, int>;
  std::map<Key, std::vector<float>> rendered;
  std::vector<Hit> hits;
  for (const Part& part : song.parts) {
    hits.clear();
    readPart(song, part, steps, hits);
    for (const Hit& hit : hits) {
      // Volume is left out of the key because it is applied while mixing, so accented and
      // unaccented hits share one rendering.
      const Key key{part.instrument, hit.note, hit.length};
      auto it = rendered.find(key);
      if (it == rendered.end())
        it = rendered.emplace(key, renderNote(*part.instrument, hit.note, hit.length, stepSeconds))
                 .first;
      const std::vector<float>& sound = it->second;
      const size_t start = static_cast<size_t>(hit.step) * stepSamples;
      // A tail running past the end wraps to the start, so the loop joins without a cut: in a bed
      // of 1000, a 300-sample sound from 900 ends at 199.
      for (size_t i = 0; i < sound.size(); ++i)
        bed[(start + i) % bed.size()] += sound[i] * hit.volume;
    }
  }

  float loudest = 0.0f;
  for (float s : bed)
    loudest = std::max(loudest, std::abs(s));
  // A silent bed stays as it is, since scaling it would divide by zero.
  if (loudest > 0.0f)
    for (float& s : bed)
      s *= song.peak / loudest;
  return bed;
}

}  // namespace gravelock::sound
