#include "desktop/desktop_host.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "bridge/download_cache.hpp"
#include "bridge/entry_points.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/map_text.hpp"
#include "bridge/utf8.hpp"
#include "engine/main_thread.hpp"

extern char** environ;

namespace desktop {
namespace fs = std::filesystem;
using bridge::Arg;
using bridge::Reply;
using Args = std::span<const Arg>;

namespace {

constexpr const char* kS = "Ljava/lang/String;";
constexpr const char* kAnalytics = "com/brunelt/lumeko/lib/firebase/VFIRAnalyticsManager";
constexpr const char* kDatabase = "com/brunelt/lumeko/lib/firebase/VFIRDatabaseManager";
constexpr const char* kDocumentStore = "com/brunelt/lumeko/lib/firebase/VFIRFireStoreManager";
constexpr double kTabletShortToLong = 0.7;  // 3:4 is a tablet, 9:16 a phone
constexpr long kMegabyte = 1024 * 1024;

// "(" + the argument types + ")" + the result type, with S standing for a Java string.
std::string sig(std::string shape) {
  std::string out;
  for (char c : shape) out += c == 'S' ? std::string(kS) : std::string(1, c);
  return out;
}

std::string text(Args a, std::size_t i) {
  return std::string(bridge::argAt<std::string_view>(a, i));
}

bool writeFileAtomically(const fs::path& path, const std::string& content) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(content.data(), std::streamsize(content.size())) || !out.flush()) return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

std::string newUuid() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  const char* hex = "0123456789abcdef";
  std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : id) {
    if (c == 'x') c = hex[nibble(device)];
    if (c == 'y') c = hex[8 + nibble(device) % 4];
  }
  return id;
}

nlohmann::json jsonOfMapText(const std::string& mapText) {
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : VFIRUtil::convertStringToParams(mapText)) {
    switch (value.type()) {
      case engine::Value::Type::Integer:
        params[key] = value.asInt();
        break;
      case engine::Value::Type::UnsignedInteger:
        params[key] = value.asUnsignedInt();
        break;
      case engine::Value::Type::Double:
        params[key] = value.asDouble();
        break;
      case engine::Value::Type::String:
        params[key] = value.asString();
        break;
      default:
        params[key] = nullptr;
    }
  }
  return params;
}

// Runs an answer on the main thread, where the app's receivers expect it.
void onMainThread(std::function<void()> work) {
  engine::runOnMainThread(std::move(work));
}

}  // namespace

DesktopHost::DesktopHost() : data_(defaultDataFolder()) {
  openBrowser = [](const std::string& url) { return isWebAddress(url) && openWithXdg(url); };
  recorder_.setRecordDirectory(cachesDirectory() / "Records");
}

DesktopHost::~DesktopHost() = default;

fs::path DesktopHost::defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "lumeko";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/lumeko";
  return fs::temp_directory_path() / "lumeko";
}

void DesktopHost::setDataFolder(fs::path folder) {
  data_ = std::move(folder);
  uuid_.clear();
  realtime_.reset();
  documents_.reset();
  recorder_.setRecordDirectory(cachesDirectory() / "Records");
}

void DesktopHost::setFrameSize(int width, int height) {
  frameWidth_ = width;
  frameHeight_ = height;
}

bool DesktopHost::isTablet() const {
  if (tablet_) return *tablet_;
  double shortSide = std::min(frameWidth_, frameHeight_), longSide = std::max(frameWidth_, frameHeight_);
  return longSide > 0 && shortSide / longSide >= kTabletShortToLong;
}

bool DesktopHost::isWebAddress(const std::string& url) {
  static const std::regex web("^https?://[^\\s]+$", std::regex::icase);
  return std::regex_match(url, web);
}

bool DesktopHost::openWithXdg(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reaped without holding the app up
  return true;
}

std::string DesktopHost::uuid() {
  if (!uuid_.empty()) return uuid_;
  fs::path file = data_ / "uuid";
  std::ifstream in(file);
  std::string stored;
  if (in && std::getline(in, stored) && stored.size() == 36) return uuid_ = stored;
  uuid_ = newUuid();
  if (!writeFileAtomically(file, uuid_ + "\n"))
    std::fprintf(stderr, "lumeko: could not store %s\n", file.c_str());
  return uuid_;
}

bool DesktopHost::answer(int index) {
  if (dialogs_.empty()) return false;
  Dialog d = dialogs_.front();
  if (index < 0 || index >= int(d.buttons.size())) return false;
  dialogs_.erase(dialogs_.begin());
  if (index < int(d.answers.size())) index = d.answers[std::size_t(index)];
  if (d.kind == Dialog::Kind::Answered)
    onMainThread([index] { bridge::entry::showDialogWithTitleCallback(index); });
  if (d.kind == Dialog::Kind::Back) onMainThread([index] { bridge::entry::backDialogCallback(index); });
  return true;
}

std::optional<int> Dialog::cancelButton() const {
  static constexpr std::string_view kDeclines[] = {"いいえ", "キャンセル", "とじる", "閉じる", "やめる"};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (std::find(std::begin(kDeclines), std::end(kDeclines), buttons[i]) != std::end(kDeclines))
      return int(i);
  if (buttons.size() == 1) return 0;
  return std::nullopt;
}

void DesktopHost::backKey() {
  if (const Dialog* open = dialog()) {
    if (auto cancel = open->cancelButton()) answer(*cancel);
    return;
  }
  if (backKeyExits_)
    bridge::entry::appexit();
  else
    bridge::entry::deviceBackKeyCallback();
}

void DesktopHost::logAnalytics(const nlohmann::json& line) {
  std::error_code ec;
  fs::create_directories(data_, ec);
  std::ofstream out(analyticsFile(), std::ios::app);
  out << line.dump() << '\n';
}

void DesktopHost::install(bridge::TableTransport& table) {
  fillDevice(table);
  fillRecorder(table);
  fillActivity(table);
  fillAnalytics(table);
  fillStore(table, kDatabase, realtime_, &DesktopHost::realtimeDatabaseFile);
  fillStore(table, kDocumentStore, documents_, &DesktopHost::documentStoreFile);
  bridge::hostHooks().openURL = [this](const std::string& url) { openBrowser(url); };
  bridge::setTransport(&table);
}

void DesktopHost::fillDevice(bridge::TableTransport& t) {
  const char* D = bridge::kDeviceBridge;
  auto none = [](auto f) {
    return [f](Args a) {
      f(a);
      return Reply{};
    };
  };
  auto dir = [this](std::function<fs::path()> where) {
    return [where](Args) { return Reply{where().string()}; };
  };
  t.set(D, "enableIndicator", "()V", none([this](Args) { busy_ = true; }));
  t.set(D, "disableIndicator", "()V", none([this](Args) { busy_ = false; }));
  t.set(D, "enableAutoSleep", "()V", none([this](Args) { autoSleep_ = true; }));
  t.set(D, "disableAutoSleep", "()V", none([this](Args) { autoSleep_ = false; }));
  t.set(D, "openURI", sig("(SSS)Z"), [this](Args a) { return Reply{openBrowser(text(a, 0))}; });
  t.set(D, "canOpenURI", sig("(SS)Z"), [](Args a) { return Reply{isWebAddress(text(a, 0))}; });
  t.set(D, "getVersionName", sig("()S"), [](Args) { return Reply{std::string(LUMEKO_VERSION)}; });
  t.set(D, "getUUID", sig("()S"), [this](Args) { return Reply{uuid()}; });
  t.set(D, "getOSVer", sig("()S"), [](Args) {
    utsname u{};
    return Reply{uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string()};
  });
  t.set(D, "getDeviceName", sig("()S"), [](Args) { return Reply{std::string("desktop")}; });
  t.set(D, "getPlatform", sig("()S"), [](Args) { return Reply{std::string("linux")}; });
  t.set(D, "getAppPackageName", sig("()S"), [](Args) { return Reply{std::string("com.brunelt.lumeko")}; });
  // The device turns with the app: a landscape mask lays the long side across, any other mask stands it
  // upright, so the frame sizes asked for afterwards are those of the turned screen.
  t.set(D, "changeOrientation", "(I)I", [this](Args a) {
    int mask = bridge::argAt<std::int32_t>(a, 0);
    bool landscape = mask == 1 || mask == 2 || mask == 4;
    int shortSide = std::min(frameWidth_, frameHeight_), longSide = std::max(frameWidth_, frameHeight_);
    frameWidth_ = landscape ? longSide : shortSide;
    frameHeight_ = landscape ? shortSide : longSide;
    return Reply{std::int32_t(0)};
  });
  auto frame = [this](Args) {
    return Reply{std::to_string(frameWidth_) + ":" + std::to_string(frameHeight_)};
  };
  t.set(D, "getSurfaceFrameSize", sig("()S"), frame);
  t.set(D, "getVisibleFrameSize", sig("()S"), frame);
  t.set(D, "setClipboardText", sig("(S)V"), none([this](Args a) { clipboard_ = text(a, 0); }));
  t.set(D, "getClipboardText", sig("()S"), [this](Args) { return Reply{clipboard_}; });
  t.set(D, "showStatusBar", "()V", none([](Args) {}));
  t.set(D, "hideStatusBar", "()V", none([](Args) {}));
  t.set(D, "regexCheck", sig("(SS)Z"), [](Args a) {
    try {
      return Reply{std::regex_match(text(a, 1), std::regex(text(a, 0)))};
    } catch (const std::regex_error&) {
      return Reply{false};
    }
  });
  t.set(D, "writeDataToPng", sig("(II[BJS)Z"), [](Args a) {
    int w = bridge::argAt<std::int32_t>(a, 0), h = bridge::argAt<std::int32_t>(a, 1);
    auto bytes = bridge::argAt<bridge::Bytes>(a, 2);
    if (w <= 0 || h <= 0 || bytes.size != std::size_t(w) * std::size_t(h) * 4) return Reply{false};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes.data), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, text(a, 4).c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return Reply{ok};
  });
  t.set(D, "imageResize", sig("(SSII)Z"), [](Args a) {
    int w = bridge::argAt<std::int32_t>(a, 2), h = bridge::argAt<std::int32_t>(a, 3);
    if (w <= 0 || h <= 0) return Reply{false};
    SDL_Surface* source = IMG_Load(text(a, 0).c_str());
    if (!source) return Reply{false};
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = sized && SDL_BlitScaled(source, nullptr, sized, nullptr) == 0 &&
              IMG_SavePNG(sized, text(a, 1).c_str()) == 0;
    SDL_FreeSurface(source);
    if (sized) SDL_FreeSurface(sized);
    return Reply{ok};
  });
  t.set(D, "viewInnerWebView", sig("(S)I"), [this](Args a) {
    // The page opens in the system browser; the inner view is done as soon as it has been handed over.
    if (!openBrowser(text(a, 0))) throw std::runtime_error("not a web address");
    onMainThread([] { bridge::entry::viewInnerWebViewCallback(); });
    return Reply{std::int32_t(0)};
  });
  t.set(D, "showMessage", sig("(S)V"), none([this](Args a) {
          messages_.push_back(text(a, 0));
          std::fprintf(stderr, "lumeko: %s\n", messages_.back().c_str());
        }));
  t.set(D, "setIsHandleBackKeyForAppExit", "(Z)V",
        none([this](Args a) { backKeyExits_ = bridge::argAt<bool>(a, 0); }));
  t.set(D, "isRunOnTV", "()Z", [](Args) { return Reply{false}; });
  t.set(D, "showDialogRenzoku", sig("(SS)I"), [this](Args a) {
    dialogs_.push_back({Dialog::Kind::Message, text(a, 0), text(a, 1), {"OK"}, {}});
    return Reply{std::int32_t(0)};
  });
  t.set(D, "showDialogWithTitle", sig("(SSSSS)I"), [this](Args a) {
    Dialog d{Dialog::Kind::Answered, text(a, 0), text(a, 1), {}, {}};
    for (std::size_t i = 2; i < 5; ++i)
      if (!text(a, i).empty()) {
        d.buttons.push_back(text(a, i));
        d.answers.push_back(int(i - 2));
      }
    dialogs_.push_back(d);
    return Reply{std::int32_t(0)};
  });
  t.set(D, "mbStrLen", sig("(S)I"),
        [](Args a) { return Reply{std::int32_t(bridge::codePoints(text(a, 0)).size())}; });
  t.set(D, "mbSubStr", sig("(SII)S"), [](Args a) {
    auto points = bridge::codePoints(text(a, 0));
    auto n = static_cast<long long>(points.size());
    long long from = std::clamp<long long>(bridge::argAt<std::int32_t>(a, 1), 0, n);
    long long length = std::clamp<long long>(bridge::argAt<std::int32_t>(a, 2), 0, n - from);
    return Reply{bridge::fromCodePoints({points.begin() + from, points.begin() + from + length})};
  });
  t.set(D, "getSoundTime", sig("(S)I"),
        [this](Args a) { return Reply{std::int32_t(soundLengthMs(text(a, 0)))}; });
  t.set(D, "shortVibrate", "()I", [](Args) { return Reply{std::int32_t(0)}; });
  t.set(D, "getDocumentDirectoryPath", sig("()S"), dir([this] { return documentsDirectory(); }));
  t.set(D, "getPreferencePanesDirectoryPath", sig("()S"), dir([this] { return data_ / "Preferences"; }));
  t.set(D, "getCachesDirectoryPath", sig("()S"), dir([this] { return cachesDirectory(); }));
  t.set(D, "getTemporaryDirectoryPath", sig("()S"), dir([this] { return temporaryDirectory(); }));
  t.set(D, "getFilesDir", sig("()S"), dir([this] { return data_ / "files"; }));
  t.set(D, "getCacheDir", sig("()S"), dir([this] { return cachesDirectory(); }));
  t.set(D, "isFileExists", sig("(S)Z"), [](Args a) {
    std::error_code ec;
    return Reply{fs::exists(text(a, 0), ec)};
  });
  t.set(D, "deleteDirectoryOrFile", sig("(S)Z"), [](Args a) {
    std::error_code ec;
    std::string path = text(a, 0);
    if (path.empty() || !fs::exists(fs::symlink_status(path, ec))) return Reply{false};
    fs::remove_all(path, ec);
    return Reply{!ec && !fs::exists(fs::symlink_status(path, ec))};
  });
  t.set(D, "rename", sig("(SS)I"), [](Args a) {
    std::error_code ec;
    fs::rename(text(a, 0), text(a, 1), ec);
    return Reply{std::int32_t(ec ? -1 : 0)};
  });
  t.set(D, "fileCopy", sig("(SS)I"),
        [](Args a) { return Reply{std::int32_t(bridge::copyFile(text(a, 0), text(a, 1)) ? 0 : -1)}; });
  t.set(D, "getFreeMemorySize", "()I", [](Args) {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return Reply{std::int32_t(-1)};
    return Reply{std::int32_t(std::min<unsigned long long>(
        (unsigned long long)info.freeram * info.mem_unit / kMegabyte, INT32_MAX))};
  });
  t.set(D, "getFreeStorageSize", "()I", [this](Args) {
    struct statvfs fsInfo {};
    std::error_code ec;
    fs::create_directories(data_, ec);
    if (statvfs(data_.c_str(), &fsInfo) != 0) return Reply{std::int32_t(-1)};
    return Reply{std::int32_t(std::min<unsigned long long>(
        (unsigned long long)fsInfo.f_bavail * fsInfo.f_frsize / kMegabyte, INT32_MAX))};
  });
  t.set(D, "isExternalMediaMounted", "()Z", [](Args) { return Reply{false}; });
  t.set(D, "isExistApp", sig("(S)Z"), [](Args) { return Reply{false}; });
  t.set(D, "openApp", sig("(S)Z"), [](Args) { return Reply{false}; });
}

void DesktopHost::fillRecorder(bridge::TableTransport& t) {
  const char* N = bridge::kNoiseManager;
  auto none = [](auto f) {
    return [f](Args a) {
      f(a);
      return Reply{};
    };
  };
  t.set(N, "recordStart", "()V", none([this](Args) { recorder_.start(); }));
  t.set(N, "recordStop", "()V", none([this](Args) { recorder_.stop(); }));
  t.set(N, "recordEnd", "()V", none([this](Args) { recorder_.end(); }));
  t.set(N, "isTalking", "()Z", [this](Args) { return Reply{recorder_.isTalking()}; });
  t.set(N, "isStart", "()Z", [this](Args) { return Reply{recorder_.isStart()}; });
  t.set(N, "isRecord", "()Z", [this](Args) { return Reply{recorder_.isRecord()}; });
  t.set(N, "setRecordFileName", sig("(S)V"),
        none([this](Args a) { recorder_.setRecordFileName(text(a, 0)); }));
  t.set(N, "setRecordSoundRate", "(F)V",
        none([this](Args a) { recorder_.setRecordSoundRate(bridge::argAt<float>(a, 0)); }));
  t.set(N, "getRecordLevel", "()F", [this](Args) { return Reply{recorder_.level()}; });
}

void DesktopHost::fillActivity(bridge::TableTransport& t) {
  const char* V = bridge::kVBridge;
  for (const char* method : {"addFuchiView", "removeFuchiView", "hideSystemUI", "checkPermission"})
    t.set(V, method, "()V", [](Args) { return Reply{}; });
  t.set(V, "isTablet", "()Z", [this](Args) { return Reply{isTablet()}; });
  t.set(V, "showBackDialog", sig("(SSSSS)V"), [this](Args a) {
    Dialog d{Dialog::Kind::Back, text(a, 0), text(a, 1), {}, {}};
    for (std::size_t i = 2; i < 5; ++i)
      if (!text(a, i).empty()) {
        d.buttons.push_back(text(a, i));
        d.answers.push_back(int(i - 2));
      }
    if (d.buttons.empty()) d.buttons = {"いいえ", "はい"};  // button 1 is the yes of the back dialog
    dialogs_.push_back(d);
    return Reply{};
  });
  t.set(bridge::kEBridge, "isOldKiyakuAgree", "()Z", [](Args) { return Reply{false}; });
}

void DesktopHost::fillAnalytics(bridge::TableTransport& t) {
  t.set(kAnalytics, "logEvent", sig("(S)V"), [this](Args a) {
    if (analyticsOn_) logAnalytics({{"event", text(a, 0)}});
    return Reply{};
  });
  t.set(kAnalytics, "logEvent", sig("(SS)V"), [this](Args a) {
    if (analyticsOn_) logAnalytics({{"event", text(a, 0)}, {"params", jsonOfMapText(text(a, 1))}});
    return Reply{};
  });
  t.set(kAnalytics, "screenView", sig("(SS)V"), [this](Args a) {
    if (analyticsOn_) logAnalytics({{"screen_view", {text(a, 0), text(a, 1)}}});
    return Reply{};
  });
  t.set(kAnalytics, "setUserProperty", sig("(SS)V"), [this](Args a) {
    if (analyticsOn_) logAnalytics({{"user_property", {{text(a, 0), text(a, 1)}}}});
    return Reply{};
  });
  t.set(kAnalytics, "setAnalyticsCollection", "(Z)V", [this](Args a) {
    analyticsOn_ = bridge::argAt<bool>(a, 0);
    return Reply{};
  });
}

void DesktopHost::fillStore(bridge::TableTransport& t, const char* classPath,
                            std::unique_ptr<LocalStore>& store, fs::path (DesktopHost::*file)() const) {
  // The store is opened on first use, in whichever data folder is set by then.
  auto open = [this, &store, file]() -> LocalStore& {
    if (!store) store = std::make_unique<LocalStore>((this->*file)());
    return *store;
  };
  t.set(classPath, "getData", sig("(S)V"), [open](Args a) {
    bridge::entry::getDataDidFinish(0, open().read(text(a, 0)));
    return Reply{};
  });
  t.set(classPath, "updateData", sig("(SISZIFD)V"), [open](Args a) {
    nlohmann::json value;
    switch (bridge::argAt<std::int32_t>(a, 1)) {
      case 2:
        value = bridge::argAt<std::int32_t>(a, 4);
        break;
      case 3:
        value = std::uint32_t(bridge::argAt<std::int32_t>(a, 4));
        break;
      case 4:
        value = bridge::argAt<float>(a, 5);
        break;
      case 5:
        value = bridge::argAt<double>(a, 6);
        break;
      case 6:
        value = bridge::argAt<bool>(a, 3);
        break;
      case 7:
        value = text(a, 2);
        break;
      default:
        bridge::entry::updateDataDidFinish(-1);  // a value the store cannot hold
        return Reply{};
    }
    bridge::entry::updateDataDidFinish(open().set(text(a, 0), std::move(value)));
    return Reply{};
  });
  t.set(classPath, "updateDataJson", sig("(SS)V"), [open](Args a) {
    bridge::entry::updateDataJsonDidFinish(open().setJson(text(a, 0), text(a, 1)));
    return Reply{};
  });
  t.set(classPath, "updateDataDic", sig("(SS)V"), [open](Args a) {
    bridge::entry::updateDataDicDidFinish(open().merge(text(a, 0), text(a, 1)));
    return Reply{};
  });
  t.set(classPath, "deleteData", sig("(S)V"), [open](Args a) {
    bridge::entry::deleteDataDidFinish(open().remove(text(a, 0)));
    return Reply{};
  });
}

}  // namespace desktop
