// The four music loops, written for the step sequencer: one character a sixteenth note.
#include <array>

#include "content/sound/GameSoundList.h"

namespace gravelock::sound {
namespace {

using W = gl::Waveform;

// The drum kit every song shares.
constexpr Instrument kKick{{.waveform = W::Sine,
                            .sustain = 0.02f,
                            .punch = 0.5f,
                            .decay = 0.2f,
                            .frequency = 160.0f,
                            .slide = -12.0f,
                            .volume = 0.7f},
                           false,
                           4};
// Filtered noise has to keep its content up to 7000, so rateDivisor stays at its default of 1. An
// 'X' plays at the full 0.45 and an 'x' at 0.7 of that, 0.315, before the part's own volume.
constexpr Instrument kSnare{{.waveform = W::Noise,
                             .sustain = 0.02f,
                             .punch = 0.5f,
                             .decay = 0.15f,
                             .frequency = 1800.0f,
                             .lowPass = 7000.0f,
                             .highPass = 800.0f,
                             .volume = 0.45f,
                             .seed = 7},
                            false};
// The high-pass leaves only the top of the noise, which a reduced rate could not carry, so this
// one also keeps the full sample rate.
constexpr Instrument kHat{{.waveform = W::Noise,
                           .sustain = 0.005f,
                           .decay = 0.04f,
                           .frequency = 8000.0f,
                           .highPass = 5000.0f,
                           .volume = 0.25f,
                           .seed = 11},
                          false};
// Pitched by the part's digits.
constexpr Instrument kTom{{.waveform = W::Sine,
                           .sustain = 0.03f,
                           .punch = 0.4f,
                           .decay = 0.25f,
                           .slide = -3.0f,
                           .volume = 0.6f},
                          false,
                          4};

// No frequency is set because the part supplies it: '5' on root kE2 in natural minor is 40 + 8 =
// MIDI note 48. The 600 low-pass is what allows a divisor of 4; raise the filter and the divisor
// has to be looked at again.
constexpr Instrument kBass{
    {.waveform = W::Saw, .attack = 0.005f, .decay = 0.06f, .lowPass = 600.0f, .volume = 0.5f},
    true,
    4};
// Narrow pulse through a brighter filter: the needle's heavier, grittier bass.
constexpr Instrument kHeavyBass{{.waveform = W::Square,
                                 .duty = 0.25f,
                                 .attack = 0.005f,
                                 .decay = 0.08f,
                                 .lowPass = 900.0f,
                                 .volume = 0.5f},
                                true,
                                4};
// The filter lets more through than the basses' do, so the divisor is only 2. At 124 beats a
// minute a step lasts 60 / 124 / 4 = 0.121 seconds and the 0.12 release ends within it; at 168 a
// step is 0.089 and the release reaches into a second one.
constexpr Instrument kLead{{.waveform = W::Square,
                            .duty = 0.25f,
                            .attack = 0.01f,
                            .decay = 0.12f,
                            .vibratoDepth = 0.01f,
                            .vibratoSpeed = 5.5f,
                            .lowPass = 3500.0f,
                            .volume = 0.3f},
                           true,
                           2};
// The attack is part of the held time, so notes must be long: 16 steps at 124 last 1.94 seconds,
// ample for 0.4. The pad parts hold their last note to the final step, so its 0.6 release is
// folded onto the start of the loop.
constexpr Instrument kPad{{.waveform = W::Triangle,
                           .attack = 0.4f,
                           .decay = 0.6f,
                           .vibratoDepth = 0.004f,
                           .vibratoSpeed = 4.0f,
                           .volume = 0.25f},
                          true,
                          4};
// At 100 beats a minute a step is 60 / 100 / 4 = 0.15 seconds, so the release fades over exactly
// one step after the held ones.
constexpr Instrument kStab{
    {.waveform = W::Saw, .attack = 0.01f, .decay = 0.15f, .lowPass = 1400.0f, .volume = 0.35f},
    true,
    2};
// Not held, so its length is fixed at 0.02 + 0.9 seconds, whatever follows it in the score. At 92
// that is about 5.6 steps, so notes four steps apart ring into each other.
constexpr Instrument kBell{
    {.waveform = W::Sine, .sustain = 0.02f, .punch = 0.6f, .decay = 0.9f, .volume = 0.3f},
    false,
    4};
// Not held, so every digit strikes a new short note. It lasts 0.03 + 0.07 = 0.1 seconds against a
// step of 0.089 at 168, which joins a run of digits with a slight overlap.
constexpr Instrument kArp{
    {.waveform = W::Square, .sustain = 0.03f, .decay = 0.07f, .lowPass = 4000.0f, .volume = 0.25f},
    false,
    2};

// MIDI roots.
constexpr int kE2 = 40, kE3 = 52, kE4 = 64, kA2 = 45, kA3 = 57, kA4 = 69;

// In the yard: E minor at 124, Em Em C D; the lead joins for the second four bars.
constexpr std::array kInGameParts = {
    Part{&kKick, "x...x...x...x..."},
    Part{&kSnare,
         "....X.......X..."
         "....X.......X..."
         "....X.......X..."
         "....X.......X.XX"},
    Part{&kHat, "x.X.x.X.x.X.x.X."},
    Part{&kBass,
         "0-.07-.00-.05-6-"
         "0-.07-.00-.07-5-"
         "5-.5c-.55-.54-3-"
         "6-.6d-.66-7-9-a-",
         kE2},
    Part{&kPad,
         "4-------------------------------"
         "2---------------3---------------",
         kE3, 0.8f},
    Part{&kLead,
         "................................................................"
         "7-.79-a-b-a-9-7-"
         "b---c-b-a---9---"
         "c-.cb-a-9-a-b---"
         "d---c-b-a-9-8-7-",
         kE3},
};

// Menus: A minor at 92, Am F C G, a slow pad under a bell.
constexpr std::array kMenuParts = {
    Part{&kKick, "x.......x.x....."},
    Part{&kSnare, "....x.......x...", 60, 0.6f},
    Part{&kHat, "..x...x...x...x.", 60, 0.7f},
    Part{&kBass,
         "0-------0---4---"
         "5-------5---2---"
         "2-------2---6---"
         "6-------6---4---",
         kA2},
    Part{&kPad, "2---------------0---------------2---------------1---------------", kA3},
    Part{&kPad, "4---------------5---------------4---------------3---------------", kA3},
    Part{&kBell,
         "4...2...0......."
         "5...4...2...0..."
         "4...6...7......."
         "6...4...3...1...",
         kA4},
};

// Needle (strength): E Phrygian at 100 in half time, a chugging riff and brass stabs.
constexpr std::array kStrengthParts = {
    Part{&kKick, "x..x..x...x..x.."},
    Part{&kSnare, "........X......."},
    Part{&kHat, "xxxxxxxxxxxxxxxx", 60, 0.5f},
    Part{&kHeavyBass,
         "0-.00-.01-.00-.3"
         "0-.00-.01-3-5-3-",
         kE2},
    Part{&kStab,
         "................"
         "........7-..8-7-",
         kE3},
    Part{&kTom,
         "................................................"
         "........7.7.5.3.",
         kE2},
};

// Powder (speed): E minor at 168, arpeggios over driving eighths.
constexpr std::array kSpeedParts = {
    Part{&kKick, "x...x...x...x..."},
    Part{&kSnare, "....X.......X..."},
    Part{&kHat, "xXxXxXxXxXxXxXxX", 60, 0.6f},
    Part{&kBass,
         "0.0.0.0.0.0.0.7."
         "5.5.5.5.5.5.5.c."
         "6.6.6.6.6.6.6.d."
         "0.0.0.0.7.7.5.6.",
         kE2},
    Part{&kArp,
         "0247024702470247"
         "579c579c579c579c"
         "68ad68ad68ad68ad"
         "0247742002477420",
         kE4},
    Part{&kLead,
         "................................................................"
         "7---9---a---b---"
         "c---b---a---9---"
         "a---9---8---6---"
         "7-------------..",
         kE3},
};

// Scale, steps per beat and peak keep their defaults: natural minor, 4 and 0.8. The longest part
// has 64 steps, 16 beats, so the loop lasts 16 * 60 / 92 = 10.4 seconds.
constexpr Song kMenu{.beatsPerMinute = 92, .parts = kMenuParts};
// The lead's 128 steps set the length, 32 beats or about 15.5 seconds; the 64-step parts play
// twice under it.
constexpr Song kInGame{.beatsPerMinute = 124, .parts = kInGameParts};
// In this scale degree 1 is one semitone above the root instead of two, so '1' on kE2 is MIDI note
// 41, not 42.
constexpr Song kStrength{.beatsPerMinute = 100, .scale = kPhrygian, .parts = kStrengthParts};
// Again 128 steps because of the lead: 32 * 60 / 168 = 11.4 seconds, with the bass and arpeggio
// heard once alone and once under it.
constexpr Song kSpeed{.beatsPerMinute = 168, .parts = kSpeedParts};

// Every part's length divides the song's, so every pattern lines up with the loop.
template <size_t N>
constexpr bool partsLineUp(const std::array<Part, N>& parts) {
  // The same maximum that sets the song's length, found first because every part is then tested
  // against it.
  size_t longest = 0;
  for (const Part& p : parts)
    longest = p.steps.size() > longest ? p.steps.size() : longest;
  // The empty test must come first, or the remainder would divide by zero. With a longest part of
  // 64, 48 steps fail since 64 % 48 is 16, and 8 steps divide evenly but fail the last test, which
  // asks for whole bars of 16.
  for (const Part& p : parts)
    if (p.steps.empty() || longest % p.steps.size() != 0 || p.steps.size() % 16 != 0) return false;
  return true;
}
// Checked at compile time, so a miscounted row stops the build: 64 steps with one character lost
// are 63. Only lengths are tested, not the characters. A new song's parts have to be added here by
// hand.
static_assert(partsLineUp(kMenuParts) && partsLineUp(kInGameParts) && partsLineUp(kStrengthParts) &&
              partsLineUp(kSpeedParts));

// Each entry points at a Song above, which points at its parts, and those at their instruments.
// All have static storage, so the chain of pointers holds for the whole run.
constexpr std::array kLoops = {
    MusicLoop{kMenuMusic, &kMenu},
    MusicLoop{kInGameMusic, &kInGame},
    MusicLoop{kBuffedStrengthMusic, &kStrength},
    MusicLoop{kBuffedSpeedMusic, &kSpeed},
};

}  // namespace

// The span views the static table, so callers may keep it and own nothing.
std::span<const MusicLoop> musicLoops() {
  return kLoops;
}

}  // namespace gravelock::sound
