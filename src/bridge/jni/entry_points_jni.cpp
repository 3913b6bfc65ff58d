// The native methods of the Java side's classes, exported under their JNI names. Each reads its
// arguments, hands them to the bridge's entry point and, for a text result, returns a new Java string.

#include <jni.h>

#include <memory>

#include "bridge/entry_points.hpp"
#include "bridge/jni/jni_transport.hpp"

using bridge::toJava;
using bridge::toNative;
namespace entry = bridge::entry;

namespace {

// The transport the library installs when the JVM loads it, unless the host has one already.
std::unique_ptr<bridge::JniTransport>& loadedTransport() {
  static std::unique_ptr<bridge::JniTransport> transport;
  return transport;
}

// The loading thread's context class loader sees the app's classes; other threads may not.
jobject contextClassLoader(JNIEnv* env) {
  jclass threadClass = env->FindClass("java/lang/Thread");
  if (env->ExceptionCheck() || !threadClass) {
    env->ExceptionClear();
    return nullptr;
  }
  jobject loader = nullptr;
  jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
  jmethodID getLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
  if (!env->ExceptionCheck() && current && getLoader) {
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    if (!env->ExceptionCheck() && thread) {
      loader = env->CallObjectMethod(thread, getLoader);
      env->DeleteLocalRef(thread);
    }
  }
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    loader = nullptr;
  }
  env->DeleteLocalRef(threadClass);
  return loader;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  if (!bridge::hasTransport()) {
    auto& transport = loadedTransport();
    transport = std::make_unique<bridge::JniTransport>(vm);
    if (jobject loader = contextClassLoader(env)) {
      transport->setClassLoader(env, loader);
      env->DeleteLocalRef(loader);
    }
    bridge::setTransport(transport.get());
  }
  return JNI_VERSION_1_6;
}

// Device bridge.
JNIEXPORT void JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewInnerWebViewCallback(JNIEnv*, jclass) {
  entry::viewInnerWebViewCallback();
}
JNIEXPORT void JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewInnerMovieViewCallback(JNIEnv*, jclass) {
  entry::viewInnerMovieViewCallback();
}
JNIEXPORT void JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewInnerMovieViewWithSeekCallback(JNIEnv*, jclass) {
  entry::viewInnerMovieViewWithSeekCallback();
}
JNIEXPORT void JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewInnerMailViewCallback(JNIEnv*, jclass) {
  entry::viewInnerMailViewCallback();
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewMediaFolderCallback(
    JNIEnv* env, jclass, jstring path) {
  entry::viewMediaFolderCallback(toNative(env, path));
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_showDialogWithTitleCallback(
    JNIEnv*, jclass, jint index) {
  entry::showDialogWithTitleCallback(index);
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewInputFormTextCallback(
    JNIEnv* env, jclass, jboolean result, jint tag, jstring text) {
  entry::viewInputFormTextCallback(result != JNI_FALSE, tag, toNative(env, text));
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_viewInputFormDateYmdCallback(
    JNIEnv* env, jclass, jboolean result, jint tag, jstring year, jstring month, jstring day) {
  entry::viewInputFormDateYmdCallback(result != JNI_FALSE, tag, toNative(env, year), toNative(env, month),
                                      toNative(env, day));
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_userDefaultsSetStringForKey(
    JNIEnv* env, jclass, jstring key, jstring value) {
  entry::userDefaultsSetStringForKey(toNative(env, key), toNative(env, value));
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_userDefaultsSetBoolForKey(
    JNIEnv* env, jclass, jstring key, jboolean value) {
  entry::userDefaultsSetBoolForKey(toNative(env, key), value != JNI_FALSE);
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_userDefaultsSetIntegerForKey(
    JNIEnv* env, jclass, jstring key, jint value) {
  entry::userDefaultsSetIntegerForKey(toNative(env, key), value);
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_userDefaultsFlush(JNIEnv*,
                                                                                               jclass) {
  entry::userDefaultsFlush();
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getDocumentDirectoryPath(JNIEnv* env, jclass) {
  return toJava(env, entry::getDocumentDirectoryPath());
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getPreferencePanesDirectoryPath(JNIEnv* env, jclass) {
  return toJava(env, entry::getPreferencePanesDirectoryPath());
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getCachesDirectoryPath(JNIEnv* env, jclass) {
  return toJava(env, entry::getCachesDirectoryPath());
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getTemporaryDirectoryPath(JNIEnv* env, jclass) {
  return toJava(env, entry::getTemporaryDirectoryPath());
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getDownloadCacheDirPath(JNIEnv* env, jclass) {
  return toJava(env, entry::getDownloadCacheDirPath());
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getDownloadCacheFileNameWithoutExt(JNIEnv* env,
                                                                                         jclass) {
  return toJava(env, entry::getDownloadCacheFileNameWithoutExt());
}
JNIEXPORT jstring JNICALL
Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_getDownloadCacheFileName(JNIEnv* env, jclass) {
  return toJava(env, entry::getDownloadCacheFileName());
}
JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_devicebridge_DeviceBridge_deviceBackKeyCallback(JNIEnv*,
                                                                                                   jclass) {
  entry::deviceBackKeyCallback();
}

// Activity bridge.
JNIEXPORT void JNICALL Java_com_brunelt_divovadizirarerorav_VBridge_appexit(JNIEnv*, jclass) {
  entry::appexit();
}
JNIEXPORT void JNICALL Java_com_brunelt_divovadizirarerorav_VBridge_showDialogWithTitleCallback(JNIEnv*,
                                                                                                jclass,
                                                                                                jint index) {
  entry::backDialogCallback(index);
}
JNIEXPORT void JNICALL Java_com_brunelt_divovadizirarerorav_VBridge_requestPermissionCallback(JNIEnv*,
                                                                                              jclass) {
  entry::requestPermissionCallback();
}
JNIEXPORT void JNICALL Java_com_brunelt_divovadizirarerorav_returnCpp(JNIEnv*, jclass, jint value) {
  entry::returnCpp(value);
}

// Realtime database and document store: both deliver into the same result slots.
#define LUMEKO_CLOUD_ENTRIES(Class)                                                                    \
  JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_firebase_##Class##_getDataDidFinishNative(        \
      JNIEnv* env, jobject, jint status, jstring data) {                                               \
    entry::getDataDidFinish(status, toNative(env, data));                                              \
  }                                                                                                    \
  JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_firebase_##Class##_updateDataDidFinishNative(     \
      JNIEnv*, jobject, jint status) {                                                                 \
    entry::updateDataDidFinish(status);                                                                \
  }                                                                                                    \
  JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_firebase_##Class##_updateDataJsonDidFinishNative( \
      JNIEnv*, jobject, jint status) {                                                                 \
    entry::updateDataJsonDidFinish(status);                                                            \
  }                                                                                                    \
  JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_firebase_##Class##_updateDataDicDidFinishNative(  \
      JNIEnv*, jobject, jint status) {                                                                 \
    entry::updateDataDicDidFinish(status);                                                             \
  }                                                                                                    \
  JNIEXPORT void JNICALL Java_com_brunelt_lumeko_lib_firebase_##Class##_deleteDataDidFinishNative(     \
      JNIEnv*, jobject, jint status) {                                                                 \
    entry::deleteDataDidFinish(status);                                                                \
  }

LUMEKO_CLOUD_ENTRIES(VFIRDatabaseManager)
LUMEKO_CLOUD_ENTRIES(VFIRFireStoreManager)

}  // extern "C"
