#pragma once
// Results that come back from the Java side later, with nothing in them that tells which request they
// answer, are delivered through named slots: a requester leaves a function under the name of the result
// it expects, and the result's arrival runs it once and forgets it.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ref.hpp"

class VFIRUtilCallbackManager : public engine::Ref {
 public:
  using Result = std::map<std::string, std::string>;
  using Func = std::function<void(Result)>;

  static VFIRUtilCallbackManager* instance();
  static void purgeInstance();

  // Puts `func` in the slot, replacing (uncalled) whatever waits there.
  void addFunc(std::string name, Func func);
  // Empties the slot, if there is one; makes no slot.
  void removeFunc(std::string name);
  // Runs the waiting function with the result and forgets it; an empty slot drops the result.
  void executeFunc(std::string name, Result result);

  bool hasSlot(const std::string& name) const { return slots_.count(name) != 0; }
  std::size_t waiting(const std::string& name) const;

 private:
  std::map<std::string, Func> slots_;  // an empty function: nothing waits
};
