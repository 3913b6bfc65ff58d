/*
 * Gathers 8000 Hz mono sound from one of three sources and judges whether it holds a voice.
 * start() picks the source, and each advance() passes new samples through take(), which both
 * stores them and feeds the detector. stop() writes the stored samples as a WAV file, and end()
 * also releases them. SDL's audio thread shares only captured_ with the rest, under
 * capturedMutex_.
 */
#include "desktop/recorder.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <system_error>

namespace desktop {
namespace {

// Full scale (32768) is 0 dB. The small term keeps the logarithm finite, so pure silence reads
// -200, the level reset() also starts from.
double decibels(double rms) {
  return 20.0 * std::log10(rms / 32768.0 + 1e-10);
}

// Built byte by byte, so alignment and the host's byte order do not matter. The top byte is
// widened first because shifting it as an int could reach the sign bit.
std::uint32_t readU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t readU16(const unsigned char* p) {
  return std::uint16_t(p[0] | (p[1] << 8));
}

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
void putU16(std::string& out, std::uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}

// A voice-like buzz for the Space key: a 180 Hz fundamental with a few harmonics.
constexpr double kBuzzHz = 180;
constexpr double kBuzzAmplitude = 6000;

}  // namespace

void TalkDetector::reset() {
  pending_.clear();
  floorDb_ = kAssumedRoomDb;
  levelDb_ = -200;
  hold_ = 0;
}

void TalkDetector::feed(std::span<const std::int16_t> samples) {
  for (std::int16_t s : samples) {
    pending_.push_back(s);
    // Samples short of a full block of 800 wait for the next feed, so the result does not depend
    // on how the sound is cut into chunks.
    if (pending_.size() == std::size_t(kBlock)) block();
  }
}

void TalkDetector::block() {
  double sum = 0;
  for (std::int16_t s : pending_) sum += double(s) * s;
  pending_.clear();
  levelDb_ = decibels(std::sqrt(sum / kBlock));
  // Compared with the floor as it was before this block. With the floor at -30 a block must exceed
  // -20 dB; with it at -80, the -55 limit decides instead. The floor climbs at most 1 dB a second,
  // so a steady noise 20 dB above it stops being loud after about 10 seconds.
  bool loud = levelDb_ > floorDb_ + kMarginDb && levelDb_ > kQuietestDb;
  if (loud)
    hold_ = kHoldBlocks;
  else if (hold_ > 0)
    --hold_;
  // Quiet pulls the floor down at once; anything louder lifts it slowly, so a long steady noise is
  // learnt as room noise while a blow of a few seconds still stands out.
  if (levelDb_ < floorDb_)
    floorDb_ = levelDb_;
  else
    floorDb_ += std::min(levelDb_ - floorDb_, kRisePerBlockDb);
}

std::vector<std::int16_t> readWavMono8k(const std::filesystem::path& path, std::string* error) {
  // Only a failure writes to error. A valid file without samples also returns an empty vector, so
  // callers must look at the error text to tell the two apart.
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::vector<std::int16_t>{};
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
    return fail("not a WAV file");
  int channels = 0, rate = 0, bits = 0, format = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  // Walks the chunks in whatever order they come and skips unknown ones; the loop condition
  // ensures that a whole 8-byte chunk header is present.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = readU32(&bytes[at + 4]);
    const unsigned char* body = &bytes[at + 8];
    std::size_t available = bytes.size() - at - 8;
    if (!std::memcmp(&bytes[at], "fmt ", 4) && size >= 16 && available >= 16) {
      format = readU16(body);
      channels = readU16(body + 2);
      rate = int(readU32(body + 4));
      bits = readU16(body + 14);
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      data = body;
      // A declared size that runs past the end of the file is cut to the bytes that are there.
      dataSize = std::min<std::size_t>(size, available);
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + std::size_t(size) + (size & 1);
  }
  if (format != 1 || bits != 16 || channels < 1 || rate < 1 || !data) return fail("not 16-bit PCM");
  // The division drops an incomplete last frame.
  std::size_t frames = dataSize / (2 * std::size_t(channels));
  std::vector<double> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) sum += std::int16_t(readU16(data + 2 * (f * channels + c)));
    // The mean of the channels, not their sum, stays within the 16-bit range.
    mono[f] = sum / channels;
  }
  // Linear interpolation to 8000 Hz; enough for a level detector and a tension analysis.
  std::size_t outFrames = frames == 0 ? 0 : std::size_t(double(frames) * TalkDetector::kRate / rate);
  std::vector<std::int16_t> out(outFrames);
  for (std::size_t i = 0; i < outFrames; ++i) {
    // The position in the source: at 44100 Hz, output sample 1 lies at 5.5125, between frames 5
    // and 6 with weight 0.5125 on the latter.
    double x = double(i) * rate / TalkDetector::kRate;
    std::size_t j = std::size_t(x);
    double t = x - double(j);
    // Past the end the last frame is repeated. frames - 1 cannot wrap, since without frames this
    // loop does not run.
    double a = mono[std::min(j, frames - 1)], b = mono[std::min(j + 1, frames - 1)];
    out[i] = std::int16_t(std::lround(std::clamp(a + (b - a) * t, -32768.0, 32767.0)));
  }
  return out;
}

bool writeWavMono8k(const std::filesystem::path& path, std::span<const std::int16_t> samples) {
  std::string out;
  std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  out += "RIFF";
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
  // the data header, then the samples.
  putU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, 1);
  putU32(out, TalkDetector::kRate);
  putU32(out, TalkDetector::kRate * 2);
  putU16(out, 2);
  putU16(out, 16);
  out += "data";
  putU32(out, dataBytes);
  for (std::int16_t s : samples) putU16(out, std::uint16_t(s));
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  auto temp = path;
  temp += ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), std::streamsize(out.size())) || !file.flush()) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

// Runs on SDL's audio thread, so it only copies under the lock. The length is in bytes, two for
// each sample.
void captureCallback(void* user, std::uint8_t* stream, int length) {
  auto* recorder = static_cast<Recorder*>(user);
  std::lock_guard lock(recorder->capturedMutex_);
  auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  recorder->captured_.insert(recorder->captured_.end(), samples, samples + length / 2);
}

Recorder::Recorder() = default;
Recorder::~Recorder() {
  // The callback holds a pointer to this object, so the device must be closed before the members
  // go away.
  closeDevice();
}

void Recorder::setRecordFileName(const std::string& name) {
  std::filesystem::path p(name);
  // The directory is joined at this moment; changing it later does not move a name already set.
  recordFile_ = p.is_absolute() ? p : recordDirectory_ / p;
}

bool Recorder::setMicFile(const std::filesystem::path& path) {
  std::string error;
  auto samples = readWavMono8k(path, &error);
  // A file that cannot be read leaves the earlier microphone sound in place.
  if (!error.empty()) {
    std::fprintf(stderr, "lumeko: --mic %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  micFile_ = std::move(samples);
  return true;
}

bool Recorder::openDevice() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = TalkDetector::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;
  want.callback = captureCallback;
  want.userdata = this;
  // The final 0 allows no format changes, so SDL converts to what was asked for and have needs no
  // check.
  device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (device_ == 0) return false;
  // SDL opens a device paused; capture begins only with this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Recorder::closeDevice() {
  if (device_ == 0) return;
  // Closed without holding the lock: SDL waits for its audio thread here, and the callback may
  // itself be waiting for the mutex.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  std::lock_guard lock(capturedMutex_);
  captured_.clear();
}

void Recorder::start() {
  // A restart without stop() may still have a device open; its samples are discarded without being
  // written.
  closeDevice();
  started_ = true;
  recording_ = true;
  talking_ = false;
  samples_.clear();
  detector_.reset();
  micPosition_ = 0;
  owed_ = 0;
  if (!micFile_.empty())
    source_ = Source::File;
  else if (captureEnabled_ && openDevice())
    source_ = Source::Device;
  else
    source_ = Source::SpaceKey;
}

void Recorder::stop() {
  // Makes a repeated stop(), or end() after stop(), harmless to the file: it is written once for
  // each recording.
  if (!recording_) return;
  recording_ = false;
  talking_ = false;
  closeDevice();
  if (!recordFile_.empty() && !writeWavMono8k(recordFile_, samples_))
    std::fprintf(stderr, "lumeko: could not write the recording %s\n", recordFile_.c_str());
}

void Recorder::end() {
  stop();
  started_ = false;
  source_ = Source::None;
  samples_.clear();
  samples_.shrink_to_fit();
}

float Recorder::level() const {
  // Decibels turned back into an amplitude: -20 dB gives 0.1. The value changes only when the
  // detector completes a block.
  return float(std::clamp(std::pow(10.0, detector_.levelDb() / 20.0), 0.0, 1.0));
}

void Recorder::take(std::span<const std::int16_t> samples) {
  samples_.insert(samples_.end(), samples.begin(), samples.end());
  detector_.feed(samples);
}

void Recorder::advance(double dt) {
  if (!recording_ || dt <= 0) return;
  if (source_ == Source::Device) {
    std::vector<std::int16_t> got;
    {
      std::lock_guard lock(capturedMutex_);
      // Swapping keeps the lock short, so the detector's work does not hold up the audio thread.
      got.swap(captured_);
    }
    take(got);
    talking_ = detector_.talking() || spaceHeld_;
    return;
  }
  // A step of 1/60 second is worth 133.33 samples: 133 are made now and the fraction is carried
  // over, so the sound keeps pace with the clock.
  owed_ += dt * TalkDetector::kRate;
  auto count = std::size_t(owed_);
  owed_ -= double(count);
  // Starts as silence, so after the file ends, or while Space is up, the recording still grows
  // with time.
  std::vector<std::int16_t> chunk(count, 0);
  if (source_ == Source::File) {
    for (std::size_t i = 0; i < count && micPosition_ < micFile_.size(); ++i)
      chunk[i] = micFile_[micPosition_++];
    take(chunk);
    talking_ = detector_.talking() || spaceHeld_;
  } else {
    if (spaceHeld_) {
      for (auto& s : chunk) {
        // The phase lives on between chunks, so the wave joins without a jump.
        phase_ += 2 * std::numbers::pi * kBuzzHz / TalkDetector::kRate;
        s = std::int16_t(kBuzzAmplitude *
                         (std::sin(phase_) + 0.5 * std::sin(2 * phase_) + 0.25 * std::sin(3 * phase_)) /
                         1.75);
      }
    }
    take(chunk);
    // The key alone decides here, without the detector's hold; the detector is still fed so that
    // level() works.
    talking_ = spaceHeld_;
  }
}

}  // namespace desktop
