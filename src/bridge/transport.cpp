#include "bridge/transport.hpp"

#include <atomic>

namespace bridge {
namespace {

// Stands in until a host installs a transport: the Java side is simply not there.
class MissingTransport final : public Transport {
 public:
  std::optional<Reply> callStatic(std::string_view, std::string_view, std::string_view,
                                  std::span<const Arg>) override {
    return std::nullopt;
  }
};

MissingTransport missing;
std::atomic<Transport*> current{nullptr};
thread_local bool answered = false;

}  // namespace

Transport& transport() {
  Transport* t = current.load(std::memory_order_acquire);
  return t ? *t : missing;
}

void setTransport(Transport* transport) {
  current.store(transport, std::memory_order_release);
}
bool hasTransport() {
  return current.load(std::memory_order_acquire) != nullptr;
}
bool lastCallAnswered() {
  return answered;
}
void detail::noteAnswered(bool value) {
  answered = value;
}

}  // namespace bridge
