/*
 * Turns picture files into shared textures and sheet descriptions into named rectangles of them.
 * Bytes pass through readAsset() and decodeImage() into a Texture, which makes its device copy
 * only when deviceTexture() asks for it. A sheet fetches its texture through the texture cache,
 * then turns its entries from pixels into points. Both caches hold counted references, so clearing
 * them leaves alive whatever is still held elsewhere.
 */
#include "engine/texture.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/plist.hpp"

namespace engine {

namespace {
AssetReader& reader() {
  static AssetReader r = [](const std::string& name) { return Files::instance().readBytes(name); };
  return r;
}
}  // namespace

void setAssetReader(AssetReader r) {
  // The reader is swapped without a lock, so this must not run during prefetch(), whose threads
  // call the reader at the same time. A replacement must also cope with such parallel calls.
  reader() = std::move(r);
}
std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name) {
  return reader()(name);
}

// Pictures are drawn for the content scale in force when they are loaded.
Texture::Texture(Image image, std::string key)
    : image_(std::move(image)),
      key_(std::move(key)),
      pointScale_(Director::instance().getContentScaleFactor()) {}

void Texture::setNearestFilter(bool on) {
  // Kept here as well as on the device, so that a device texture made later gets the same filter.
  nearest_ = on;
  if (device_) device_->setNearestFilter(on);
}

DeviceTexture* Texture::deviceTexture(GraphicsDevice* device) {
  if (!device || image_.width == 0 || image_.height == 0) return nullptr;
  // Made anew when the device has changed or replaceImage() dropped the old copy. The texture
  // keeps ownership, so the returned pointer is good only until either happens again.
  if (owner_ != device || !device_) {
    device_ = device->createTexture(image_);
    owner_ = device;
    if (device_) device_->setNearestFilter(nearest_);
  }
  return device_.get();
}

void Texture::replaceImage(Image image) {
  // Compared before the move, while image_ still holds the old picture.
  bool sameSize = image.width == image_.width && image.height == image_.height;
  image_ = std::move(image);
  if (device_ && sameSize) {
    // Four bytes make one pixel: a 2 by 2 picture has 16 bytes and passes 4 pixels. A changed size
    // drops the device copy instead, and deviceTexture() builds a new one on its next call.
    device_->update({reinterpret_cast<const std::uint32_t*>(image_.rgba.data()), image_.rgba.size() / 4});
  } else {
    device_.reset();
  }
}

// An original size without width means none was given, and the rectangle's own size stands in.
SpriteFrame::SpriteFrame(Ptr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size original)
    : texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      original_(original.width > 0 ? original : rect.size) {}

Ptr<Texture> TextureCache::addImage(const std::string& path) {
  // Only successes are cached, so a picture that failed is read again at the next request.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto bytes = readAsset(path);
  if (!bytes) {
    reportMissing(path);
    return nullptr;
  }
  auto image = decodeImage(*bytes);
  if (!image) {
    log("picture {} could not be decoded", path);
    reportMissing(path);
    return nullptr;
  }
  return addImage(std::move(*image), path);
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
  std::vector<std::string> wanted;
  for (auto& p : paths)
    if (!textures_.count(p) && std::find(wanted.begin(), wanted.end(), p) == wanted.end())
      wanted.push_back(p);
  // One slot for each picture, sized up front: each worker writes only the slots whose index it
  // drew, so no lock is needed.
  std::vector<std::optional<Image>> decoded(wanted.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < wanted.size();)
      if (auto bytes = readAsset(wanted[i])) decoded[i] = decodeImage(*bytes);
  };
  // hardware_concurrency() may return 0 when the number is unknown; the clamp makes that 1.
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  // Counting starts at 1 because the calling thread works too: 3 pictures on 8 cores start 2
  // threads.
  for (unsigned t = 1; t < n && t < wanted.size(); ++t) threads.emplace_back(worker);
  worker();
  // The map has no lock, so textures are added only after the join, on the calling thread.
  for (auto& t : threads) t.join();
  // Pictures that could not be read are left for addImage to report as missing when they are asked for.
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (decoded[i]) addImage(std::move(*decoded[i]), wanted[i]);
}

Ptr<Texture> TextureCache::addImage(Image image, const std::string& key) {
  auto t = make<Texture>(std::move(image), key);
  // An earlier texture under this key is replaced in the cache but lives on with its holders.
  textures_[key] = t;
  return t;
}

Ptr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
  std::erase_if(textures_, [&](const auto& kv) { return kv.second.get() == texture; });
}
void TextureCache::removeTextureForKey(const std::string& key) {
  textures_.erase(key);
}
void TextureCache::removeAllTextures() {
  textures_.clear();
}
void TextureCache::removeUnusedTextures() {
  // A count of 1 is the map's own reference. Cached sprite frames hold their textures too, so
  // removeUnusedSpriteFrames() has to run first for a sheet's texture to go.
  std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
  // Names are shared by all sheets; a later frame replaces an earlier one of the same name.
  frames_[name] = frame;
}

Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}
namespace {
// "{{x,y},{w,h}}" or "{x,y}" → the numbers in order.
std::vector<float> numbers(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end = nullptr;
      out.push_back(std::strtof(p, &end));
      // A lone '-' or '.' is no number and strtof() does not advance; stopping here avoids an
      // endless loop, and callers see too few numbers.
      if (end == p) break;
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
  ValueMap sheet;
  if (!plist::readMap(plistPath, sheet)) {
    reportMissing(plistPath);
    return false;
  }
  // The texture is chosen in order: the path passed in, the name in the metadata, then the sheet's
  // own name.
  std::string textureFile = texturePath;
  if (textureFile.empty()) {
    auto meta = sheet.find("metadata");
    if (meta != sheet.end() && meta->second.type() == Value::Type::Map) {
      const ValueMap& m = meta->second.asValueMap();
      auto name = m.find("textureFileName");
      if (name != m.end()) {
        // The metadata name is relative to the sheet's folder: "ui/a.plist" naming "b.png" gives
        // "ui/b.png".
        auto slash = plistPath.find_last_of('/');
        textureFile =
            (slash == std::string::npos ? "" : plistPath.substr(0, slash + 1)) + name->second.asString();
      }
    }
    // Cuts the six characters of ".plist", which the path must end in: "ui/a.plist" gives
    // "ui/a.png".
    if (textureFile.empty()) textureFile = plistPath.substr(0, plistPath.size() - 6) + ".png";
  }
  auto texture = Director::instance().textureCache().addImage(textureFile);
  auto frames = sheet.find("frames");
  if (!texture || frames == sheet.end() || frames->second.type() != Value::Type::Map) return false;
  for (const auto& [name, entry] : frames->second.asValueMap()) {
    if (entry.type() != Value::Type::Map) continue;
    const ValueMap& f = entry.asValueMap();
    auto get = [&](const char* key) {
      auto it = f.find(key);
      return it == f.end() ? std::string() : it->second.asString();
    };
    auto rect = numbers(get("frame"));
    // An entry without exactly four numbers is skipped, and the rest of the sheet still loads.
    if (rect.size() != 4) continue;
    auto offset = numbers(get("offset"));
    auto source = numbers(get("sourceSize"));
    bool rotated = false;
    if (auto it = f.find("rotated"); it != f.end()) rotated = it->second.asBool();
    // Sheets count in pixels and frames in points: at 2 pixels a point, {{10,20},{64,32}} becomes
    // 5, 10, 32, 16.
    float s = texture->pointScale();
    addSpriteFrame(
        make<SpriteFrame>(texture, Rect{rect[0] / s, rect[1] / s, rect[2] / s, rect[3] / s}, rotated,
                          offset.size() == 2 ? Vec2{offset[0] / s, offset[1] / s} : Vec2{},
                          source.size() == 2 ? Size{source[0] / s, source[1] / s} : Size{}),
        name);
  }
  return true;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}
void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
}
void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::erase_if(frames_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

}  // namespace engine
