// Runs the scenes: one `step(dt)` advances timers, actions, background results and sound on the app's
// clock, then (when someone looks) draws the running scene through the graphics device.
#pragma once

#include <functional>
#include <memory>

#include "engine/geometry.hpp"
#include "engine/graphics.hpp"
#include "engine/ref.hpp"
#include "engine/scheduler.hpp"

namespace engine {

class Scene;
class ActionManager;
class EventDispatcher;
class TextureCache;

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class Director {
 public:
  static Director& instance();
  // Destroys scenes, caches and pending work; the next instance() starts afresh (tests use this).
  static void reset();

  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actionManager() { return *actions_; }
  EventDispatcher& eventDispatcher() { return *events_; }
  TextureCache& textureCache() { return *textures_; }

  // The device drawn on; without one nothing is drawn and textures are decoded to memory only.
  void setGraphicsDevice(GraphicsDevice* device) { device_ = device; }
  GraphicsDevice* graphicsDevice() const { return device_; }

  // Frame (pixels of the window or surface) and design resolution (points of the layout).
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getWinSize() const { return design_; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  void setContentScaleFactor(float f) { contentScale_ = f; }
  float getContentScaleFactor() const { return contentScale_; }
  // Design points → frame pixels (origin top left).
  Affine viewTransform() const;
  Vec2 frameToDesign(Vec2 pixel) const { return viewTransform().inverse().apply(pixel); }
  float pixelsPerPoint() const { return scaleX_; }

  // Scenes
  void runWithScene(Ptr<Scene> scene);
  // Takes effect at the start of the next step, so a callback may replace its own scene.
  void replaceScene(Ptr<Scene> scene);
  void pushScene(Ptr<Scene> scene);
  void popScene();
  Scene* getRunningScene() const { return running_.get(); }
  // A scene asked for that the next scene change will run.
  bool hasNextScene() const { return next_ != nullptr; }
  bool isSendCleanupToScene() const { return sendCleanup_; }

  void step(float dt);
  void drawScene();  // into the device's screen
  double totalTime() const { return totalTime_; }
  unsigned frameCount() const { return frames_; }

  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // Callbacks the host raises: the application went to the background or came back.
  void setLifecycleCallbacks(std::function<void()> background, std::function<void()> foreground);
  void enterBackground();
  void enterForeground();
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }

  // Hooks so that services living outside the core advance on the same clock (sound, network...).
  void addStepHook(std::function<void(float)> hook) { stepHooks_.push_back(std::move(hook)); }

 private:
  Director();
  ~Director();
  void setNextScene();
  void updateViewport();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<EventDispatcher> events_;
  std::unique_ptr<TextureCache> textures_;
  GraphicsDevice* device_ = nullptr;
  Size frame_{720, 1280}, design_{720, 1280};
  ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
  float contentScale_ = 1, scaleX_ = 1, scaleY_ = 1;
  Vec2 viewOffset_;
  Rect viewport_;
  Ptr<Scene> running_, next_;
  std::vector<Ptr<Scene>> stack_;
  bool sendCleanup_ = true, paused_ = false;
  double totalTime_ = 0, interval_ = 1.0 / 60;
  unsigned frames_ = 0;
  std::function<void()> onBackground_, onForeground_;
  std::vector<std::function<void(float)>> stepHooks_;
};

}  // namespace engine
