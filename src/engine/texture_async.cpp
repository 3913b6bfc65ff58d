/*
 * Hands a picture over by one of two routes, both ending in a callback on the main thread:
 * straight from the cache, or through a worker that only reads and decodes.
 */
#include "engine/texture_async.hpp"

#include <memory>
#include <optional>

#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/tasks.hpp"

namespace engine {

void addImageAsync(const std::string& path, std::function<void(Ptr<Texture>)> done) {
  if (auto cached = Director::instance().textureCache().getTextureForKey(path)) {
    runOnMainThread([cached, done = std::move(done)] {
      if (done) done(cached);
    });
    return;
  }
  // Both closures own this slot: the worker fills it, the main-thread step takes the picture out,
  // and it stays empty when reading or decoding fails.
  auto decoded = std::make_shared<std::optional<Image>>();
  TaskPool::instance().enqueue(
      "other",
      [path, decoded] {
        if (auto bytes = readAsset(path)) *decoded = decodeImage(*bytes);
      },
      [path, decoded, done = std::move(done)] {
        Ptr<Texture> texture;
        auto& cache = Director::instance().textureCache();
        if (auto already = cache.getTextureForKey(path))
          texture = already;  // another load of the same picture finished first
        else if (*decoded)
          texture = cache.addImage(std::move(**decoded), path);
        else
          reportMissing(path);
        if (done) done(texture);
      });
}

}  // namespace engine
