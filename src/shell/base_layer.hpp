// The layer every shell screen and dialog stands on: the two flags of the button guard, the four sound
// hooks a screen fills in, factories for placed sprites and two- or three-state buttons, and analytics.
#pragma once

#include <functional>
#include <string>

#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

class ECMBaseLayer : public engine::Layer {
 public:
  using ItemCallback = std::function<void(engine::Ref*)>;
  using TextureCallback = std::function<void(engine::Ptr<engine::Texture>)>;

  static constexpr float kLaterDelay = 0.2f;  // a press acts this long after its sound

  ECMBaseLayer();
  ~ECMBaseLayer() override = default;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  virtual bool init();

  virtual void _preLoadSounds() {}
  virtual void _unLoadSounds() {}
  virtual void _playTheme() {}
  virtual void _stopTheme() {}

  // Sprites, placed.
  engine::Ptr<engine::Sprite> createSprite(engine::Ptr<engine::Texture> texture, engine::Vec2 position);
  engine::Ptr<engine::Sprite> createSprite(engine::Ptr<engine::Texture> texture, engine::Rect rect,
                                           engine::Vec2 position);
  engine::Ptr<engine::Sprite> createSprite(const std::string& file, engine::Vec2 position);
  engine::Ptr<engine::Sprite> createSprite(const std::string& file, engine::Rect rect, engine::Vec2 position);
  engine::Ptr<engine::Sprite> createSpriteWithSpriteFrameName(const std::string& frame,
                                                              engine::Vec2 position);

  // Buttons from textures.
  engine::Ptr<engine::MenuItemSprite> createMenuItem(engine::Ptr<engine::Texture> texture,
                                                     engine::Rect normal, engine::Rect selected,
                                                     ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(engine::Ptr<engine::Texture> texture,
                                                     engine::Rect normal,
                                                     engine::Ptr<engine::Texture> selectedTexture,
                                                     engine::Rect selected, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(engine::Ptr<engine::Texture> texture,
                                                     engine::Rect normal, engine::Rect selected,
                                                     engine::Vec2 position, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(engine::Ptr<engine::Texture> texture,
                                                     engine::Rect normal,
                                                     engine::Ptr<engine::Texture> selectedTexture,
                                                     engine::Rect selected, engine::Vec2 position,
                                                     ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(engine::Ptr<engine::Texture> normal,
                                                     engine::Ptr<engine::Texture> selected, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(engine::Ptr<engine::Texture> normal,
                                                     engine::Ptr<engine::Texture> selected,
                                                     engine::Vec2 position, ItemCallback cb);
  // Buttons from picture files.
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& file, engine::Rect normal,
                                                     engine::Rect selected, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& file, engine::Rect normal,
                                                     const std::string& selectedFile, engine::Rect selected,
                                                     ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& file, engine::Rect normal,
                                                     engine::Rect selected, engine::Vec2 position,
                                                     ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& file, engine::Rect normal,
                                                     const std::string& selectedFile, engine::Rect selected,
                                                     engine::Vec2 position, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& normal, const std::string& selected,
                                                     ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& normal, const std::string& selected,
                                                     engine::Vec2 position, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItem(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, engine::Vec2 position,
                                                     ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItemWithSpriteFrameName(const std::string& normal,
                                                                        const std::string& selected,
                                                                        ItemCallback cb);
  engine::Ptr<engine::MenuItemSprite> createMenuItemWithSpriteFrameName(const std::string& normal,
                                                                        const std::string& selected,
                                                                        engine::Vec2 position,
                                                                        ItemCallback cb);

  // Loads the texture a sprite sheet names; the callback's owner adds the frames.
  void addSpriteFramesWithFileAsync(const std::string& sheet, TextureCallback cb);
  // The texture file a sheet names: its "metadata"/"textureFileName" beside it, else the sheet's own
  // name with ".png". Empty when the sheet cannot be found.
  static std::string textureFileOfSheet(const std::string& sheet);

  void trackView(std::string screen);
  void trackEvent(std::string contentType, std::string itemId);

  bool isButtonBusy = false;
  bool isEntering = true;

 protected:
  // Steps of the guard shared by every screen: true when the press is accepted (busy set, sound played).
  bool acceptPress(bool withSound = true);
  // Runs `fn` on this layer after `seconds`.
  void after(float seconds, std::function<void()> fn);
  static engine::Vec2 visibleSize();
};

// Full paths of the shell's shipped pictures and sounds.
std::string ecmImage(const std::string& file);
std::string ecmSound(const std::string& file);
inline constexpr const char* kButtonSound = "ecm_se_button.mp3";

// Removes pictures from the texture cache by path; the nodes keep their textures.
void uncacheTextures(std::initializer_list<std::string> paths);

// Two-phase creation of a shell layer: construct, init, or nothing.
template <class T, class... A>
engine::Ptr<T> createLayer(A&&... args) {
  auto layer = engine::make<T>(std::forward<A>(args)...);
  if (!layer->init()) return nullptr;
  return layer;
}

template <class T>
engine::Ptr<engine::Scene> sceneWithLayer() {
  auto scene = engine::Scene::create();
  if (auto layer = createLayer<T>()) scene->addChild(layer);
  return scene;
}
