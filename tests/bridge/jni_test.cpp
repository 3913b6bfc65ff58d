// The transport and the entry points against a real JVM started with -Xcheck:jni. The test classes
// stand in for the app's Java side under the same class paths; the JVM's own checks report misuse
// (an exception not checked, local references left behind) as warnings, which fail the run.

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <string>
#include <thread>

#include "bridge/alert_dialog_manager.hpp"
#include "bridge/analytics.hpp"
#include "bridge/cloud_database.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni/jni_transport.hpp"
#include "bridge/jni_wrappers.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/settings.hpp"

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
std::unique_ptr<bridge::JniTransport> transport;
const std::filesystem::path kTemp = std::filesystem::temp_directory_path() / "lumeko_jni_test";

class Jvm : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = "-Djava.class.path=" LUMEKO_TEST_CLASSES;
    std::string library = "-Dlumeko.bridge.library=" LUMEKO_BRIDGE_LIBRARY;
    std::string temp = "-Dlumeko.test.tmp=" + kTemp.string();
    JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr},
                              {classPath.data(), nullptr},
                              {library.data(), nullptr},
                              {temp.data(), nullptr},
                              {const_cast<char*>("-Xss2m"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    transport = std::make_unique<bridge::JniTransport>(vm);
    bridge::setTransport(transport.get());
  }
};
const auto* const jvm = ::testing::AddGlobalTestEnvironment(new Jvm);

int staticInt(const char* cls, const char* field) {
  jclass c = env->FindClass(cls);
  jint value = env->GetStaticIntField(c, env->GetStaticFieldID(c, field, "I"));
  env->DeleteLocalRef(c);
  return value;
}

std::string staticString(const char* cls, const char* field) {
  jclass c = env->FindClass(cls);
  auto s = static_cast<jstring>(
      env->GetStaticObjectField(c, env->GetStaticFieldID(c, field, "Ljava/lang/String;")));
  std::string text = bridge::toNative(env, s);
  env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
  return text;
}

struct Receiver : VDeviceBridgeDialogDelegate {
  std::vector<std::pair<int, int>> answers;
  void dialogButtonCallback(int tag, int index) override { answers.emplace_back(tag, index); }
};

}  // namespace

TEST(Jni, EachSignatureShapeCrosses) {
  enableNativeIndicatorJNI();
  enableNativeIndicatorJNI();
  EXPECT_EQ(staticInt(bridge::kDeviceBridge, "indicatorCalls"), 2);
  EXPECT_TRUE(isRunOnTVJNI());
  EXPECT_EQ(getDeviceNativeOrientationJNI(), 3);
  EXPECT_FLOAT_EQ(getRecordLevelJNI(), 0.75f);
  EXPECT_TRUE(isTalkingJNI());
  EXPECT_EQ(getVersionNameJNI(), "3.0.0");
  unsigned char pixels[2 * 3 * 4];
  for (unsigned i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 37);
  EXPECT_TRUE(writeDataToPngJNI(2, 3, pixels, sizeof pixels, "え.png"));
  EXPECT_FALSE(writeDataToPngJNI(2, 3, pixels, sizeof pixels - 1, "え.png"));
}

TEST(Jni, JapaneseAndEmojiCrossBothWays) {
  const std::string text = "ひらがな、カタカナ😀と漢字";
  setClipboardTextJNI(text);
  EXPECT_EQ(staticString(bridge::kDeviceBridge, "clipboard"), text);
  EXPECT_EQ(getClipboardTextJNI(), text);
  EXPECT_EQ(mbStrLenJNI("あい😀"), 3);
  EXPECT_EQ(mbSubStrJNI("あい😀う", 2, 2), "😀う");
  EXPECT_EQ(VLib::VDeviceBridgeEngine::sharedEngine()->getSoundTime("assets/こえ/あ.mp3"), 1.5);
  setClipboardTextJNI("");
  EXPECT_EQ(getClipboardTextJNI(), "");
  setClipboardTextJNI("bad \xff byte");
  EXPECT_EQ(getClipboardTextJNI(), "bad \xEF\xBF\xBD byte");
}

TEST(Jni, NullMissingAndThrowingGiveDefaults) {
  EXPECT_EQ(getUUIDJNI(), "");          // a null string
  EXPECT_FALSE(isOldKiyakuAgreeJNI());  // a class that is not there
  EXPECT_EQ(getOSVerJNI(), "");         // a method that is not there
  EXPECT_EQ(getFreeMemorySizeJNI(), -1);
  EXPECT_EQ(downloadURLGetJNI("u", "f"), "0:-1:-1:-1:-1");
  EXPECT_EQ(getSoundTimeJNI("boom"), -1);  // a thrown exception
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(getSoundTimeJNI("こえ/あ.mp3"), 1500);  // and the next call works
  VFIRAnalyticsManager::instance()->logEvent("e");  // a void call into a missing class
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST(Jni, ManyCallsLeaveNoLocalReferences) {
  // Every call makes and deletes local references in this one frame; were one left behind each time,
  // the JVM's checks would warn once the frame's capacity of 16 is passed.
  for (int i = 0; i < 40; ++i) {
    setClipboardTextJNI("あ");
    getClipboardTextJNI();
    getUUIDJNI();
    getOSVerJNI();
    isOldKiyakuAgreeJNI();
    getSoundTimeJNI("boom");
    mbSubStrJNI("あい", 0, 1);
  }
  SUCCEED();
}

TEST(Jni, JavaCallsBackIntoTheLibrary) {
  bridge::resetHostHooks();
  engine::Director::reset();
  engine::Settings::instance().clear();
  std::filesystem::remove_all(kTemp);
  std::vector<std::string> events;
  engine::Director::instance().eventDispatcher().addCustomListener(
      "backkeyDialogClosed_yes", [&](engine::CustomEvent& e) { events.push_back(e.name); });

  Receiver r;
  VLib::VDeviceBridgeEngine::sharedEngine()->showDialogWithTarget(&r, 7, "タイトル", "本文", "はい",
                                                                  "いいえ");
  EXPECT_EQ(r.answers, (std::vector<std::pair<int, int>>{{7, 1}}));
  EXPECT_EQ(staticString(bridge::kDeviceBridge, "lastDialog"), "タイトル|本文|はい|いいえ|");
  EXPECT_FALSE(VAlertDialogManager::sharedManager()->isShowing());

  showBackDialogJNI("おわる？", "", "", "", "");
  EXPECT_EQ(events, (std::vector<std::string>{"backkeyDialogClosed_yes"}));

  engine::ValueMap read;
  VFIRDatabaseManager::instance()->getData("ねこ", [&](int, auto data) { read = data; });
  engine::Director::instance().step(0.1f);
  EXPECT_EQ(read, (engine::ValueMap{{"name", engine::Value("ねこ😀")}}));

  // Java asks native code for a setting write and a directory, which in turn asks Java.
  jclass cls = env->FindClass(bridge::kDeviceBridge);
  jmethodID store = env->GetStaticMethodID(cls, "storeSetting", "(Ljava/lang/String;Ljava/lang/String;)Z");
  jmethodID cache = env->GetStaticMethodID(cls, "getUUIDForCache", "()Ljava/lang/String;");
  jstring key = bridge::toJava(env, "name"), value = bridge::toJava(env, "すずき😀");
  EXPECT_TRUE(env->CallStaticBooleanMethod(cls, store, key, value));
  EXPECT_FALSE(env->ExceptionCheck());
  auto dir = static_cast<jstring>(env->CallStaticObjectMethod(cls, cache));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(bridge::toNative(env, dir), (kTemp / "downloadcache/").string());
  for (jobject local : {jobject(key), jobject(value), jobject(dir), jobject(cls)}) env->DeleteLocalRef(local);
  EXPECT_EQ(engine::Settings::instance().getString("name"), "すずき😀");
  std::filesystem::remove_all(kTemp);
}

TEST(Jni, AThreadTheJvmHasNotSeenIsAttachedAndAsksTheClassLoader) {
  // A transport with a class loader, as the library makes one when the JVM loads it.
  bridge::JniTransport withLoader(vm);
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = env->CallStaticObjectMethod(loaderClass, system);
  ASSERT_FALSE(env->ExceptionCheck());
  withLoader.setClassLoader(env, loader);
  env->DeleteLocalRef(loader);
  env->DeleteLocalRef(loaderClass);

  bridge::setTransport(&withLoader);
  std::string version;
  bool oldAgree = true;
  std::thread([&] {
    version = getVersionNameJNI();
    oldAgree = isOldKiyakuAgreeJNI();  // missing for FindClass and for the loader alike
  }).join();
  bridge::setTransport(transport.get());
  EXPECT_EQ(version, "3.0.0");
  EXPECT_FALSE(oldAgree);
}
