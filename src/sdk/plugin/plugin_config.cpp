/*
 * Keeps a plug-in's settings as one JSON object in memory and serves typed reads and merged writes
 * on it. Reads go through Get, which loads the file on first use and hands out a copy, and a
 * converter then turns that copy into the type asked for. Set, Update and Erase are each packed as
 * a function that write applies in memory, remembers and replays on the file's present content
 * while saving. One shared mutex guards the settings and the list of unsaved changes, and the
 * first load runs once under it.
 */
#include "sdk/plugin/plugin_config.h"

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <shared_mutex>

#include "platform/paths.h"
#include "sdk/configuration/persistor.h"
#include "sdk/i18n/i18n.h"
#include "sdk/plugin/fatal.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"
#include "toolkit/number.h"

namespace zt::sdk::plugin {
namespace {

using nlohmann::json;

// Every number is kept as a double, whatever its form in the file.
json WithDoubles(json value) {
  // Whole numbers beyond 2^53 are rounded here: 9007199254740993 becomes 9007199254740992. A
  // plug-in that needs such a value exactly has to store it as a string.
  if (value.is_number()) return json(value.get<double>());
  if (value.is_array() || value.is_object()) {
    // For an object the loop visits the member values, so numbers at any depth are converted and
    // the keys stay.
    for (auto& item : value) item = WithDoubles(std::move(item));
  }
  return value;
}

// The settings map as the persistor loads and saves it.
class PluginData final : public configuration::DataInterface {
 public:
  // Starts as an empty object because a default json value is null, and saving before anything was
  // read would then write null, which Unmarshal refuses.
  json values = json::object();

  Result<std::string> Marshal() const override {
    toolkit::JsonWriteOptions options;
    options.indent = "  ";
    return toolkit::WriteJson(values, options);
  }

  // Both checks come before the first assignment, so text that does not parse or is not an object
  // leaves the values untouched.
  Status Unmarshal(std::string_view bytes) override {
    auto parsed = toolkit::ParseJsonSorted(bytes);
    if (!parsed) return Fail(parsed.error());
    if (!parsed->is_object()) {
      return Fail("json: cannot unmarshal " + std::string(parsed->type_name()) +
                      " into the plugin config object",
                  ErrorKind::kParse);
    }
    // Keys are added to those already held and none are removed. Rebase therefore reads into a
    // fresh PluginData; otherwise a key that another run erased would come back.
    for (auto& [key, value] : parsed->items()) values[key] = WithDoubles(value);
    return {};
  }
};

// The three number forms share one name, in line with WithDoubles. The names are part of the error
// message described in the header, so changing one changes that text.
std::string TypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::boolean:
      return "bool";
    case json::value_t::number_float:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "float64";
    case json::value_t::string:
      return "string";
    case json::value_t::array:
      return "[]interface {}";
    case json::value_t::object:
      return "map[string]interface {}";
    default:
      return "<nil>";
  }
}

// The stored value itself goes only into the detail, not into the message. If it cannot be written
// as JSON, the detail carries an empty text and the type error is still reported.
Error TypeError(std::string_view key, std::string_view expected, const json& value) {
  PluginConfigTypeError detail;
  detail.Key = std::string(key);
  detail.ExpectedType = std::string(expected);
  auto text = toolkit::WriteJson(value);
  detail.Value = text ? *text : "";
  std::string message = "plugin config: invalid type of value for key '" + detail.Key +
                        "', expected type " + detail.ExpectedType + ", but got " + TypeName(value);
  return Error::WithDetail(std::move(message), ErrorKind::kParse, std::move(detail));
}

// The converters; nullopt when the value does not convert.
std::optional<std::string> ToText(const json& value) {
  // Get already filters out a null stored under the key, so this case serves list elements and map
  // members: [null] reads as one empty string through GetStringSlice, whereas GetIntSlice rejects
  // it.
  if (value.is_null()) return std::string();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return toolkit::FormatFloatPlain(value.get<double>());
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

// Numbers do not convert, so a stored 1 is a type error for GetBool, while a string is accepted if
// ParseBool takes it.
std::optional<bool> ToBool(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    if (auto parsed = toolkit::ParseBool(value.get_ref<const std::string&>())) return *parsed;
  }
  return std::nullopt;
}

// A number loses its fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
std::optional<std::int64_t> ToInt(const json& value) {
  if (value.is_number()) {
    double number = value.get<double>();
    // Out of range (and NaN) saturates rather than being undefined.
    if (!(number > -9223372036854775808.0)) return std::numeric_limits<std::int64_t>::min();
    // 2^63 is compared as a double because the largest int64, 2^63 - 1, has no exact double.
    // Everything below this bound fits, so the cast after it is defined.
    if (number >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(number);
  }
  if (value.is_string()) {
    if (auto parsed = toolkit::ParseInt64WithBasePrefix(value.get_ref<const std::string&>())) {
      return *parsed;
    }
  }
  return std::nullopt;
}

std::optional<double> ToFloat(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    if (auto parsed = toolkit::ParseFloat(value.get_ref<const std::string&>())) return *parsed;
  }
  return std::nullopt;
}

// All or nothing: one element that does not convert fails the whole list. The error then names the
// list and not the element, so [1, "x"] read as integers reports expected type []int but got
// []interface {}.
template <class T, class Convert>
Result<std::vector<T>> ConvertList(std::string_view key, std::string_view expected,
                                   const json& value, Convert convert) {
  if (!value.is_array()) return Fail(TypeError(key, expected, value));
  std::vector<T> items;
  items.reserve(value.size());
  for (const auto& element : value) {
    auto converted = convert(element);
    if (!converted) return Fail(TypeError(key, expected, value));
    items.push_back(std::move(*converted));
  }
  return items;
}

class pluginConfig final : public PluginConfig {
 public:
  explicit pluginConfig(std::unique_ptr<configuration::Persistor> persistor)
      : persistor_(std::move(persistor)) {}

  Status Erase(std::string_view key) override {
    // The key is copied into the function because the change may wait in unsaved_ long after the
    // caller's view is gone.
    return write([key = std::string(key)](json& values) { values.erase(key); });
  }

  // A key that holds null counts as missing here too, since this goes through Get.
  bool Exists(std::string_view key) override { return Get(key).has_value(); }

  std::optional<json> Get(std::string_view key) override {
    // A shared lock lets readers run side by side. The value is copied out before it is released,
    // so a later write cannot change what the caller holds.
    std::shared_lock lock(lock_);
    EnsureLoaded();
    auto found = data_.values.find(std::string(key));
    if (found == data_.values.end() || found->is_null()) return std::nullopt;
    return *found;
  }

  Result<bool> GetBool(std::string_view key) override { return GetBoolWithDefault(key, false); }
  Result<bool> GetBoolWithDefault(std::string_view key, bool default_value) override {
    return Typed<bool>(key, "bool", default_value, ToBool);
  }
  Result<double> GetFloat(std::string_view key) override { return GetFloatWithDefault(key, 0); }
  Result<double> GetFloatWithDefault(std::string_view key, double default_value) override {
    return Typed<double>(key, "float", default_value, ToFloat);
  }
  Result<std::int64_t> GetInt(std::string_view key) override { return GetIntWithDefault(key, 0); }
  Result<std::int64_t> GetIntWithDefault(std::string_view key,
                                         std::int64_t default_value) override {
    return Typed<std::int64_t>(key, "int", default_value, ToInt);
  }
  Result<std::string> GetString(std::string_view key) override {
    return GetStringWithDefault(key, "");
  }
  Result<std::string> GetStringWithDefault(std::string_view key,
                                           std::string default_value) override {
    return Typed<std::string>(key, "string", std::move(default_value), ToText);
  }

  Result<std::vector<double>> GetFloatSlice(std::string_view key) override {
    auto value = Get(key);
    if (!value) return std::vector<double>{};
    return ConvertList<double>(key, "[]float64", *value, ToFloat);
  }
  Result<std::vector<std::int64_t>> GetIntSlice(std::string_view key) override {
    auto value = Get(key);
    if (!value) return std::vector<std::int64_t>{};
    return ConvertList<std::int64_t>(key, "[]int", *value, ToInt);
  }
  Result<std::vector<std::string>> GetStringSlice(std::string_view key) override {
    auto value = Get(key);
    if (!value) return std::vector<std::string>{};
    return ConvertList<std::string>(key, "[]string", *value, ToText);
  }
  // Elements are not converted, so types may be mixed; numbers among them are doubles, as
  // everywhere in the settings.
  Result<std::vector<json>> GetSlice(std::string_view key) override {
    auto value = Get(key);
    if (!value) return std::vector<json>{};
    if (!value->is_array()) return Fail(TypeError(key, "[]interface{}", *value));
    return value->get<std::vector<json>>();
  }

  Result<std::map<std::string, json>> GetStringMap(std::string_view key) override {
    auto value = Get(key);
    if (!value) return std::map<std::string, json>{};
    if (!value->is_object()) return Fail(TypeError(key, "map[string]interface{}", *value));
    return value->get<std::map<std::string, json>>();
  }
  Result<std::map<std::string, std::string>> GetStringMapString(std::string_view key) override {
    auto value = Get(key);
    if (!value) return std::map<std::string, std::string>{};
    if (!value->is_object()) return Fail(TypeError(key, "map[string]string", *value));
    std::map<std::string, std::string> texts;
    for (const auto& [member, item] : value->items()) {
      auto text = ToText(item);
      // A nested list or object has no text form, and one such member fails the whole map. A null
      // member becomes an empty string.
      if (!text) return Fail(TypeError(key, "map[string]string", *value));
      texts.emplace(member, std::move(*text));
    }
    return texts;
  }

  json GetWithDefault(std::string_view key, const json& default_value) override {
    auto value = Get(key);
    return value ? *value : default_value;
  }

  Status Set(std::string_view key, const json& value) override {
    // Numbers are turned into doubles before storing, so a getter sees the same form now as after
    // the file is read again.
    return write([key = std::string(key), value = WithDoubles(value)](json& values) {
      values[key] = value;
    });
  }

  Status Update(const std::vector<std::pair<std::string, json>>& values,
                const std::vector<std::string>& erased) override {
    std::vector<std::pair<std::string, json>> set;
    set.reserve(values.size());
    for (const auto& [key, value] : values) set.emplace_back(key, WithDoubles(value));
    // Both lists go into a single change, so a replay repeats them together. Erasing comes last: a
    // key found in both lists ends up erased.
    return write([set = std::move(set), erased](json& stored) {
      for (const auto& [key, value] : set) stored[key] = value;
      for (const auto& key : erased) stored.erase(key);
    });
  }

 private:
  // The default is returned only for a missing or null value. One that is present but does not
  // convert is an error, so callers can tell the two apart.
  template <class T, class Convert>
  Result<T> Typed(std::string_view key, std::string_view expected, T default_value,
                  Convert convert) {
    auto value = Get(key);
    if (!value) return default_value;
    auto converted = convert(*value);
    if (!converted) return Fail(TypeError(key, expected, *value));
    return std::move(*converted);
  }

  using Change = std::function<void(json&)>;

  // The change is made at once and kept until a save succeeds; the save does the unsaved
  // changes again on the file as it is then, so that the keys another run of the plug-in
  // set or erased meanwhile stay as that run left them.
  Status write(Change change) {
    std::unique_lock lock(lock_);
    EnsureLoaded();
    change(data_.values);
    // Queued before the save, because Rebase replays this list and would otherwise miss the newest
    // change.
    unsaved_.push_back(std::move(change));
    Status saved = persistor_->SaveMerged(
        data_, [this](std::optional<std::string_view> current) { return Rebase(current); });
    // Returning here leaves unsaved_ filled, so the next write replays the older changes first, in
    // the order they were made, and then its own.
    if (!saved) {
      return Fail(i18n::T("Unable to save plugin config: ") + saved.error().message(),
                  saved.error().kind());
    }
    unsaved_.clear();
    return {};
  }

  // Without a file, or with one that does not read, the settings stay as they are.
  Status Rebase(std::optional<std::string_view> current) {
    if (!current) return {};
    PluginData fresh;
    if (Status read = fresh.Unmarshal(*current); !read) return read;
    for (const Change& change : unsaved_) change(fresh.values);
    // Replaced only once reading and replaying are done, so a failure before this point keeps the
    // previous settings.
    data_ = std::move(fresh);
    return {};
  }

  // Runs under the lock of whichever operation comes first. A file that cannot be loaded
  // leaves the plug-in without its settings: fatal, since no getter can report it.
  void EnsureLoaded() {
    std::call_once(init_once_, [this] {
      if (auto loaded = persistor_->Load(data_); !loaded) RaiseFatal(loaded.error().message());
    });
  }

  std::once_flag init_once_;
  std::shared_mutex lock_;
  PluginData data_;
  std::vector<Change> unsaved_;  // made here, not yet in the file
  std::unique_ptr<configuration::Persistor> persistor_;
};

}  // namespace

std::unique_ptr<PluginConfig> NewPluginConfig(std::string_view plugin_directory) {
  return NewPluginConfigFromPersistor(std::make_unique<configuration::DiskPersistor>(
      platform::JoinPath({plugin_directory, "config.json"})));
}

// Lets the caller choose where the settings are kept; the returned object owns the persistor.
std::unique_ptr<PluginConfig> NewPluginConfigFromPersistor(
    std::unique_ptr<configuration::Persistor> persistor) {
  return std::make_unique<pluginConfig>(std::move(persistor));
}

}  // namespace zt::sdk::plugin
