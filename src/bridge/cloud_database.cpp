/*
 * Sends reads, writes and deletes to the Java classes of two cloud stores and turns their text
 * records back into typed callbacks. A database request wraps the caller's callback in a handler,
 * files it under the slot name of its operation and then calls Java; the result record later runs
 * that handler. The document store shares the signatures and the value encoding, but its functions
 * make only the Java call, so a requester files its own handler first.
 */
#include "bridge/cloud_database.hpp"

#include <memory>

#include "bridge/map_text.hpp"
#include "bridge/result_callbacks.hpp"
#include "bridge/singleton.hpp"
#include "bridge/transport.hpp"

namespace {

constexpr const char* kPathOnly = "(Ljava/lang/String;)V";
// Path, kind number, text, boolean, integer, float and double, in that order. The argument list in
// `updateValue` must follow the same order and widths.
constexpr const char* kPathAndValue = "(Ljava/lang/String;ILjava/lang/String;ZIFD)V";
constexpr const char* kPathAndText = "(Ljava/lang/String;Ljava/lang/String;)V";

// A record without a status reads as 0, which the callback cannot tell from a reported 0.
int statusOf(const std::map<std::string, std::string>& record) {
  auto it = record.find("resultStatus");
  return it == record.end() ? 0 : static_cast<int>(bridge::leadingInteger(it->second));
}

// One engine value spread over the kind number and the five value arguments; only its own one is set.
void updateValue(const char* classPath, const std::string& path, const engine::Value& value) {
  using Kind = engine::Value::Type;
  // Neutral values for the arguments that the kind does not use. An integer 5 goes out as an empty
  // text, false, 5, 0 and 0.
  std::string text;
  bool flag = false;
  std::int32_t integer = 0;
  float floating = 0;
  double number = 0;
  switch (value.type()) {
    case Kind::Integer:
      integer = value.asInt();
      break;
    case Kind::UnsignedInteger:  // the same 32 bits, as Java has no unsigned integer
      // 4294967295 travels as -1; the kind number, which differs from that of a signed integer,
      // lets the receiver tell the two apart.
      integer = static_cast<std::int32_t>(value.asUnsignedInt());
      break;
    case Kind::Float:
      floating = value.asFloat();
      break;
    case Kind::Double:
      number = value.asDouble();
      break;
    case Kind::Boolean:
      flag = value.asBool();
      break;
    case Kind::String:
      text = value.asString();
      break;
    // Other kinds send their kind number with all five values left neutral.
    default:
      break;
  }
  // The number is the enumerator's own value, so reordering `engine::Value::Type` would change
  // what the Java side receives.
  bridge::callJavaVoid(classPath, "updateData", kPathAndValue, path, static_cast<std::int32_t>(value.type()),
                       text, flag, integer, floating, number);
}

// Registers the handler, replacing any of the same operation still waiting, then makes the call. Only the
// newest request of an operation waits: a result whose delivery was lost (its wait cleared with the
// scheduler's) therefore never leaves an old requester in the way of the next one.
template <class Send>
void request(const char* slot, std::function<void(std::map<std::string, std::string>)> handler, Send send) {
  // Filed before the call, so a result that arrives while the call is still running finds its
  // handler.
  VFIRUtilCallbackManager::instance()->addFunc(slot, std::move(handler));
  // Runs before `request` returns, which is why the callers' lambdas may capture their parameters
  // by reference.
  send();
}

}  // namespace

namespace bridge {
// The handler owns the callback, as it outlives the request. A record without `mapStr` still
// reaches the callback with its status, the data being converted from an empty text; an empty
// callback skips the conversion altogether.
std::function<void(std::map<std::string, std::string>)> readHandler(
    VFIRDatabaseManager::ReadCallback callback) {
  return [callback = std::move(callback)](std::map<std::string, std::string> record) {
    if (!callback) return;
    auto it = record.find("mapStr");
    callback(statusOf(record), VFIRUtil::convertStringToParams(it == record.end() ? "" : it->second));
  };
}

// For operations that report nothing but success or failure; other fields of the record are
// ignored.
std::function<void(std::map<std::string, std::string>)> statusHandler(
    VFIRDatabaseManager::StatusCallback callback) {
  return [callback = std::move(callback)](std::map<std::string, std::string> record) {
    if (callback) callback(statusOf(record));
  };
}
}  // namespace bridge

VFIRDatabaseManager* VFIRDatabaseManager::instance() {
  return bridge::singleton<VFIRDatabaseManager>();
}
void VFIRDatabaseManager::purgeInstance() {
  bridge::purgeSingleton<VFIRDatabaseManager>();
}

// The slot name is the key under which the result is matched to this request, so it must be the
// same text that the result side uses.
void VFIRDatabaseManager::getData(std::string path, ReadCallback callback) {
  request("getDataDidFinish", bridge::readHandler(std::move(callback)),
          [&] { VFIRDatabaseManager_getDataJNI(path); });
}
// The three kinds of update have separate slots, so a waiting single-value update is not replaced
// by a JSON or map update.
void VFIRDatabaseManager::updateData(std::string path, engine::Value value, StatusCallback callback) {
  request("updateDataDidFinish", bridge::statusHandler(std::move(callback)),
          [&] { VFIRDatabaseManager_updateDataJNI(path, value); });
}
void VFIRDatabaseManager::updateData(std::string path, std::string json, StatusCallback callback) {
  request("updateDataJsonDidFinish", bridge::statusHandler(std::move(callback)),
          [&] { VFIRDatabaseManager_updateDataJsonJNI(path, json); });
}
// The map is flattened to text only inside the Java call function, so it reaches Java in the same
// shape as the JSON form but under another method name.
void VFIRDatabaseManager::updateDataDic(std::string path, engine::ValueMap data, StatusCallback callback) {
  request("updateDataDicDidFinish", bridge::statusHandler(std::move(callback)),
          [&] { VFIRDatabaseManager_updateDataDicJNI(path, data); });
}
void VFIRDatabaseManager::deleteData(std::string path, StatusCallback callback) {
  request("deleteDataDidFinish", bridge::statusHandler(std::move(callback)),
          [&] { VFIRDatabaseManager_deleteDataJNI(path); });
}

VFIRFireStoreManager* VFIRFireStoreManager::instance() {
  return bridge::singleton<VFIRFireStoreManager>();
}
void VFIRFireStoreManager::purgeInstance() {
  bridge::purgeSingleton<VFIRFireStoreManager>();
}

extern "C" {
void VFIRDatabaseManager_getDataJNI(const std::string& path) {
  bridge::callJavaVoid(VFIRDatabaseManager::kClassPath, "getData", kPathOnly, path);
}
// The kind number and value arguments are filled in by `updateValue`, which both stores use.
void VFIRDatabaseManager_updateDataJNI(const std::string& path, const engine::Value& value) {
  updateValue(VFIRDatabaseManager::kClassPath, path, value);
}
void VFIRDatabaseManager_updateDataJsonJNI(const std::string& path, const std::string& json) {
  bridge::callJavaVoid(VFIRDatabaseManager::kClassPath, "updateDataJson", kPathAndText, path, json);
}
void VFIRDatabaseManager_updateDataDicJNI(const std::string& path, const engine::ValueMap& data) {
  bridge::callJavaVoid(VFIRDatabaseManager::kClassPath, "updateDataDic", kPathAndText, path,
                       VFIRUtil::convertParamsToString(data));
}
void VFIRDatabaseManager_deleteDataJNI(const std::string& path) {
  bridge::callJavaVoid(VFIRDatabaseManager::kClassPath, "deleteData", kPathOnly, path);
}
// From here on the method names and signatures equal those of the database, and only the class
// path differs. Nothing is filed for the result.
void VFIRFireStoreManager_getDataJNI(const std::string& path) {
  bridge::callJavaVoid(VFIRFireStoreManager::kClassPath, "getData", kPathOnly, path);
}
void VFIRFireStoreManager_updateDataJNI(const std::string& path, const engine::Value& value) {
  updateValue(VFIRFireStoreManager::kClassPath, path, value);
}
void VFIRFireStoreManager_updateDataJsonJNI(const std::string& path, const std::string& json) {
  bridge::callJavaVoid(VFIRFireStoreManager::kClassPath, "updateDataJson", kPathAndText, path, json);
}
// Uses the same map conversion as the database, so both stores receive one text format.
void VFIRFireStoreManager_updateDataDicJNI(const std::string& path, const engine::ValueMap& data) {
  bridge::callJavaVoid(VFIRFireStoreManager::kClassPath, "updateDataDic", kPathAndText, path,
                       VFIRUtil::convertParamsToString(data));
}
void VFIRFireStoreManager_deleteDataJNI(const std::string& path) {
  bridge::callJavaVoid(VFIRFireStoreManager::kClassPath, "deleteData", kPathOnly, path);
}
}
