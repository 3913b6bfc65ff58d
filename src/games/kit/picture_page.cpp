/*
 * Lays out a cream page on a layer, either whole with its picture or as a bare frame the caller
 * fills. Both functions take positions from the visible size and stack by z-order: ground 0,
 * picture 1, header 2, close button 3. The whole page is all or nothing, while the frame goes on
 * when its header is missing. Both end by dropping the textures from the cache.
 */
#include "games/kit/picture_page.hpp"

#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/kit/base_layer.hpp"

namespace kit {

namespace {
constexpr engine::Color4B kCream{245, 240, 225, 255};
}  // namespace

bool addPicturePage(engine::Layer& page, const std::function<std::string(const std::string&)>& image,
                    const std::string& prefix, float pageDrop,
                    std::function<void(engine::MenuItem*)> onClose) {
  auto& director = engine::Director::instance();
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;
  const std::string files[] = {prefix + "_ouchi_bg.png", prefix + "_ouchi_header.png",
                               prefix + "_ouchi_btn_close.png", prefix + "_ouchi_btn_close_on.png"};
  // y grows upwards, so a drop is taken from the height: with H 480 and `pageDrop` 260 the picture
  // is placed at y 220.
  auto picture = BaseLayer::createSprite(image(files[0]), {W / 2, H - pageDrop});
  auto header = BaseLayer::createSprite(image(files[1]), {W / 2, H - 23});
  auto close = BaseLayer::createMenuItem(image(files[2]), image(files[3]), engine::Vec2{20, H - 20},
                                         std::move(onClose));
  // Tested before the first addChild, so a false return leaves `page` untouched.
  if (!picture || !header || !close) return false;
  page.addChild(engine::LayerColor::create(kCream, W, H), 0);
  page.addChild(picture, 1);
  page.addChild(header, 2);
  page.addChild(menuOf({close}), 3);
  // The path is the cache key and is asked for again here, so `image` must give the same path for
  // the same name each time.
  for (const auto& file : files) director.textureCache().removeTextureForKey(image(file));
  return true;
}

engine::MenuItem* addPageFrame(engine::Layer& page,
                               const std::function<std::string(const std::string&)>& image,
                               const std::string& prefix, std::function<void(engine::MenuItem*)> onClose) {
  auto& director = engine::Director::instance();
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;
  // Paths are resolved once, so the strings that load the pictures are also the keys removed at
  // the end.
  const std::string files[] = {image(prefix + "_ouchi_header.png"), image(prefix + "_ouchi_btn_close.png"),
                               image(prefix + "_ouchi_btn_close_on.png")};
  page.addChild(engine::LayerColor::create(kCream, W, H), 0);
  if (auto header = BaseLayer::createSprite(files[0], {W / 2, H - 23})) page.addChild(header, 2);
  auto close = BaseLayer::createMenuItem(files[1], files[2], engine::Vec2{20, H - 20}, std::move(onClose));
  page.addChild(menuOf({close}), 3);
  for (const auto& file : files) director.textureCache().removeTextureForKey(file);
  return close.get();
}

}  // namespace kit
