// The one application object: it prepares the engine when launching has finished, selects the shell's
// resolution mode and shows the splash; and it stops and starts the engine's animation as the app goes
// to the background and comes back.
#pragma once

#include <memory>

struct GLContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  static constexpr float kAnimationInterval = 1.0f / 60;
  virtual bool applicationDidFinishLaunching();
  virtual void applicationDidEnterBackground();
  virtual void applicationWillEnterForeground();
  virtual GLContextAttributes initGLContextAttrs() const { return {}; }
};

// The start hook the host calls once when the native library starts: logs a line and makes the delegate,
// replacing any earlier one.
void applicationStartHook();
ApplicationDelegate* applicationDelegate();
void destroyApplicationDelegateHolder();
