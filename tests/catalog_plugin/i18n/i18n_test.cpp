/*
 * Checks how the plug-in picks its language and finds its texts. Init takes the configured locale
 * and a detector and returns a translator; scripted detectors make the choice independent of the
 * machine. The helpers that normalize and match locales, the look-up of embedded catalogs and the
 * filling of templates are then tested by themselves.
 */
#include "catalog_plugin/i18n/i18n.h"

#include <gtest/gtest.h>

namespace zt::catalog_plugin::i18n {
namespace {

// Answers with the two fixed texts it was given, so a test can pair a locale with an unrelated
// language.
class ScriptedDetector : public detection::Detector {
 public:
  ScriptedDetector(std::string locale, std::string language)
      : locale_(std::move(locale)), language_(std::move(language)) {}
  std::string DetectLanguage() const override { return language_; }
  std::string DetectLocale() const override { return locale_; }

 private:
  std::string locale_, language_;
};

// Each source is tried in turn: "pt-PT" matches no supported locale, so its language "pt" leads to
// pt-br, and nl-NL has neither and ends at en-us. An unsupported configured locale does not stop
// the search, as xx_XX shows.
TEST(CatalogLocaleTest, ChoosesTheConfiguredThenTheDetectedLocaleThenItsLanguage) {
  struct Case {
    std::string configured, detected_locale, detected_language, chosen;
  } cases[] = {
      {"fr_FR", "de-DE", "de", "fr-fr"},
      {"", "zh-TW", "zh", "zh-hant"},
      {"", "zh-SG", "zh", "zh-hans"},
      {"", "ZH-cn", "zh", "zh-hans"},
      {"", "de-de", "de", "de-de"},
      {"", "zh-Hant-TW", "zh", "zh-hans"},  // "zh_hant-tw" matches no locale
      {"", "pt-PT", "pt", "pt-br"},
      {"", "en-GB", "en", "en-us"},
      {"", "nl-NL", "nl", "en-us"},
      {"", "", "", "en-us"},
      {"", "xx-XX", "deu", "en-us"},      // three letters are no language
      {"xx_XX", "ja-JP", "ja", "ja-jp"},  // a hand-written locale without catalog
  };
  for (const auto& c : cases) {
    auto translate = Init(c.configured, ScriptedDetector(c.detected_locale, c.detected_language));
    ASSERT_TRUE(translate) << c.detected_locale << ": " << translate.error().message();
    EXPECT_EQ(translate->locale(), c.chosen) << c.configured << " " << c.detected_locale;
  }
}

TEST(CatalogLocaleTest, MapsLocalesAndLanguagesToSupportedLocales) {
  // Just the first dash becomes an underscore, which is why zh-Hant-TW matches no locale above.
  EXPECT_EQ(normailizeLocale("zh-Hant-TW"), "zh_hant-tw");
  EXPECT_EQ(supportedLocale("zh-hans"), "zh_Hans");
  EXPECT_EQ(supportedLocale("zh-HK"), "zh_Hant");
  EXPECT_EQ(supportedLocale("en"), "");
  EXPECT_EQ(defaultLocaleForLang("ZH"), "zh_Hans");
  EXPECT_EQ(defaultLocaleForLang(""), "");
}

TEST(CatalogAssetTest, FindsACatalogByItsExactPathWithEitherSeparator) {
  // Backslashes are accepted as separators, but letter case must match, as the second look-up
  // shows.
  auto english = Asset("plugin\\i18n\\resources\\en_US.all.json");
  ASSERT_TRUE(english) << english.error().message();
  EXPECT_NE(english->find(R"("id": "Invalid usage")"), std::string::npos);
  auto lower = Asset("plugin/i18n/resources/en_us.all.json");
  ASSERT_FALSE(lower);
  EXPECT_EQ(lower.error().message(), "Asset plugin/i18n/resources/en_us.all.json not found");
}

TEST(CatalogTranslateTest, GivesUnknownIdsBackAsWrittenAndFillsKnownOnes) {
  auto translate = initWithLocale("en_US");
  ASSERT_TRUE(translate);
  // An unknown ID comes back with its placeholder unfilled, even though a value for it was passed.
  EXPECT_EQ((*translate)("No such {{.Thing}} 100%", {{"Thing", "x"}}), "No such {{.Thing}} 100%");
  EXPECT_EQ(
      (*translate)("Unsupported kind {{.InvalidKind}}. The valid inputs are: {{range "
                   ".ValidKinds}}{{.}} {{end}}",
                   {{"InvalidKind", "x%d"}, {"ValidKinds", std::vector<std::string>{"a", "b"}}}),
      "Unsupported kind x%d. The valid inputs are: a b ");
}

}  // namespace
}  // namespace zt::catalog_plugin::i18n
