/*
 * Holds the synthesis settings of the game's sound effects and composes its music loop in code.
 * Each effect is rendered from its table entry straight into a clip. The loop is built in one
 * float buffer of fixed length: the drums are added from step patterns, the bass from a note list,
 * and the finished mix is scaled to a set peak before it becomes a clip. Rendering everything
 * yields the effects in table order, followed by the music.
 */
#include "platform/audio/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace gl {
namespace {

using W = Waveform;

// Later issues add their effects here.
constexpr std::array kEffects = {
    NamedSound{"punch",
               {.waveform = W::Noise,
                .sustain = 0.02f,
                .punch = 0.8f,
                .decay = 0.12f,
                .frequency = 120.0f,
                .slide = -2.0f,
                .lowPass = 1800.0f,
                .lowPassSweep = -3.0f,
                .volume = 0.55f}},
    NamedSound{"hit",
               {.waveform = W::Noise,
                .sustain = 0.015f,
                .punch = 0.5f,
                .decay = 0.1f,
                .frequency = 300.0f,
                .slide = -3.0f,
                .lowPass = 3000.0f,
                .volume = 0.5f}},
    NamedSound{"shoot_pistol",
               {.waveform = W::Square,
                .duty = 0.3f,
                .sustain = 0.03f,
                .punch = 0.5f,
                .decay = 0.12f,
                .frequency = 900.0f,
                .slide = -6.0f,
                .highPass = 120.0f,
                .volume = 0.4f}},
    NamedSound{"shoot_shotgun",
               {.waveform = W::Noise,
                .sustain = 0.05f,
                .punch = 0.9f,
                .decay = 0.3f,
                .frequency = 500.0f,
                .slide = -1.5f,
                .lowPass = 5000.0f,
                .lowPassSweep = -2.0f,
                .volume = 0.5f}},
    NamedSound{"shoot_sniper",
               {.waveform = W::Saw,
                .sustain = 0.04f,
                .punch = 1.0f,
                .decay = 0.35f,
                .frequency = 1400.0f,
                .slide = -5.0f,
                .lowPass = 6000.0f,
                .lowPassSweep = -3.0f,
                .volume = 0.45f}},
    NamedSound{"shoot_minigun",
               {.waveform = W::Square,
                .sustain = 0.015f,
                .decay = 0.05f,
                .frequency = 1200.0f,
                .slide = -8.0f,
                .volume = 0.35f}},
    NamedSound{"reload",
               {.waveform = W::Square,
                .duty = 0.2f,
                .sustain = 0.08f,
                .decay = 0.05f,
                .frequency = 220.0f,
                .jump = 1.5f,
                .jumpAt = 0.06f,
                .highPass = 300.0f,
                .volume = 0.4f}},
    NamedSound{"empty_click",
               {.waveform = W::Noise,
                .sustain = 0.005f,
                .decay = 0.02f,
                .frequency = 4000.0f,
                .highPass = 1500.0f,
                .volume = 0.45f}},
    NamedSound{"coin",
               {.waveform = W::Square,
                .sustain = 0.1f,
                .decay = 0.25f,
                .frequency = 988.0f,
                .jump = 1.335f,
                .jumpAt = 0.07f,
                .volume = 0.35f}},
    NamedSound{"pickup",
               {.waveform = W::Square,
                .duty = 0.25f,
                .sustain = 0.08f,
                .decay = 0.12f,
                .frequency = 660.0f,
                .slide = 2.0f,
                .jump = 1.5f,
                .jumpAt = 0.05f,
                .volume = 0.35f}},
    NamedSound{"explosion",
               {.waveform = W::Noise,
                .sustain = 0.15f,
                .punch = 1.0f,
                .decay = 0.9f,
                .frequency = 90.0f,
                .slide = -0.8f,
                .lowPass = 2500.0f,
                .lowPassSweep = -2.5f,
                .volume = 0.5f}},
    // Up, then down again within a tenth of a second: the slide change turns it round.
    NamedSound{"dog_bark",
               {.waveform = W::Saw,
                .attack = 0.01f,
                .sustain = 0.06f,
                .punch = 0.6f,
                .decay = 0.12f,
                .frequency = 420.0f,
                .slide = 4.0f,
                .slideChange = -80.0f,
                .vibratoDepth = 0.05f,
                .vibratoSpeed = 30.0f,
                .lowPass = 2200.0f,
                .volume = 0.5f}},
    NamedSound{"zombie_groan",
               {.waveform = W::Saw,
                .attack = 0.15f,
                .sustain = 0.5f,
                .decay = 0.4f,
                .frequency = 95.0f,
                .slide = -0.3f,
                .vibratoDepth = 0.08f,
                .vibratoSpeed = 5.0f,
                .lowPass = 700.0f,
                .volume = 0.6f}},
    NamedSound{"beep",
               {.waveform = W::Square,
                .sustain = 0.12f,
                .decay = 0.03f,
                .frequency = 880.0f,
                .volume = 0.35f}},
    NamedSound{"wave_start",
               {.waveform = W::Square,
                .duty = 0.35f,
                .attack = 0.02f,
                .sustain = 0.4f,
                .decay = 0.3f,
                .frequency = 330.0f,
                .slide = 1.5f,
                .vibratoDepth = 0.03f,
                .vibratoSpeed = 8.0f,
                .jump = 1.5f,
                .jumpAt = 0.2f,
                .volume = 0.4f}},
    NamedSound{"death",
               {.waveform = W::Square,
                .dutySweep = -1.0f,
                .sustain = 0.35f,
                .decay = 0.4f,
                .frequency = 440.0f,
                .slide = -2.0f,
                .slideChange = -1.0f,
                .vibratoDepth = 0.06f,
                .vibratoSpeed = 9.0f,
                .lowPass = 3000.0f,
                .volume = 0.5f}},
    NamedSound{"button_highlight",
               {.waveform = W::Sine,
                .sustain = 0.02f,
                .decay = 0.04f,
                .frequency = 1200.0f,
                .volume = 0.3f}},
    NamedSound{"button_press",
               {.waveform = W::Square,
                .sustain = 0.05f,
                .decay = 0.05f,
                .frequency = 700.0f,
                .jump = 1.5f,
                .jumpAt = 0.03f,
                .volume = 0.35f}},
    NamedSound{"invalid",
               {.waveform = W::Square,
                .sustain = 0.12f,
                .decay = 0.08f,
                .frequency = 180.0f,
                .vibratoDepth = 0.1f,
                .vibratoSpeed = 25.0f,
                .lowPass = 2000.0f,
                .volume = 0.45f}},
    NamedSound{"swipe",
               {.waveform = W::Noise,
                .attack = 0.05f,
                .sustain = 0.05f,
                .decay = 0.12f,
                .frequency = 2000.0f,
                .slide = 1.5f,
                .lowPass = 1500.0f,
                .lowPassSweep = 3.0f,
                .highPass = 400.0f,
                .volume = 0.5f}},
    NamedSound{"unlock",
               {.waveform = W::Triangle,
                .sustain = 0.25f,
                .decay = 0.35f,
                .frequency = 523.0f,
                .slide = 0.3f,
                .jump = 1.5f,
                .jumpAt = 0.1f,
                .volume = 0.45f}},
    NamedSound{"stun",
               {.waveform = W::Triangle,
                .sustain = 0.3f,
                .decay = 0.3f,
                .frequency = 1500.0f,
                .slide = -1.0f,
                .vibratoDepth = 0.25f,
                .vibratoSpeed = 18.0f,
                .volume = 0.4f}},
    NamedSound{"critical",
               {.waveform = W::Square,
                .duty = 0.15f,
                .sustain = 0.05f,
                .punch = 1.0f,
                .decay = 0.2f,
                .frequency = 1800.0f,
                .slide = -3.0f,
                .volume = 0.4f}},
    NamedSound{"shield_hit",
               {.waveform = W::Triangle,
                .sustain = 0.04f,
                .punch = 0.6f,
                .decay = 0.35f,
                .frequency = 2500.0f,
                .slide = -1.5f,
                .vibratoDepth = 0.05f,
                .vibratoSpeed = 40.0f,
                .highPass = 600.0f,
                .volume = 0.5f}},
};

// The music bed: 105 beats a minute makes a sixteenth note exactly 6300 samples long.
constexpr int kStepsPerBar = 16;
// Changing this means rewriting the three drum patterns and the bass line too, since they are
// written out for four bars.
constexpr int kBars = 4;
// 16 steps times 4 bars gives 64 steps, numbered 0 to 63 from the start of the loop.
constexpr int kSteps = kStepsPerBar * kBars;
// Evaluated from left to right in integers: 44100 * 60 / 105 is 25200 samples a beat, and a
// quarter of that is 6300. Both divisions come out even here; at 110 beats a minute they would
// round down to 6013 and the tempo would be slightly off.
constexpr int kSamplesPerStep = AudioClip::kSampleRate * 60 / 105 / 4;
// About 0.143 seconds. The cast has to come before the division, because 6300 / 44100 in integers
// is 0.
constexpr float kStepSeconds = static_cast<float>(kSamplesPerStep) / AudioClip::kSampleRate;

// One character a sixteenth; the last bar fills into the loop's start.
constexpr std::string_view kKick =
    "x...x...x...x..."
    "x...x...x...x..."
    "x...x...x...x..."
    "x...x...x..xx.x.";
// Hits fall on steps 4 and 12 of each bar, the second and fourth beats; the last bar adds 14 and
// 15 to lead back to the start.
constexpr std::string_view kSnare =
    "....x.......x..."
    "....x.......x..."
    "....x.......x..."
    "....x.......x.xx";
// Falls midway between the beats, on steps 2, 6, 10 and 14, with an extra hit on step 12 of the
// last bar.
constexpr std::string_view kHat =
    "..x...x...x...x."
    "..x...x...x...x."
    "..x...x...x...x."
    "..x...x...x.x.x.";
// The adjacent literals join into one string per drum, which must have exactly one character for
// each step. mixPattern indexes them up to kSteps without a check of its own, so a pattern that is
// too short has to fail here, at compile time.
static_assert(kKick.size() == kSteps && kSnare.size() == kSteps && kHat.size() == kSteps);

// Both step and steps count sixteenths, the first from the start of the loop. The entry {8, 45, 3}
// begins at sample 8 * 6300 = 50400 and fills three steps, about 0.43 seconds.
struct BassNote {
  int step;
  int midiNote;
  int steps;
};
// E minor: twice round the root, then C and D climbing back to E.
constexpr std::array kBass = {
    BassNote{0, 40, 2},  BassNote{3, 40, 1},  BassNote{4, 43, 2},  BassNote{6, 40, 2},
    BassNote{8, 45, 3},  BassNote{11, 43, 1}, BassNote{12, 47, 2}, BassNote{14, 45, 2},
    BassNote{16, 40, 2}, BassNote{19, 40, 1}, BassNote{20, 43, 2}, BassNote{22, 40, 2},
    BassNote{24, 45, 3}, BassNote{27, 43, 1}, BassNote{28, 47, 2}, BassNote{30, 45, 2},
    BassNote{32, 36, 2}, BassNote{35, 36, 1}, BassNote{36, 40, 2}, BassNote{38, 36, 2},
    BassNote{40, 38, 3}, BassNote{43, 38, 1}, BassNote{44, 43, 2}, BassNote{46, 42, 2},
    BassNote{48, 40, 2}, BassNote{51, 40, 1}, BassNote{52, 43, 2}, BassNote{54, 47, 2},
    BassNote{56, 45, 4}, BassNote{60, 43, 2}, BassNote{62, 42, 2},
};

// Fields left out keep the defaults of SynthParams, and those given must follow the order in which
// it declares them, as C++ requires of designated initialisers.
constexpr SynthParams kKickDrum{.waveform = W::Sine,
                                .sustain = 0.02f,
                                .punch = 0.5f,
                                .decay = 0.2f,
                                .frequency = 160.0f,
                                .slide = -12.0f,
                                .volume = 0.7f};
constexpr SynthParams kSnareDrum{.waveform = W::Noise,
                                 .sustain = 0.02f,
                                 .punch = 0.5f,
                                 .decay = 0.15f,
                                 .frequency = 1800.0f,
                                 .lowPass = 7000.0f,
                                 .highPass = 800.0f,
                                 .volume = 0.45f,
                                 .seed = 7};
constexpr SynthParams kHatDrum{.waveform = W::Noise,
                               .sustain = 0.005f,
                               .decay = 0.04f,
                               .frequency = 8000.0f,
                               .highPass = 5000.0f,
                               .volume = 0.25f,
                               .seed = 11};
// Serves both as the decay of a bass note and as time taken off its sustain, so a longer release
// does not push the note past its steps. It must stay well below one step, or the shortest notes
// would have no sustain left.
constexpr float kBassRelease = 0.06f;
// The largest absolute sample value after scaling. Being below 1, it keeps the 16-bit conversion
// from saturating: 0.8 becomes 26214 out of 32767.
constexpr float kMusicPeak = 0.8f;

// Note 69 is the A at 440 Hz and twelve notes make an octave, so 57 gives 220 Hz, and 40, the root
// of the bass line, gives about 82.4 Hz.
float midiFrequency(int note) {
  return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// Adds a sound at a step; a tail running past the end wraps to the start, as the loop will.
void mixAt(std::vector<float>& bed, int step, const std::vector<float>& sound) {
  // The last step, 63, starts at sample 396900 of 403200. A sound of 8820 samples placed there
  // runs 2520 past the end, and those land on samples 0 to 2519. The buffer must not be empty, as
  // its size is the divisor. Samples are added to what is already there, so the sum may go beyond
  // 1 until renderMusicLoop scales it.
  const size_t start = static_cast<size_t>(step) * kSamplesPerStep;
  for (size_t i = 0; i < sound.size(); ++i)
    bed[(start + i) % bed.size()] += sound[i];
}

// Renders the drum once and adds that same sound at each x; other characters are rests.
void mixPattern(std::vector<float>& bed, std::string_view pattern, const SynthParams& drum) {
  const std::vector<float> hit = SoundSynth::render(drum);
  for (int step = 0; step < kSteps; ++step)
    if (pattern[static_cast<size_t>(step)] == 'x') mixAt(bed, step, hit);
}

}  // namespace

// The span refers to a constant table with static storage, so it stays valid however long the
// caller keeps it.
std::span<const NamedSound> gameSoundEffects() {
  return kEffects;
}

std::shared_ptr<const AudioClip> renderMusicLoop() {
  // 64 steps of 6300 samples make 403200, about 9.14 seconds. The length is fixed before anything
  // is mixed, so that a repeat starts exactly on the beat; lengthening the buffer to fit a tail
  // would leave a gap at each turn.
  std::vector<float> bed(static_cast<size_t>(kSteps) * kSamplesPerStep, 0.0f);
  mixPattern(bed, kKick, kKickDrum);
  mixPattern(bed, kSnare, kSnareDrum);
  mixPattern(bed, kHat, kHatDrum);
  for (const BassNote& note : kBass) {
    // Attack, sustain and decay together fill the note's steps exactly. One step of 0.143 seconds
    // less 0.06 and 0.005 leaves about 0.078 of sustain. The 0.005 subtracted is the attack given
    // above it, so the two must change together, and a note needs at least one step to keep its
    // sustain positive.
    const SynthParams bass{.waveform = W::Saw,
                           .attack = 0.005f,
                           .sustain = note.steps * kStepSeconds - kBassRelease - 0.005f,
                           .decay = kBassRelease,
                           .frequency = midiFrequency(note.midiNote),
                           .lowPass = 600.0f,
                           .volume = 0.5f};
    mixAt(bed, note.step, SoundSynth::render(bass));
  }
  // The peak is known only after all parts have been added, so scaling is a pass of its own. One
  // factor for the whole buffer preserves the balance between the parts: with a peak of 2.0 a
  // sample of 1.5 becomes 0.6.
  float peak = 0.0f;
  for (float s : bed)
    peak = std::max(peak, std::abs(s));
  // A silent mix is left as it is, since scaling it would divide by zero.
  if (peak > 0.0f)
    for (float& s : bed)
      s *= kMusicPeak / peak;
  return AudioClip::fromFloat(std::string(kMusicClipName), bed);
}

std::vector<std::shared_ptr<const AudioClip>> renderGameSounds() {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  // One place more than the effects, for the music loop added at the end.
  clips.reserve(kEffects.size() + 1);
  for (const NamedSound& effect : kEffects)
    clips.push_back(
        AudioClip::fromFloat(std::string(effect.name), SoundSynth::render(effect.params)));
  clips.push_back(renderMusicLoop());
  return clips;
}

}  // namespace gl
