// The play-time count, the in-game back key that returns to the menu with the count still going, the
// resume list and the sound-manager rules.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/back_key.hpp"
#include "app/data_store.hpp"
#include "app/game_timer.hpp"
#include "app/resume_manager.hpp"
#include "app/scene_switch.hpp"
#include "app/sound_manager.hpp"
#include "app_fixture.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/main_thread.hpp"
#include "engine/scene.hpp"
#include "engine/settings.hpp"

namespace fs = std::filesystem;

namespace {

void setLimit(int setting) {
  engine::Settings::instance().setInt(VGameTimer::kSettingKey, setting);
}

// A mono 16-bit WAV of the given length in seconds.
void writeWav(const fs::path& path, float seconds) {
  const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 40) * 400));
}

}  // namespace

TEST_F(AppTest, PlayTimeLimitIsReachedOnTheExactSecond) {
  setLimit(1);
  auto* timer = VGameTimer::instance();
  timer->timerStart();
  run(299.5f);
  EXPECT_EQ(timer->getSecond(), 299);
  EXPECT_FALSE(timer->getIsOver());
  run(1.0f);
  EXPECT_TRUE(timer->getIsOver());
  // Lowering the limit below the count already reached never reaches it.
  setLimit(5);
  timer->timerRestart();
  run(400);
  setLimit(1);
  run(10);
  EXPECT_FALSE(timer->getIsOver());
  // A start with no limit leaves a running count alone.
  setLimit(0);
  int second = timer->getSecond();
  timer->timerStart();
  EXPECT_EQ(timer->getSecond(), second);
  timer->timerRestart();
  EXPECT_FALSE(timer->getIsStart());
  EXPECT_FALSE(timer->isTicking());
}

TEST_F(AppTest, BackKeyYesReturnsToTheMenuAndTheCountGoesOn) {
  app::screens().scenes[app::scene_code::kMainMenu] = [] { return namedScene("menu"); };
  setLimit(1);
  VGameTimer::instance()->timerStart();
  engine::Director::instance().runWithScene(namedScene("game"));
  auto game = engine::Node::create();
  engine::Director::instance().getRunningScene()->addChild(game);
  int gameTicks = 0;
  game->schedule([&](float) { ++gameTicks; }, "game-tick", 0.5f);
  auto resumable = VResumeFunc::create(nullptr, nullptr, nullptr, nullptr, nullptr);
  VResumeManager::instance()->addFunc(resumable.get());
  run(10);

  auto* backKey = VDataStore::instance()->backKeyObject.get();
  backKey->backKeyCallback();
  ASSERT_FALSE(java.calls.empty());
  bool asked = false;
  for (const auto& c : java.calls)
    for (const auto& t : c.texts) asked = asked || t == VBackKeyDelegateObj::kMessage;
  EXPECT_TRUE(asked);
  int before = VGameTimer::instance()->getSecond();
  backKey->dialogButtonCallback(VBackKeyDelegateObj::kDialogTag, 1);  // いいえ
  run(2);
  EXPECT_EQ(runningScreen(), "game");
  EXPECT_GE(VGameTimer::instance()->getSecond(), before + 1);

  java.calls.clear();
  backKey->dialogButtonCallback(VBackKeyDelegateObj::kDialogTag, 0);  // はい
  EXPECT_EQ(java.count("recordStop"), 1);
  EXPECT_EQ(VResumeManager::instance()->count(), 0u);
  int ticksThen = gameTicks;
  run(1.0f);
  EXPECT_EQ(runningScreen(), "menu");  // the animation runs again: the switch moved on by itself
  EXPECT_EQ(gameTicks, ticksThen);     // the game's own schedules are gone
  int then = VGameTimer::instance()->getSecond();
  run(5);
  EXPECT_GE(VGameTimer::instance()->getSecond(), then + 4);  // the count goes on
  EXPECT_FALSE(VGameTimer::instance()->getIsOver());
  run(300);
  EXPECT_TRUE(VGameTimer::instance()->getIsOver());
}

// The device answers "はい" at the start of a step; a screen the game was about to open in that same
// step, after a delay or at the end of a fade, does not take the menu's place.
TEST_F(AppTest, BackKeyYesWinsOverTheGamesNextScreenDueInTheSameStep) {
  app::screens().scenes[app::scene_code::kMainMenu] = [] { return namedScene("menu"); };
  auto& director = engine::Director::instance();
  auto* backKey = VDataStore::instance()->backKeyObject.get();
  auto yes = [&] {
    engine::runOnMainThread([backKey] { backKey->dialogButtonCallback(VBackKeyDelegateObj::kDialogTag, 0); });
  };
  for (bool fading : {false, true}) {
    SCOPED_TRACE(fading ? "a fade ending" : "a delay ending");
    director.runWithScene(namedScene("game"));
    run(0.1f);
    auto next = [] { return namedScene("next"); };
    if (fading) {
      director.replaceScene(engine::TransitionScene::fade(0.2f, next()));
      director.step(0.01f);
      director.step(0.15f);
    } else {
      auto game = engine::Node::create();
      director.getRunningScene()->addChild(game);
      game->runAction(engine::sequence({engine::delay(0.2f), engine::callFunc([next] {
                                          engine::Director::instance().replaceScene(next());
                                        })}));
      director.step(0.01f);
      director.step(0.15f);
    }
    yes();
    director.step(0.1f);  // the game's screen was due within this step
    run(1.0f);
    EXPECT_EQ(runningScreen(), "menu");
  }
}

TEST_F(AppTest, ResumeListRunsInOrderAndRemovesEveryEntryOfAnObject) {
  std::string heard;
  struct Target : engine::Ref {
    std::string* heard;
    std::string name;
    void pause(engine::Ref* sender) { *heard += name + (sender ? "p+" : "p "); }
    void resume(engine::Ref*) { *heard += name + "r "; }
  };
  auto a = engine::make<Target>(), b = engine::make<Target>();
  a->heard = b->heard = &heard;
  a->name = "A", b->name = "B";
  auto fa = VResumeFunc::create(a.get(), &Target::pause, &Target::resume, a.get(), nullptr);
  auto fb = VResumeFunc::create(b.get(), &Target::pause, &Target::resume, nullptr, nullptr);
  auto* m = VResumeManager::instance();
  m->addFunc(fa.get());
  m->addFunc(fb.get());
  m->addFunc(fa.get());
  m->pause();
  m->resume();
  EXPECT_EQ(heard, "Ap+Bp Ap+Ar Br Ar ");
  m->removeFunc(fa.get());
  EXPECT_EQ(m->count(), 1u);
  std::size_t held = fb->referenceCount();
  m->removeAllFunc();
  EXPECT_EQ(fb->referenceCount(), held - 1);
}

TEST_F(AppTest, SoundManagersKeepTheirOwnTrackAndCurrentEffect) {
  fs::path a = root / "a.wav", b = root / "b.wav", theme = root / "theme.wav";
  writeWav(a, 2), writeWav(b, 2), writeWav(theme, 3);
  auto& audio = engine::Audio::instance();
  auto* shell = ECMSoundManager::instance();
  auto* common = VSoundManager::instance();
  ASSERT_NE(static_cast<void*>(shell), static_cast<void*>(common));

  soundSeconds = 2.0f;
  EXPECT_FLOAT_EQ(shell->playEffectOne(a.string()), 2.0f);
  auto first = shell->currentSoundId();
  ASSERT_TRUE(audio.isEffectPlaying(first));
  shell->playEffectOne(b.string());
  EXPECT_FALSE(audio.isEffectPlaying(first));
  auto second = shell->currentSoundId();
  common->playEffectOne(a.string());  // another manager's current effect is its own
  EXPECT_TRUE(audio.isEffectPlaying(second));
  shell->stopAllEffects();
  EXPECT_EQ(shell->currentSoundId(), ECMSoundManager::kNoCurrentEffect);
  shell->playEffectReturnLength(a.string());
  shell->stopCurrentEffect();  // nothing current: the effect goes on
  EXPECT_EQ(shell->currentSoundId(), ECMSoundManager::kNoCurrentEffect);

  shell->playBackgroundMusic(theme.string(), true);
  run(1);
  shell->playBackgroundMusic(theme.string(), true);  // not restarted
  EXPECT_TRUE(shell->isBackgroundMusicPlaying());
  EXPECT_EQ(shell->currentBackgroundMusic(), theme.string());
  // A game's manager going away shuts the player down for everyone; the shell's theme then starts again.
  VSoundManager::purgeInstance();
  VSoundManager::purgeInstance();
  EXPECT_FALSE(shell->isBackgroundMusicPlaying());
  shell->playBackgroundMusic(theme.string(), true);
  EXPECT_TRUE(shell->isBackgroundMusicPlaying());
  shell->stopBackgroundMusic();
  EXPECT_EQ(shell->currentBackgroundMusic(), "");
}
