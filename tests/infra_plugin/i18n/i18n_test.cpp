/*
 * Tests how the plug-in chooses its language, fills in its texts and finds its catalogs. Init
 * takes a configured locale and a detector and gives back a translator, while InitWithLocale goes
 * straight to a named locale. Asset returns the raw JSON of a catalog, which is loaded through the
 * SDK's parser and store and compared with the compiled texts. The results are checked for success
 * before they are used, because a failed one holds no value.
 */
#include "infra_plugin/i18n/i18n.h"

#include <gtest/gtest.h>

#include <string>

#include "sdk/i18n/catalog_records.h"
#include "sdk/i18n/translation_store.h"

namespace zt::infra_plugin::i18n {
namespace {

// Returns the locale and language it was built with, so the choice doesn't depend on the machine
// that runs the test.
class FixedDetector : public zt::runtime::i18n::Detector {
 public:
  FixedDetector(std::string locale, std::string language)
      : locale_(std::move(locale)), language_(std::move(language)) {}
  std::string DetectLanguage() const override { return language_; }
  std::string DetectLocale() const override { return locale_; }

 private:
  std::string locale_, language_;
};

TEST(InfraInitTest, ChoosesTheConfiguredThenTheDetectedLocale) {
  struct Case {
    std::string configured, detected, language, locale;
  };
  // Chinese is split by region: TW and HK give zh-hant, CN and SG zh-hans, and "ZH_tw" shows that
  // case and separator don't matter in a detected locale. Otherwise the language decides, so pt-PT
  // becomes pt-br, and a language without a catalog falls back to en-us. A configured name is
  // stricter about case: "fr_FR" beats the detected German, but "fr_fr" isn't accepted.
  const Case cases[] = {
      {"", "en-US", "en", "en-us"},
      {"", "zh-TW", "zh", "zh-hant"},
      {"", "zh-HK", "zh", "zh-hant"},
      {"", "ZH_tw", "zh", "zh-hant"},
      {"", "zh-CN", "zh", "zh-hans"},
      {"", "zh-SG", "zh", "zh-hans"},
      {"", "pt-PT", "pt", "pt-br"},
      {"", "en-GB", "en", "en-us"},
      {"", "nl-NL", "nl", "en-us"},
      {"", "fil-PH", "fil", "en-us"},
      {"", "", "", "en-us"},
      {"fr_FR", "de-DE", "de", "fr-fr"},
      // A locale without a catalog, written into the file by hand: detection decides.
      {"xx_YY", "de-DE", "de", "de-de"},
      {"fr_fr", "", "", "en-us"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured + "/" + c.detected);
    auto translate = infra_plugin::i18n::Init(c.configured, FixedDetector(c.detected, c.language));
    ASSERT_TRUE(translate) << translate.error().message();
    EXPECT_EQ(translate->locale(), c.locale);
  }
}

TEST(InfraTranslateTest, FillsFieldsAndLeavesUnknownIdsAlone) {
  auto english = InitWithLocale("en_US");
  ASSERT_TRUE(english);
  const auto& t = *english;
  EXPECT_EQ(t("Print command usage message"), "Print command usage message");
  const std::string id = "'{{.Command}}' is not a registered command. See '{{.App}} help'.";
  // Fields are filled in one pass: the "{{.App}}" inside the value of Command is left as it is. A
  // number is accepted and printed as text.
  EXPECT_EQ(t(id, {{"Command", "x {{.App}}"}, {"App", 42}}),
            "'x {{.App}}' is not a registered command. See '42 help'.");
  EXPECT_EQ(t(id), "'<no value>' is not a registered command. See '<no value> help'.");
  EXPECT_EQ(t(id, {{"Command", "x"}}), "'x' is not a registered command. See '<no value> help'.");
  // An id that isn't in the catalog comes back whole, with its field unfilled even though a value
  // was given.
  EXPECT_EQ(t("No such {{.Name}} message", {{"Name", "x"}}), "No such {{.Name}} message");
  // A translator without a catalog returns the id, so it can be called before Init.
  EXPECT_EQ(Translator()("Print command usage message"), "Print command usage message");
}

TEST(InfraAssetTest, ReadsTheTenCatalogsByEitherSeparator) {
  auto names = AssetNames();
  // Must hold before front() is used, which is undefined on an empty list.
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "plugin/i18n/resources/de_DE.all.json");
  auto slashes = Asset("plugin/i18n/resources/zh_Hant.all.json");
  auto backslashes = Asset("plugin\\i18n\\resources\\zh_Hant.all.json");
  ASSERT_TRUE(slashes);
  ASSERT_TRUE(backslashes);
  EXPECT_EQ(*slashes, *backslashes);
  EXPECT_TRUE(slashes->starts_with("["));
  auto missing = Asset("plugin/i18n/resources/xx_YY.all.json");
  ASSERT_FALSE(missing);
  // The message repeats the name as it was asked for.
  EXPECT_EQ(missing.error().message(), "Asset plugin/i18n/resources/xx_YY.all.json not found");
}

// Every record of the plug-in's catalogs ends in "modified": false; the JSON loader reads
// past it to the same texts that the compiled table gives.
TEST(InfraAssetTest, TheModifiedMemberIsIgnoredWhenLoading) {
  auto english = Asset("plugin/i18n/resources/en_US.all.json");
  auto german = Asset("plugin/i18n/resources/de_DE.all.json");
  ASSERT_TRUE(english);
  ASSERT_TRUE(german);
  // Makes sure the member is really in the text; without it the load below would prove nothing
  // about skipping it.
  EXPECT_NE(german->find("\"modified\": false\n  }"), std::string::npos);
  auto records = sdk::i18n::ParseCatalog(*german);
  ASSERT_TRUE(records) << records.error().message();
  // An equal count shows that no German record was lost while reading past the extra member.
  EXPECT_EQ(records->size(), sdk::i18n::ParseCatalog(*english)->size());
  sdk::i18n::TranslationStore store;
  ASSERT_TRUE(store.AddJson("de_DE.all.json", *german));
  auto compiled = InitWithLocale("de_DE");
  ASSERT_TRUE(compiled);
  for (const char* id : {"Print command usage message", "Gen1 infrastructure Virtual Servers"}) {
    EXPECT_EQ(store.Bind("de_DE")(id), (*compiled)(id)) << id;
  }
}

}  // namespace
}  // namespace zt::infra_plugin::i18n
