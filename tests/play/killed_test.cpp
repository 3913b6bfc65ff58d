// The app killed outright (the system ends it, the battery runs out of patience) while a pack
// downloads, while it unpacks, and while the settings are written: what was saved before stays as it
// was, a pack that did not finish is not taken for current and comes down again, and the next launch
// reaches the title.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/settings.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A static server on the loopback that sends each file `bytesPerSecond` at a time (0: at full speed),
// and notes every path asked for.
constexpr const char* kServerScript = R"(import http.server, sys, time
root, rate, log = sys.argv[1], int(sys.argv[2]), sys.argv[3]
class Slow(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def log_message(self, *a):
        pass
    def copyfile(self, source, out):
        with open(log, "a") as f:
            f.write(self.path + "\n")
        chunk = max(1, rate // 20) if rate else 1 << 20
        try:
            while True:
                data = source.read(chunk)
                if not data:
                    return
                out.write(data)
                out.flush()
                if rate:
                    time.sleep(0.05)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the app was killed mid-transfer
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Slow)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class Server {
 public:
  Server(const fs::path& dir, long bytesPerSecond) : log_(dir / "requests.log") {
    fs::path script = dir / "slow_server.py";
    std::ofstream(script) << kServerScript;
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      std::string rate = std::to_string(bytesPerSecond);
      ::execlp("python3", "python3", script.c_str(), LUMEKO_PACK_DIR, rate.c_str(), log_.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    char line[32] = {};
    for (std::size_t n = 0; n + 1 < sizeof line;) {
      if (::read(out[0], line + n, 1) != 1 || line[n] == '\n') break;
      ++n;
    }
    ::close(out[0]);
    port_ = std::atoi(line);
  }
  ~Server() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  bool up() const { return port_ > 0; }
  // How many times the file was asked for.
  int asked(const std::string& file) const {
    std::ifstream in(log_);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line == "/" + file;
    return n;
  }

 private:
  fs::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The driver in a process of its own, on one data folder, a command a line.
class App {
 public:
  App(const fs::path& data, const std::string& contentUrl) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::execl(LUMEKO_DRIVE, LUMEKO_DRIVE, "--data", data.c_str(), "--content-url", contentUrl.c_str(),
              nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  ~App() {
    if (to_) std::fclose(to_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (from_) std::fclose(from_);
  }
  void send(const std::string& command) {
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
  }
  // The state the driver answers a command with; null when it has gone.
  json ask(const std::string& command) {
    send(command);
    std::string line;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += char(c);
    return line.empty() ? json() : json::parse(line, nullptr, false);
  }
  // Polls `ready` while the app runs, and kills it the moment it holds. False when it never did.
  template <class Ready>
  bool killWhen(Ready ready, std::chrono::seconds limit = 60s) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
      if (ready()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return true;
      }
      std::this_thread::sleep_for(200us);
    }
    return false;
  }
  // The splash, then the title: agrees to the terms when asked. The title's screen name, or empty.
  std::string toTitle() {
    json state = ask("wait 3");
    if (state.is_object() && state["dialog"].is_object()) state = ask("answer 1");
    for (int i = 0; i < 50 && state.is_object() && state["screen"] != "ECMTitleLayer"; ++i)
      state = ask("wait 0.2");
    return state.is_object() ? state.value("screen", "") : "";
  }
  bool reaches(const std::string& screen, double seconds = 30) {
    for (double t = 0; t < seconds; t += 0.5) {
      json state = ask("wait 0.5");
      if (!state.is_object()) return false;
      if (state["screen"] == screen) return state["missing"].empty();
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
};

struct Folder {
  fs::path path;
  explicit Folder(const std::string& name)
      : path(fs::temp_directory_path() / ("lumeko-killed-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path / "data");
  }
  ~Folder() { fs::remove_all(path); }
  fs::path data() const { return path / "data"; }
  fs::path settings() const { return data() / "settings.xml"; }
  // The first file under the data folder whose name ends with `suffix`, or empty.
  fs::path find(const std::string& suffix) const {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(data(), ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      std::string name = it->path().filename().string();
      if (name.size() >= suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return it->path();
    }
    return {};
  }
  std::string versions() const {
    auto file = find("dlversionv2.xml");
    return file.empty() ? "" : readFile(file);
  }
};

// Launches on a data folder that has agreed to the terms, and returns the settings it saved.
std::string firstLaunch(const Folder& folder, const std::string& url) {
  App app(folder.data(), url);
  EXPECT_EQ(app.toTitle(), "ECMTitleLayer");
  app.ask("wait 1");
  return readFile(folder.settings());
}

// The next launch: the terms are not asked for again, and the content downloads and starts.
void nextLaunchStarts(const Folder& folder, const Server& server, const char* content, const char* pack,
                      const char* screen) {
  int before = server.asked(pack);
  App app(folder.data(), server.url());
  json state = app.ask("wait 3");
  ASSERT_TRUE(state.is_object()) << "the next launch failed";
  EXPECT_TRUE(state["dialog"].is_null()) << "the saved agreement to the terms was lost";
  EXPECT_TRUE(app.reaches("ECMTitleLayer"));
  app.send(std::string("start ") + content);
  EXPECT_TRUE(app.reaches(screen, 60)) << content << " did not start on the next launch";
  EXPECT_EQ(server.asked(pack), before + 1) << pack << " was not downloaded again";
  EXPECT_NE(folder.versions().find(std::string("\"") + content + "\""), std::string::npos)
      << "the finished pack is recorded";
}

TEST(Killed, DuringADownloadTheHalfPackIsNotCurrentAndComesDownAgain) {
  Folder folder("download");
  Server slow(folder.path, 64 * 1024);
  ASSERT_TRUE(slow.up());
  std::string saved = firstLaunch(folder, slow.url());
  ASSERT_NE(saved.find("jux_ver3_eula"), std::string::npos);
  {
    App app(folder.data(), slow.url());
    app.toTitle();
    app.send("start EEK0");
    app.send("wait 60");  // the clock runs on while the test watches the data folder
    ASSERT_TRUE(app.killWhen([&] {
      auto part = folder.find(".zip.tmp");
      std::error_code ec;
      return !part.empty() && fs::file_size(part, ec) > 100 * 1024 && !ec;
    })) << "no download began";
  }
  EXPECT_EQ(readFile(folder.settings()), saved) << "the settings saved before the kill changed";
  EXPECT_EQ(folder.versions().find("\"EEK\""), std::string::npos) << "a half-downloaded pack is recorded";
  Server fast(folder.path, 0);
  nextLaunchStarts(folder, fast, "EEK0", "EEK.zip", "EEKTitleCreditLayer");
}

TEST(Killed, DuringAnUnpackTheHalfPackIsNotCurrentAndComesDownAgain) {
  Folder folder("unpack");
  Server fast(folder.path, 0);
  ASSERT_TRUE(fast.up());
  std::string saved = firstLaunch(folder, fast.url());
  {
    App app(folder.data(), fast.url());
    app.toTitle();
    app.send("start ETA");
    app.send("wait 60");  // the clock runs on while the test watches the data folder
    // The whole archive is in place and its first files are out, but the pack is not marked done.
    ASSERT_TRUE(app.killWhen([&] {
      return !folder.find("ETA.zip").empty() && fs::exists(folder.data()) && !folder.find(".png").empty() &&
             folder.find("ETA.dat").empty();
    })) << "the unpack was never caught under way";
  }
  EXPECT_EQ(readFile(folder.settings()), saved);
  EXPECT_EQ(folder.versions().find("\"ETA\""), std::string::npos) << "a half-unpacked pack is recorded";
  nextLaunchStarts(folder, fast, "ETA", "ETA.zip", "ETATitleCreditLayer");
}

// A kill in the middle of an unpack leaves the archive and the file writer's temporaries behind. The
// next use of the folder, for another content, takes them away; the pack itself comes down again when
// its content is next started.
TEST(Killed, DuringAnUnpackItsLeftoversGoWhenTheFolderIsNextUsed) {
  Folder folder("leftovers");
  Server fast(folder.path, 0);
  ASSERT_TRUE(fast.up());
  firstLaunch(folder, fast.url());
  auto temporaries = [&] {
    std::vector<fs::path> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder.data(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename().string().find(".part-") != std::string::npos &&
          it->path().string().find("/apps_resource/") != std::string::npos)
        found.push_back(it->path());
    return found;
  };
  // The kill must land while a file is being written; a few tries catch one.
  bool caught = false;
  for (int attempt = 0; attempt < 8 && !caught; ++attempt) {
    App app(folder.data(), fast.url());
    app.toTitle();
    app.send("start EWTA");
    app.send("wait 60");
    ASSERT_TRUE(app.killWhen([&] { return !folder.find("EWTA.zip").empty() && !temporaries().empty(); }))
        << "the unpack was never caught under way";
    caught = !temporaries().empty();
  }
  ASSERT_TRUE(caught) << "no kill landed in the middle of a write";
  ASSERT_FALSE(folder.find("EWTA.zip").empty()) << "the archive is deleted only after its unpack";
  EXPECT_EQ(folder.versions().find("\"EWTA\""), std::string::npos);

  // Another content uses the folder: the leftovers go, whatever that content's own pack needs.
  App app(folder.data(), fast.url());
  ASSERT_EQ(app.toTitle(), "ECMTitleLayer");
  app.send("start ETA");
  ASSERT_TRUE(app.reaches("ETATitleCreditLayer", 60));
  EXPECT_EQ(temporaries(), std::vector<fs::path>{}) << "the file writer's temporaries are left";
  EXPECT_TRUE(folder.find("EWTA.zip").empty()) << "the archive of the killed unpack is left";
  EXPECT_TRUE(folder.find("ETA.zip").empty());
  app.send("start EWTA");
  EXPECT_TRUE(app.reaches("EWTATitleCreditLayer", 60))
      << "the pack of the killed unpack did not come down again";
  EXPECT_EQ(temporaries(), std::vector<fs::path>{});
}

TEST(Killed, DuringASettingsWriteTheFileHoldsTheOldOrTheNewValuesWhole) {
  Folder folder("settings");
  Server fast(folder.path, 0);
  ASSERT_TRUE(fast.up());
  EXPECT_NE(firstLaunch(folder, fast.url()).find("jux_ver3_eula"), std::string::npos);
  std::mt19937 rng(11);
  for (int round = 0; round < 12; ++round) {
    pid_t writer = ::fork();
    if (writer == 0) {
      // Rewrites the app's settings as fast as it can, each time with one value longer, so that the
      // kill lands in the middle of a write.
      auto& settings = engine::Settings::instance();
      settings.open(folder.settings().string());
      for (std::string filler;; filler += "0123456789abcdef") {
        settings.setString("filler", filler);
        settings.flush();
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(rng)));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    auto& settings = engine::Settings::instance();
    ASSERT_TRUE(settings.open(folder.settings().string()))
        << "round " << round << ": a cut-off settings file";
    EXPECT_EQ(settings.getInt("jux_ver3_eula", 0), 1) << "round " << round;
    std::string filler = settings.getString("filler", "");
    EXPECT_EQ(filler.size() % 16, 0u) << "round " << round << ": a value half written";
  }
  App app(folder.data(), fast.url());
  json state = app.ask("wait 3");
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["dialog"].is_null()) << "the agreement to the terms was lost";
  EXPECT_TRUE(app.reaches("ECMTitleLayer"));
}

}  // namespace
