/*
 * Shared groundwork for shell screens: a guard that lets one press through at a time, delayed
 * calls, and factories for sprites and buttons. The button factories all end in
 * MenuItemSprite::create, with the callback adapted by wrap; those that take a position build the
 * item through their unplaced twin and then move it. Sprite sheets are resolved to a texture path
 * first and loaded asynchronously afterwards.
 */
#include "shell/base_layer.hpp"

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "engine/texture_async.hpp"
#include "shell/frame.hpp"
#include "shell/track_util.hpp"
#include "shell/util.hpp"

using namespace engine;

namespace {
constexpr const char* kImageDir = "ECM/images/";
constexpr const char* kSoundDir = "ECM/sounds/";

// Adapts a callback taking a Ref to the menu's own signature. An empty callback must stay empty:
// wrapped in a lambda it would look callable, and a press would then throw std::bad_function_call.
MenuItem::Callback wrap(ECMBaseLayer::ItemCallback cb) {
  if (!cb) return {};
  return [cb = std::move(cb)](MenuItem* item) { cb(item); };
}

// MenuItemSprite::create takes its pictures as nodes, so the factories convert each sprite here.
Ptr<Node> asNode(Ptr<Sprite> s) {
  return Ptr<Node>(std::move(s));
}

// Expects a real item, since it is dereferenced without a test. The same item is handed back so
// that the factories can return the call directly.
Ptr<MenuItemSprite> placed(Ptr<MenuItemSprite> item, Vec2 position) {
  item->setPosition(position);
  return item;
}
}  // namespace

std::string ecmImage(const std::string& file) {
  return ECMUtil::getResourcesPathByLocal(kImageDir, file);
}
std::string ecmSound(const std::string& file) {
  return ECMUtil::getResourcesPathByLocal(kSoundDir, file);
}

void uncacheTextures(std::initializer_list<std::string> paths) {
  auto& cache = Director::instance().textureCache();
  // Each path is used as the cache key exactly as given, so pass the full path that ecmImage
  // returned, not the bare file name.
  for (auto& p : paths) cache.removeTextureForKey(p);
}

ECMBaseLayer::ECMBaseLayer() = default;

// The base has nothing to prepare and always succeeds. Overrides should still test the result of
// the init they call, because createLayer discards a layer whose init returns false.
bool ECMBaseLayer::init() {
  return true;
}
// isEntering is left true here. Until other code clears it, acceptPress refuses every press, which
// keeps buttons dead during the transition.
void ECMBaseLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
}
void ECMBaseLayer::onExit() {
  Layer::onExit();
}

// Repacks the size as a vector, x for the width and y for the height, so that callers can compute
// positions from it directly.
Vec2 ECMBaseLayer::visibleSize() {
  Size s = Director::instance().getVisibleSize();
  return {s.width, s.height};
}

bool ECMBaseLayer::acceptPress(bool withSound) {
  // A refused press returns before the sound is played and changes nothing.
  if (isEntering || isButtonBusy) return false;
  // The flag stays set after this returns. A screen that remains open after handling the press
  // must clear it, or its buttons stop responding.
  isButtonBusy = true;
  if (withSound) ECMSoundManager::instance()->playEffect(ecmSound(kButtonSound));
  return true;
}

void ECMBaseLayer::after(float seconds, std::function<void()> fn) {
  // The wait is an action of this layer, not a free timer. Callers such as the config page capture
  // a raw `this` in `fn` and rely on that tie.
  runAction(sequence({delay(seconds), callFunc(std::move(fn))}));
}

Ptr<Sprite> ECMBaseLayer::createSprite(Ptr<Texture> texture, Vec2 position) {
  // A missing texture gives a null sprite instead of a failure, so callers test the result before
  // adding it.
  if (!texture) return nullptr;
  auto s = Sprite::createWithTexture(texture);
  s->setPosition(position);
  return s;
}
Ptr<Sprite> ECMBaseLayer::createSprite(Ptr<Texture> texture, Rect rect, Vec2 position) {
  if (!texture) return nullptr;
  auto s = Sprite::createWithTexture(texture, rect, false);
  s->setPosition(position);
  return s;
}
Ptr<Sprite> ECMBaseLayer::createSprite(const std::string& file, Vec2 position) {
  auto s = Sprite::create(file);
  // Sprite::create can return null, for which the position is skipped and the null is passed on to
  // the caller.
  if (s) s->setPosition(position);
  return s;
}
Ptr<Sprite> ECMBaseLayer::createSprite(const std::string& file, Rect rect, Vec2 position) {
  auto s = Sprite::create(file, rect);
  if (s) s->setPosition(position);
  return s;
}
Ptr<Sprite> ECMBaseLayer::createSpriteWithSpriteFrameName(const std::string& frame, Vec2 position) {
  auto s = Sprite::createWithSpriteFrameName(frame);
  if (s) s->setPosition(position);
  return s;
}

namespace {
// Cuts one button state out of a texture. Without a texture the state has no picture, but the item
// is still created.
Ptr<Sprite> rectOf(const Ptr<Texture>& t, Rect r) {
  return t ? Sprite::createWithTexture(t, r, false) : nullptr;
}
}  // namespace

// Both states come from one texture and differ only in their rectangles.
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(Ptr<Texture> texture, Rect normal, Rect selected,
                                                 ItemCallback cb) {
  return MenuItemSprite::create(asNode(rectOf(texture, normal)), asNode(rectOf(texture, selected)), wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(Ptr<Texture> texture, Rect normal,
                                                 Ptr<Texture> selectedTexture, Rect selected,
                                                 ItemCallback cb) {
  return MenuItemSprite::create(asNode(rectOf(texture, normal)), asNode(rectOf(selectedTexture, selected)),
                                wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(Ptr<Texture> texture, Rect normal, Rect selected,
                                                 Vec2 position, ItemCallback cb) {
  // The callback is moved into the overload without a position, which does the wrapping; every
  // placed overload follows this pattern.
  return placed(createMenuItem(texture, normal, selected, std::move(cb)), position);
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(Ptr<Texture> texture, Rect normal,
                                                 Ptr<Texture> selectedTexture, Rect selected, Vec2 position,
                                                 ItemCallback cb) {
  return placed(createMenuItem(texture, normal, selectedTexture, selected, std::move(cb)), position);
}
// Whole textures serve as the two states here, and each is tested separately, so one may be null
// while the other is shown.
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(Ptr<Texture> normal, Ptr<Texture> selected,
                                                 ItemCallback cb) {
  auto n = normal ? Sprite::createWithTexture(normal) : nullptr;
  auto s = selected ? Sprite::createWithTexture(selected) : nullptr;
  return MenuItemSprite::create(asNode(n), asNode(s), wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(Ptr<Texture> normal, Ptr<Texture> selected, Vec2 position,
                                                 ItemCallback cb) {
  return placed(createMenuItem(normal, selected, std::move(cb)), position);
}
// Unlike the texture overloads, the file overloads make no test of their own: whatever
// Sprite::create returns becomes the picture of that state.
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& file, Rect normal, Rect selected,
                                                 ItemCallback cb) {
  return MenuItemSprite::create(asNode(Sprite::create(file, normal)), asNode(Sprite::create(file, selected)),
                                wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& file, Rect normal,
                                                 const std::string& selectedFile, Rect selected,
                                                 ItemCallback cb) {
  return MenuItemSprite::create(asNode(Sprite::create(file, normal)),
                                asNode(Sprite::create(selectedFile, selected)), wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& file, Rect normal, Rect selected,
                                                 Vec2 position, ItemCallback cb) {
  return placed(createMenuItem(file, normal, selected, std::move(cb)), position);
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& file, Rect normal,
                                                 const std::string& selectedFile, Rect selected,
                                                 Vec2 position, ItemCallback cb) {
  return placed(createMenuItem(file, normal, selectedFile, selected, std::move(cb)), position);
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& normal, const std::string& selected,
                                                 ItemCallback cb) {
  return MenuItemSprite::create(asNode(Sprite::create(normal)), asNode(Sprite::create(selected)), wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& normal, const std::string& selected,
                                                 Vec2 position, ItemCallback cb) {
  return placed(createMenuItem(normal, selected, std::move(cb)), position);
}
// A string as third argument selects this three-state form, while a position there selects the
// two-state one. The third picture is for an item that has been disabled.
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& normal, const std::string& selected,
                                                 const std::string& disabled, ItemCallback cb) {
  return MenuItemSprite::create(asNode(Sprite::create(normal)), asNode(Sprite::create(selected)),
                                asNode(Sprite::create(disabled)), wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItem(const std::string& normal, const std::string& selected,
                                                 const std::string& disabled, Vec2 position,
                                                 ItemCallback cb) {
  return placed(createMenuItem(normal, selected, disabled, std::move(cb)), position);
}
// The names are those of sprite frames, not files, so the frames must have been registered before
// this is called.
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItemWithSpriteFrameName(const std::string& normal,
                                                                    const std::string& selected,
                                                                    ItemCallback cb) {
  return MenuItemSprite::create(asNode(Sprite::createWithSpriteFrameName(normal)),
                                asNode(Sprite::createWithSpriteFrameName(selected)), wrap(cb));
}
Ptr<MenuItemSprite> ECMBaseLayer::createMenuItemWithSpriteFrameName(const std::string& normal,
                                                                    const std::string& selected,
                                                                    Vec2 position, ItemCallback cb) {
  return placed(createMenuItemWithSpriteFrameName(normal, selected, std::move(cb)), position);
}

// The result is built from `sheet` as passed in, not from its resolved full path; the full path
// serves only to read the file.
std::string ECMBaseLayer::textureFileOfSheet(const std::string& sheet) {
  auto& files = Files::instance();
  std::string full = files.fullPathFor(sheet);
  if (full.empty()) return {};
  ValueMap map = plist::mapFromFile(full);
  std::string texture;
  // The type is checked before the entry is read as a map, so a sheet with an odd or absent
  // "metadata" entry falls through to the name rule below.
  if (auto it = map.find("metadata"); it != map.end() && it->second.type() == Value::Type::Map) {
    auto& meta = it->second.asValueMap();
    if (auto t = meta.find("textureFileName"); t != meta.end()) texture = t->second.asString();
  }
  if (!texture.empty()) {
    // The named texture is taken to lie in the sheet's folder: "ui/menu.plist" naming "menu_a.png"
    // gives "ui/menu_a.png", and a sheet without a folder gives the bare name.
    auto slash = sheet.find_last_of('/');
    return slash == std::string::npos ? texture : sheet.substr(0, slash + 1) + texture;
  }
  // A name without an extension simply gains one.
  auto dot = sheet.find_last_of('.');
  auto slash = sheet.find_last_of('/');
  // Only a dot after the last slash starts an extension. In "v1.2/menu" the dot is at 2 and the
  // slash at 4, so the name is kept whole and becomes "v1.2/menu.png", whereas "ui/menu.plist"
  // becomes "ui/menu.png".
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? sheet.substr(0, dot) : sheet) + ".png";
}

// Success is the only outcome reported. If the sheet is not found or the texture arrives null, the
// callback is never called, so a screen must not wait on it as its sole way forward.
void ECMBaseLayer::addSpriteFramesWithFileAsync(const std::string& sheet, TextureCallback cb) {
  std::string texture = textureFileOfSheet(sheet);
  if (texture.empty()) return;
  // The pending load holds the callback but no reference to this layer, so the callback itself
  // must keep alive whatever it uses.
  addImageAsync(texture, [cb = std::move(cb)](Ptr<Texture> t) {
    if (t && cb) cb(t);
  });
}

void ECMBaseLayer::trackView(std::string screen) {
  ECMTrackUtil::fbshowScreen(screen);
}
void ECMBaseLayer::trackEvent(std::string contentType, std::string itemId) {
  ECMTrackUtil::fbTrackEvent(contentType, itemId);
}
