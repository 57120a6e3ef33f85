/*
 * Checks how the runtime picks a locale, loads its message catalog and translates with it. A
 * configured locale goes first, then the system's locale, then its language, and finally English;
 * fixed detectors stand in for the system, while the last test drives the real detector through
 * environment variables. The chosen name selects a catalog asset, from which a translate function
 * is made. That function and the environment are shared by the whole process, so tests that change
 * them restore them afterwards.
 */
#include "runtime/i18n/i18n.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::runtime::i18n {
namespace {

// Returns the given strings unchanged, so a case can pair a locale with any language, even an
// empty or unknown one.
class FixedDetector : public Detector {
 public:
  FixedDetector(std::string locale, std::string language)
      : locale_(std::move(locale)), language_(std::move(language)) {}
  std::string DetectLanguage() const override { return language_; }
  std::string DetectLocale() const override { return locale_; }

 private:
  std::string locale_;
  std::string language_;
};

struct LocaleCase {
  std::string configured;
  std::string os_locale;
  std::string os_language;
  std::string expected;
};

class DetermineLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DetermineLocaleTest, ChoosesConfigurationThenLocaleThenLanguage) {
  const auto& c = GetParam();
  EXPECT_EQ(DetermineLocale(c.configured, FixedDetector(c.os_locale, c.os_language)), c.expected);
}

// The language decides when the locale has no match: "pt-PT" is not supported, so "pt" leads to
// pt_BR. Likewise "zh-Hant-TW" matches nothing as a whole and "zh" gives zh_Hans, although the tag
// names the other script. "nl" and "zho" match no language and end at en_US.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetermineLocaleTest,
    ::testing::Values(
        LocaleCase{"fr_FR", "de-DE", "de", "fr_FR"},
        LocaleCase{"nl_NL", "", "", "nl_NL"},  // stored as it is, not checked
        LocaleCase{"", "zh-TW", "zh", "zh_Hant"}, LocaleCase{"", "zh-HK", "zh", "zh_Hant"},
        LocaleCase{"", "zh-CN", "zh", "zh_Hans"}, LocaleCase{"", "zh-SG", "zh", "zh_Hans"},
        LocaleCase{"", "ja-JP", "ja", "ja_JP"}, LocaleCase{"", "EN-us", "EN", "en_US"},
        LocaleCase{"", "zh-hans", "zh", "zh_Hans"}, LocaleCase{"", "pt-PT", "pt", "pt_BR"},
        LocaleCase{"", "en-GB", "en", "en_US"}, LocaleCase{"", "de-AT", "de", "de_DE"},
        LocaleCase{"", "zh-Hant-TW", "zh", "zh_Hans"}, LocaleCase{"", "nl-NL", "nl", "en_US"},
        LocaleCase{"", "", "", "en_US"}, LocaleCase{"", "", "zho", "en_US"}));

TEST(NormalizeLocaleTest, ReplacesOnlyTheFirstHyphen) {
  // The rest is lower-cased and keeps its second hyphen, so this tag matches no supported locale
  // and comes back in its reduced form. The two tags below do match and come back under the
  // supported name.
  EXPECT_EQ(NormalizeLocale("zh-Hant-TW"), "zh_hant-tw");
  EXPECT_EQ(NormalizeLocale("en-us"), "en_US");
  EXPECT_EQ(NormalizeLocale("zh_tw"), "zh_Hant");
}

// The one rule the shell and the catalog plug-in both choose their locale by.
TEST(SupportedLocaleTest, NamesASupportedLocaleOrNothing) {
  // A bare language such as "en" gives an empty result here; falling back from a language is left
  // to DetermineLocale.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"EN-us", "en_US"},     {"zh-HK", "zh_Hant"}, {"zh_tw", "zh_Hant"}, {"zh-SG", "zh_Hans"},
      {"zh-hans", "zh_Hans"}, {"en", ""},           {"zh-Hant-TW", ""},   {"", ""}};
  for (const auto& [tag, locale] : cases) EXPECT_EQ(SupportedLocale(tag), locale) << tag;
}

TEST(InitTest, LoadsTheChosenCatalog) {
  // The configured locale wins over the Japanese detector. The loaded function reports its locale
  // in lower case with a hyphen, not in the form used for catalog names.
  auto french = Init("fr_FR", FixedDetector("ja-JP", "ja"));
  ASSERT_TRUE(french);
  EXPECT_EQ(french->locale(), "fr-fr");
  auto japanese = Init("", FixedDetector("ja-JP", "ja"));
  ASSERT_TRUE(japanese);
  EXPECT_EQ(japanese->locale(), "ja-jp");
}

// A configured locale is used unchecked, so the missing catalog surfaces when it is loaded. The
// same locale coming from the detector would have fallen back to en_US instead.
TEST(InitTest, ConfiguredLocaleWithoutCatalogIsAnError) {
  auto dutch = Init("nl_NL", FixedDetector("", ""));
  ASSERT_FALSE(dutch);
  EXPECT_EQ(dutch.error().message(), "Asset zantrel/i18n/resources/nl_NL.all.json not found");
}

TEST(CoreTranslateTest, TranslatesOrgAndFillsCounts) {
  EXPECT_EQ(T("Org"), "Organization");
  EXPECT_EQ(T("{{.Count}} bytes downloaded", 1024), "1024 bytes downloaded");
  EXPECT_EQ(T("Saved in {{.Path}}", {{"Path", "/tmp/x"}}), "Saved in /tmp/x");
  // An id without a record comes back untouched: its field stays unfilled even though a value for
  // it is passed.
  EXPECT_EQ(T("Not in any catalog {{.Name}}", {{"Name", "n"}}), "Not in any catalog {{.Name}}");
}

TEST(CoreTranslateTest, FollowsTheFunctionStartUpSets) {
  // Kept so that the process-wide function can be put back. The German one is asserted before it
  // is installed, so a failed load leaves the shared state as it was.
  auto english = Translate();
  auto german = InitWithLocale("de_DE");
  ASSERT_TRUE(german);
  SetTranslate(*german);
  EXPECT_EQ(Translate().locale(), "de-de");
  SetTranslate(english);
  EXPECT_EQ(Translate().locale(), "en-us");
}

TEST(CoreAssetTest, ReadsCatalogsByNameWithEitherSeparator) {
  auto names = AssetNames();
  // Has to stop the test on a mismatch, because the loop uses one index for both lists and also
  // pins their order.
  ASSERT_EQ(names.size(), kSupportedLocales.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], CatalogAssetName(kSupportedLocales[i]));
  }
  auto backslashed = Asset("zantrel\\i18n\\resources\\zh_Hans.all.json");
  ASSERT_TRUE(backslashed) << backslashed.error().message();
  EXPECT_NE(backslashed->find("\"Org\""), std::string::npos);
}

}  // namespace
}  // namespace zt::runtime::i18n

namespace zt::runtime::i18n {
namespace {

// Sets locale variables for one test and puts the old values back.
class ScopedLocaleEnv {
 public:
  // Clears the three variables before setting the given ones, so a variable the test doesn't list
  // can't leak in from the machine running it.
  explicit ScopedLocaleEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* old = std::getenv(name);
      // The value is copied at once because later changes to the environment may invalidate the
      // pointer from getenv. An empty optional records that the variable was unset, as distinct
      // from set to an empty string.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(name);
    }
    for (const auto& [name, value] : values) ::setenv(name, value, 1);
  }
  ~ScopedLocaleEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Each block ends the life of its environment object, so the old values are back before the next
// block saves them again.
TEST(OSLocaleDetectorTest, ReadsTheLocaleVariablesAsATag) {
  {
    // LC_MESSAGES outranks LANG, and the encoding after the dot is dropped: "pt_BR.UTF-8" becomes
    // "pt-BR".
    ScopedLocaleEnv env({{"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "de_DE"}});
    EXPECT_EQ(OSLocaleDetector().DetectLocale(), "pt-BR");
    EXPECT_EQ(OSLocaleDetector().DetectLanguage(), "pt");
    EXPECT_EQ(DetermineLocale("", OSLocaleDetector()), "pt_BR");
  }
  {
    // The "C" locale names no language, so both results are empty and the choice falls through to
    // English.
    ScopedLocaleEnv env({{"LC_ALL", "C"}});
    EXPECT_EQ(OSLocaleDetector().DetectLocale(), "");
    EXPECT_EQ(OSLocaleDetector().DetectLanguage(), "");
    EXPECT_EQ(DetermineLocale("", OSLocaleDetector()), "en_US");
  }
  {
    ScopedLocaleEnv env({{"LANG", "zh_TW.Big5"}});
    EXPECT_EQ(DetermineLocale("", OSLocaleDetector()), "zh_Hant");
  }
}

}  // namespace
}  // namespace zt::runtime::i18n
