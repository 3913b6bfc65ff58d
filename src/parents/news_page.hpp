// The news page of the main menu: a fixed news picture and three buttons that open outside web pages
// (the product's site, its Facebook page and the maker's site) in the browser, each press logged.
#pragma once

#include <string>
#include <vector>

#include "shell/base_config.hpp"

class ECMNewsLayer : public ECMBaseConfigLayer {
 public:
  static constexpr int kPageType = 20;

  ECMNewsLayer() : ECMBaseConfigLayer(kPageType) {}
  static engine::Ptr<ECMNewsLayer> create(engine::Node* parent, DialogListener complete, void* completedData,
                                          DialogListener close, void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  void _onBtnSite(engine::Ref* sender);

  static std::string addressOf(int tag);
  static const char* contentTypeOf(int tag);
  engine::MenuItem* button(int tag) const;

 private:
  std::vector<engine::MenuItem*> buttons_;
};
