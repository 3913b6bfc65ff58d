// Reads an XML property list into VPValue containers with a small stack machine over the XML loader's
// events, and writes a string-keyed map back as a property list.
#pragma once

#include <stack>
#include <string>

#include "app/loader/plist_value.hpp"
#include "app/loader/xml_loader.hpp"
#include "engine/node.hpp"

class VPValuePlistLoader : public engine::Node {
 public:
  enum RootKind { kRootNone = 0, kRootDictionary = 1, kRootArray = 2 };
  enum State { kNone = 0, kKey = 1, kDict = 2, kInteger = 3, kReal = 4, kString = 5, kArray = 6 };

  // A copy of the file's root dictionary or array; empty when the file is missing, damaged or has the
  // other root. `ok`, when given, tells whether the whole document parsed. Containers nested deeper than
  // the engine's own property lists allow make the document damaged: what follows them is not read.
  static VPValueMap getValueMapFromFile(const std::string& path, bool* ok = nullptr);
  static VPValueVector getValueVectorFromFile(const std::string& path, bool* ok = nullptr);

  // On a loader the caller owns; every load adds to the same root container.
  VPValueMap& initdictionaryWithContentsOfFile(const std::string& path);
  VPValueVector& initarrayWithContentsOfFile(const std::string& path);
  // True when the whole document parsed and nested no deeper than allowed.
  bool plistload(const std::string& path);

  void startelement(engine::Node* loader, VXMLEvent* event);
  void texthandler(engine::Node* loader, VXMLEvent* event);
  void endelement(engine::Node* loader, VXMLEvent* event);

  // True when the file was saved.
  static bool writeToFile(const VPValueMap& map, const std::string& fullPath);

  void setRootKind(RootKind kind) { rootKind_ = kind; }
  VPValueMap& rootMap() { return rootMap_; }
  VPValueVector& rootVector() { return rootVector_; }

 private:
  void store(VPValue value);

  RootKind rootKind_ = kRootNone;
  VPValueMap rootMap_;
  VPValueVector rootVector_;
  std::string currentKey_, currentText_;
  State parseState_ = kNone;
  bool tooDeep_ = false;  // a container opened past the depth limit: the rest of the document is ignored
  VPValueMap* currentMap_ = nullptr;
  VPValueVector* currentVector_ = nullptr;
  std::stack<VPValueMap*> openMaps_;
  std::stack<VPValueVector*> openVectors_;
  std::stack<State> openStates_;
};
