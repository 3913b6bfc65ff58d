#pragma once
// The native halves of the cloud realtime database and document store. Requests are static Java calls;
// each result comes back later through an entry point and reaches the requester 0.1 s after, on the
// main thread, through the named result slots. Requests of one operation are answered in their order.

#include <functional>
#include <map>
#include <string>

#include "engine/ref.hpp"
#include "engine/value.hpp"

class VFIRDatabaseManager : public engine::Ref {
 public:
  using ReadCallback = std::function<void(int status, engine::ValueMap data)>;
  using StatusCallback = std::function<void(int status)>;
  static constexpr const char* kClassPath = "com/brunelt/lumeko/lib/firebase/VFIRDatabaseManager";

  static VFIRDatabaseManager* instance();
  static void purgeInstance();

  void getData(std::string path, ReadCallback callback);
  void updateData(std::string path, engine::Value value, StatusCallback callback);
  void updateData(std::string path, std::string json, StatusCallback callback);
  void updateDataDic(std::string path, engine::ValueMap data, StatusCallback callback);
  void deleteData(std::string path, StatusCallback callback);
};

class VFIRFireStoreManager : public engine::Ref {
 public:
  static constexpr const char* kClassPath = "com/brunelt/lumeko/lib/firebase/VFIRFireStoreManager";
  static VFIRFireStoreManager* instance();
  static void purgeInstance();
};

namespace bridge {
// Result handlers for a requester that registers its own (the document store has no request operations).
std::function<void(std::map<std::string, std::string>)> readHandler(
    VFIRDatabaseManager::ReadCallback callback);
std::function<void(std::map<std::string, std::string>)> statusHandler(
    VFIRDatabaseManager::StatusCallback callback);
}  // namespace bridge

// The plain functions: each makes its one Java call.
extern "C" {
void VFIRDatabaseManager_getDataJNI(const std::string& path);
void VFIRDatabaseManager_updateDataJNI(const std::string& path, const engine::Value& value);
void VFIRDatabaseManager_updateDataJsonJNI(const std::string& path, const std::string& json);
void VFIRDatabaseManager_updateDataDicJNI(const std::string& path, const engine::ValueMap& data);
void VFIRDatabaseManager_deleteDataJNI(const std::string& path);
void VFIRFireStoreManager_getDataJNI(const std::string& path);
void VFIRFireStoreManager_updateDataJNI(const std::string& path, const engine::Value& value);
void VFIRFireStoreManager_updateDataJsonJNI(const std::string& path, const std::string& json);
void VFIRFireStoreManager_updateDataDicJNI(const std::string& path, const engine::ValueMap& data);
void VFIRFireStoreManager_deleteDataJNI(const std::string& path);
}
