/*
 * Keeps a table of voices, one per mixer channel, and decides from the world's unscaled time which
 * of them still sound. A play request picks a channel, fills in its voice and then tells the
 * SDL_mixer wrapper, if one is open, to start the same channel. Volume setters and the end of the
 * frame recompute gains and pass changed ones on. The end of the frame also retires voices that
 * have run out or lost their source. Without a device the same bookkeeping runs and just the mixer
 * calls are skipped.
 */
#include "platform/audio/AudioService.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/runtime/World.h"

namespace gl {
namespace {

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

void putU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Low half first, as WAV is little-endian: 0x12345678 is written as 78 56 34 12.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}
// The array type counts the literal's terminating zero, which must not reach the file, so four of
// the five characters are copied.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

// A clip as a WAV file in memory: SDL_mixer then converts it to whatever format the device
// accepted, which a raw buffer would have to match already.
std::vector<uint8_t> wavImage(const AudioClip& clip) {
  const auto samples = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes, hence 36
  // plus the data.
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, 1);  // integer PCM
  putU16(out, 1);  // mono
  putU32(out, rate);
  // Bytes per second, at two bytes per mono sample: 88200 for a rate of 44100. The next two fields
  // are bytes per frame and bits per sample.
  putU32(out, rate * 2);
  putU16(out, 2);
  putU16(out, 16);
  putTag(out, "data");
  putU32(out, dataBytes);
  // The unsigned cast keeps the bit pattern, so -2 becomes 0xFFFE and is written as FE FF.
  for (int16_t s : samples)
    putU16(out, static_cast<uint16_t>(s));
  return out;
}

// MIX_MAX_VOLUME is 128, so a gain of 0.5 gives 64 and 0.3 gives 38.
int mixVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer is one per process; a second service would fight the first over its channels.
bool gMixerTaken = false;

}  // namespace

// The open SDL_mixer device and the clips converted for it; destroying it closes the device.
class AudioService::Mixer {
 public:
  // Returns nullptr on failure, having undone what it had set up. The taken flag is set only after
  // the device is open, so a failed attempt leaves a later one free to try.
  static std::unique_ptr<Mixer> open(const std::string& deviceName) {
    if (gMixerTaken) {
      log("Audio: the sound device is already in use; carrying on silent");
      return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log(std::string("Audio: no sound available (") + SDL_GetError() + "); carrying on silent");
      return nullptr;
    }
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024,
                            deviceName.empty() ? nullptr : deviceName.c_str(),
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
      log(std::string("Audio: no sound device (") + Mix_GetError() + "); carrying on silent");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    // Channel numbers double as indices into the service's voices_, so both must have
    // kChannelCount entries.
    Mix_AllocateChannels(kChannelCount);
    gMixerTaken = true;
    return std::unique_ptr<Mixer>(new Mixer());
  }

  ~Mixer() {
    Mix_HaltChannel(-1);
    chunks_.clear();  // before the device they were converted for
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerTaken = false;
  }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Converts a clip on first use and returns the cached chunk afterwards. A failure is not cached,
  // so the next request tries again.
  Mix_Chunk* prepare(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second.get();
    const std::vector<uint8_t> wav = wavImage(clip);
    // The bytes need to live only through this call, since the loader makes its own converted
    // copy. The final 1 has it close the stream as well.
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) {
      log("Audio: couldn't prepare clip '" + clip.name() + "' (" + Mix_GetError() + ")");
      return nullptr;
    }
    return chunks_.emplace(clip.id(), std::move(chunk)).first->second.get();
  }

  void start(int channel, const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = prepare(clip);
    if (!chunk) return;
    // Set before playing, so the sound does not begin at the level left by the channel's previous
    // one.
    Mix_Volume(channel, mixVolume(gain));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  }
  void setGain(int channel, float gain) { Mix_Volume(channel, mixVolume(gain)); }
  void stop(int channel) { Mix_HaltChannel(channel); }

 private:
  Mixer() = default;
  std::unordered_map<uint64_t, ChunkPtr> chunks_;  // by clip id; looked up, never walked
};

AudioService::AudioService(World& world, AudioSettings settings) : world_(world) {
  // When opening fails mixer_ stays null, and playback carries on as bookkeeping alone.
  if (settings.output == AudioOutput::Device) mixer_ = Mixer::open(settings.deviceName);
  world_.addService(*this);
}

AudioService::~AudioService() {
  world_.removeService(*this);
  mixer_.reset();
}

double AudioService::now() const {
  return world_.time().unscaledTime;
}

void AudioService::add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  if (mixer_) mixer_->prepare(*clip);
  // This reference into the clip survives the move below, because the moved pointer still keeps
  // the clip alive. A clip added under a name already in use replaces the earlier one in the
  // lookup.
  const std::string& name = clip->name();
  clips_.insert_or_assign(name, std::move(clip));
}

void AudioService::add(std::span<const std::shared_ptr<const AudioClip>> clips) {
  for (const auto& c : clips)
    add(c);
}

std::shared_ptr<const AudioClip> AudioService::clip(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (!missingReported_.contains(name)) {
    missingReported_.emplace(name);
    log("Audio: there is no clip named '" + std::string(name) + "'");
  }
  return nullptr;
}

AudioSource* AudioService::playMusic(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return nullptr;
  if (!music_) {
    GameObject& player = world_.createObject("Music");
    player.setTag(AudioSource::kMusicTag);
    world_.dontDestroyOnLoad(player);
    AudioSource& source = player.addComponent<AudioSource>();
    // Otherwise enabling the source again would restart the track through onEnabled.
    source.setPlayOnAwake(false);
    source.setLoop(true);
    music_ = source;
  }
  AudioSource& source = *music_;
  // Compares clip objects, not names. The same clip after a stop fails the second test and starts
  // afresh.
  if (source.clip() == clip && source.isPlaying()) return &source;
  source.setClip(std::move(clip));
  source.play();
  return &source;
}

void AudioService::stopMusic() {
  if (music_) music_->stop();
}

void AudioService::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  applyGains();
}
void AudioService::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  applyGains();
}
void AudioService::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  applyGains();
}

// With master 0.5, music 0.8 and both other factors 1, a music source gets 0.4. A scale above 1
// can make up for a low volume, but the product still ends at 1.
float AudioService::gainFor(const AudioSource& source, float volumeScale) const {
  const float group = source.isMusic() ? musicVolume_ : effectsVolume_;
  return std::clamp(masterVolume_ * group * source.volume() * volumeScale, 0.0f, 1.0f);
}

int AudioService::channelFor(const AudioSource& source, bool oneShot) {
  const ObjectId id = source.objectId();
  // A one-shot skips this step, so it never takes over the channel of its source's own clip.
  if (!oneShot)
    for (int ch = 0; ch < kChannelCount; ++ch) {
      const Voice& v = voices_[static_cast<size_t>(ch)];
      if (v.active && !v.oneShot && v.source.id() == id) return ch;
    }
  // Of the free channels, the one that fell quiet longest ago, so a tail the device has not
  // quite finished is not cut.
  int best = -1;
  // A channel not used so far has an end time of 0 and is therefore preferred; among equals the
  // lowest number wins.
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const Voice& v = voices_[static_cast<size_t>(ch)];
    if (!sounding(v) && (best < 0 || v.endTime < voices_[static_cast<size_t>(best)].endTime))
      best = ch;
  }
  if (best >= 0) return best;
  // The first pass considers one-shots alone. If an ordinary sound has order 5 and one-shots have
  // 7 and 9, the one with 7 is taken although 5 is older.
  for (bool oneShotsOnly : {true, false}) {
    for (int ch = 0; ch < kChannelCount; ++ch) {
      const Voice& v = voices_[static_cast<size_t>(ch)];
      if (v.loop || (oneShotsOnly && !v.oneShot)) continue;
      if (best < 0 || v.order < voices_[static_cast<size_t>(best)].order) best = ch;
    }
    if (best >= 0) return best;
  }
  return -1;
}

void AudioService::play(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale,
                        bool oneShot) {
  if (clip.samples().empty()) return;
  const int ch = channelFor(source, oneShot);
  if (ch < 0) return;
  Voice& v = voices_[static_cast<size_t>(ch)];
  v.source = Ref<AudioSource>(source);
  v.clipId = clip.id();
  v.startTime = now();
  // 22050 samples at 44100 started at 10.0 end at 10.5. For a loop this value does not end the
  // voice.
  v.endTime = v.startTime + clip.length();
  v.order = nextOrder_++;
  v.volumeScale = volumeScale;
  v.gain = gainFor(source, volumeScale);
  v.active = true;
  v.loop = loop;
  v.oneShot = oneShot;
  // Starting a channel that still plays cuts what it played.
  if (mixer_) mixer_->start(ch, clip, loop, v.gain);
}

void AudioService::release(int channel) {
  Voice& v = voices_[static_cast<size_t>(channel)];
  if (!v.active) return;
  // Must come before active is cleared, since sounding() is false for an inactive voice and the
  // device would play on.
  if (mixer_ && sounding(v)) mixer_->stop(channel);
  v.active = false;
  // A sound cut after one of its three seconds counts as quiet from now, which keeps channelFor's
  // choice of the longest-quiet channel right.
  v.endTime = std::min(v.endTime, now());
  v.source.reset();
}

void AudioService::stop(const AudioSource& source) {
  const ObjectId id = source.objectId();
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (voices_[static_cast<size_t>(ch)].active &&
        voices_[static_cast<size_t>(ch)].source.id() == id)
      release(ch);
}

bool AudioService::isPlaying(const AudioSource& source) const {
  const ObjectId id = source.objectId();
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return sounding(v) && v.source.id() == id; });
}

int AudioService::busyChannelCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return sounding(v); }));
}

const AudioService::Voice* AudioService::voiceOn(int channel) const {
  if (channel < 0 || channel >= kChannelCount) return nullptr;
  const Voice& v = voices_[static_cast<size_t>(channel)];
  return sounding(v) ? &v : nullptr;
}

void AudioService::applyGains() {
  for (int ch = 0; ch < kChannelCount; ++ch) {
    Voice& v = voices_[static_cast<size_t>(ch)];
    const AudioSource* source = v.source.get();
    if (!sounding(v) || !source) continue;
    const float gain = gainFor(*source, v.volumeScale);
    // The mixer is called only for a changed gain, so running this each frame costs little when
    // volumes stand still.
    if (gain == v.gain) continue;
    v.gain = gain;
    if (mixer_) mixer_->setGain(ch, gain);
  }
}

void AudioService::endFrame(World&) {
  for (int ch = 0; ch < kChannelCount; ++ch) {
    Voice& v = voices_[static_cast<size_t>(ch)];
    if (!v.active) continue;
    if (!v.source) {
      release(ch);  // its source is gone without stopping it: nothing may outlive its source
    } else if (!sounding(v)) {
      v.active = false;  // over by the clock; the device finishes its last buffer on its own
      v.source.reset();
    }
  }
  // A source's setVolume does not notify the service, so this is where its new volume reaches a
  // sounding voice.
  applyGains();
}

}  // namespace gl
