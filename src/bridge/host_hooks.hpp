#pragma once
// What the bridge needs from layers above it, as plain functions the app fills at start-up: the voice
// analysis, the system browser and the end of the main loop. Everything the engine itself offers (the
// main thread, custom events, settings, the scheduler, the view) the bridge calls directly. Each hook
// has a harmless default, so the bridge runs on its own in tests.

#include <functional>
#include <string>

#include "engine/geometry.hpp"

namespace bridge {

// Sizes the facade reports are the engine's.
using Size = engine::Size;

struct HostHooks {
  // Ends the engine's main loop, which closes the app.
  std::function<void()> endMainLoop;
  // The application's open-URL service (the system browser).
  std::function<void(const std::string& url)> openURL;
  // The voice analysis of a stored recording: writes "path,value" into `out`; negative on failure.
  std::function<int(const std::string& wav, const std::string& out)> tensionDetect;
};

// The hooks in use; `resetHostHooks` puts every default back (tests start from it).
HostHooks& hostHooks();
void resetHostHooks();

// Runs `work` on the main thread after `seconds` of the app's clock, on the engine's scheduler. The
// wait belongs to no scene, so that a result arriving just before a scene change still reaches its
// requester; resetting the engine drops it.
void runAfter(double seconds, std::function<void()> work);

}  // namespace bridge
