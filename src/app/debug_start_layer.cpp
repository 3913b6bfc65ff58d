/*
 * Shows the game list as a scrolling table and opens the content of the tapped row. The layer is
 * both data source and delegate of its table: the table asks it for the row count, sizes and
 * cells, and reports taps to cellTouched, which hands the row index to startApp. Rows and taps use
 * the same index into VDataStore's gameList, so the list must keep its order while the table is
 * shown.
 */
#include "app/debug_start_layer.hpp"

#include "app/data_store.hpp"
#include "app/game_info.hpp"
#include "app/scene_switch.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"

engine::Ptr<engine::Scene> VDebugStartLayer::scene() {
  auto scene = engine::Scene::create();
  auto layer = engine::make<VDebugStartLayer>();
  if (layer->init()) scene->addChild(layer);
  return scene;
}

bool VDebugStartLayer::init() {
  touched_ = false;
  auto visible = engine::Director::instance().getVisibleSize();
  auto table = engine::TableView::create(this, visible);
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setPosition(0, 0);
  table->setDelegate(this);
  addChild(table);
  // Loaded last, when the table already has its direction, delegate and parent.
  table->reloadData();
  // A plain pointer is enough, because addChild has made the layer the table's owner.
  table_ = table.get();
  return true;
}

int VDebugStartLayer::getAppTotal() {
  return static_cast<int>(VDataStore::instance()->gameList.size());
}

std::string VDebugStartLayer::getAppNameWithIndex(int index) {
  const auto& list = VDataStore::instance()->gameList;
  // An index outside the list gives an empty title, not an error; the sign is tested before the
  // cast to an unsigned type.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  auto info = EGameInfo::create(list[index].asValueMap());
  return info ? info->getJTitle() : std::string();
}

void VDebugStartLayer::startApp(int index) {
  const auto& list = VDataStore::instance()->gameList;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  auto info = EGameInfo::create(list[index].asValueMap());
  if (!info) return;
  // The scene switch is given the entry's u_game_name, not the title shown in the row.
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch(info->getUGameName()));
}

engine::Size VDebugStartLayer::cellSizeForIndex(engine::TableView*, long) {
  return {engine::Director::instance().getVisibleSize().width, kRowHeight};
}

engine::Ptr<engine::TableViewCell> VDebugStartLayer::cellAtIndex(engine::TableView*, long idx) {
  float width = engine::Director::instance().getVisibleSize().width;
  auto cell = engine::make<VCustomTableViewCell>();
  // The row's size is what a tap is tested against.
  cell->setContentSize({width, kRowHeight});
  // Row 0 takes the even colour, row 1 the odd one, and so on in turn. The background is added
  // before the label so that the text lies on top of it.
  auto background = engine::Sprite::createBox({width, kRowHeight}, idx % 2 == 0 ? kEvenRow : kOddRow);
  background->setAnchorPoint({0, 0});
  background->setPosition(0, 0);
  cell->addChild(background);
  auto label =
      engine::Label::create(getAppNameWithIndex(static_cast<int>(idx)), kFont, kFontSize, {width, kRowHeight},
                            engine::TextHAlign::Center, engine::TextVAlign::Center);
  label->setAnchorPoint({0, 0});
  label->setPosition(0, 0);
  label->setColor(engine::colors::kWhite);
  label->setTag(static_cast<int>(idx));
  cell->addChild(label);
  return cell;
}

long VDebugStartLayer::numberOfCells(engine::TableView*) {
  return getAppTotal();
}

void VDebugStartLayer::cellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (touched_ || !cell) return;
  // Set before the scene is replaced, so a second tap cannot start another content. Only init()
  // clears it.
  touched_ = true;
  startApp(static_cast<int>(cell->getIdx()));
}
