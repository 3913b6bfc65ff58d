// The typed view of one game-list entry, built on demand from the entry's value map.
#pragma once

#include <string>

#include "engine/ref.hpp"
#include "engine/value.hpp"

class EGameInfo : public engine::Ref {
 public:
  // Null when the map lacks one of the required keys ("kanri_no" aside, which the data store supplies,
  // every key must be there).
  static engine::Ptr<EGameInfo> create(const engine::ValueMap& entry);
  // A placeholder entry.
  static engine::Ptr<EGameInfo> createDummy();
  bool init(const engine::ValueMap& entry);
  bool init();

  virtual int getKanriNo() const { return kanriNo_; }
  virtual void setKanriNo(int n) { kanriNo_ = n; }
  virtual bool getIsDammy() const { return isDummy_; }
  virtual void setIsDammy(bool d) { isDummy_ = d; }
  virtual std::string getGameCode() const { return gameCode_; }
  virtual std::string getGameCodeParent() const { return parentCode_; }
  virtual std::string getUGameName() const { return contentCode_; }
  virtual std::string getJTitle() const { return title_; }
  virtual std::string getGameDetail() const { return detail_; }
  virtual int getPolisy() const { return policy_; }
  virtual int getCategory1() const { return category1_; }
  virtual int getCategory2() const { return category2_; }
  virtual int getAvailable() const { return available_; }
  virtual int getIsNew() const { return isNew_; }

  // The first required key the entry lacks, or empty when it has them all.
  static std::string missingKey(const engine::ValueMap& entry);

 private:
  int kanriNo_ = 0;
  bool isDummy_ = false;
  std::string gameCode_, parentCode_, contentCode_, title_, detail_;
  int policy_ = 0, category1_ = 0, category2_ = 0, available_ = 0, isNew_ = 0;
};
