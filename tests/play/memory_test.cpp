// Going into a screen and out again, two hundred times over, holds no more than doing it twenty times:
// what a screen or a game loads (pictures, sheets, sounds, nodes) goes when the child leaves it.
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "play.hpp"

namespace {

using play::Child;

// Under the sanitizer, whose quarantine keeps freed memory resident on purpose, the caches are
// watched over fewer visits and the resident size not at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
constexpr int kVisits = 40;
#else
constexpr bool kSanitized = false;
constexpr int kVisits = 200;
#endif

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on its heap. Resident pages alone would not do: the allocator keeps freed
// pages mapped, and how many depends on which worker thread freed what, so they drift from run to
// run where a leak would not.
long heapKb() {
  struct mallinfo2 info = ::mallinfo2();
  return long((info.uordblks + info.hblkhd) / 1024);
}

struct Held {
  long residentKb, heapKb;
  std::size_t textures, frames;
};

Held held() {
  return {residentKb(), heapKb(), engine::Director::instance().textureCache().count(),
          engine::SpriteFrameCache::instance().count()};
}

struct Visit {
  const char* name;
  std::function<bool(Child&)> enter;  // true once its screen shows
};

bool shelf(Child& child, const char* button, const char* screen) {
  return child.tap(button) && child.waitFor(screen);
}

bool content(Child& child, const char* code, const char* screen) {
  return child.harness().hooks().startContent(code) && child.waitFor(screen, 20);
}

const std::vector<Visit>& visits() {
  static const std::vector<Visit> all = {
      {"games shelf", [](Child& c) { return shelf(c, "ecm_menu_btn_games.png", "ECMGamesLayer"); }},
      {"reading library",
       [](Child& c) { return shelf(c, "ecm_menu_btn_readinglibrary.png", "ECMReadingLibraryLayer"); }},
      {"exercise shelf",
       [](Child& c) { return shelf(c, "ecm_menu_btn_exercise_01.png", "ECMExerciseLayer"); }},
      {"word cards", [](Child& c) { return content(c, "EEK0", "EEKTitleCreditLayer"); }},
      {"letter tracing", [](Child& c) { return content(c, "ETA", "ETATitleCreditLayer"); }},
      {"bubbles", [](Child& c) { return content(c, "EHMB", "EHMBTopLayer"); }},
      {"quiz", [](Child& c) { return content(c, "EIST0", "EISTTitleCreditLayer"); }},
  };
  return all;
}

TEST(Memory, TwoHundredVisitsHoldNoMoreThanTwenty) {
  Child child;
  child.intoMenu();
  int visit = 0;
  auto go = [&](int until) {
    for (; visit < until && !::testing::Test::HasFatalFailure(); ++visit) {
      auto& v = visits()[std::size_t(visit) % visits().size()];
      SCOPED_TRACE(v.name);
      ASSERT_TRUE(v.enter(child));
      child.wait(2);
      ASSERT_TRUE(child.home()) << "stuck on " << child.screen();
    }
  };
  go(int(visits().size()));  // the first of each downloads its packs and warms the caches
  go(20);
  Held twenty = held();
  go(kVisits);
  Held twoHundred = held();
  std::printf(
      "after 20 visits and after %d: resident %ld -> %ld kB, heap %ld -> %ld kB, textures %zu -> %zu, "
      "frames %zu -> %zu\n",
      kVisits, twenty.residentKb, twoHundred.residentKb, twenty.heapKb, twoHundred.heapKb, twenty.textures,
      twoHundred.textures, twenty.frames, twoHundred.frames);
  EXPECT_LE(twoHundred.textures, twenty.textures) << "the texture cache grows with every visit";
  EXPECT_LE(twoHundred.frames, twenty.frames) << "the sprite-frame cache grows with every visit";
  if (!kSanitized) {
    EXPECT_LE(twoHundred.heapKb, twenty.heapKb * 11 / 10) << "the heap grows with every visit";
  }
  child.expectNothingMissing();
}

}  // namespace
