/*
 * Turns XML events into nested VPValue containers and writes such a map back out. plistload()
 * registers the three handlers; startelement() opens containers and notes which kind of text
 * follows, texthandler() gathers it, and endelement() converts it and passes it to store(). Three
 * stacks follow the nesting: one for the kind of each open container and one each for pointers to
 * the open maps and arrays. A null pointer there means that the container's contents are dropped,
 * which is how a document with the other root leaves the result empty. The writer is separate and
 * walks the values by recursion.
 */
#include "app/loader/plist_loader.hpp"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/plist.hpp"
#include "engine/saturate.hpp"

// The root kind has to be set before loading, because startelement() attaches the root container
// only when the kind matches. The map is returned as a copy, since the loader goes away with this
// call. A well-formed file with an array at its top gives an empty map and still sets ok to true.
VPValueMap VPValuePlistLoader::getValueMapFromFile(const std::string& path, bool* ok) {
  auto loader = engine::make<VPValuePlistLoader>();
  loader->rootKind_ = kRootDictionary;
  bool parsed = loader->plistload(path);
  if (ok) *ok = parsed;
  return loader->rootMap_;
}

VPValueVector VPValuePlistLoader::getValueVectorFromFile(const std::string& path, bool* ok) {
  auto loader = engine::make<VPValuePlistLoader>();
  loader->rootKind_ = kRootArray;
  bool parsed = loader->plistload(path);
  if (ok) *ok = parsed;
  return loader->rootVector_;
}

// The reference points into this loader and is good only as long as the loader is. Whether the
// parse succeeded is not passed on here; plistload() returns that.
VPValueMap& VPValuePlistLoader::initdictionaryWithContentsOfFile(const std::string& path) {
  rootKind_ = kRootDictionary;
  plistload(path);
  return rootMap_;
}

VPValueVector& VPValuePlistLoader::initarrayWithContentsOfFile(const std::string& path) {
  rootKind_ = kRootArray;
  plistload(path);
  return rootVector_;
}

bool VPValuePlistLoader::plistload(const std::string& path) {
  auto xml = engine::make<VXMLLoaderSync>();
  xml->setCallbackTarget(this);
  xml->setStartElement(&VPValuePlistLoader::startelement);
  xml->setTextHandler(&VPValuePlistLoader::texthandler);
  xml->setEndElement(&VPValuePlistLoader::endelement);
  // The parse state is torn down right after this call, so the handlers must have received their
  // events by the time it returns.
  xml->xmlload(path);
  // Containers of a document that broke off stay as far as they were read; nothing points into them now.
  currentMap_ = nullptr;
  currentVector_ = nullptr;
  openMaps_ = {};
  openVectors_ = {};
  openStates_ = {};
  parseState_ = kNone;
  currentText_.clear();
  // Read before the flag is reset below, so that one document nested too deep does not spoil the
  // next load.
  bool whole = xml->loadResult() && !tooDeep_;
  tooDeep_ = false;
  return whole;
}

void VPValuePlistLoader::startelement(engine::Node*, VXMLEvent* event) {
  const std::string& name = event->text;
  if (tooDeep_) return;
  // Counts the containers already open, before the new one is pushed: with kMaxDepth + 1 of them
  // open, the next is refused.
  if ((name == "dict" || name == "array") &&
      openStates_.size() > static_cast<std::size_t>(engine::plist::kMaxDepth)) {
    // Values this deep would be copied and freed by recursion: a document may not nest them.
    tooDeep_ = true;
    return;
  }
  if (name == "dict") {
    // A container at the document's top is the root one, on every load: a second file adds to the first.
    if (rootKind_ == kRootDictionary && openStates_.empty()) currentMap_ = &rootMap_;
    parseState_ = kDict;
    if (!openStates_.empty()) {
      if (openStates_.top() == kDict) {
        VPValueMap* parent = openMaps_.top();
        // The new map is placed in its parent first and then filled through the pointer, so
        // closing it needs no copy. A key that appears twice keeps the later value, because the
        // assignment replaces the earlier one.
        currentMap_ = parent ? &((*parent)[currentKey_] = VPValue(VPValueMap())).asVPValueMap() : nullptr;
      } else {
        currentMap_ =
            currentVector_ ? &currentVector_->emplace_back(VPValue(VPValueMap())).asVPValueMap() : nullptr;
      }
    }
    openStates_.push(kDict);
    openMaps_.push(currentMap_);
  } else if (name == "array") {
    parseState_ = kArray;
    if (rootKind_ == kRootArray && openStates_.empty()) currentVector_ = &rootVector_;
    if (!openStates_.empty()) {
      if (openStates_.top() == kDict) {
        currentVector_ = currentMap_
                             ? &((*currentMap_)[currentKey_] = VPValue(VPValueVector())).asVPValueVector()
                             : nullptr;
      } else {
        // An array directly inside an array is appended to the enclosing one, taken from the top
        // of the stack.
        VPValueVector* parent = openVectors_.empty() ? nullptr : openVectors_.top();
        currentVector_ = parent ? &parent->emplace_back(VPValue(VPValueVector())).asVPValueVector() : nullptr;
      }
    }
    openStates_.push(kArray);
    // Pushed even when null, so that the pointer stacks stay in step with openStates_ and the
    // matching end tag pops the right entry.
    openVectors_.push(currentVector_);
  } else if (name == "key") {
    parseState_ = kKey;
  } else if (name == "integer") {
    parseState_ = kInteger;
  } else if (name == "real") {
    parseState_ = kReal;
  } else if (name == "string") {
    parseState_ = kString;
  } else {
    // The elements true and false come here too; they carry no text and are stored by
    // endelement(). Other unknown elements have their text skipped and store nothing.
    parseState_ = kNone;
  }
}

void VPValuePlistLoader::texthandler(engine::Node*, VXMLEvent* event) {
  if (tooDeep_) return;
  // Added up rather than assigned, so a value whose text arrives in several events is kept whole
  // until its end tag.
  if (parseState_ == kInteger || parseState_ == kReal || parseState_ == kString)
    currentText_ += event->text;
  else if (parseState_ == kKey)
    currentKey_ = event->text;
}

// Puts a finished value where the innermost open container says: under currentKey_ in a map, at
// the end of an array. With nothing open it is treated as a map entry, and a null target drops it.
void VPValuePlistLoader::store(VPValue value) {
  State enclosing = openStates_.empty() ? kDict : openStates_.top();
  if (enclosing == kDict) {
    if (currentMap_) (*currentMap_)[currentKey_] = std::move(value);
  } else if (currentVector_) {
    currentVector_->push_back(std::move(value));
  }
}

void VPValuePlistLoader::endelement(engine::Node*, VXMLEvent* event) {
  if (tooDeep_) return;
  const std::string& name = event->text;
  if (name == "dict") {
    // Pops only when the innermost open container is of the same kind; the three stacks would
    // otherwise fall out of step.
    if (!openStates_.empty() && openStates_.top() == kDict) {
      openStates_.pop();
      openMaps_.pop();
      // With nothing open any more, only the root container may still take values: a closed inner
      // container can be replaced by a later value, and nothing may keep pointing into it.
      if (!openMaps_.empty())
        currentMap_ = openMaps_.top();
      else if (currentMap_ != &rootMap_)
        currentMap_ = nullptr;
    }
  } else if (name == "array") {
    if (!openStates_.empty() && openStates_.top() == kArray) {
      openStates_.pop();
      openVectors_.pop();
      if (!openVectors_.empty())
        currentVector_ = openVectors_.top();
      else if (currentVector_ != &rootVector_)
        currentVector_ = nullptr;
    }
  } else if (name == "true" || name == "false") {
    store(VPValue(name == "true"));
  } else if (name == "string") {
    // An empty string element has gathered no text and stores an empty string.
    store(VPValue(currentText_));
    currentText_.clear();
  } else if (name == "integer") {
    // Text beyond an int's range is held at the limit, so 99999999999 becomes 2147483647; text
    // without leading digits gives 0.
    store(VPValue(engine::saturate<int>(std::strtoll(currentText_.c_str(), nullptr, 10))));
    currentText_.clear();
  } else if (name == "real") {
    store(VPValue(std::strtod(currentText_.c_str(), nullptr)));
    currentText_.clear();
  }
  // Between elements the state must be neutral: were it still kKey after a key's end tag, the line
  // break before the value would overwrite currentKey_.
  parseState_ = kNone;
}

namespace {

void writeValue(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const VPValue& value);

// Writes each key followed by its value, in the map's sorted order. The document owns every node
// it creates, so nothing is deleted here. tinyxml2 escapes characters such as & when it saves,
// which is why keys go in as they are.
void writeDict(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const VPValueMap& map) {
  auto* dict = doc.NewElement("dict");
  parent->InsertEndChild(dict);
  for (const auto& [key, value] : map) {
    auto* k = doc.NewElement("key");
    k->SetText(key.c_str());
    dict->InsertEndChild(k);
    writeValue(doc, dict, value);
  }
}

void writeValue(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const VPValue& value) {
  auto text = [&](const char* element) {
    auto* e = doc.NewElement(element);
    e->SetText(value.asString().c_str());
    parent->InsertEndChild(e);
  };
  switch (value.getType()) {
    case VPValue::kInteger:
      text("integer");
      break;
    case VPValue::kFloat:
    case VPValue::kDouble:
      // Both widths share one element, so a float that is saved and loaded again comes back as
      // kDouble.
      text("real");
      break;
    case VPValue::kString:
      text("string");
      break;
    case VPValue::kBoolean:
      parent->InsertEndChild(doc.NewElement(value.asBool() ? "true" : "false"));
      break;
    case VPValue::kVector: {
      auto* array = doc.NewElement("array");
      parent->InsertEndChild(array);
      for (const auto& item : value.asVPValueVector()) writeValue(doc, array, item);
      break;
    }
    case VPValue::kMap:
      writeDict(doc, parent, value.asVPValueMap());
      break;
    default:
      break;  // nothing and integer-keyed maps have no element
  }
}

}  // namespace

// Builds the whole document in memory before saving; the result is false when the file cannot be
// written.
bool VPValuePlistLoader::writeToFile(const VPValueMap& map, const std::string& fullPath) {
  tinyxml2::XMLDocument doc;
  auto* declaration = doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  if (!declaration) return false;
  doc.InsertEndChild(declaration);
  // A proper document type declaration (an element named like one would be saved as "<!DOCTYPE .../>",
  // which no reader accepts).
  doc.InsertEndChild(doc.NewUnknown("DOCTYPE plist"));
  auto* plist = doc.NewElement("plist");
  plist->SetAttribute("version", "1.0");
  doc.InsertEndChild(plist);
  writeDict(doc, plist, map);
  return doc.SaveFile(fullPath.c_str(), false) == tinyxml2::XML_SUCCESS;
}
