/*
 * Carries out the change from one screen to the next and builds the sprites and buttons that
 * screens are made of. A leave first checks that the next scene really holds a screen, then stops
 * the current one and replaces it; the ways back to the shelf skip that check and go straight to
 * the director. The button factories all narrow down to two small helpers, one that builds and one
 * that places. A missing picture travels through them as null, until the menu builder leaves that
 * button out.
 */
#include "games/kit/base_layer.hpp"

#include "app/layers.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/files.hpp"
#include "engine/main_thread.hpp"
#include "engine/plist.hpp"
#include "engine/texture.hpp"

namespace kit {

using engine::Director;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Sprite;

void GuardedLayer::after(float seconds, std::function<void()> fn) {
  // The wait is an action of the layer itself, so stopRunning, which cleans up the layer's
  // actions, also cancels a step that is still pending.
  runAction(engine::sequence({engine::delay(seconds), engine::callFunc(std::move(fn))}));
}

bool GuardedLayer::leaveFor(Ptr<engine::Scene> next, float fade, engine::Color3B through) {
  // Checked before stopRunning, because stopping can't be undone: a screen stopped for a scene
  // that then proved empty would have lost its actions and waits.
  if (!holdsScreen(next.get())) {
    // A screen that had already stopped has no running steps to resume, so the shelf is its only
    // way on; one still running just takes its press back.
    if (stopped_)
      backToShelf();
    else
      stayAfterFailedLeave();
    return false;
  }
  // Comes before the replacement, so that no pending step of this screen can run during the fade.
  stopRunning();
  return replaceWith(std::move(next), fade, through);
}

bool holdsScreen(const engine::Node* scene) {
  if (!scene) return false;
  // Any node derived from GuardedLayer counts, at any depth, the given node included. A scene with
  // a plain layer around a screen gives true; a scene with only a plain layer gives false.
  if (dynamic_cast<const GuardedLayer*>(scene)) return true;
  for (const auto& c : scene->getChildren())
    if (holdsScreen(c.get())) return true;
  return false;
}

bool replaceWith(Ptr<engine::Scene> next, float fade, engine::Color3B through) {
  if (!holdsScreen(next.get())) return false;
  auto& director = Director::instance();
  // A fade of 0 or less makes no transition scene; the next scene takes over directly.
  if (fade > 0)
    director.replaceScene(engine::TransitionScene::fade(fade, std::move(next), through));
  else
    director.replaceScene(std::move(next));
  return true;
}

void backToShelf() {
  Director::instance().replaceScene(VHomeLayer::scene());
}

namespace {

// Null goes in and null comes out, so the factories can create and place in one expression without
// checking in between.
Ptr<Sprite> placed(Ptr<Sprite> sprite, Vec2 position) {
  if (sprite) sprite->setPosition(position);
  return sprite;
}

Ptr<Sprite> spriteOf(const Ptr<Texture>& texture, Rect rect) {
  return texture ? Sprite::createWithTexture(texture, rect) : nullptr;
}

Ptr<Sprite> spriteOf(const Ptr<Texture>& texture) {
  return texture ? Sprite::createWithTexture(texture) : nullptr;
}

// Every button is built from its state pictures, normal first; without a normal picture there is no
// button to show, so none is made.
Ptr<MenuItem> item(Ptr<Sprite> normal, Ptr<Sprite> selected, Ptr<Sprite> disabled, ItemCallback cb) {
  // Only the normal picture decides whether there is a button; a missing selected or disabled
  // picture is passed on as null.
  if (!normal) return nullptr;
  return MenuItemSprite::create(normal, selected, disabled, std::move(cb));
}

Ptr<MenuItem> placedItem(Ptr<MenuItem> item, Vec2 position) {
  if (item) item->setPosition(position);
  return item;
}

}  // namespace

Ptr<Sprite> BaseLayer::createSprite(Ptr<Texture> texture, Vec2 position) {
  return placed(spriteOf(texture), position);
}
Ptr<Sprite> BaseLayer::createSprite(Ptr<Texture> texture, Rect rect, Vec2 position) {
  return placed(spriteOf(texture, rect), position);
}
Ptr<Sprite> BaseLayer::createSprite(const std::string& file, Vec2 position) {
  return placed(Sprite::create(file), position);
}
Ptr<Sprite> BaseLayer::createSprite(const std::string& file, Rect rect, Vec2 position) {
  return placed(Sprite::create(file, rect), position);
}
Ptr<Sprite> BaseLayer::createSpriteWithSpriteFrameName(const std::string& frame, Vec2 position) {
  return placed(Sprite::createWithSpriteFrameName(frame), position);
}

Ptr<MenuItem> BaseLayer::createMenuItem(Ptr<Texture> texture, Rect normal, Rect selected, ItemCallback cb) {
  // Both states are cut from the same texture, each by its own rect, so the two-texture overload
  // does the work.
  return createMenuItem(texture, normal, texture, selected, std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(Ptr<Texture> normalTexture, Rect normal, Ptr<Texture> selectedTexture,
                                        Rect selected, ItemCallback cb) {
  return item(spriteOf(normalTexture, normal), spriteOf(selectedTexture, selected), nullptr, std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(Ptr<Texture> texture, Rect normal, Rect selected, Vec2 position,
                                        ItemCallback cb) {
  // The overloads with a position build through their counterpart without one and then place the
  // result, so a change to how a button is built is made in one place.
  return placedItem(createMenuItem(texture, normal, selected, std::move(cb)), position);
}
Ptr<MenuItem> BaseLayer::createMenuItem(Ptr<Texture> normalTexture, Rect normal, Ptr<Texture> selectedTexture,
                                        Rect selected, Vec2 position, ItemCallback cb) {
  return placedItem(createMenuItem(normalTexture, normal, selectedTexture, selected, std::move(cb)),
                    position);
}
Ptr<MenuItem> BaseLayer::createMenuItem(Ptr<Texture> normalTexture, Ptr<Texture> selectedTexture,
                                        ItemCallback cb) {
  return item(spriteOf(normalTexture), spriteOf(selectedTexture), nullptr, std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(Ptr<Texture> normalTexture, Ptr<Texture> selectedTexture,
                                        Vec2 position, ItemCallback cb) {
  return placedItem(createMenuItem(normalTexture, selectedTexture, std::move(cb)), position);
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& file, Rect normal, Rect selected,
                                        ItemCallback cb) {
  return createMenuItem(file, normal, file, selected, std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& normalFile, Rect normal,
                                        const std::string& selectedFile, Rect selected, ItemCallback cb) {
  // Each state is loaded by its own file name, so one picture can be missing while the other is
  // there.
  return item(Sprite::create(normalFile, normal), Sprite::create(selectedFile, selected), nullptr,
              std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& file, Rect normal, Rect selected, Vec2 position,
                                        ItemCallback cb) {
  return placedItem(createMenuItem(file, normal, selected, std::move(cb)), position);
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& normalFile, Rect normal,
                                        const std::string& selectedFile, Rect selected, Vec2 position,
                                        ItemCallback cb) {
  return placedItem(createMenuItem(normalFile, normal, selectedFile, selected, std::move(cb)), position);
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                        ItemCallback cb) {
  return item(Sprite::create(normalFile), Sprite::create(selectedFile), nullptr, std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                        Vec2 position, ItemCallback cb) {
  return placedItem(createMenuItem(normalFile, selectedFile, std::move(cb)), position);
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, ItemCallback cb) {
  // Of the overloads, only those with a disabled file give a third picture; the others pass null
  // for it.
  return item(Sprite::create(normalFile), Sprite::create(selectedFile), Sprite::create(disabledFile),
              std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, Vec2 position, ItemCallback cb) {
  return placedItem(createMenuItem(normalFile, selectedFile, disabledFile, std::move(cb)), position);
}
Ptr<MenuItem> BaseLayer::createMenuItemWithSpriteFrameName(const std::string& normal,
                                                           const std::string& selected, ItemCallback cb) {
  return item(Sprite::createWithSpriteFrameName(normal), Sprite::createWithSpriteFrameName(selected), nullptr,
              std::move(cb));
}
Ptr<MenuItem> BaseLayer::createMenuItemWithSpriteFrameName(const std::string& normal,
                                                           const std::string& selected, Vec2 position,
                                                           ItemCallback cb) {
  return placedItem(createMenuItemWithSpriteFrameName(normal, selected, std::move(cb)), position);
}

// For "ui/a.plist" whose metadata names "b.png", the result is the full path of "ui/b.png".
// Without such a name it is "ui/a.png", built from the name as given and not resolved to a full
// path.
std::string BaseLayer::textureFileOfSheet(const std::string& plist) {
  auto& files = engine::Files::instance();
  std::string full = files.fullPathFor(plist);
  if (full.empty()) return "";
  engine::ValueMap sheet;
  engine::plist::readMap(full, sheet);
  std::string texture;
  // The type is tested before the value is read as a map; a sheet without a metadata map leaves
  // the name empty and takes the fallback at the end.
  if (auto meta = sheet.find("metadata");
      meta != sheet.end() && meta->second.type() == engine::Value::Type::Map) {
    const auto& m = meta->second.asValueMap();
    if (auto name = m.find("textureFileName"); name != m.end()) texture = name->second.asString();
  }
  if (!texture.empty()) {
    // Beside the description, as the caller named it.
    auto slash = plist.rfind('/');
    // The slash is kept with the folder: for "ui/a.plist" it is at index 2, so three characters,
    // "ui/", are taken. A name without a slash gives an empty folder.
    std::string folder = slash == std::string::npos ? "" : plist.substr(0, slash + 1);
    return files.fullPathFor(folder + texture);
  }
  // A name without a dot keeps its whole self and gains the extension.
  auto dot = plist.rfind('.');
  return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

void BaseLayer::addSpriteFramesWithFileAsync(const std::string& plist, std::function<void(Texture*)> done) {
  std::string texture = textureFileOfSheet(plist);
  if (texture.empty()) return;
  // The picture is loaded here, within the call; only the handing over is put off.
  Ptr<Texture> loaded = Director::instance().textureCache().addImage(texture);
  // The closure holds the texture, so it is still alive when `done` runs. `done` gets a bare
  // pointer, null if the load failed, and nothing ties the call to a screen, so it must not count
  // on one still being there.
  engine::runOnMainThread([loaded, done = std::move(done)] {
    if (done) done(loaded.get());
  });
}

Ptr<engine::Scene> sceneOf(Ptr<engine::Node> screen) {
  // Passes on a failed createScreen, so the caller sees one null scene instead of an empty one.
  if (!screen) return nullptr;
  auto scene = engine::Scene::create();
  scene->addChild(std::move(screen));
  return scene;
}

Ptr<engine::Menu> menuOf(std::initializer_list<Ptr<engine::MenuItem>> items) {
  std::vector<Ptr<engine::MenuItem>> built;
  for (const auto& i : items)
    if (i) built.push_back(i);
  auto menu = engine::Menu::create(std::move(built));
  // With the menu at the origin, the items' positions read as positions in the layer that holds
  // it. A list without usable buttons still gives a menu, just an empty one.
  menu->setPosition(0, 0);
  return menu;
}

void ThinLayer::goHome(const Home& home) {
  // The order matters: running steps end first, then the children go, so that none of them still
  // uses the store or the sound manager when those are purged. After this call, pointers a screen
  // kept to its children must not be used.
  stopRunning();
  removeAllChildren(true);
  if (home.purgeStore) home.purgeStore();
  if (home.purgeSoundManager) home.purgeSoundManager();
  auto& director = Director::instance();
  director.textureCache().removeAllTextures();
  // Built after the cache was emptied, so that the pictures the shelf loads stay in it.
  auto next = VHomeLayer::scene();
  if (home.fadeSeconds > 0)
    director.replaceScene(engine::TransitionScene::fade(home.fadeSeconds, next));
  else
    director.replaceScene(next);
}

void ThinLayer::playEffectWithDelay(float seconds, std::string path,
                                    std::function<void(const std::string&)> play) {
  // The path and the player move into the closure, so the caller's own may be gone by then. An
  // empty player plays nothing.
  after(seconds, [path = std::move(path), play = std::move(play)] {
    if (play) play(path);
  });
}

}  // namespace kit
