// The quiz show's own names for the kit's pieces: its sound manager, options store, base layer, pause
// dialog, entry scene and helper class with the content table, the shuffle and the curtains.
#pragma once

#include <initializer_list>
#include <vector>

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "games/eist/catalogue.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/game_util.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct EISTSoundModule;
using EISTSoundManager = VSoundManagerOf<EISTSoundModule>;

namespace eist {
// Every sprite of the show is a picture of its pack, and a screen plays on without any of them: a
// sprite whose picture is missing is never made, and these leave it out.
inline void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}
inline void setCell(engine::Sprite* sprite, engine::Rect cell) {
  if (sprite) sprite->setTextureRect(cell);
}
}  // namespace eist

class EISTUtil : public engine::Ref, public kit::PackPaths<EISTUtil> {
 public:
  static constexpr const char* kWord = "EIST";
  static constexpr const char* kImages = "EIST/images/";
  static constexpr const char* kSounds = "EIST/sounds/";
  static inline const auto& contentsData = eist::kContentsData;
  static inline const auto& questionNum = eist::kQuestionNum;

  static std::vector<int> createRandomIndexs(int n);
  // Start the curtain movements on the two halves and return at once: an opening is complete 1.5 s
  // after the call, a closing 2.0 s after it. The moves are relative to where the halves are.
  static void openCurtain(engine::Sprite* left, engine::Sprite* right);
  static void closeCurtain(engine::Sprite* left, engine::Sprite* right);

  // Decodes the show's pictures of these names side by side, for a screen about to ask for them in turn.
  static void prefetchCommonImages(std::initializer_list<const char*> files);
  static std::string categoryImage(int category, const std::string& file) {
    return getResourcesPathByDownload("images/", category, file);
  }
  static std::string categorySound(int category, const std::string& file) {
    return getResourcesPathByDownload("sounds/", category, file);
  }
};

// The show's one option, kept for the app's run and never saved: whether the quiz and the result
// show play their music.
class EISTDataStore : public kit::Singleton<EISTDataStore> {
 public:
  virtual bool getIsPlayBGMOn() const { return isPlayBGMOn_; }
  virtual void setIsPlayBGMOn(bool on) { isPlayBGMOn_ = on; }

 private:
  bool isPlayBGMOn_ = true;
};

class EISTBaseLayer : public kit::BaseLayer {};

using EISTPauseDelegate = kit::PauseDelegate;

class EISTPauseLayer : public kit::PauseLayer {
 public:
  using kit::PauseLayer::PauseLayer;
  static constexpr const char* kSheet = "eist_dialogue.png";
  static engine::Ptr<EISTPauseLayer> create(EISTPauseDelegate* delegate) {
    return createWith<EISTPauseLayer>(delegate, kit::pause_layouts::kStandard, EISTUtil::commonImage(kSheet));
  }
};

// The entry scene: opens the title of a category with its opening.
class EISTLoadingLayer : public kit::LoadingLayer {
 public:
  EISTLoadingLayer();
  static engine::Ptr<engine::Scene> sceneWith(int category, bool skipOpening);
  int getCategoryCode() const { return getCode(); }
  void setCategoryCode(int category) { setCode(category); }
};
