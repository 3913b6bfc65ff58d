#pragma once
// The one door to the device's Java side: a static method named by class path, method name and JNI
// signature, called with typed arguments. Real JNI and the desktop's table of C++ functions both sit
// behind it, so the wrappers cannot tell which host answers them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace bridge {

// A byte buffer passed as a Java byte array; the bytes are only read during the call.
struct Bytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// One argument, in the order of the signature: Z, I, J, F, D, Ljava/lang/String; or [B.
using Arg = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string_view, Bytes>;

// What came back: nothing for V, or the value of a Z, I, F or String result (a null string reads as "").
using Reply = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

class Transport {
 public:
  virtual ~Transport() = default;
  // Calls one static method. Returns nothing when the class or method is missing, the arguments do not
  // fit the signature, or the method failed (a thrown Java exception is cleared); the caller then uses
  // its own default.
  virtual std::optional<Reply> callStatic(std::string_view classPath, std::string_view method,
                                          std::string_view signature, std::span<const Arg> args) = 0;
};

// The transport the wrappers use; a host installs its own at start-up. Until then every call is missing.
Transport& transport();
void setTransport(Transport* transport);
bool hasTransport();

// Whether the last call made on this thread through callJava reached a method that answered. The
// managers use it to tell a dialog or view that never opened from one that is waiting for its answer.
bool lastCallAnswered();

namespace detail {
void noteAnswered(bool answered);
inline Arg toArg(bool v) {
  return v;
}
inline Arg toArg(std::int32_t v) {
  return v;
}
inline Arg toArg(std::int64_t v) {
  return v;
}
inline Arg toArg(float v) {
  return v;
}
inline Arg toArg(double v) {
  return v;
}
inline Arg toArg(const std::string& v) {
  return std::string_view(v);
}
inline Arg toArg(std::string_view v) {
  return v;
}
inline Arg toArg(const char* v) {
  return std::string_view(v ? v : "");
}
inline Arg toArg(Bytes v) {
  return v;
}
}  // namespace detail

// One typed call: the result of the method, or `fallback` when it is missing or answers another type.
template <class R, class... A>
R callJava(std::string_view classPath, std::string_view method, std::string_view signature, R fallback,
           const A&... args) {
  const Arg packed[sizeof...(A) + 1] = {detail::toArg(args)..., Arg{false}};
  auto reply =
      transport().callStatic(classPath, method, signature, std::span<const Arg>(packed, sizeof...(A)));
  detail::noteAnswered(reply.has_value());
  if (!reply) return fallback;
  if constexpr (std::is_same_v<R, void>) {
    return;
  } else {
    if (auto* value = std::get_if<R>(&*reply)) return std::move(*value);
    return fallback;
  }
}

// The same for a method whose result nobody reads.
template <class... A>
void callJavaVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                  const A&... args) {
  const Arg packed[sizeof...(A) + 1] = {detail::toArg(args)..., Arg{false}};
  auto reply =
      transport().callStatic(classPath, method, signature, std::span<const Arg>(packed, sizeof...(A)));
  detail::noteAnswered(reply.has_value());
}

// Reading arguments inside a table entry; a wrong index or type reads as the type's empty value.
template <class T>
T argAt(std::span<const Arg> args, std::size_t index) {
  if (index >= args.size()) return T{};
  if (auto* v = std::get_if<T>(&args[index])) return *v;
  return T{};
}

}  // namespace bridge
