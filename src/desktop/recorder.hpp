#pragma once
// The desktop's microphone recorder: mono 16-bit 8000 Hz from SDL capture, from a WAV file fed on the
// app's clock, or, with neither, a held Space key standing in for a voice. It writes the recording as a
// WAV file when stopped and says whether someone is talking (or blowing) right now.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace desktop {

// Says "talking" when the energy of the last ~100 ms stands well above the room's noise floor. The
// floor follows quiet at once and rises only slowly, so steady room noise never trips it and a blow
// or a voice does. Before the first quiet moment the room is taken to be as loud as a noisy one can
// be, so that a child already blowing when listening starts is heard from the first block.
class TalkDetector {
 public:
  static constexpr int kRate = 8000;
  static constexpr int kBlock = kRate / 10;   // 100 ms
  static constexpr double kMarginDb = 10;     // above the floor
  static constexpr double kQuietestDb = -55;  // below this nothing is a voice
  static constexpr double kRisePerBlockDb = 0.1;
  static constexpr int kHoldBlocks = 2;  // stays on 200 ms after the last loud block
  // The floor assumed at the start: a loud fan or a busy room, but well below a blow or a near voice.
  static constexpr double kAssumedRoomDb = -30;

  void reset();
  void feed(std::span<const std::int16_t> samples);
  bool talking() const { return hold_ > 0; }
  double levelDb() const { return levelDb_; }
  double floorDb() const { return floorDb_; }

 private:
  void block();
  std::vector<std::int16_t> pending_;
  double floorDb_ = kAssumedRoomDb;
  double levelDb_ = -200;
  int hold_ = 0;
};

// Mono 16-bit samples of a PCM WAV file at 8000 Hz (other rates and channel counts are converted);
// empty with `error` set when the file is not one.
std::vector<std::int16_t> readWavMono8k(const std::filesystem::path& path, std::string* error = nullptr);
// Writes mono 16-bit 8000 Hz under a temporary name and renames it; false on failure.
bool writeWavMono8k(const std::filesystem::path& path, std::span<const std::int16_t> samples);

class Recorder {
 public:
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // A relative name is placed in the records directory.
  void setRecordDirectory(std::filesystem::path dir) { recordDirectory_ = std::move(dir); }
  void setRecordFileName(const std::string& name);
  std::filesystem::path recordFile() const { return recordFile_; }
  void setRecordSoundRate(float rate) { soundRate_ = rate; }

  void start();
  void stop();
  void end();
  bool isTalking() const { return talking_; }
  bool isStart() const { return started_; }
  bool isRecord() const { return recording_; }
  // The last 100 ms as a level from 0 (silence) to 1 (full scale).
  float level() const;

  // Sources: a WAV file played from its start at each recording, or the Space key.
  bool setMicFile(const std::filesystem::path& path);
  // Holding Space counts as a voice whatever the source; with no microphone it also records a buzz.
  void setSpaceHeld(bool held) { spaceHeld_ = held; }
  // Whether to try the sound card's capture device at all (a host without one, or a test, turns it off).
  void setCaptureEnabled(bool enabled) { captureEnabled_ = enabled; }
  // Moves the app's clock: the file source feeds this much sound, the device's captured sound is taken.
  void advance(double dt);

  enum class Source { None, File, Device, SpaceKey };
  Source source() const { return source_; }
  std::size_t recordedSamples() const { return samples_.size(); }

 private:
  void take(std::span<const std::int16_t> samples);
  bool openDevice();
  void closeDevice();

  std::filesystem::path recordDirectory_;
  std::filesystem::path recordFile_;
  float soundRate_ = 1;
  bool started_ = false;
  bool recording_ = false;
  bool talking_ = false;
  bool spaceHeld_ = false;
  bool captureEnabled_ = true;
  Source source_ = Source::None;
  TalkDetector detector_;
  std::vector<std::int16_t> samples_;
  std::vector<std::int16_t> micFile_;
  std::size_t micPosition_ = 0;
  double owed_ = 0;  // a fraction of a sample carried to the next step
  double phase_ = 0;
  std::uint32_t device_ = 0;
  std::mutex capturedMutex_;
  std::vector<std::int16_t> captured_;

  friend void captureCallback(void*, std::uint8_t*, int);
};

}  // namespace desktop
