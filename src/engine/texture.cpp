#include "engine/texture.hpp"

#include <fstream>
#include <iterator>

#include "engine/director.hpp"
#include "engine/log.hpp"

namespace engine {

namespace {
AssetReader& reader() {
  static AssetReader r = [](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  return r;
}
}  // namespace

void setAssetReader(AssetReader r) {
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
  nearest_ = on;
  if (device_) device_->setNearestFilter(on);
}

DeviceTexture* Texture::deviceTexture(GraphicsDevice* device) {
  if (!device || image_.width == 0 || image_.height == 0) return nullptr;
  if (owner_ != device || !device_) {
    device_ = device->createTexture(image_);
    owner_ = device;
    if (device_) device_->setNearestFilter(nearest_);
  }
  return device_.get();
}

void Texture::replaceImage(Image image) {
  bool sameSize = image.width == image_.width && image.height == image_.height;
  image_ = std::move(image);
  if (device_ && sameSize) {
    device_->update({reinterpret_cast<const std::uint32_t*>(image_.rgba.data()), image_.rgba.size() / 4});
  } else {
    device_.reset();
  }
}

SpriteFrame::SpriteFrame(Ptr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size original)
    : texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      original_(original.width > 0 ? original : rect.size) {}

Ptr<Texture> TextureCache::addImage(const std::string& path) {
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

Ptr<Texture> TextureCache::addImage(Image image, const std::string& key) {
  auto t = make<Texture>(std::move(image), key);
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
  std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
  frames_[name] = frame;
}

Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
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
