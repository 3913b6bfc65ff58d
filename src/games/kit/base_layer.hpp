// The layer every screen of a game derives from: the two input-guard flags, the sprite and button
// factories the screens build themselves with, and the four sound hooks each screen fills in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace kit {

using engine::Ptr;
using engine::Rect;
using engine::Texture;
using engine::Vec2;
using ItemCallback = engine::MenuItem::Callback;

// Input guard shared by every game screen. A press is handled only while neither flag is set; the
// press sets isButtonBusy, which the screen clears again only where the press ends and it stays.
class GuardedLayer : public engine::Layer {
 public:
  bool isButtonBusy = false;
  bool isEntering = true;

  // The guard of every button handler: false (do nothing) while entering or busy, otherwise marks
  // the screen busy and lets the press go on.
  bool beginPress() {
    if (isEntering || isButtonBusy) return false;
    isButtonBusy = true;
    return true;
  }

  // Runs `fn` on this layer after `seconds`; dropped when the layer leaves the scene or is paused.
  void after(float seconds, std::function<void()> fn);

  // Ends at once everything this screen and what stands on it still run: actions, the waits of
  // `after`, timers. A screen that has decided to leave calls it first: a fade still shows it for a
  // moment, but no step of it may run then, speak over the next screen or replace the scene again.
  void stopRunning() {
    stopped_ = true;
    cleanup();
  }
  bool hasStopped() const { return stopped_; }

  // Replaces the running scene by `next`, through a fade of `fade` seconds or at once, after
  // stopRunning. A `next` that holds no screen (its pictures are missing, which is recorded) replaces
  // nothing: the press ends and the screen answers again as before it (stayAfterFailedLeave), or, if
  // it had already stopped and has nothing left to go on with, the child goes back to the shelf.
  // True when the scene was replaced.
  bool leaveFor(Ptr<engine::Scene> next, float fade = 0, engine::Color3B through = engine::colors::kBlack);

 protected:
  // The screen stays after a leave that failed: it answers presses again. Screens that unloaded
  // their sounds before they built the next screen load them again here.
  virtual void stayAfterFailedLeave() { isButtonBusy = false; }

 private:
  bool stopped_ = false;
};

// True when `scene` holds a screen of a game, that is, one that could be built; a scene left empty, or
// holding only an empty holder layer, is no screen to show.
bool holdsScreen(const engine::Node* scene);
// Replaces the running scene by `next`, through a fade of `fade` seconds or at once; false, and
// nothing changed, when `next` holds no screen.
bool replaceWith(Ptr<engine::Scene> next, float fade = 0, engine::Color3B through = engine::colors::kBlack);
// Back to the shelf the child came from, the back key exiting the app again.
void backToShelf();

class BaseLayer : public GuardedLayer {
 public:
  // Builds the screen; false when it cannot be built, in which case the screen must not be shown.
  virtual bool init() { return true; }

  virtual void _preLoadSounds() {}
  virtual void _unLoadSounds() {}
  virtual void _playTheme() {}
  virtual void _stopTheme() {}

 protected:
  void stayAfterFailedLeave() override {
    _preLoadSounds();
    isButtonBusy = false;
  }

 public:
  // Sprites, placed at a position; null (and the picture recorded as missing) when it can't be had.
  static Ptr<engine::Sprite> createSprite(Ptr<Texture> texture, Vec2 position);
  static Ptr<engine::Sprite> createSprite(Ptr<Texture> texture, Rect rect, Vec2 position);
  static Ptr<engine::Sprite> createSprite(const std::string& file, Vec2 position);
  static Ptr<engine::Sprite> createSprite(const std::string& file, Rect rect, Vec2 position);
  static Ptr<engine::Sprite> createSpriteWithSpriteFrameName(const std::string& frame, Vec2 position);

  // Two- and three-state buttons. An empty callback gives a button that shows its pressed picture but
  // calls nothing. Null when the normal picture is missing, so a screen never shows an empty button.
  static Ptr<engine::MenuItem> createMenuItem(Ptr<Texture> texture, Rect normal, Rect selected,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(Ptr<Texture> normalTexture, Rect normal,
                                              Ptr<Texture> selectedTexture, Rect selected, ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(Ptr<Texture> texture, Rect normal, Rect selected, Vec2 position,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(Ptr<Texture> normalTexture, Rect normal,
                                              Ptr<Texture> selectedTexture, Rect selected, Vec2 position,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(Ptr<Texture> normalTexture, Ptr<Texture> selectedTexture,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(Ptr<Texture> normalTexture, Ptr<Texture> selectedTexture,
                                              Vec2 position, ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& file, Rect normal, Rect selected,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& normalFile, Rect normal,
                                              const std::string& selectedFile, Rect selected,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& file, Rect normal, Rect selected,
                                              Vec2 position, ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& normalFile, Rect normal,
                                              const std::string& selectedFile, Rect selected, Vec2 position,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                              Vec2 position, ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                              const std::string& disabledFile, ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                              const std::string& disabledFile, Vec2 position,
                                              ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItemWithSpriteFrameName(const std::string& normal,
                                                                 const std::string& selected,
                                                                 ItemCallback cb);
  static Ptr<engine::MenuItem> createMenuItemWithSpriteFrameName(const std::string& normal,
                                                                 const std::string& selected, Vec2 position,
                                                                 ItemCallback cb);

  // Loads the texture a sprite-sheet description names and hands it to `done` on the main thread,
  // after this call returns; nothing happens when the description is not found.
  static void addSpriteFramesWithFileAsync(const std::string& plist, std::function<void(Texture*)> done);
  // The texture file a sprite-sheet description names: its metadata's textureFileName beside it, or
  // the description's own name with ".png" for its extension. Empty when the description is missing.
  static std::string textureFileOfSheet(const std::string& plist);
};

// A sprite of a screen's own kind T showing the rect of the texture; null without a texture (already
// recorded as missing).
template <class T>
Ptr<T> spriteOf(Ptr<Texture> texture, Rect rect) {
  if (!texture) return nullptr;
  auto sprite = engine::make<T>();
  sprite->setTexture(std::move(texture));
  sprite->setTextureRect(rect);
  return sprite;
}

// Builds a screen layer of type T and runs its init; null when init fails.
template <class T, class... Args>
Ptr<T> createScreen(Args&&... args) {
  auto layer = engine::make<T>(std::forward<Args>(args)...);
  if (!layer->init()) return nullptr;
  return layer;
}

// The screen in a scene of its own; null when the screen is null (it could not be built).
Ptr<engine::Scene> sceneOf(Ptr<engine::Node> screen);

// A menu of the buttons that could be built (missing ones are left out, already recorded).
Ptr<engine::Menu> menuOf(std::initializer_list<Ptr<engine::MenuItem>> items);

// Routes all of a screen's touches at once to its onTouchesBegan, Moved, Ended and Cancelled.
template <class Screen>
void listenToAllTouches(Screen* screen) {
  auto listener = std::make_shared<engine::TouchAllAtOnceListener>();
  listener->onTouchesBegan = [screen](std::vector<engine::Touch*>& t) { screen->onTouchesBegan(t); };
  listener->onTouchesMoved = [screen](std::vector<engine::Touch*>& t) { screen->onTouchesMoved(t); };
  listener->onTouchesEnded = [screen](std::vector<engine::Touch*>& t) { screen->onTouchesEnded(t); };
  listener->onTouchesCancelled = [screen](std::vector<engine::Touch*>& t) { screen->onTouchesCancelled(t); };
  engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, screen);
}

// The thin base of the games whose first screen reads its options from the game's store: guard flags,
// the all-at-once touches routed to overridable handlers, and the step that leaves the game.
class ThinLayer : public GuardedLayer {
 public:
  struct Home {
    std::function<void()> purgeStore;         // the game's options store
    std::function<void()> purgeSoundManager;  // the game's sound manager
    float fadeSeconds = 0;                    // 0: switch at once
  };

  virtual bool init() { return true; }
  // Routes the layer's touches to onTouches*; the bubble game's screens receive them this way.
  void listenToAllTouches() { kit::listenToAllTouches(this); }
  virtual void onTouchesBegan(std::vector<engine::Touch*>) {}
  virtual void onTouchesMoved(std::vector<engine::Touch*>) {}
  virtual void onTouchesEnded(std::vector<engine::Touch*>) {}
  virtual void onTouchesCancelled(std::vector<engine::Touch*>) {}

  // Ends the game module (store, sound manager, every cached texture) and returns to the shelf.
  void goHome(const Home& home);
  // Plays an effect through `play` after the delay, never during the call; dropped when the layer goes.
  void playEffectWithDelay(float seconds, std::string path, std::function<void(const std::string&)> play);
};

}  // namespace kit
