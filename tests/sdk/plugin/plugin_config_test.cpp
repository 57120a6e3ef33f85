/*
 * Pins down the key-value settings of a plug-in: how stored JSON converts to the type a getter
 * asks for, and how changes reach config.json. Conversion cases read one fixed file through a
 * shared fixture. The file cases compare exact bytes on disk after Set, Erase and Update, while
 * load and save failures are injected through a scripted persistor. Reading happens at the first
 * access rather than at creation, and the concurrency and load failure cases depend on that.
 */
#include "sdk/plugin/plugin_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "sdk/configuration/persistor.h"
#include "sdk/plugin/fatal.h"
#include "support/at_once.h"
#include "support/temp_dir.h"

namespace zt::sdk::plugin {
namespace {

using nlohmann::json;
using zt::testing::TempDir;

// The stored values that the conversion cases read.
constexpr const char* kStored = R"({
  "true_text": "TRUE", "yes_text": "yes", "t_text": "t", "bool": false,
  "fraction": 3.9, "negative_fraction": -3.9, "hex": "0x1F", "octal": "010", "exponent": "1e3",
  "one_and_half": 1.5, "big": 1e21, "whole": 3, "true": true, "inf": "-Infinity",
  "mixed_list": [1, "a", true, null], "list_with_object": [1, {"a": 1}],
  "numbers": [1, 2.5], "number_texts": ["7", "0x10"],
  "object": {"n": 1, "s": "x"}, "object_with_list": {"l": []}, "null": null
})";

class PluginConfigTest : public ::testing::Test {
 protected:
  PluginConfigTest() {
    dir_.Write("plugin/config.json", kStored);
    config_ = NewPluginConfig(dir_.Path("plugin"));
  }

  TempDir dir_;
  std::unique_ptr<PluginConfig> config_;
};

// Turns a result of whatever type into text, so that one table can hold the outcomes of all
// getters. Strings come back bare and other values as JSON, which keeps an int 3 apart from a
// float 3.0.
template <class T>
std::string Describe(const Result<T>& result) {
  if (!result) return "error: " + result.error().message();
  // The branches must be chosen at compile time: returning a list or a map as std::string would
  // not compile in the other instantiations.
  if constexpr (std::is_same_v<T, std::string>) {
    return *result;
  } else if constexpr (std::is_same_v<T, bool>) {
    return *result ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return json(*result).dump();
  } else {
    return json(*result).dump();
  }
}

TEST_F(PluginConfigTest, ConvertsStoredValuesByTheGettersRules) {
  auto& c = *config_;
  const std::string type_error = "error: plugin config: invalid type of value for key ";
  // Rules worth knowing before changing a getter: fractions are cut toward zero (3.9 gives 3, -3.9
  // gives -3); integer text follows its prefix ("0x1F" is 31, "010" is octal 8); "1e3" is a float
  // but no int; "TRUE" and "t" are booleans, "yes" is not. A null list element becomes an empty
  // string, but a nested object or list makes the whole conversion fail. A default replaces a
  // missing or null value, never one of the wrong type.
  const std::pair<std::string, std::string> cases[] = {
      {Describe(c.GetBool("true_text")), "true"},
      {Describe(c.GetBool("t_text")), "true"},
      {Describe(c.GetBool("bool")), "false"},
      {Describe(c.GetBool("yes_text")),
       type_error + "'yes_text', expected type bool, but got string"},
      {Describe(c.GetBool("fraction")),
       type_error + "'fraction', expected type bool, but got float64"},
      {Describe(c.GetInt("fraction")), "3"},
      {Describe(c.GetInt("negative_fraction")), "-3"},
      {Describe(c.GetInt("hex")), "31"},
      {Describe(c.GetInt("octal")), "8"},
      {Describe(c.GetInt("exponent")),
       type_error + "'exponent', expected type int, but got string"},
      {Describe(c.GetInt("true")), type_error + "'true', expected type int, but got bool"},
      {Describe(c.GetFloat("exponent")), "1000.0"},
      {Describe(c.GetFloat("inf")), "null"},  // -inf: JSON has no text for it
      {Describe(c.GetFloat("true")), type_error + "'true', expected type float, but got bool"},
      {Describe(c.GetString("one_and_half")), "1.5"},
      {Describe(c.GetString("big")), "1000000000000000000000"},
      {Describe(c.GetString("whole")), "3"},
      {Describe(c.GetString("true")), "true"},
      {Describe(c.GetString("object")),
       type_error + "'object', expected type string, but got map[string]interface {}"},
      {Describe(c.GetStringSlice("mixed_list")), R"(["1","a","true",""])"},
      {Describe(c.GetStringSlice("list_with_object")),
       type_error + "'list_with_object', expected type []string, but got []interface {}"},
      {Describe(c.GetFloatSlice("numbers")), "[1.0,2.5]"},
      {Describe(c.GetIntSlice("number_texts")), "[7,16]"},
      {Describe(c.GetIntSlice("mixed_list")),
       type_error + "'mixed_list', expected type []int, but got []interface {}"},
      {Describe(c.GetStringMapString("object")), R"({"n":"1","s":"x"})"},
      {Describe(c.GetStringMapString("object_with_list")),
       type_error + "'object_with_list', expected type map[string]string, but got "
                    "map[string]interface {}"},
      {Describe(c.GetStringMap("object")), R"({"n":1.0,"s":"x"})"},
      {Describe(c.GetStringMap("numbers")),
       type_error + "'numbers', expected type map[string]interface{}, but got []interface {}"},
      {Describe(c.GetSlice("mixed_list")), R"([1.0,"a",true,null])"},
      {Describe(c.GetIntWithDefault("missing", 7)), "7"},
      {Describe(c.GetIntWithDefault("yes_text", 7)),
       type_error + "'yes_text', expected type int, but got string"},
      {Describe(c.GetStringWithDefault("null", "d")), "d"},
      {Describe(c.GetStringSlice("missing")), "[]"},
  };
  // The rows have no names, so the index identifies a failing one.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  }
}

TEST_F(PluginConfigTest, TypeErrorCarriesKeyExpectedTypeAndValue) {
  auto value = config_->GetIntWithDefault("yes_text", 7);
  ASSERT_FALSE(value);
  // The typed detail lets a caller examine the failure without parsing the message.
  const auto* detail = value.error().Detail<PluginConfigTypeError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Key, "yes_text");
  EXPECT_EQ(detail->ExpectedType, "int");
  // The value is kept as JSON text, so a string still has its quotes.
  EXPECT_EQ(detail->Value, R"("yes")");
  EXPECT_EQ(value.value_or(7), 7);
}

// A key stored as null is present in the file, yet Exists denies it, Get returns nothing and the
// default applies. The stored false of "bool" shows that a falsy value still exists.
TEST_F(PluginConfigTest, NullCountsAsMissing) {
  EXPECT_FALSE(config_->Exists("null"));
  EXPECT_FALSE(config_->Get("null"));
  EXPECT_EQ(config_->GetWithDefault("null", json("d")), json("d"));
  EXPECT_TRUE(config_->Exists("bool"));
}

// Starts without a file or directory: reads give empty values rather than errors, and the first
// Set creates what is needed. Each Set is on disk when it returns. "b" is set before "a" but is
// written after it, because members are sorted by key.
TEST(PluginConfigFileTest, FirstSetOfANewPluginWritesOneSortedMember) {
  TempDir dir;
  auto config = NewPluginConfig(dir.Path("new-plugin"));
  EXPECT_FALSE(config->Exists("anything"));
  EXPECT_EQ(config->GetString("anything").value(), "");
  ASSERT_TRUE(config->Set("b", json("<v>")));
  EXPECT_EQ(dir.Read("new-plugin/config.json"), "{\n  \"b\": \"\\u003cv\\u003e\"\n}");
  ASSERT_TRUE(config->Set("a", json(2)));
  // JSON equality compares numbers by value, so 2 equals 2.0 here; the file check below is what
  // shows that 2 is written without a fraction.
  EXPECT_EQ(config->Get("a"), json(2.0));
  EXPECT_EQ(dir.Read("new-plugin/config.json"), "{\n  \"a\": 2,\n  \"b\": \"\\u003cv\\u003e\"\n}");
  // Another store of the same file reads what was written.
  EXPECT_EQ(NewPluginConfig(dir.Path("new-plugin"))->GetString("b").value(), "<v>");
}

TEST(PluginConfigFileTest, EraseOfAMissingKeyStillRewritesTheFile) {
  TempDir dir;
  // Compact on purpose: the indented text expected after the first Erase proves that a write took
  // place although no key was removed.
  dir.Write("p/config.json", R"({"k":"v"})");
  auto config = NewPluginConfig(dir.Path("p"));
  ASSERT_TRUE(config->Erase("missing"));
  EXPECT_EQ(dir.Read("p/config.json"), "{\n  \"k\": \"v\"\n}");
  ASSERT_TRUE(config->Erase("k"));
  EXPECT_EQ(dir.Read("p/config.json"), "{}");
}

// Replaces the file by preset outcomes. Load leaves the data it is given untouched, so a store on
// top of it starts empty, and Save discards what it receives.
class ScriptedPersistor final : public configuration::Persistor {
 public:
  Status load_result;
  Status save_result;
  bool Exists() const override { return true; }
  Status Load(configuration::DataInterface&) override { return load_result; }
  Status Save(const configuration::DataInterface&) override { return save_result; }
};

TEST(PluginConfigFileTest, FailedSaveIsReportedAndTheChangeStaysInMemory) {
  auto persistor = std::make_unique<ScriptedPersistor>();
  // The outcome has to be set before the move below, which hands the persistor over to the store.
  persistor->save_result = Fail("disk full");
  auto config = NewPluginConfigFromPersistor(std::move(persistor));
  auto set = config->Set("k", json(true));
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error().message(), "Unable to save plugin config: disk full");
  // A failed save does not roll back: the store answers with the new value although nothing was
  // persisted.
  EXPECT_TRUE(config->GetBool("k").value());
}

TEST(PluginConfigFileTest, UpdateSetsAndErasesWithOneWrite) {
  TempDir dir;
  dir.Write("p/config.json", R"({"old":"v","kept":1})");
  auto config = NewPluginConfig(dir.Path("p"));
  // Pairs are applied in order, so the second "a" wins and "y" is stored. Erasing a key that is
  // not there is no error, and "kept", named in neither list, survives.
  ASSERT_TRUE(config->Update({{"a", json("x")}, {"a", json("y")}}, {"old", "missing"}));
  EXPECT_EQ(dir.Read("p/config.json"), "{\n  \"a\": \"y\",\n  \"kept\": 1\n}");

  auto persistor = std::make_unique<ScriptedPersistor>();
  persistor->save_result = Fail("disk full");
  auto failing = NewPluginConfigFromPersistor(std::move(persistor));
  // Two changes that cannot be saved give one error, with the same text as a failed Set.
  auto updated = failing->Update({{"k", json(1)}, {"j", json(2)}}, {});
  ASSERT_FALSE(updated);
  EXPECT_EQ(updated.error().message(), "Unable to save plugin config: disk full");
}

// Two runs of a plug-in that change its settings at once, each having read them first (a
// login storing the user name while another run stores the endpoint): both are kept.
TEST(PluginConfigFileTest, TwoRunsAtOnceKeepEachOthersKeys) {
  TempDir dir;
  // A lost update depends on timing, so the race is repeated, each round starting from a freshly
  // written file.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    dir.Write("p/config.json", R"({"Kept":"v","Erased":"v"})");
    // Builds one contender as two steps, a preparation that reads the file and the change itself.
    // Both steps need the same store, and std::function requires copyable captures, so the
    // unique_ptr sits inside a shared_ptr.
    auto run = [&dir](std::function<void(PluginConfig&)> change) {
      auto config = std::make_shared<std::unique_ptr<PluginConfig>>();
      std::string plugin_dir = dir.Path("p");
      // The Exists call is there for its side effect: it makes the store load the file now. Each
      // contender thus holds a copy from before the other's change, and writing that copy back
      // whole would drop the other's key.
      return zt::testing::AtOnceStep{[config, plugin_dir] {
                                       *config = NewPluginConfig(plugin_dir);
                                       (void)(*config)->Exists("Kept");
                                     },
                                     [config, change] { change(**config); }};
    };
    ASSERT_TRUE(zt::testing::RunAtOnce(
        {run([](PluginConfig& c) {
           // The step returns nothing, so a failed save has to leave it as an exception.
           if (!c.Set("SkarnethUsername", json("user-1"))) throw std::runtime_error("save");
         }),
         run([](PluginConfig& c) {
           if (!c.Update({{"SkarnethApiEndpoint", json("https://api.example.test")}}, {"Erased"})) {
             throw std::runtime_error("save");
           }
         })}));
    // Comparing parsed values ignores layout and key order. "Erased" must be gone too: the other
    // run had loaded it and must not bring it back.
    EXPECT_EQ(json::parse(dir.Read("p/config.json")),
              json::parse(R"({"Kept":"v","SkarnethUsername":"user-1",
                              "SkarnethApiEndpoint":"https://api.example.test"})"));
  }
}

TEST(PluginConfigFileTest, LoadFailureIsFatal) {
  auto persistor = std::make_unique<ScriptedPersistor>();
  persistor->load_result = Fail("open config.json: permission denied");
  // Creation stays outside the try block because it must not throw; the load error appears at the
  // first read.
  auto config = NewPluginConfigFromPersistor(std::move(persistor));
  try {
    config->GetString("k");
    FAIL() << "no fatal error";
  } catch (const FatalError& fatal) {
    // The loader's message arrives without the "Unable to save" kind of prefix that save errors
    // get.
    EXPECT_STREQ(fatal.what(), "open config.json: permission denied");
  }
}

}  // namespace
}  // namespace zt::sdk::plugin
