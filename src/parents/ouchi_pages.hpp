// The parents' corner: its main page (two information pages, the how-to-play list, the outside web
// pages and the terms of use), the how-to-play list with one button a game, and the viewer that shows
// the tall explanation pictures of a page type in a vertical scroll.
#pragma once

#include <string>
#include <vector>

#include "bridge/delegates.hpp"
#include "shell/base_config.hpp"

class ECMOuchiLayer : public ECMBaseConfigLayer, public VDeviceBridgeDialogDelegate {
 public:
  static constexpr int kPageType = 1;
  static constexpr int kTermsDialogTag = -1;
  static constexpr const char* kTermsTitle = "「ルメコ！イングリッシュスクール！」利用規約";
  static constexpr const char* kTermsFile = "eula_ver_3_0.txt";
  enum Tag {
    kAboutLumeko = 1,
    kAboutApp = 2,
    kHowToPlay = 3,
    kFaq = 4,
    kContact = 5,
    kAboutStore = 6,
    kPrivacy = 7,
    kLegalNotice = 8,
    kTerms = 9
  };

  ECMOuchiLayer() : ECMBaseConfigLayer(kPageType) {}
  static engine::Ptr<ECMOuchiLayer> create(engine::Node* parent, DialogListener complete, void* completedData,
                                           DialogListener close, void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void dialogButtonCallback(int tag, int buttonIndex) override;

  void _onBtnSubConfig(engine::Ref* sender);
  void _onBtnSite(engine::Ref* sender);
  void _subConfigClose(engine::Node* page, void* data);

  // The outside address of a link button, and its analytics content type; empty for other tags.
  static std::string addressOf(int tag);
  static const char* contentTypeOf(int tag);
  engine::MenuItem* button(int tag) const;

 private:
  std::vector<engine::MenuItem*> buttons_;
};

class ECMOuchiHowtoplayLayer : public ECMBaseConfigLayer {
 public:
  static constexpr int kPageType = 5;
  static constexpr int kGames = 8;
  static constexpr int kFirstDetailPage = 10;  // a button's page type is its tag plus 9

  ECMOuchiHowtoplayLayer() : ECMBaseConfigLayer(kPageType) {}
  static engine::Ptr<ECMOuchiHowtoplayLayer> create(engine::Node* parent, DialogListener complete,
                                                    void* completedData, DialogListener close,
                                                    void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  void _onBtnSubConfig(engine::Ref* sender);
  void _subConfigClose(engine::Node* page, void* data);

  engine::MenuItem* button(int tag) const;
  engine::Node* list() const { return list_; }

 private:
  std::vector<engine::MenuItem*> buttons_;
  engine::Node* list_ = nullptr;
};

class ECMOuchiDetailLayer : public ECMBaseConfigLayer {
 public:
  explicit ECMOuchiDetailLayer(int pageType) : ECMBaseConfigLayer(pageType) {}
  static engine::Ptr<ECMOuchiDetailLayer> create(int pageType, engine::Node* parent, DialogListener complete,
                                                 void* completedData, DialogListener close, void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  // The pictures of a page type, top first; empty for a page type that has none.
  static std::vector<std::string> picturesOf(int pageType);
  // Centre heights of pictures stacked from the bottom up, from their heights top first, and the total.
  struct Stack {
    std::vector<float> centres;
    float height = 0;
  };
  static Stack stack(const std::vector<float>& heights);

  engine::Node* scroller() const { return scroller_; }

 private:
  engine::Node* scroller_ = nullptr;
};
