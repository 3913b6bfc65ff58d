#include "bridge/jni/jni_transport.hpp"

#include <cstdio>
#include <vector>

#include "bridge/utf8.hpp"

namespace bridge {
namespace {

// Clears a pending exception; true when there was one.
bool cleared(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// The argument kinds and the return kind of a signature, or false when it is not one this layer makes.
bool parseSignature(std::string_view signature, std::vector<char>& params, char& result) {
  constexpr std::string_view kString = "Ljava/lang/String;";
  if (signature.empty() || signature[0] != '(') return false;
  std::size_t i = 1;
  while (i < signature.size() && signature[i] != ')') {
    char c = signature[i];
    if (c == 'Z' || c == 'I' || c == 'J' || c == 'F' || c == 'D') {
      params.push_back(c);
      ++i;
    } else if (signature.substr(i, kString.size()) == kString) {
      params.push_back('S');
      i += kString.size();
    } else if (signature.substr(i, 2) == "[B") {
      params.push_back('B');
      i += 2;
    } else {
      return false;
    }
  }
  if (i >= signature.size()) return false;
  std::string_view tail = signature.substr(i + 1);
  if (tail == kString) {
    result = 'S';
    return true;
  }
  if (tail.size() == 1 && std::string_view("VZIF").find(tail[0]) != std::string_view::npos) {
    result = tail[0];
    return true;
  }
  return false;
}

bool fits(char kind, const Arg& arg) {
  switch (kind) {
    case 'Z':
      return std::holds_alternative<bool>(arg);
    case 'I':
      return std::holds_alternative<std::int32_t>(arg);
    case 'J':
      return std::holds_alternative<std::int64_t>(arg);
    case 'F':
      return std::holds_alternative<float>(arg);
    case 'D':
      return std::holds_alternative<double>(arg);
    case 'S':
      return std::holds_alternative<std::string_view>(arg);
    case 'B':
      return std::holds_alternative<Bytes>(arg);
  }
  return false;
}

}  // namespace

std::string toNative(JNIEnv* env, jstring text) {
  if (!text) return "";
  jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  if (cleared(env)) return "";
  return utf16ToUtf8(units);
}

jstring toJava(JNIEnv* env, std::string_view text) {
  std::u16string units = utf8ToUtf16(text);
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (cleared(env)) return nullptr;
  return s;
}

JniTransport::JniTransport(JavaVM* vm) : vm_(vm) {}

JniTransport::~JniTransport() {
  if (!classLoader_) return;
  if (JNIEnv* env = environment()) env->DeleteGlobalRef(classLoader_);
}

void JniTransport::setClassLoader(JNIEnv* env, jobject loader) {
  if (classLoader_) env->DeleteGlobalRef(classLoader_);
  classLoader_ = nullptr;
  loadClass_ = nullptr;
  if (!loader) return;
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  if (cleared(env) || !loaderClass) return;
  loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  env->DeleteLocalRef(loaderClass);
  if (cleared(env) || !loadClass_) {
    loadClass_ = nullptr;
    return;
  }
  classLoader_ = env->NewGlobalRef(loader);
}

JNIEnv* JniTransport::environment() {
  JNIEnv* env = nullptr;
  jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (rc == JNI_OK) return env;
  if (rc != JNI_EDETACHED) return nullptr;
  // A thread the JVM has not seen is attached for as long as it lives, and detached when it ends.
  struct Detach {
    JavaVM* vm = nullptr;
    ~Detach() {
      if (vm) vm->DetachCurrentThread();
    }
  };
  thread_local Detach detach;
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  detach.vm = vm_;
  return env;
}

jclass JniTransport::findClass(JNIEnv* env, std::string_view classPath) {
  std::string name(classPath);
  jclass cls = env->FindClass(name.c_str());
  if (!cleared(env) && cls) return cls;
  if (!classLoader_) return nullptr;
  for (char& c : name)
    if (c == '/') c = '.';
  jstring javaName = toJava(env, name);
  if (!javaName) return nullptr;
  auto found = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, javaName));
  bool threw = cleared(env);
  env->DeleteLocalRef(javaName);
  if (threw) {
    if (found) env->DeleteLocalRef(found);
    return nullptr;
  }
  return found;
}

std::optional<Reply> JniTransport::callStatic(std::string_view classPath, std::string_view method,
                                              std::string_view signature, std::span<const Arg> args) {
  std::vector<char> kinds;
  char resultKind = 0;
  if (!parseSignature(signature, kinds, resultKind) || kinds.size() != args.size()) return std::nullopt;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!fits(kinds[i], args[i])) return std::nullopt;

  JNIEnv* env = environment();
  if (!env) return std::nullopt;

  jclass cls = findClass(env, classPath);
  if (!cls) return std::nullopt;
  std::string name(method), sig(signature);
  jmethodID id = env->GetStaticMethodID(cls, name.c_str(), sig.c_str());
  if (cleared(env) || !id) {
    env->DeleteLocalRef(cls);
    return std::nullopt;
  }

  // Arguments in their order; texts and byte arrays are new local references, deleted after the call.
  std::vector<jvalue> values(args.size());
  std::vector<jobject> locals;
  bool converted = true;
  for (std::size_t i = 0; i < args.size() && converted; ++i) {
    const Arg& arg = args[i];
    switch (kinds[i]) {
      case 'Z':
        values[i].z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
        break;
      case 'I':
        values[i].i = std::get<std::int32_t>(arg);
        break;
      case 'J':
        values[i].j = std::get<std::int64_t>(arg);
        break;
      case 'F':
        values[i].f = std::get<float>(arg);
        break;
      case 'D':
        values[i].d = std::get<double>(arg);
        break;
      case 'S': {
        jstring s = toJava(env, std::get<std::string_view>(arg));
        converted = s != nullptr;
        values[i].l = s;
        if (s) locals.push_back(s);
        break;
      }
      case 'B': {
        Bytes bytes = std::get<Bytes>(arg);
        jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size));
        if (cleared(env) || !array) {
          converted = false;
          break;
        }
        locals.push_back(array);
        if (bytes.size > 0)
          env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size),
                                  reinterpret_cast<const jbyte*>(bytes.data));
        converted = !cleared(env);
        values[i].l = array;
        break;
      }
    }
  }

  std::optional<Reply> reply;
  jobject object = nullptr;
  if (converted) {
    switch (resultKind) {
      case 'V':
        env->CallStaticVoidMethodA(cls, id, values.data());
        reply = Reply{};
        break;
      case 'Z':
        reply = Reply{env->CallStaticBooleanMethodA(cls, id, values.data()) != JNI_FALSE};
        break;
      case 'I':
        reply = Reply{std::int32_t(env->CallStaticIntMethodA(cls, id, values.data()))};
        break;
      case 'F':
        reply = Reply{float(env->CallStaticFloatMethodA(cls, id, values.data()))};
        break;
      case 'S':
        object = env->CallStaticObjectMethodA(cls, id, values.data());
        break;
    }
    if (cleared(env)) {
      std::fprintf(stderr, "bridge: %s.%s threw; its default is used\n", std::string(classPath).c_str(),
                   name.c_str());
      reply.reset();
    } else if (resultKind == 'S') {
      reply = Reply{toNative(env, static_cast<jstring>(object))};
    }
  }

  // The class first, then the arguments in order, then the result.
  env->DeleteLocalRef(cls);
  for (jobject local : locals) env->DeleteLocalRef(local);
  if (object) env->DeleteLocalRef(object);
  return reply;
}

}  // namespace bridge
