#pragma once
// The desktop's answers to every Java method the app calls, served through the bridge's table of C++
// functions: directories under the user's data folder, a stored device identifier, files, text
// helpers, the microphone recorder, native dialogs as records the host draws and answers, analytics and
// the two cloud databases in local files. Nothing about a child leaves the machine.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/table_transport.hpp"
#include "desktop/local_store.hpp"
#include "desktop/recorder.hpp"

namespace desktop {

// A native dialog waiting for the host to draw it and for a button to be pressed.
struct Dialog {
  enum class Kind { Message, Answered, Back };
  Kind kind = Kind::Message;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  // For each shown button, the index the app gets back: its text's place among the texts it was given,
  // since an empty text shows no button and would otherwise shift the ones after it.
  std::vector<int> answers;

  // The shown button that the back key presses, as a device's dialog takes the key as its cancel: the
  // one that declines (いいえ, キャンセル), or the only one of a dialog that just tells something (OK).
  // None for a question that must be answered, such as the terms of use, whose refusal only asks again.
  std::optional<int> cancelButton() const;
};

class DesktopHost {
 public:
  DesktopHost();
  ~DesktopHost();

  // The folder everything is kept under; by default $XDG_DATA_HOME/lumeko (~/.local/share/lumeko).
  void setDataFolder(std::filesystem::path folder);
  const std::filesystem::path& dataFolder() const { return data_; }
  static std::filesystem::path defaultDataFolder();

  // Fills the table with every answer and makes it the bridge's transport.
  void install(bridge::TableTransport& table);

  void setFrameSize(int width, int height);
  // Whether the activity bridge calls this a tablet; by default a frame whose sides are near 3:4.
  void setTablet(std::optional<bool> tablet) { tablet_ = tablet; }
  bool isTablet() const;

  // The app's sound-length service, in milliseconds; -1 when the length is unknown.
  std::function<int(const std::string& path)> soundLengthMs = [](const std::string&) { return -1; };
  // Opens an http or https address in the system browser; by default xdg-open, started without a shell.
  std::function<bool(const std::string& url)> openBrowser;
  static bool isWebAddress(const std::string& url);
  static bool openWithXdg(const std::string& url);

  // The oldest dialog not yet answered, or null.
  const Dialog* dialog() const { return dialogs_.empty() ? nullptr : &dialogs_.front(); }
  // Presses button `index` (from 0) of that dialog; its answer reaches the app on the main thread.
  bool answer(int index);

  // Esc, the device's back key. An open dialog takes it, as its cancel where it has one, and it goes no
  // further; without a dialog it ends the app, or goes to the app's back-key receiver when one has asked
  // for the key.
  void backKey();
  bool busy() const { return busy_; }
  bool screenMaySleep() const { return autoSleep_; }
  const std::vector<std::string>& messages() const { return messages_; }

  Recorder& recorder() { return recorder_; }
  bool setMicFile(const std::filesystem::path& wav) { return recorder_.setMicFile(wav); }
  void setSpaceHeld(bool held) { recorder_.setSpaceHeld(held); }
  void advance(double dt) { recorder_.advance(dt); }

  std::filesystem::path documentsDirectory() const { return data_ / "Documents"; }
  std::filesystem::path cachesDirectory() const { return data_ / "Caches"; }
  std::filesystem::path temporaryDirectory() const { return data_ / "tmp"; }
  std::filesystem::path analyticsFile() const { return data_ / "analytics.jsonl"; }
  std::filesystem::path realtimeDatabaseFile() const { return data_ / "realtime_database.json"; }
  std::filesystem::path documentStoreFile() const { return data_ / "document_store.json"; }
  std::string uuid();

 private:
  void logAnalytics(const nlohmann::json& line);
  void fillDevice(bridge::TableTransport& t);
  void fillRecorder(bridge::TableTransport& t);
  void fillActivity(bridge::TableTransport& t);
  void fillAnalytics(bridge::TableTransport& t);
  void fillStore(bridge::TableTransport& t, const char* classPath, std::unique_ptr<LocalStore>& store,
                 std::filesystem::path (DesktopHost::*file)() const);

  std::filesystem::path data_;
  int frameWidth_ = 720, frameHeight_ = 1280;
  std::optional<bool> tablet_;
  std::string uuid_;
  std::string clipboard_;
  bool busy_ = false;
  bool autoSleep_ = true;
  bool backKeyExits_ = true;
  bool analyticsOn_ = true;
  std::vector<std::string> messages_;
  std::vector<Dialog> dialogs_;
  Recorder recorder_;
  std::unique_ptr<LocalStore> realtime_;
  std::unique_ptr<LocalStore> documents_;
};

}  // namespace desktop
