// Pictures decoded once and shared. A sprite holds its texture, so evicting the cache never takes a
// picture away from something on screen; it only stops new sprites from sharing it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/graphics.hpp"
#include "engine/ref.hpp"

namespace engine {

// Decoding and encoding of picture files, provided by the SDL back end.
std::optional<Image> decodeImage(const std::vector<std::uint8_t>& bytes);
bool encodePng(const Image& image, const std::string& path);

class Texture : public Ref {
 public:
  Texture(Image image, std::string key);
  const Image& image() const { return image_; }
  const std::string& key() const { return key_; }
  int pixelsWide() const { return image_.width; }
  int pixelsHigh() const { return image_.height; }
  // Size in design points: pixels divided by the content scale at which the picture was drawn.
  Size contentSize() const { return {image_.width / pointScale_, image_.height / pointScale_}; }
  float pointScale() const { return pointScale_; }  // pixels a point
  void setPointScale(float s) { pointScale_ = s > 0 ? s : 1; }
  void setNearestFilter(bool on);
  bool nearestFilter() const { return nearest_; }
  DeviceTexture* deviceTexture(GraphicsDevice* device);
  void replaceImage(Image image);  // render textures update their picture in place

 private:
  Image image_;
  std::string key_;
  float pointScale_ = 1;
  bool nearest_ = false;
  GraphicsDevice* owner_ = nullptr;
  std::unique_ptr<DeviceTexture> device_;
};

// A rectangle of a texture, in points, as a sheet names it.
class SpriteFrame : public Ref {
 public:
  SpriteFrame(Ptr<Texture> texture, Rect rectInPoints, bool rotated = false, Vec2 offset = {},
              Size original = {});
  Texture* texture() const { return texture_.get(); }
  Ptr<Texture> texturePtr() const { return texture_; }
  Rect rect() const { return rect_; }
  bool rotated() const { return rotated_; }
  Vec2 offset() const { return offset_; }
  Size originalSize() const { return original_; }

 private:
  Ptr<Texture> texture_;
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size original_;
};

// Reads an asset by name; the host points it at the file search paths.
using AssetReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;
void setAssetReader(AssetReader reader);
std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name);

class TextureCache {
 public:
  // The texture of a picture file; null (and the file recorded as missing) when it can't be read.
  Ptr<Texture> addImage(const std::string& path);
  Ptr<Texture> addImage(Image image, const std::string& key);
  // Decodes these pictures side by side on the machine's cores and caches them, so that a screen that
  // is about to ask for many of them waits for the slowest one rather than for all in turn.
  void prefetch(const std::vector<std::string>& paths);
  Ptr<Texture> getTextureForKey(const std::string& key) const;
  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  void removeUnusedTextures();
  std::size_t count() const { return textures_.size(); }

 private:
  std::map<std::string, Ptr<Texture>> textures_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);
  // Reads a sheet description: a property list with "frames" naming rectangles of one texture.
  bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath = "");
  Ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();
  std::size_t count() const { return frames_.size(); }

 private:
  std::map<std::string, Ptr<SpriteFrame>> frames_;
};

}  // namespace engine
