// The audio player over SDL_mixer. The mixer only makes the sound; what is playing, and for how long, is
// kept here on the app's clock.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
// Frames the mixer fills at a time. A sound that answers a tap waits for up to one buffer before it is
// heard, so the buffer is kept small: 512 frames is 11.6 ms, which leaves the sound itself time to start
// within 30 ms of the tap, and is still long enough for the device not to run dry.
constexpr int kMixerBufferFrames = 512;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

// Pairs each effect on the app's clock with the mixer channel that sounds it, if it has one. An
// entry in effects lives until step() runs out its length or it is stopped, whether or not a
// channel still plays it. An effect's channel number counts only while channelOwner agrees, so
// code that touches a channel checks owns() first or has just claimed the channel. Chunks and
// tracks belong to this struct and are freed here.
struct Audio::Impl {
  struct Effect {
    std::string path;  // full path
    double length = 0;
    double position = 0;
    bool loop = false;
    bool paused = false;
    float gain = 1;
    int channel = -1;  // -1 when silent
  };

  // Device state; reset by end().
  bool tried = false;
  // Also true when only the dummy driver could be opened; false until the first open() and again
  // after close().
  bool device = false;
  std::map<std::string, Mix_Chunk*> chunks;  // by full path
  // Indexed by mixer channel and kept as long as the number of channels allocated. An entry is not
  // cleared when a sound runs out by itself in the mixer, only by silence() or by the next effect
  // to take that channel.
  std::vector<EffectId> channelOwner;
  std::map<EffectId, Effect> effects;
  float effectsVolume = 1;

  // The track playing (or paused, or finished) and one loaded ahead of its turn.
  struct Track {
    std::string path;  // full path; empty for none
    Mix_Music* music = nullptr;
    double length = 0;
    void clear() {
      if (music) Mix_FreeMusic(music);
      music = nullptr;
      path.clear();
      length = 0;
    }
  };
  Track current;
  Track preloaded;
  double musicPosition = 0;
  bool musicLoop = false;
  bool musicPlaying = false;
  bool musicPaused = false;
  float musicVolume = 1;

  // Kept across end(): ids stay unique for the whole run, and lengths are facts of the files.
  EffectId nextId = 1;
  std::map<std::string, double> lengths;

  ~Impl() { close(); }

  // Opens the mixer on first need. The outcome is remembered, failure included, so later calls
  // cost nothing and do not retry until close() clears tried.
  bool open() {
    if (tried) return device;
    tried = true;
    // A failed Mix_OpenAudio gives the subsystem back, so that the second attempt initialises it
    // afresh and picks its driver again under the new hint.
    auto attempt = [] {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
      if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kMixerBufferFrames) == 0) return true;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    };
    device = attempt();
    if (!device) {
      log("no sound device ({}); sound runs silent", SDL_GetError());
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      device = attempt();
    }
    if (device) {
      Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
      Mix_AllocateChannels(kInitialChannels);
      channelOwner.assign(kInitialChannels, kNoEffect);
      // A volume set before the mixer was open was only stored, so it is applied here.
      Mix_VolumeMusic(mixVolume(musicVolume));
    }
    return device;
  }

  void close() {
    // Channels and music are halted before their chunks and tracks are freed, and all of that
    // comes before Mix_CloseAudio, because the mixer reads from that memory while it plays.
    for (auto& [id, e] : effects)
      if (e.channel >= 0) Mix_HaltChannel(e.channel);
    effects.clear();
    if (current.music) Mix_HaltMusic();
    current.clear();
    preloaded.clear();
    for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
    chunks.clear();
    channelOwner.clear();
    musicPlaying = musicPaused = false;
    if (device) {
      Mix_CloseAudio();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = false;
    tried = false;
    effectsVolume = 1;
    musicVolume = 1;
  }

  // The full path of a sound, or empty after reporting it missing.
  static std::string resolve(const std::string& path) {
    std::string full = Files::instance().fullPathFor(path);
    if (full.empty()) reportMissing(path);
    return full;
  }

  // SDL_mixer converts a chunk to the device's format when loading it, so its length follows from
  // the opened spec and not from the file's. At 44100 Hz, stereo, 16 bits, a second is 176400
  // bytes, and a chunk of 88200 bytes lasts 0.5 s.
  double chunkLength(const Mix_Chunk* chunk) const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return chunk->alen / bytesPerSecond;
  }

  // Returns the cached chunk or decodes and caches it; null when there is no mixer or the file
  // cannot be decoded. A failure is not cached, so the next call tries the file again.
  Mix_Chunk* chunkFor(const std::string& full) {
    if (auto it = chunks.find(full); it != chunks.end()) return it->second;
    if (!open()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
      log("cannot decode sound {}: {}", full, Mix_GetError());
      return nullptr;
    }
    chunks.emplace(full, chunk);
    lengths.emplace(full, chunkLength(chunk));
    return chunk;
  }

  // Measures a file once and remembers the answer, even a 0 for one that could not be measured.
  // The music loader is asked first because it need not decode the whole file.
  double lengthOfFull(const std::string& full) {
    if (auto it = lengths.find(full); it != lengths.end()) return it->second;
    double length = 0;
    if (open()) {
      if (Mix_Music* m = Mix_LoadMUS(full.c_str())) {
        // Mix_MusicDuration gives a negative number when it cannot tell; that becomes 0 and leads
        // to the full decode below.
        length = std::max(0.0, Mix_MusicDuration(m));
        Mix_FreeMusic(m);
      }
      if (length <= 0) {
        if (Mix_Chunk* c = Mix_LoadWAV(full.c_str())) {
          length = chunkLength(c);
          Mix_FreeChunk(c);
        }
      }
    } else {
      // No mixer at all: plain WAV files can still be measured.
      SDL_AudioSpec spec;
      Uint8* buffer = nullptr;
      Uint32 size = 0;
      if (SDL_LoadWAV(full.c_str(), &spec, &buffer, &size)) {
        double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
        if (bytesPerSecond > 0) length = size / bytesPerSecond;
        SDL_FreeWAV(buffer);
      }
    }
    lengths.emplace(full, length);
    return length;
  }

  // The bounds test matters because a channel number means nothing once channelOwner has been
  // emptied or the channel handed to another effect.
  bool owns(const Effect& e, EffectId id) const {
    return e.channel >= 0 && e.channel < static_cast<int>(channelOwner.size()) &&
           channelOwner[e.channel] == id;
  }

  // Halts the channel only if this effect still owns it; otherwise a late stop would cut off the
  // sound that took the channel over.
  void silence(EffectId id, Effect& e) {
    if (owns(e, id)) {
      Mix_HaltChannel(e.channel);
      channelOwner[e.channel] = kNoEffect;
    }
    e.channel = -1;
  }

  // When every channel is busy the pool doubles, 32 to 64 to 128 to 256, and the sound is tried
  // again. With all 256 busy it returns -1, and the effect then runs on the clock without being
  // heard.
  int startChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelOwner.size()) < kMaxChannels) {
      int n = std::min(kMaxChannels, static_cast<int>(channelOwner.size()) * 2);
      Mix_AllocateChannels(n);
      channelOwner.resize(n, kNoEffect);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
  }

  // Needs a real channel: Mix_Volume takes -1 to mean all of them. The product is clamped in
  // mixVolume, so a gain of 3 at volume 0.5 plays at full volume and not above.
  void applyVolume(const Effect& e) { Mix_Volume(e.channel, mixVolume(effectsVolume * e.gain)); }
};

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

Audio::Audio() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs in order to delete it.
Audio::~Audio() = default;

bool Audio::hasDevice() const {
  return impl_->device;
}

void Audio::preloadMusic(const std::string& path) {
  auto& m = *impl_;
  std::string full = Impl::resolve(path);
  if (full.empty() || full == m.current.path || full == m.preloaded.path) return;
  m.preloaded.clear();
  // Path and length are filled in even if no music can be loaded, so that playMusic() can still
  // run the track on the clock.
  m.preloaded.path = full;
  m.preloaded.length = m.lengthOfFull(full);
  if (m.open()) {
    m.preloaded.music = Mix_LoadMUS(full.c_str());
    if (!m.preloaded.music) log("cannot decode music {}: {}", full, Mix_GetError());
  }
}

// A new track goes through the preload slot and is swapped into current, so one preloaded earlier
// starts without loading again. Asking for the current track restarts it from the beginning with
// the music already loaded. A missing file stops whatever was playing.
void Audio::playMusic(const std::string& path, bool loop) {
  auto& m = *impl_;
  std::string full = Impl::resolve(path);
  if (full.empty()) {
    stopMusic();
    return;
  }
  if (m.current.music) Mix_HaltMusic();
  if (full != m.current.path) {
    preloadMusic(path);
    // Cleared before the swap, so the old track is freed and the preload slot is left empty.
    m.current.clear();
    std::swap(m.current, m.preloaded);
  }
  if (m.current.music) {
    Mix_VolumeMusic(mixVolume(m.musicVolume));
    Mix_PlayMusic(m.current.music, loop ? -1 : 1);
  }
  m.musicLoop = loop;
  m.musicPosition = 0;
  m.musicPlaying = true;
  m.musicPaused = false;
  recordSoundPlayed(fileName(path));
}

void Audio::stopMusic() {
  auto& m = *impl_;
  if (m.current.music) Mix_HaltMusic();
  m.current.clear();
  m.musicPlaying = m.musicPaused = false;
  m.musicPosition = 0;
}

void Audio::pauseMusic() {
  auto& m = *impl_;
  if (!m.musicPlaying) return;
  m.musicPaused = true;
  if (m.current.music) Mix_PauseMusic();
}

void Audio::resumeMusic() {
  auto& m = *impl_;
  if (!m.musicPlaying || !m.musicPaused) return;
  m.musicPaused = false;
  if (m.current.music) Mix_ResumeMusic();
}

void Audio::rewindMusic() {
  auto& m = *impl_;
  m.musicPosition = 0;
  if (m.current.music && m.musicPlaying) Mix_RewindMusic();
}

bool Audio::isMusicPlaying() const {
  return impl_->musicPlaying && !impl_->musicPaused;
}
std::string Audio::playingMusic() const {
  return isMusicPlaying() ? impl_->current.path : std::string();
}
// True for any track held, including one that is paused or has finished, since finishing does not
// unload it.
bool Audio::willPlayMusic() const {
  return !impl_->current.path.empty() || !impl_->preloaded.path.empty();
}

void Audio::setMusicVolume(float volume) {
  impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (impl_->device) Mix_VolumeMusic(mixVolume(impl_->musicVolume));
}

float Audio::musicVolume() const {
  return impl_->musicVolume;
}

Audio::EffectId Audio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                  float gain) {
  auto& m = *impl_;
  std::string full = Impl::resolve(path);
  if (full.empty()) return kNoEffect;
  Impl::Effect e;
  e.path = full;
  e.loop = loop;
  e.gain = std::max(0.0f, gain);
  Mix_Chunk* chunk = m.chunkFor(full);
  // A loaded chunk has its entry in lengths already, because chunkFor() adds it and nothing
  // removes it.
  e.length = chunk ? m.lengths[full] : m.lengthOfFull(full);
  if (m.device && !chunk) return kNoEffect;  // present but undecodable; already logged
  EffectId id = m.nextId++;
  // Skips the value that callers receive as failure.
  if (m.nextId == kNoEffect) m.nextId = 1;
  if (chunk) {
    e.channel = m.startChannel(chunk, loop);
    if (e.channel >= 0) {
      // The channel may have belonged to an effect the card finished before the app's clock did.
      for (auto& [otherId, other] : m.effects)
        if (other.channel == e.channel) other.channel = -1;
      m.channelOwner[e.channel] = id;
      m.applyVolume(e);
      float p = std::clamp(pan, -1.0f, 1.0f);
      // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives left 127 and
      // right 255, and 0 gives 255 on both.
      Mix_SetPanning(e.channel, static_cast<Uint8>(255 * std::min(1.0f, 1.0f - p)),
                     static_cast<Uint8>(255 * std::min(1.0f, 1.0f + p)));
    }
  }
  m.effects.emplace(id, std::move(e));
  recordSoundPlayed(fileName(path));
  return id;
}

void Audio::stopEffect(EffectId id) {
  auto& m = *impl_;
  auto it = m.effects.find(id);
  if (it == m.effects.end()) return;
  m.silence(id, it->second);
  m.effects.erase(it);
}

void Audio::pauseEffect(EffectId id) {
  auto& m = *impl_;
  auto it = m.effects.find(id);
  if (it == m.effects.end()) return;
  it->second.paused = true;
  if (m.owns(it->second, id)) Mix_Pause(it->second.channel);
}

void Audio::resumeEffect(EffectId id) {
  auto& m = *impl_;
  auto it = m.effects.find(id);
  if (it == m.effects.end()) return;
  it->second.paused = false;
  if (m.owns(it->second, id)) Mix_Resume(it->second.channel);
}

bool Audio::isEffectPlaying(EffectId id) const {
  auto it = impl_->effects.find(id);
  return it != impl_->effects.end() && !it->second.paused;
}

void Audio::pauseAllEffects() {
  // Safe to call while iterating, as pauseEffect() changes the entry but does not erase it.
  for (auto& [id, e] : impl_->effects) pauseEffect(id);
}

void Audio::resumeAllEffects() {
  for (auto& [id, e] : impl_->effects) resumeEffect(id);
}

void Audio::stopAllEffects() {
  auto& m = *impl_;
  // Silences each entry in place and clears the map afterwards; stopEffect() would erase the entry
  // the loop stands on.
  for (auto& [id, e] : m.effects) m.silence(id, e);
  m.effects.clear();
}

void Audio::preloadEffect(const std::string& path) {
  std::string full = Impl::resolve(path);
  if (!full.empty()) impl_->chunkFor(full);
}

// Effects using the file are stopped first, paused ones too, because their channels play straight
// from the chunk's memory. A missing file is ignored without being reported.
void Audio::unloadEffect(const std::string& path) {
  auto& m = *impl_;
  std::string full = Files::instance().fullPathFor(path);
  if (full.empty()) return;
  for (auto it = m.effects.begin(); it != m.effects.end();) {
    if (it->second.path == full) {
      m.silence(it->first, it->second);
      it = m.effects.erase(it);
    } else {
      ++it;
    }
  }
  if (auto it = m.chunks.find(full); it != m.chunks.end()) {
    Mix_FreeChunk(it->second);
    m.chunks.erase(it);
  }
}

bool Audio::isEffectLoaded(const std::string& path) const {
  std::string full = Files::instance().fullPathFor(path);
  return !full.empty() && impl_->chunks.count(full) > 0;
}

void Audio::setEffectsVolume(float volume) {
  auto& m = *impl_;
  m.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [id, e] : m.effects)
    if (m.owns(e, id)) m.applyVolume(e);
}

float Audio::effectsVolume() const {
  return impl_->effectsVolume;
}

double Audio::lengthOf(const std::string& path) {
  std::string full = Impl::resolve(path);
  return full.empty() ? 0.0 : impl_->lengthOfFull(full);
}

// Ends sounds by the app's clock, not by the mixer, so they finish on time even when nothing is
// heard. With a length of 1.0 and steps of 0.4, an effect goes on the third step, at 1.2. Looping
// effects stay until stopped, and a length of 0 ends an effect on the next step.
void Audio::step(double dt) {
  auto& m = *impl_;
  if (dt <= 0) return;
  for (auto it = m.effects.begin(); it != m.effects.end();) {
    auto& e = it->second;
    if (!e.paused) e.position += dt;
    if (!e.loop && e.position >= e.length) {
      m.silence(it->first, e);
      it = m.effects.erase(it);
    } else {
      ++it;
    }
  }
  if (m.musicPlaying && !m.musicPaused) {
    m.musicPosition += dt;
    // A track whose length is unknown (0) is not ended by the clock. One that ends stays loaded,
    // ready to be played again.
    if (!m.musicLoop && m.current.length > 0 && m.musicPosition >= m.current.length) {
      m.musicPlaying = false;
      if (m.current.music) Mix_HaltMusic();
    }
  }
}

void Audio::end() {
  impl_->close();
}

}  // namespace engine
