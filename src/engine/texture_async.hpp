// Loading a picture into the texture cache without stopping the main thread: the file is read and
// decoded on the task pool, and the texture joins the cache and reaches its callback on the main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/texture.hpp"

namespace engine {

// `done` runs on the main thread, at a later step, with the cached texture; with null when the picture
// is missing or cannot be decoded (then it is recorded as missing). A picture already cached is handed
// over at the next step without being read again.
void addImageAsync(const std::string& path, std::function<void(Ptr<Texture>)> done);

}  // namespace engine
