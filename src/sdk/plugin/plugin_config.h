// A plug-in's own settings: "config.json" in its plug-in directory, one JSON object of
// whatever the plug-in keeps between runs, with typed getters. Loaded on the first
// operation, written in full on every Set and Erase, the change put onto the file as it is
// then (the keys another run of the plug-in changed stay).
//
//   auto endpoint = context.PluginConfig().GetStringWithDefault("ApiEndpoint", "");
//   if (!endpoint) ...  // a stored value of another type: endpoint.error() says which
//   context.PluginConfig().Set("ApiEndpoint", nlohmann::json("https://api.example.com"));
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/error.h"

namespace zt::sdk::configuration {
class Persistor;
}

namespace zt::sdk::plugin {

// A stored value that the getter cannot convert. The message is
// "plugin config: invalid type of value for key '<key>', expected type <type>, but got
// <value type>" with the value type named "bool", "float64", "string", "[]interface {}"
// or "map[string]interface {}". Not translated.
struct PluginConfigTypeError : ErrorDetail {
  std::string Key;
  std::string ExpectedType;
  std::string Value;  // the stored value as compact JSON
};

// Getters: a missing key, or one holding null, gives the default (empty list or map) and
// no error; a value that does not convert gives a PluginConfigTypeError (the default is
// the caller's to take). A file that cannot be loaded is a fatal error.
class PluginConfig {
 public:
  virtual ~PluginConfig() = default;
  virtual Status Erase(std::string_view key) = 0;
  virtual bool Exists(std::string_view key) = 0;
  virtual std::optional<nlohmann::json> Get(std::string_view key) = 0;
  virtual Result<bool> GetBool(std::string_view key) = 0;
  virtual Result<bool> GetBoolWithDefault(std::string_view key, bool default_value) = 0;
  virtual Result<double> GetFloat(std::string_view key) = 0;
  virtual Result<std::vector<double>> GetFloatSlice(std::string_view key) = 0;
  virtual Result<double> GetFloatWithDefault(std::string_view key, double default_value) = 0;
  virtual Result<std::int64_t> GetInt(std::string_view key) = 0;
  virtual Result<std::vector<std::int64_t>> GetIntSlice(std::string_view key) = 0;
  virtual Result<std::int64_t> GetIntWithDefault(std::string_view key,
                                                 std::int64_t default_value) = 0;
  virtual Result<std::string> GetString(std::string_view key) = 0;
  virtual Result<std::map<std::string, nlohmann::json>> GetStringMap(std::string_view key) = 0;
  virtual Result<std::map<std::string, std::string>> GetStringMapString(std::string_view key) = 0;
  virtual Result<std::vector<std::string>> GetStringSlice(std::string_view key) = 0;
  virtual Result<std::string> GetStringWithDefault(std::string_view key,
                                                   std::string default_value) = 0;
  virtual nlohmann::json GetWithDefault(std::string_view key,
                                        const nlohmann::json& default_value) = 0;
  // Stores the value (numbers are kept as doubles) and rewrites the file. A failed save
  // is "Unable to save plugin config: " and the cause; the change stays in memory.
  virtual Status Set(std::string_view key, const nlohmann::json& value) = 0;
  // Stores the values, then erases the keys, and rewrites the file once: a run stopped on
  // the way leaves either the old settings or all the new ones. A failed save is reported
  // as by Set.
  virtual Status Update(const std::vector<std::pair<std::string, nlohmann::json>>& values,
                        const std::vector<std::string>& erased) = 0;
  // The list as stored ("[]interface{}" in the type error).
  virtual Result<std::vector<nlohmann::json>> GetSlice(std::string_view key) = 0;
};

// The settings in the file "config.json" of the plug-in directory; nothing is read yet.
std::unique_ptr<PluginConfig> NewPluginConfig(std::string_view plugin_directory);
std::unique_ptr<PluginConfig> NewPluginConfigFromPersistor(
    std::unique_ptr<configuration::Persistor> persistor);

}  // namespace zt::sdk::plugin
