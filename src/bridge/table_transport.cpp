/*
 * Answers bridge calls from a map of C++ functions instead of a Java runtime. A call looks up its
 * handler by the exact class path, method and signature, copies it and runs it on the caller's
 * thread; an empty result makes callJava use its fallback.
 */
#include "bridge/table_transport.hpp"

#include <cstdio>
#include <exception>

namespace bridge {

void TableTransport::set(std::string classPath, std::string method, std::string signature, Handler handler) {
  // The signature is part of the key, so overloads of one method live side by side; setting the
  // same triple again replaces its handler.
  entries_[Key{std::move(classPath), std::move(method), std::move(signature)}] = std::move(handler);
}

void TableTransport::remove(const std::string& classPath, const std::string& method,
                            const std::string& signature) {
  entries_.erase(Key{classPath, method, signature});
}

bool TableTransport::has(const std::string& classPath, const std::string& method,
                         const std::string& signature) const {
  return entries_.count(Key{classPath, method, signature}) != 0;
}

std::optional<Reply> TableTransport::callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature, std::span<const Arg> args) {
  // A copy of the handler, so that an answer may change the table (a dialog answered in place) safely.
  Handler handler;
  {
    auto it = entries_.find(Key{std::string(classPath), std::string(method), std::string(signature)});
    if (it == entries_.end() || !it->second) return std::nullopt;
    handler = it->second;
  }
  try {
    return handler(args);
  } catch (const std::exception& e) {
    // The views need not end in a null character, so their lengths are passed as precisions.
    std::fprintf(stderr, "bridge: %.*s.%.*s failed: %s\n", int(classPath.size()), classPath.data(),
                 int(method.size()), method.data(), e.what());
    return std::nullopt;
  }
}

}  // namespace bridge
