// The common library's XML loader: a node that listens to the engine's SAX parser and hands every event
// to an owner object through hooks, then reports the end of a load through a complete or error listener.
// The owner keeps the loader alive until a listener has run; the loader does not hold its target.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/sax.hpp"

// One parser event, alive for the length of the hook call.
struct VXMLEvent {
  void* context = nullptr;
  std::string text;                     // element name, or the character data
  std::vector<std::string> attributes;  // name, value, name, value... for start events
  int length = 0;                       // of the character data
};

class VXMLLoaderSync : public engine::Node, public engine::SaxDelegate {
 public:
  using Listener = std::function<void(engine::Ref* target, engine::Ref* loader)>;
  using Hook = std::function<void(engine::Ref* target, engine::Node* loader, VXMLEvent* event)>;

  void setCallbackTarget(engine::Ref* target) { callbackTarget_ = target; }
  engine::Ref* callbackTarget() const { return callbackTarget_; }
  void setCompleteEventListener(Listener l) { completeListener_ = std::move(l); }
  void setErrorEventListener(Listener l) { errorListener_ = std::move(l); }
  void setStartElement(Hook h) { startElementHook_ = std::move(h); }
  void setTextHandler(Hook h) { textHandlerHook_ = std::move(h); }
  void setEndElement(Hook h) { endElementHook_ = std::move(h); }
  // Member functions of the target's class.
  template <class T>
  void setCompleteEventListener(void (T::*fn)(engine::Ref*)) {
    completeListener_ = [fn](engine::Ref* t, engine::Ref* s) { (static_cast<T*>(t)->*fn)(s); };
  }
  template <class T>
  void setErrorEventListener(void (T::*fn)(engine::Ref*)) {
    errorListener_ = [fn](engine::Ref* t, engine::Ref* s) { (static_cast<T*>(t)->*fn)(s); };
  }
  template <class T>
  void setStartElement(void (T::*fn)(engine::Node*, VXMLEvent*)) {
    startElementHook_ = [fn](engine::Ref* t, engine::Node* l, VXMLEvent* e) {
      (static_cast<T*>(t)->*fn)(l, e);
    };
  }
  template <class T>
  void setTextHandler(void (T::*fn)(engine::Node*, VXMLEvent*)) {
    textHandlerHook_ = [fn](engine::Ref* t, engine::Node* l, VXMLEvent* e) {
      (static_cast<T*>(t)->*fn)(l, e);
    };
  }
  template <class T>
  void setEndElement(void (T::*fn)(engine::Node*, VXMLEvent*)) {
    endElementHook_ = [fn](engine::Ref* t, engine::Node* l, VXMLEvent* e) {
      (static_cast<T*>(t)->*fn)(l, e);
    };
  }

  // The parser's three callbacks, as the loader's own virtual operations.
  virtual void startElement(void* context, const std::string& name,
                            const std::vector<std::string>& attributes);
  virtual void endElement(void* context, const std::string& name);
  virtual void textHandler(void* context, const char* chars, int length);

  // Loads a file (found through the engine's file lookup) or text in memory, then calls a listener.
  void xmlload(const std::string& path);
  void xmlload(const char* text, unsigned size);
  bool innerxmlload();
  void innerxmlloaded();
  void mainCallback(float);

  bool loadResult() const { return loadResult_; }
  const std::string& filePath() const { return filePath_; }
  const std::string& parserError() const { return parser_.error(); }

 protected:
  bool loadResult_ = false;
  std::string filePath_;
  engine::Ref* callbackTarget_ = nullptr;
  Listener completeListener_, errorListener_;
  Hook startElementHook_, textHandlerHook_, endElementHook_;
  engine::SaxParser parser_;

 protected:
  void startElement(std::string_view name, const engine::SaxAttributes& attributes) final;
  void endElement(std::string_view name) final;
  void text(std::string_view chars) final;
};

class VXMLLoader : public VXMLLoaderSync {
 public:
  // Parses on the engine's background queue ("other"); the hooks run there, the listener on the main
  // thread. The loader holds itself until then.
  void xmlloadAsync(const std::string& path);
  bool lazyInitThreadSemphore() { return true; }
  void xmlloadAsyncCallback(engine::Node*, void*) { innerxmlload(); }
};
