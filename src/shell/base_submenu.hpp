// The base of the content shelves: a close button back to the main menu, a layout cursor that stacks
// headers, boards and rows of icons downward, the content icon, the launch through the download
// dialog, and the game-family information dialog.
#pragma once

#include <string>

#include "shell/base_menu.hpp"

class ECMBaseSubMenuLayer : public ECMBaseMenuLayer {
 public:
  static constexpr float kColumnStep = 90;
  static constexpr float kIconDrop = 43;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  engine::Ptr<engine::MenuItemSprite> _createParentBtn(const std::string& normal, const std::string& pressed,
                                                       ItemCallback cb);
  engine::Ptr<engine::Sprite> _createWoodPanel(engine::Ptr<engine::Texture> texture);
  void _setPosOnScrollView(engine::Node* node);
  engine::Ptr<engine::MenuItemSprite> _createAppBtn(int column, const std::string& code);

  void _btnCloseCallback(engine::Ref* sender);
  void _btnCloseCallbackLater();
  void _btnAppCallback(engine::Ref* sender);
  void _btnAppCallbackLater();
  void goGameApp();
  void _downloadComplete(engine::Node* dialog, void* data);
  void _downloadCancel(engine::Node* dialog, void* data);
  void _btnParentCommon(const std::string& family);
  void _openParentDialogClose(engine::Node* dialog, void* data);

  std::string selectedGameName;
  float layoutX = 0;
  float layoutY = 0;
  int tappedGameCode = 0;

 protected:
  // The shelf's frame shared by all three: background, banner with its inert cover.
  void addFrame(const std::string& background, engine::Vec2 backgroundAt, const std::string& banner);
  // The scroll list between the banner and the bar, holding `items` and the stacked `boards`.
  void addList(std::vector<engine::Ptr<engine::MenuItem>> items,
               std::vector<engine::Ptr<engine::Node>> boards, float innerHeight);
  // Sound hooks of one design for the three shelves.
  void preloadShelfSounds(std::initializer_list<std::string> effects);
  void unloadShelfSounds(std::initializer_list<std::string> effects);
  void playShelfTheme();
};
