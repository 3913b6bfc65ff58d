#pragma once
// The transport over real JNI. Each call looks its class and static method up again, converts the
// arguments, calls, copies the result and deletes every local reference it made; a missing class or
// method, or a Java exception (cleared here), gives the caller its default.

#include <jni.h>

#include <string>

#include "bridge/transport.hpp"

namespace bridge {

class JniTransport final : public Transport {
 public:
  explicit JniTransport(JavaVM* vm);
  ~JniTransport() override;

  std::optional<Reply> callStatic(std::string_view classPath, std::string_view method,
                                  std::string_view signature, std::span<const Arg> args) override;

  // A class loader to ask when FindClass cannot see the app's classes (a thread the JVM did not start
  // sees only the system classes). Kept as a global reference; the classes themselves never are.
  void setClassLoader(JNIEnv* env, jobject loader);

 private:
  JNIEnv* environment();
  jclass findClass(JNIEnv* env, std::string_view classPath);

  JavaVM* vm_;
  jobject classLoader_ = nullptr;
  jmethodID loadClass_ = nullptr;
};

// Text across the boundary as UTF-16, so characters outside the basic plane survive both ways.
std::string toNative(JNIEnv* env, jstring text);
jstring toJava(JNIEnv* env, std::string_view text);

}  // namespace bridge
