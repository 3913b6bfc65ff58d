// The word-card game as a child reaches it, by touch alone from the games shelf: a second launch's whole
// road to a won round and home, a lost round, memorize mode, the back key in the middle of a round, and
// downloads that meet a missing pack, a cut connection, a damaged, truncated or incomplete archive before
// they succeed, and a pack whose pictures were deleted after it came.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "app/app_common_util.hpp"
#include "engine/audio.hpp"
#include "play.hpp"
#include "shell/download_dialog.hpp"

namespace {

using play::Child;
using play::json;
namespace fs = play::fs;

const json kStart = {0, 180, 163, 65}, kMemorize = {0, 245, 163, 65};  // the title's buttons
const json kTitleHome = {590, 790, 50, 50};
const json kFace = {0, 0, 59, 75}, kWord = {0, 75, 255, 37};  // a card picture: its thing, its word
const json kBack = {0, 230, 49, 50};                          // memorize mode's back button

fs::path freshDir(const std::string& name) {
  auto dir = fs::temp_directory_path() / ("lumeko-road-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

// A screenshot of what the child sees, kept with the build's other screenshots.
void shot(Child& child, const std::string& name) {
  fs::create_directories(LUMEKO_ROAD_SHOTS);
  EXPECT_TRUE(child.harness().shot((fs::path(LUMEKO_ROAD_SHOTS) / (name + ".png")).string())) << name;
}

// The cards lying on the table, by picture, in the order they are drawn.
std::vector<std::string> cardsOnTable(const Child& child) {
  std::vector<std::string> cards;
  for (auto& s : child.state()["sprites"]) {
    std::string file = s["file"];
    if (file.find("_card_") != std::string::npos && s.value("cell", json()) == kFace)
      cards.push_back(file.substr(file.find_last_of('/') + 1));
  }
  return cards;
}

// Waits out the word-card title's opening and touches its home button.
bool homeFromTitle(Child& child) {
  if (!child.waitFor("EEKTitleCreditLayer")) return false;
  child.wait(5);
  return child.tap("eek_tc_title.png", kTitleHome) && child.waitFor("ECMGamesLayer");
}

TEST(SecondLaunch, WalksFromTheTitleThroughADownloadAndAWonRoundOfWordCardsToTheShelf) {
  auto dir = freshDir("second");
  {
    Child first("720x1280", 7, dir);
    first.intoMenu();
  }
  {  // the second launch, on the first one's device
    Child child("720x1280", 8, dir);
    ASSERT_TRUE(child.started());
    child.wait(3);
    EXPECT_TRUE(child.state()["dialog"].is_null()) << "the terms were agreed to on the first launch";
    ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
    ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
    child.wait(1.5);
    EXPECT_FALSE(child.find("ecm_tutorial_btn_next.png")) << "the tutorial shows on the first visit only";
    ASSERT_TRUE(child.touchOnGamesShelf("EEK4"));
    ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20)) << "the download hands over to the game";
    ASSERT_TRUE(child.startWordCards());
    for (int question = 0; question < 16; ++question) {
      auto card = child.spokenCard();
      ASSERT_FALSE(card.empty()) << "no word was spoken for question " << question;
      ASSERT_TRUE(child.tap(card, kFace)) << card;
      child.wait(1.5);
    }
    child.wait(3);
    EXPECT_FALSE(child.lastHeard("eek_ma_stageclear").empty()) << "the clear is heard";
    ASSERT_TRUE(child.find("eek_ma_cleared.png")) << "the clear is shown";
    auto& frame = child.harness().options();
    child.harness().tap({frame.frameWidth / 2.f, frame.frameHeight * 0.08f});  // any tap ends the dance
    child.wait(1);
    ASSERT_TRUE(child.tap("eek_ma_cleared.png", {803, 460, 50, 50}));  // home
    EXPECT_TRUE(child.waitFor("ECMGamesLayer")) << "home is the shelf the game was started from";
    child.expectNothingMissing();
  }
  fs::remove_all(dir);
}

// Three crossed marks leave the round going; the next wrong card loses it. The lost screen's title
// button goes back to the title, whose home button goes to the shelf.
TEST(WordCards, ARoundLostByWrongCardsShowsTheLostScreenAndLeavesForTheShelf) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.touchOnGamesShelf("EEK6"));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20));
  ASSERT_TRUE(child.startWordCards());
  auto asked = child.spokenCard();
  ASSERT_FALSE(asked.empty());
  child.wait(0.5);
  auto cards = cardsOnTable(child);
  ASSERT_EQ(cards.size(), 16u);
  std::erase(cards, asked);
  for (int miss = 1; miss <= 4; ++miss) {
    EXPECT_FALSE(child.find("eek_ma_gameover.png")) << "the round still runs before miss " << miss;
    child.forget();
    ASSERT_TRUE(child.tap(cards[miss], kFace)) << cards[miss];
    child.wait(1.5);
    EXPECT_FALSE(child.lastHeard("eek_se_08").empty()) << "miss " << miss << " is heard as wrong";
  }
  child.wait(2.5);
  EXPECT_FALSE(child.lastHeard("eek_ma_gameover").empty()) << "the lost round is heard";
  ASSERT_TRUE(child.find("eek_ma_gameover.png")) << "the lost screen shows after the fourth miss";
  shot(child, "lost");
  auto& frame = child.harness().options();
  child.harness().tap({frame.frameWidth / 2.f, frame.frameHeight * 0.08f});  // ends the animation
  child.wait(1);
  ASSERT_TRUE(child.tap("eek_ma_gameover.png", {641, 326, 163, 65}));  // the title
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer"));
  child.wait(1);
  ASSERT_TRUE(child.tap("eek_tc_title.png", kTitleHome)) << "the title's opening was skipped";
  EXPECT_TRUE(child.waitFor("ECMGamesLayer"));
  child.expectNothingMissing();
}

// Memorize mode: a touched card's word shows on the board and is spoken; the back button returns to
// the title.
TEST(WordCards, MemorizeShowsAndSpeaksEachTouchedCardsWordAndGoesBackToTheTitle) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.touchOnGamesShelf("EEK2"));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20));
  child.wait(5);
  ASSERT_TRUE(child.tap("eek_tc_settei.png", kMemorize));
  ASSERT_TRUE(child.waitFor("EEKMemoryLayer"));
  child.wait(0.5);
  auto cards = cardsOnTable(child);
  ASSERT_EQ(cards.size(), 16u);
  for (const auto& card : {cards[0], cards[5], cards[15]}) {
    child.forget();
    ASSERT_TRUE(child.tap(card, kFace)) << card;
    child.wait(0.3);
    EXPECT_EQ(play::cardFor(child.lastHeard("_voice_")), card) << "the touched card's word is spoken";
    int words = 0;
    for (auto& s : child.state()["sprites"])
      if (s.value("cell", json()) == kWord) {
        ++words;
        EXPECT_NE(s["file"].get<std::string>().find(card), std::string::npos) << "the board shows " << card;
      }
    EXPECT_EQ(words, 1) << "one word on the board";
  }
  shot(child, "memorize");
  ASSERT_TRUE(child.tap("eek_ma_dialog_back.png", kBack));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer"));
  child.wait(1);
  ASSERT_TRUE(child.tap("eek_tc_settei.png", kStart)) << "the title's opening was skipped";
  EXPECT_TRUE(child.waitFor("EEKMainLayer"));
  child.expectNothingMissing();
}

// The back key in a round started from the shelf asks first; "いいえ" goes on, "はい" opens the main menu
// and leaves nothing of the game: no sound, no picture, no music.
TEST(BackKey, InARoundStartedFromTheShelfAsksAndLeavesNothingOfTheGameRunning) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.touchOnGamesShelf("EEK8"));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20));
  ASSERT_TRUE(child.startWordCards());
  ASSERT_FALSE(child.spokenCard().empty()) << "a question was asked";
  child.harness().back();
  child.look();
  ASSERT_TRUE(child.state()["dialog"].is_object()) << "the back key asks before it leaves the round";
  child.answerDialog(1);  // "いいえ"
  child.wait(1);
  EXPECT_EQ(child.screen(), "EEKMainLayer");
  EXPECT_FALSE(child.spokenCard().empty()) << "the question goes on";
  child.harness().back();
  child.look();
  ASSERT_TRUE(child.state()["dialog"].is_object());
  child.answerDialog(0);  // "はい"
  child.forget();
  ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
  child.wait(8);  // longer than any hint of the question would wait
  for (auto& sound : child.heard())
    EXPECT_EQ(sound.get<std::string>().find("eek_"), std::string::npos) << sound;
  for (auto& sprite : child.state()["sprites"])
    EXPECT_EQ(sprite["file"].get<std::string>().find("eek_"), std::string::npos) << sprite["file"];
  EXPECT_EQ(engine::Audio::instance().playingMusic().find("eek_"), std::string::npos);
  child.expectNothingMissing();
}

// A static server of the build's packs on loopback. A pack is broken by a file of the same name in the
// `broken` folder: "<pack>.gone" answers 404, "<pack>.cut" announces the whole pack, sends a kilobyte
// and hangs up, and "<pack>" itself is served in the pack's place.
constexpr const char* kServerScript = R"(import http.server, os, sys
packs, broken = sys.argv[1], sys.argv[2]
class Packs(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass
    def do_GET(self):
        name = os.path.basename(self.path)
        mark = os.path.join(broken, name)
        if os.path.exists(mark + ".gone"):
            self.send_error(404)
            return
        if os.path.exists(mark + ".cut"):
            data = open(os.path.join(packs, name), "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:1024])
            self.wfile.flush()
            self.close_connection = True
            return
        self.directory = broken if os.path.exists(mark) else packs
        super().do_GET()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Packs)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class PackServer {
 public:
  explicit PackServer(const fs::path& dir) : broken_(dir / "broken") {
    fs::create_directories(broken_);
    fs::path script = dir / "pack_server.py";
    std::ofstream(script) << kServerScript;
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execlp("python3", "python3", script.c_str(), LUMEKO_PACK_DIR, broken_.c_str(), nullptr);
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
  ~PackServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  bool up() const { return port_ > 0; }
  const fs::path& broken() const { return broken_; }

 private:
  fs::path broken_;
  pid_t pid_ = -1;
  int port_ = 0;
};

enum class Break { Gone, Cut, Damaged, Truncated, Incomplete };

// How a pack breaks, and the failure code its message shows.
struct Failure {
  const char* name;
  const char* content;  // touched on the shelf
  const char* pack;     // the pack of its download that breaks
  Break how;
  int code;
};

void breakPack(const PackServer& server, const Failure& f) {
  fs::path mark = server.broken() / (std::string(f.pack) + ".zip");
  if (f.how == Break::Gone) std::ofstream(mark.string() + ".gone");
  if (f.how == Break::Cut) std::ofstream(mark.string() + ".cut");
  std::ifstream in(fs::path(LUMEKO_PACK_DIR) / mark.filename(), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (f.how == Break::Damaged) {
    for (std::size_t at = 200; at + 64 < bytes.size(); at += bytes.size() / 16) bytes[at] ^= 0x5a;
    std::ofstream(mark, std::ios::binary) << bytes;
  }
  if (f.how == Break::Truncated) std::ofstream(mark, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  if (f.how == Break::Incomplete) {
    // The same pack, manifest and all, with its first picture left out.
    std::string cmd =
        "python3 -c \"import sys, zipfile\n"
        "src = zipfile.ZipFile(sys.argv[1]); out = zipfile.ZipFile(sys.argv[2], 'w')\n"
        "gone = [n for n in src.namelist() if n.endswith('.png')][0]\n"
        "[out.writestr(i, src.read(i)) for i in src.infolist() if i.filename != gone]\n"
        "out.close()\" " +
        (fs::path(LUMEKO_PACK_DIR) / mark.filename()).string() + " " + mark.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
}

void mendPacks(const PackServer& server) {
  for (auto& entry : fs::directory_iterator(server.broken())) fs::remove(entry.path());
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Neither the pack nor its marks, nor its version in the record of downloaded packs.
::testing::AssertionResult recordsNothingOf(const std::string& pack) {
  fs::path packs = VAppCommonUtil::getAppResourcesDirectoryPath();
  for (const char* ext : {".zip", ".dat"})
    if (fs::exists(packs / (pack + ext))) return ::testing::AssertionFailure() << pack << ext << " is left";
  if (readFile(packs / "dlversionv2.xml").find("\"" + pack + "\"") != std::string::npos)
    return ::testing::AssertionFailure() << pack << " is recorded";
  return ::testing::AssertionSuccess();
}

// Each failure shows its own message over the shelf and records nothing; the next touch on the same
// icon, once the server serves the pack whole, downloads it and starts the game. A pack that came whole
// over the network but is not whole itself says that it could not be installed, not that the signal
// was bad, and offers to try again (here the child gives up).
TEST(Download, FromTheShelfFailsWithItsMessageRecordsNothingAndTheNextTryStartsTheGame) {
  auto dir = freshDir("download");
  fs::create_directories(dir);
  PackServer server(dir);
  ASSERT_TRUE(server.up());
  Child child("720x1280", 5, {}, [&](desktop::Options& o) { o.contentUrl = server.url(); });
  child.intoMenu();
  // The first breaks the family's pack, which comes first; the family's pack is current for the others.
  for (const Failure& f :
       {Failure{"missing", "EEK0", "EEK", Break::Gone, 2}, Failure{"cut", "EEK1", "EEK1", Break::Cut, 2},
        Failure{"damaged", "EEK2", "EEK2", Break::Damaged, 5},
        Failure{"truncated", "EEK3", "EEK3", Break::Truncated, 5},
        Failure{"incomplete", "EEK4", "EEK4", Break::Incomplete, 6}}) {
    SCOPED_TRACE(f.name);
    breakPack(server, f);
    ASSERT_TRUE(child.touchOnGamesShelf(f.content));
    for (double t = 0; t < 20 && child.state()["dialog"].is_null(); t += 0.1) child.wait(0.1);
    ASSERT_TRUE(child.state()["dialog"].is_object()) << "no message on " << child.screen();
    shot(child, std::string("download-") + f.name);
    bool install = ECMResourceDownloadLayer::isInstallFailure(f.code);
    EXPECT_EQ(child.state()["dialog"]["title"],
              install ? ECMResourceDownloadLayer::kInstallFailTitle : ECMResourceDownloadLayer::kFailTitle);
    EXPECT_EQ(child.state()["dialog"]["message"], install
                                                      ? ECMResourceDownloadLayer::installFailMessage(f.code)
                                                      : ECMResourceDownloadLayer::failMessage(f.code));
    if (install) {
      EXPECT_EQ(child.state()["dialog"]["buttons"],
                json({ECMResourceDownloadLayer::kGiveUpText, ECMResourceDownloadLayer::kTryAgainText}));
    }
    EXPECT_TRUE(recordsNothingOf(f.pack));
    EXPECT_TRUE(recordsNothingOf(f.content));
    child.answerDialog(0);  // "OK", or "やめる"
    ASSERT_TRUE(child.waitFor("ECMGamesLayer"));
    EXPECT_NE(child.screen(), "EEKTitleCreditLayer");

    mendPacks(server);
    child.wait(1);
    ASSERT_TRUE(child.scrollToAndTap(std::string("ecm_appicon_") + f.content + ".png"));
    ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20)) << "the next try starts the game";
    EXPECT_FALSE(recordsNothingOf(f.pack));
    ASSERT_TRUE(homeFromTitle(child));
    ASSERT_TRUE(child.tap("_btn_close.png"));
    ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
    child.wait(1);
  }

  // Cards deleted from the device after a good download: the next start fetches the pack again, and
  // the round deals every card with its picture.
  fs::path packs = VAppCommonUtil::getAppResourcesDirectoryPath();
  std::vector<fs::path> cards;
  for (auto& entry : fs::directory_iterator(packs / "EEK2/images"))
    if (entry.path().filename().string().find("_card_") != std::string::npos) cards.push_back(entry.path());
  ASSERT_FALSE(cards.empty());
  for (auto& card : cards) fs::remove(card);
  ASSERT_TRUE(child.touchOnGamesShelf("EEK2"));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20)) << "the pack was not fetched again";
  for (auto& card : cards) EXPECT_TRUE(fs::exists(card)) << card;
  ASSERT_TRUE(child.startWordCards());
  child.wait(3);
  EXPECT_FALSE(cardsOnTable(child).empty());
  child.expectNothingMissing();
  fs::remove_all(dir);
}

}  // namespace
