// MusicSequencer: a small step sequencer that renders a looping song from patterns of drum hits
// and notes, played on instruments made with the synthesiser.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/SoundSynth.h"

namespace gravelock::sound {

// A voice of the synthesiser. A note sets its frequency; a held instrument also lasts as many
// steps as the note is held (its attack and sustain fill them, its decay is the release after).
// One that is not held plays its voice as it stands, like a drum.
//
// A voice with nothing high in it is synthesised at a fraction of the sample rate and
// interpolated up: a filtered bass loses nothing audible and costs a quarter as much, which
// matters because all music is made at start-up.
struct Instrument {
  gl::SynthParams voice;
  bool held = true;
  int rateDivisor = 1;  // 1, 2 or 4
};

// One line of the score, one character a step:
//   '.'        a rest
//   '-'        holds the note before (held instruments only; others ignore it)
//   'x', 'X'   the instrument at its own pitch, normal and accented
//   '0'..'9', 'a'..'e'  degrees 0 to 14 of the song's scale above the part's root
// A part shorter than the song repeats; its length must divide the song's.
struct Part {
  const Instrument* instrument = nullptr;
  std::string_view steps;
  int root = 60;  // MIDI note of degree 0
  float volume = 1.0f;
};

inline constexpr std::array<int, 7> kNaturalMinor = {0, 2, 3, 5, 7, 8, 10};
inline constexpr std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

struct Song {
  int beatsPerMinute = 120;
  int stepsPerBeat = 4;
  std::array<int, 7> scale = kNaturalMinor;
  std::span<const Part> parts;
  // The loudest sample after mixing; the whole song is scaled to it.
  float peak = 0.8f;
};

// The volume of 'x' against 'X' and the digits.
inline constexpr float kUnaccented = 0.7f;

float midiFrequency(int note);
// The semitones above the root of a scale degree; octaves repeat the scale.
int degreeSemitones(const std::array<int, 7>& scale, int degree);
// Whole samples, so the loop is exactly a whole number of steps.
size_t samplesPerStep(const Song& song);
// The longest part's length.
int songSteps(const Song& song);

// One loop of the song. Tails that run past the end are folded onto its start, as they will sound
// when it loops. Each distinct note is synthesised once however often it is played.
std::vector<float> renderSong(const Song& song);

}  // namespace gravelock::sound
