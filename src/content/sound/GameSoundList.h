// The game's sounds: every named effect, the ordered lists the game's components index into,
// the four music loops, and their rendering into clips at start-up.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "content/sound/MusicSequencer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace gravelock::sound {

struct SoundEffect {
  std::string_view name;
  gl::SynthParams params;
};

struct MusicLoop {
  std::string_view name;
  const Song* song;
};

// The character's `fire` list, indexed as the bullet picks its sound by weapon kind: Pistol,
// MachineGun, Shotgun, Sniper, Minigun, Cannon, Revolver, PistolAgent.
inline constexpr std::array<std::string_view, 8> kFireSounds = {
    "shoot_pistol",  "shoot_machinegun", "shoot_shotgun",  "shoot_sniper",
    "shoot_minigun", "shoot_cannon",     "shoot_revolver", "shoot_pistolagent"};

// The character's `impact` list: 0 to 2 are the hit sounds (0 also the enemy's attack sound),
// 4 the swing.
inline constexpr std::array<std::string_view, 5> kImpactSounds = {
    "impact_punch", "impact_punch_heavy", "impact_crunch", "impact_blunt", "swing"};

// The music player's four tracks.
inline constexpr std::string_view kMenuMusic = "music_menu";
inline constexpr std::string_view kInGameMusic = "music_ingame";
inline constexpr std::string_view kBuffedStrengthMusic = "music_buffed_strength";
inline constexpr std::string_view kBuffedSpeedMusic = "music_buffed_speed";

std::span<const SoundEffect> soundEffects();
std::span<const MusicLoop> musicLoops();
// nullptr for a name the list doesn't have.
const SoundEffect* findEffect(std::string_view name);

// Every effect, then every music loop, as clips named after their entries, in list order.
// threads 0 uses up to four of the machine's cores; the samples are the same for any count.
std::vector<std::shared_ptr<const gl::AudioClip>> renderGameSounds(int threads = 0);

}  // namespace gravelock::sound
