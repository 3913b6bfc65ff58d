#pragma once
// A transport served by C++ functions keyed by class path, method and signature: the desktop host fills
// it with its answers to the Java methods the app calls, and tests fill it with doubles.

#include <map>
#include <string>
#include <tuple>

#include "bridge/transport.hpp"

namespace bridge {

class TableTransport final : public Transport {
 public:
  using Handler = std::function<Reply(std::span<const Arg> args)>;

  void set(std::string classPath, std::string method, std::string signature, Handler handler);
  void remove(const std::string& classPath, const std::string& method, const std::string& signature);
  bool has(const std::string& classPath, const std::string& method, const std::string& signature) const;
  void clear() { entries_.clear(); }

  // A missing entry, or one that throws, is a missing method: the wrapper returns its default.
  std::optional<Reply> callStatic(std::string_view classPath, std::string_view method,
                                  std::string_view signature, std::span<const Arg> args) override;

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, Handler, std::less<>> entries_;
};

}  // namespace bridge
