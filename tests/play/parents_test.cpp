// The grown-ups' side, played by touch alone in the real app: the number lock in front of every page
// and outside link, the play-time limit across a restart and a game left by the back key, the news
// banner and the news dialog from a real HTTPS server on loopback, and servers that fail in every way
// leaving the title usable.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "bridge/host_hooks.hpp"
#include "parents/number_lock.hpp"
#include "play.hpp"

// TLS state that libcurl's OpenSSL keeps for the process (CA store, session cache) and frees only at
// library unload; everything of the app's own is still checked for leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:CRYPTO_zalloc\nleak:CRYPTO_malloc\n";
}

namespace {

using play::Child;
using play::json;
namespace fs = play::fs;

constexpr const char* kLockSheet = "v_no_lock.png";
constexpr const char* kOuchiButton = "ecm_menu_btn_ouchi.png";
constexpr const char* kNewsButton = "ecm_menu_btn_news.png";
constexpr const char* kSettingsButton = "ecm_menu_btn_setting.png";

json cellOf(const engine::Rect& r) {
  return {std::lround(r.origin.x), std::lround(r.origin.y), std::lround(r.size.width),
          std::lround(r.size.height)};
}

// A grown-up at the lock: reads the three digits it shows and presses them, or presses them with a
// wrong first digit.
struct Parent {
  Child& child;

  bool lockShown() const { return child.find(kLockSheet).has_value(); }
  // The shown digits, left to right, read from the pictures of the lock's sheet.
  std::vector<int> shownDigits() const {
    const auto& style = VNumberLockBase::smallStyle();
    std::vector<std::pair<int, int>> found;  // (x, digit)
    for (auto& s : child.state()["sprites"]) {
      if (!s.contains("cell")) continue;
      std::string file = s["file"];
      if (file.find(kLockSheet) == std::string::npos) continue;
      for (int d = 0; d < 10; ++d)
        if (s["cell"] == cellOf(style.cells[std::size_t(d)].targetRect)) found.push_back({s["rect"][0], d});
    }
    std::sort(found.begin(), found.end());
    std::vector<int> digits;
    for (auto& f : found) digits.push_back(f.second);
    return digits;
  }
  void press(int digit) {
    const auto& style = VNumberLockBase::smallStyle();
    ASSERT_TRUE(child.tap(kLockSheet, cellOf(style.cells[std::size_t(digit)].keyRect))) << digit;
    child.wait(0.1);
  }
  // Waits for the lock to take touches and enters its code; true when the lock then went away.
  bool solve(bool right = true) {
    child.wait(0.7);
    auto digits = shownDigits();
    EXPECT_EQ(digits.size(), 3u) << "the lock shows three digits";
    if (digits.size() != 3) return false;
    if (!right) digits[0] = (digits[0] + 1) % 10;
    for (int d : digits) press(d);
    child.wait(1);
    return !lockShown();
  }
  void closeLock() {
    child.wait(0.7);  // the lock takes no touch while it comes in
    ASSERT_TRUE(child.tap(kLockSheet, cellOf(VNumberLockBase::smallStyle().close)));
    child.wait(0.5);
  }
  // Opens a page from the menu's header through the lock.
  void open(const char* button) {
    ASSERT_TRUE(child.tap(button));
    child.wait(0.3);
    ASSERT_TRUE(lockShown()) << button << " opens the lock first";
    ASSERT_TRUE(solve()) << button;
    child.wait(0.5);
  }
  void closePage() {
    if (!child.tap("ecm_config_btn_tojiru.png")) return;
    child.wait(1);
  }
};

// Every address the app handed to the device's browser.
struct Browser {
  std::vector<std::string> opened;
  Browser() {
    bridge::hostHooks().openURL = [this](const std::string& url) { opened.push_back(url); };
  }
  ~Browser() {
    bridge::hostHooks().openURL = [](const std::string&) {};
  }
};

TEST(Lock, StandsBeforeEveryPageAndOutsideLinkAndRefusesAWrongCode) {
  Child child;
  child.intoMenu();
  Browser browser;
  Parent parent{child};
  struct Way {
    const char* button;
    const char* header;
  };
  for (auto [button, header] :
       {Way{kOuchiButton, "ecm_ouchi_header_ouchinokatae.png"}, Way{kNewsButton, "ecm_news_header.png"},
        Way{kSettingsButton, "ecm_settings_header_settei.png"}}) {
    ASSERT_TRUE(child.tap(button)) << button;
    child.wait(0.3);
    ASSERT_TRUE(parent.lockShown()) << button;
    auto before = parent.shownDigits();
    EXPECT_FALSE(parent.solve(false)) << "a wrong code leaves the lock in place: " << button;
    EXPECT_FALSE(child.find(header)) << button;
    EXPECT_NE(parent.shownDigits(), before) << "a wrong code draws new digits";
    parent.closeLock();
    EXPECT_FALSE(parent.lockShown());
    EXPECT_FALSE(child.find(header)) << "closing the lock opens nothing: " << button;
    parent.open(button);
    EXPECT_TRUE(child.find(header)) << button;
    parent.closePage();
    EXPECT_FALSE(child.find(header)) << button;
  }
  // Only past the lock do the outside pages open: the parents' corner's questions and the news page's
  // site.
  EXPECT_TRUE(browser.opened.empty());
  parent.open(kOuchiButton);
  ASSERT_TRUE(child.tap("ecm_ouchi_btn_shitsumon.png"));
  child.wait(0.5);
  parent.closePage();
  parent.open(kNewsButton);
  ASSERT_TRUE(child.tap("ecm_news_btn_lumeko_site.png"));
  child.wait(0.5);
  parent.closePage();
  ASSERT_EQ(browser.opened.size(), 2u);
  for (auto& url : browser.opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  // The monthly menu's grown-ups' button, too.
  ASSERT_TRUE(child.harness().hooks().openScene(8));
  ASSERT_TRUE(child.waitFor("ECMTolvMenuLayer"));
  child.wait(1.5);
  ASSERT_TRUE(child.tap("ecm_qzmenu_btn_ouchinokata.png"));
  child.wait(0.3);
  ASSERT_TRUE(parent.lockShown()) << "the monthly menu's way in is locked too";
  EXPECT_FALSE(parent.solve(false));
  EXPECT_FALSE(child.find("ecm_ouchi_header_ouchinokatae.png"));
  ASSERT_TRUE(parent.solve());
  EXPECT_TRUE(child.find("ecm_ouchi_header_ouchinokatae.png"));
  child.expectNothingMissing();
}

constexpr const char* kAlert = "ecm_alertlumeko.png";

// Chooses a play-time limit on the settings' play-time page, through the lock.
void chooseLimit(Child& child, const std::string& minutes) {
  Parent parent{child};
  parent.open(kSettingsButton);
  ASSERT_TRUE(child.tap("ecm_settings_btn_playjikan.png"));
  child.wait(0.6);
  ASSERT_TRUE(child.tap("ecm_settings_sw_playjikan_" + minutes + ".png"));
  child.wait(0.3);
  EXPECT_TRUE(child.find("ecm_settings_sw_playjikan_" + minutes + "_check.png"));
  ASSERT_TRUE(child.tap("ecm_config_btn_modoru.png"));
  child.wait(0.6);
  parent.closePage();
}

// Goes to the games shelf and says whether the play-time alert greeted it there.
bool alertOnTheShelf(Child& child) {
  EXPECT_TRUE(child.tap("ecm_menu_btn_games.png"));
  EXPECT_TRUE(child.waitFor("ECMGamesLayer"));
  child.wait(1.5);
  return child.find(kAlert).has_value();
}
// Taps the alert away and goes back to the menu.
void dismissAndGoHome(Child& child) {
  ASSERT_TRUE(child.tap(kAlert));
  child.wait(1);
  EXPECT_FALSE(child.find(kAlert)) << "a tap closes the alert";
  ASSERT_TRUE(child.tap("_btn_close.png"));
  ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
  child.wait(1);
}

TEST(PlayTime, AFiveMinuteLimitIsKeptAcrossARestartAndAlertsAlsoAfterAGameLeftByTheBackKey) {
  auto dir = fs::temp_directory_path() / ("lumeko-play-limit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    Child child("720x1280", 7, dir);
    child.intoMenu();
    chooseLimit(child, "5m");
    child.wait(240);
    EXPECT_FALSE(alertOnTheShelf(child)) << "four minutes are within five";
    ASSERT_TRUE(child.tap("_btn_close.png"));
    ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
    child.wait(70);
    EXPECT_TRUE(alertOnTheShelf(child)) << "past five minutes";
    dismissAndGoHome(child);
    EXPECT_TRUE(child.find(kAlert)) << "every entry of the menu shows it again";
    child.expectNothingMissing();
  }
  // The next launch keeps the choice and counts afresh; a game left by the back key comes back to a
  // shelf that shows the alert once the five minutes are up.
  Child child("720x1280", 8, dir);
  child.wait(3);
  ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
  ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
  child.wait(1.5);
  EXPECT_FALSE(child.find(kAlert)) << "a new start clears what the last run used";
  Parent parent{child};
  parent.open(kSettingsButton);
  ASSERT_TRUE(child.tap("ecm_settings_btn_playjikan.png"));
  child.wait(0.6);
  EXPECT_TRUE(child.find("ecm_settings_sw_playjikan_5m_check.png")) << "the limit outlives the restart";
  ASSERT_TRUE(child.tap("ecm_config_btn_modoru.png"));
  child.wait(0.6);
  parent.closePage();
  ASSERT_TRUE(child.tap("ecm_menu_btn_games.png"));
  ASSERT_TRUE(child.waitFor("ECMGamesLayer"));
  child.wait(1);
  EXPECT_FALSE(child.find(kAlert));
  ASSERT_TRUE(child.scrollToAndTap("ecm_appicon_EEK0.png"));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20));
  child.wait(5);
  ASSERT_TRUE(child.tap("eek_tc_settei.png", {0, 180, 163, 65}));
  ASSERT_TRUE(child.waitFor("EEKMainLayer"));
  child.wait(300);
  child.harness().back();
  child.look();
  ASSERT_FALSE(child.state()["dialog"].is_null());
  child.answerDialog(0);  // leave the game
  for (double t = 0; t < 10 && child.screen() != "ECMGamesLayer" && child.screen() != "ECMMenuLayer";
       t += 0.1)
    child.wait(0.1);
  child.wait(1.5);
  EXPECT_TRUE(child.find(kAlert)) << "the game's five minutes counted, on " << child.screen();
  child.expectNothingMissing();
  fs::remove_all(dir);
}

// The sample news folder on a static HTTPS server of the test's own, on loopback, with a certificate
// made for it. Under /slow/ it answers only after half a minute, under /garbage/ with bytes that are
// no document.
struct NewsServer {
  fs::path dir;
  std::string cert;
  int port = 0;
  pid_t pid = -1;

  NewsServer() {
    dir = fs::temp_directory_path() / ("lumeko-play-news-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    cert = (dir / "cert.pem").string();
    std::string key = (dir / "key.pem").string();
    std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return;
    int out[2];
    if (pipe(out) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      execlp("python3", "python3", LUMEKO_HTTPS_SERVER, LUMEKO_NEWS_FOLDER, cert.c_str(), key.c_str(),
             nullptr);
      _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    if (std::fscanf(f, "%d", &port) != 1) port = 0;
    std::fclose(f);
  }
  ~NewsServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  bool up() const { return port > 0; }
  std::string url(const std::string& path = "") const {
    return "https://127.0.0.1:" + std::to_string(port) + path;
  }
};

constexpr const char* kBanner = "vnsdk_image_jux_rb_and_1.png";
constexpr const char* kNewsPicture = "vnewsdialog_3_1.png";
constexpr const char* kNewsParts = "vnewsdialog_parts.png";

// The title, the terms agreed to when asked.
void toTitle(Child& child) {
  child.wait(3);
  if (!child.state()["dialog"].is_null()) child.answerDialog(1);
  ASSERT_TRUE(child.waitFor("ECMTitleLayer"));
}

TEST(News, BannerAndDialogFromTheServerOpenTheirLinksOnlyPastTheLockAndHideForGood) {
  NewsServer server;
  ASSERT_TRUE(server.up());
  auto dir = fs::temp_directory_path() / ("lumeko-play-newsdata-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto trusted = [&](desktop::Options& o) {
    o.newsUrl = server.url();
    o.caFile = server.cert;
  };
  {
    Child child("720x1280", 7, dir, trusted);
    Browser browser;
    Parent parent{child};
    toTitle(child);
    // The banner slides in at the bottom; its link waits behind the lock.
    for (double t = 0; t < 10 && !child.find(kBanner); t += 0.1) child.wait(0.1);
    child.wait(1.5);
    ASSERT_TRUE(child.tap(kBanner));
    child.wait(0.3);
    ASSERT_TRUE(parent.lockShown());
    EXPECT_FALSE(parent.solve(false));
    EXPECT_TRUE(browser.opened.empty()) << "a wrong code opens nothing";
    ASSERT_TRUE(parent.solve());
    ASSERT_EQ(browser.opened, std::vector<std::string>{"https://lumeko.jp/news/"});
    EXPECT_FALSE(child.find(kBanner)) << "a followed banner goes away";
    // On the way to the menu the news dialog shows its picture.
    ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
    ASSERT_TRUE(child.waitFor("VNewsDialogShowLayer", 15));
    child.wait(1);
    ASSERT_TRUE(child.tap(kNewsPicture));
    child.wait(0.3);
    ASSERT_TRUE(parent.lockShown()) << "the news link opens the lock first";
    parent.closeLock();
    EXPECT_EQ(browser.opened.size(), 1u) << "a closed lock opens nothing";
    // Do not show this again, then close.
    ASSERT_TRUE(child.tap(kNewsParts, {0, 320, 230, 30}));
    child.wait(0.3);
    EXPECT_TRUE(child.find(kNewsParts, {230, 320, 230, 30})) << "the switch shows the news as hidden";
    ASSERT_TRUE(child.tap(kNewsParts, {0, 350, 50, 50}));
    ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
    child.expectNothingMissing();
  }
  // The next launch still shows the banner (it was not hidden) but goes past the hidden news.
  Child child("720x1280", 8, dir, trusted);
  toTitle(child);
  for (double t = 0; t < 10 && !child.find(kBanner); t += 0.1) child.wait(0.1);
  EXPECT_TRUE(child.find(kBanner));
  ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
  for (double t = 0; t < 15 && child.screen() != "ECMMenuLayer"; t += 0.1) {
    EXPECT_NE(child.screen(), "VNewsDialogShowLayer") << "news hidden for good";
    child.wait(0.1);
  }
  EXPECT_EQ(child.screen(), "ECMMenuLayer");
  child.expectNothingMissing();
  fs::remove_all(dir);
}

// The title with the banner in, at a phone's, a tall phone's and a tablet's frame: the banner never
// covers 「はじめる」, and a tap on any part of the button starts (the news on the way, then the menu),
// never the number lock. On a tablet the button stands so low that the banner's corner would cover it.
class TitleWithNews : public ::testing::TestWithParam<const char*> {};

TEST_P(TitleWithNews, TheBannerNeverCoversTheStartButtonAndATapAnywhereOnItStarts) {
  NewsServer server;
  ASSERT_TRUE(server.up());
  using Box = std::array<float, 4>;
  auto rectOf = [](Child& child, const std::string& name) -> std::optional<Box> {
    for (auto& s : child.state()["sprites"]) {
      std::string file = s["file"];
      if (file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0)
        return Box{s["rect"][0], s["rect"][1], s["rect"][2], s["rect"][3]};
    }
    return std::nullopt;
  };
  // Across the button, its right half most of all, where the banner lay.
  for (float across : {0.5f, 0.85f}) {
    SCOPED_TRACE(across);
    Child child(GetParam(), 7, {}, [&](desktop::Options& o) {
      o.newsUrl = server.url();
      o.caFile = server.cert;
    });
    Parent parent{child};
    toTitle(child);
    for (double t = 0; t < 10 && !child.find(kBanner); t += 0.1) child.wait(0.1);
    child.wait(0.5);  // the slide is over
    auto start = rectOf(child, "ecm_title_btn_hajimeru.png"), banner = rectOf(child, kBanner);
    ASSERT_TRUE(start && banner) << "the title shows no start button or no banner";
    auto [sx, sy, sw, sh] = *start;
    auto [bx, by, bw, bh] = *banner;
    EXPECT_TRUE(bx >= sx + sw || sx >= bx + bw || by >= sy + sh || sy >= by + bh)
        << "the banner (" << bx << ", " << by << ", " << bw << ", " << bh << ") covers the start button ("
        << sx << ", " << sy << ", " << sw << ", " << sh << ")";
    EXPECT_LE(by + bh, float(child.harness().options().frameHeight)) << "the banner is off the screen";
    child.harness().tap({sx + sw * across, sy + sh / 2});
    child.look();
    child.wait(0.3);
    EXPECT_FALSE(parent.lockShown()) << "the tap opened the number lock";
    for (double t = 0; t < 15 && child.screen() == "ECMTitleLayer"; t += 0.1) child.wait(0.1);
    EXPECT_NE(child.screen(), "ECMTitleLayer") << "the tap did not start";
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, TitleWithNews, ::testing::Values("720x1280", "1080x2400", "1536x2048"));

// A news server that is down, slow, not to be trusted or talking nonsense: no banner, no news, and
// the title goes on to the menu.
class BadNews : public ::testing::TestWithParam<const char*> {};

TEST_P(BadNews, LeavesTheTitleUsable) {
  NewsServer server;
  ASSERT_TRUE(server.up());
  std::string kind = GetParam();
  Child child("720x1280", 7, {}, [&](desktop::Options& o) {
    if (kind == "down") {
      o.newsUrl = "https://127.0.0.1:1";
    } else {
      o.newsUrl = server.url(kind == "slow" ? "/slow" : kind == "garbage" ? "/garbage" : "");
      if (kind != "untrusted") o.caFile = server.cert;
    }
  });
  toTitle(child);
  child.wait(6);
  EXPECT_FALSE(child.find(kBanner));
  ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
  for (double t = 0; t < 30 && child.screen() != "ECMMenuLayer"; t += 0.1) {
    EXPECT_NE(child.screen(), "VNewsDialogShowLayer");
    child.wait(0.1);
  }
  EXPECT_EQ(child.screen(), "ECMMenuLayer");
  child.expectNothingMissing();
}

INSTANTIATE_TEST_SUITE_P(Servers, BadNews, ::testing::Values("down", "slow", "untrusted", "garbage"));

// Drags a list up, a little at a time, until the picture stands clear of the header and the bottom
// edge, and taps it there.
bool revealAndTap(Child& child, const std::string& name) {
  float w = float(child.harness().options().frameWidth), h = float(child.harness().options().frameHeight);
  for (int i = 0; i < 20; ++i) {
    if (auto p = child.find(name); p && p->y > h * 0.12f && p->y < h * 0.95f) {
      child.harness().tap(*p);
      child.look();
      return true;
    }
    child.harness().drag({{w / 2, h * 0.6f}, {w / 2, h * 0.5f}});
    child.wait(0.6);
  }
  ADD_FAILURE() << "no picture " << name << " came into view on " << child.screen();
  return false;
}

// Every parents' page at a phone's and a tablet's frame, reached by touch: each shows its header and all
// its pictures. The frames are kept in the build folder to be looked at.
class Pages : public ::testing::TestWithParam<const char*> {};

TEST_P(Pages, EveryPageOpensByTouchWithAllItsPictures) {
  Child child(GetParam());
  child.intoMenu();
  Parent parent{child};
  auto dir = fs::path(LUMEKO_SHOTS) / GetParam();
  fs::create_directories(dir);
  auto shoot = [&](const std::string& name) {
    child.wait(0.3);
    child.harness().shot((dir / (name + ".png")).string());
  };
  auto back = [&] {
    ASSERT_TRUE(child.tap("ecm_config_btn_modoru.png"));
    child.wait(0.6);
  };
  ASSERT_TRUE(child.tap(kOuchiButton));
  child.wait(1);
  shoot("lock");
  ASSERT_TRUE(parent.solve());
  shoot("ouchi");
  struct Sub {
    const char* button;
    const char* header;
    const char* name;
  };
  for (auto [button, header, name] :
       {Sub{"ecm_ouchi_btn_lumekonitsuite.png", "ecm_ouchi_header_lumekonitsuite.png", "ouchi_lumeko"},
        Sub{"ecm_ouchi_btn_apurinitsuite.png", "ecm_ouchi_header_apurinitsuite.png", "ouchi_app"}}) {
    ASSERT_TRUE(child.tap(button)) << name;
    child.wait(0.5);
    EXPECT_TRUE(child.find(header)) << name;
    shoot(name);
    back();
  }
  ASSERT_TRUE(child.tap("ecm_ouchi_btn_asobikata.png"));
  child.wait(0.5);
  shoot("howtoplay");
  for (const char* game : {"egr", "eta", "eek", "ehmb", "eps", "ewta", "epc", "eist"}) {
    std::string button = std::string("ecm_ouchi_btn_howtoplay_") + game + ".png";
    ASSERT_TRUE(revealAndTap(child, button)) << game;
    child.wait(0.5);
    EXPECT_TRUE(std::any_of(child.state()["sprites"].begin(), child.state()["sprites"].end(),
                            [](const json& s) {
                              return s["file"].get<std::string>().find("ecm_page_play") != std::string::npos;
                            }))
        << "the page of " << game << " shows its pictures";
    shoot(std::string("howtoplay_") + game);
    back();
  }
  back();
  parent.closePage();
  parent.open(kNewsButton);
  shoot("news");
  parent.closePage();
  parent.open(kSettingsButton);
  shoot("settings");
  ASSERT_TRUE(child.tap("ecm_settings_btn_playjikan.png"));
  child.wait(0.5);
  shoot("playtime");
  back();
  parent.closePage();
  EXPECT_EQ(child.screen(), "ECMMenuLayer");
  child.expectNothingMissing();
}

// Under the address sanitizer SDL's software triangle filler reads past its surface at the tablet
// frame, inside SDL; there the phone frame is drawn, both frames in the plain build.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Frames, Pages, ::testing::Values("720x1280"));
#else
INSTANTIATE_TEST_SUITE_P(Frames, Pages, ::testing::Values("720x1280", "1080x2400", "1536x2048"));
#endif

}  // namespace
