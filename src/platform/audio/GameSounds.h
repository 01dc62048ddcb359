// The game's sounds: the table of named effects, the looping music bed, and their rendering
// into clips at start-up.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace gl {

struct NamedSound {
  std::string_view name;
  SynthParams params;
};

inline constexpr std::string_view kMusicClipName = "music";

// Every named effect, in one table.
std::span<const NamedSound> gameSoundEffects();

// A short bass line over a drum pattern, a whole number of bars long so it loops without a seam.
std::shared_ptr<const AudioClip> renderMusicLoop();

// Every effect of the table, then the music, as clips named after their entries.
std::vector<std::shared_ptr<const AudioClip>> renderGameSounds();

}  // namespace gl
