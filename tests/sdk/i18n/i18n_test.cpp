/*
 * Covers the way from a user's locale setting to a translated message. Tfunc picks a catalog from
 * a list of locale sources and returns a function that looks up ids and fills placeholders; a
 * TranslationStore does the same for catalogs loaded by a test. Further tests unpack the embedded
 * gzip catalogs and compare them with the compiled tables, so that both forms give the same texts.
 * The SDK-wide translation function is shared state, which the test that changes it sets back to
 * English.
 */
#include "sdk/i18n/i18n.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/embedded.h"
#include "sdk/i18n/compiled_catalogs.h"

namespace zt::sdk::i18n {
namespace {

// The trailing space belongs to the id; a lookup without it would ask for another message.
constexpr std::string_view kRead = "Could not read from input: ";

struct TfuncCase {
  std::vector<std::string> sources;
  std::string locale;
};

class TfuncTest : public ::testing::TestWithParam<TfuncCase> {};

// Sources are tried in order and those without a catalog are skipped: {"nl_NL", "ja_JP"} gives
// ja-jp. A region without its own catalog falls back to one of the same language, as fr_CA does to
// fr-fr, and if no source fits the result is en-us.
TEST_P(TfuncTest, PicksTheCatalogOfTheFirstSourceThatHasOne) {
  const auto& param = GetParam();
  EXPECT_EQ(Tfunc(std::span<const std::string>(param.sources)).locale(), param.locale);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TfuncTest,
    ::testing::Values(TfuncCase{{"en_US", "de_DE"}, "en-us"}, TfuncCase{{"", "de_DE"}, "de-de"},
                      TfuncCase{{"fr_CA"}, "fr-fr"}, TfuncCase{{"pt_PT"}, "pt-br"},
                      TfuncCase{{"en_GB"}, "en-us"}, TfuncCase{{"zh_TW"}, "zh-hant"},
                      TfuncCase{{"zh-HK"}, "zh-hant"}, TfuncCase{{"zh_CN"}, "zh-hans"},
                      TfuncCase{{"zh_SG"}, "zh-hans"}, TfuncCase{{"nl_NL", "ja_JP"}, "ja-jp"},
                      TfuncCase{{}, "en-us"}, TfuncCase{{"", ""}, "en-us"},
                      TfuncCase{{"de_DE.UTF-8"}, "de-de"}, TfuncCase{{"zh-Hans-CN"}, "zh-hans"},
                      TfuncCase{{"xx_YY", "  it_IT ; fr"}, "it-it"},
                      // A bare letter is no language, though it prefixes "de-de".
                      TfuncCase{{"d"}, "en-us"}, TfuncCase{{"ko-KR"}, "ko-kr"}));

TEST(TfuncTest, TranslatesWithTheChosenCatalog) {
  EXPECT_EQ(Tfunc({"de_DE"})("FAILED"), "FEHLGESCHLAGEN");
  EXPECT_EQ(Tfunc({"ja_JP"})(kRead), "入力から読み取ることができませんでした: ");
  EXPECT_EQ(Tfunc({"en_US"})("FAILED"), "FAILED");
}

// An unknown id is returned exactly as written, and its placeholder stays even when a value for it
// is passed.
TEST(TranslateTest, IdTheLocaleLacksComesBackUnfilled) {
  auto german = Tfunc({"de_DE"});
  EXPECT_EQ(german("No such message {{.Name}}"), "No such message {{.Name}}");
  EXPECT_EQ(german("No such message {{.Name}}", {{"Name", "x"}}), "No such message {{.Name}}");
}

TEST(TranslateTest, FillsFieldsAndKeepsMissingOnesAsWritten) {
  auto english = Tfunc({"en_US"});
  EXPECT_EQ(english("Please enter a number between 1 to {{.Count}}.", {{"Count", 5}}),
            "Please enter a number between 1 to 5.");
  EXPECT_EQ(english("Please enter a number between 1 to {{.Count}}.", Fields{}),
            "Please enter a number between 1 to {{.Count}}.");
  // A bare number in place of the fields fills {{.Count}}.
  EXPECT_EQ(english("Please enter a number between 1 to {{.Count}}.", 7),
            "Please enter a number between 1 to 7.");
  EXPECT_EQ(
      Tfunc({"fr_FR"})("An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n",
                       {{"Path", "/x"}, {"Error", "denied"}}),
      "Une erreur s'est produite lors de la création du fichier journal '/x' :\ndenied\n\n");
}

TEST(TranslateTest, DefaultMadeFunctionGivesIdsBack) {
  EXPECT_EQ(TranslateFunc()("OK"), "OK");
  EXPECT_EQ(TranslateFunc()("a {{.B}}", {{"B", 1}}), "a {{.B}}");
}

// The first check needs a process in which nothing has set the SDK function yet. The last call
// puts English back, so tests that run later in the same process do not get Spanish.
TEST(SdkTranslateTest, IsEnglishUntilSetAndFollowsSetting) {
  EXPECT_EQ(SDKTranslate().locale(), "en-us");
  EXPECT_EQ(T("OK"), "OK");
  SetSDKTranslate(Tfunc({"es_ES"}));
  EXPECT_EQ(T("FAILED"), "FALLIDO");
  SetSDKTranslate(Tfunc({"en_US"}));
  EXPECT_EQ(T("FAILED"), "FAILED");
}

// The locale comes from the file name without its directory, so both files feed xx-yy. In the
// second one "uno" replaces "one", while the empty text for b leaves "two" in place. The extra key
// "x" is no error.
TEST(TranslationStoreTest, LaterRecordsReplaceEarlierUnlessEmpty) {
  TranslationStore store;
  ASSERT_TRUE(store.AddJson("xx_YY.all.json", R"([{"id":"a","translation":"one"},
                                                   {"id":"b","translation":"two"}])"));
  ASSERT_TRUE(store.AddJson("dir/xx_YY.all.json", R"([{"id":"a","translation":"uno"},
                                                       {"id":"b","translation":""},
                                                       {"id":"c","translation":"", "x": 1}])"));
  auto translate = store.Bind("xx-yy");
  EXPECT_EQ(translate("a"), "uno");
  EXPECT_EQ(translate("b"), "two");
  EXPECT_EQ(translate("c"), "c");  // an empty text yields the id
  // Bind normalizes the locale it is given, so case and underscore make no difference.
  EXPECT_EQ(store.Bind("XX_yy")("a"), "uno");
}

TEST(TranslationStoreTest, RejectsWhatIsNoCatalog) {
  TranslationStore store;
  // In turn: broken JSON, an object instead of an array, an item that is no object, a record
  // without an id, and a translation that is not a string.
  for (std::string_view bad :
       {"{", "{}", "[1]", R"([{"translation":"x"}])", R"([{"id":"a","translation":3}])"}) {
    auto added = store.AddJson("xx.all.json", bad);
    ASSERT_FALSE(added) << bad;
    EXPECT_EQ(added.error().kind(), ErrorKind::kParse) << bad;
  }
}

TEST(AssetTest, ReturnsTheCatalogJsonAlsoForBackslashedNames) {
  auto english = Asset("i18n\\resources\\en_US.all.json");
  ASSERT_TRUE(english) << english.error().message();
  EXPECT_EQ(english->front(), '[');
  EXPECT_NE(english->find("\"Please enter value.\""), std::string::npos);
}

TEST(AssetTest, NamesTheMissingAsset) {
  auto missing = Asset("i18n/resources/nl_NL.all.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "Asset i18n/resources/nl_NL.all.json not found");
  EXPECT_FALSE(Asset("elsewhere/en_US.all.json"));
}

TEST(AssetTest, ListsTheTenSdkCatalogs) {
  auto names = AssetNames();
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "i18n/resources/de_DE.all.json");
  EXPECT_EQ(names.back(), "i18n/resources/zh_Hant.all.json");
}

TEST(AssetTest, GunzipReportsDamagedData) {
  EXPECT_FALSE(Gunzip("not gzip at all"));
  // The embedded file is stored under i18n/sdk/, whereas Asset takes names under i18n/resources/.
  const auto* file = resources::FindEmbeddedFile("i18n/sdk/en_US.all.json");
  ASSERT_NE(file, nullptr);
  std::string_view whole(reinterpret_cast<const char*>(file->gzip_data), file->gzip_size);
  // Half of the data still begins as valid gzip, so this reaches the error for a stream that ends
  // too early, unlike the text above, which is not gzip from the start.
  auto cut = Gunzip(whole.substr(0, whole.size() / 2));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().message(), "unexpected EOF");
  auto full = Gunzip(whole);  // without a size hint the buffer grows
  ASSERT_TRUE(full);
  EXPECT_EQ(full->size(), file->size);
}

// The compiled tables must say exactly what the JSON catalogs say.
TEST(CompiledCatalogTest, MatchesTheEmbeddedJsonOfEveryCatalog) {
  std::size_t compared = 0;
  for (const auto& file : resources::EmbeddedFiles()) {
    if (!file.name.starts_with("i18n/") || !file.name.ends_with(".all.json")) continue;
    const auto* compiled = FindCompiledCatalog(file.name);
    ASSERT_NE(compiled, nullptr) << file.name;
    auto json = Gunzip(
        std::string_view(reinterpret_cast<const char*>(file.gzip_data), file.gzip_size), file.size);
    ASSERT_TRUE(json);
    auto records = ParseCatalog(*json);
    ASSERT_TRUE(records) << file.name;
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(records->size(), compiled->size) << file.name;
    for (std::size_t i = 0; i < compiled->size; ++i) {
      EXPECT_EQ(compiled->Id(i), (*records)[i].id);
      EXPECT_EQ(compiled->Translation(i), (*records)[i].translation);
    }
    ++compared;
  }
  // Guards against a test that passes without comparing anything, for example if the embedded
  // names changed and the filter above skipped them.
  EXPECT_GE(compared, 20u);
}

}  // namespace
}  // namespace zt::sdk::i18n

namespace zt::sdk::i18n {
namespace {

// The load that came last wins, even for a catalog that was loaded before, and compiled and JSON
// sources compete on equal terms. The function is bound once, before the later loads, so the test
// also shows that a bound function follows changes to its store.
TEST(TranslationStoreTest, LoadingACompiledCatalogAgainGivesItPrecedenceAgain) {
  const auto* english = FindCompiledCatalog("i18n/sdk/en_US.all.json");
  const auto* german = FindCompiledCatalog("i18n/sdk/de_DE.all.json");
  ASSERT_NE(english, nullptr);
  ASSERT_NE(german, nullptr);
  TranslationStore store;
  // Both under one locale, so that their texts for "FAILED" compete.
  store.AddCompiled("xx.all.json", *english);
  store.AddCompiled("xx.all.json", *german);
  auto translate = store.Bind("xx");
  EXPECT_EQ(translate("FAILED"), "FEHLGESCHLAGEN");
  store.AddCompiled("xx.all.json", *english);
  EXPECT_EQ(translate("FAILED"), "FAILED");
  ASSERT_TRUE(store.AddJson("xx.all.json", R"([{"id":"FAILED","translation":"KO"}])"));
  EXPECT_EQ(translate("FAILED"), "KO");
  store.AddCompiled("xx.all.json", *german);
  EXPECT_EQ(translate("FAILED"), "FEHLGESCHLAGEN");
}

}  // namespace
}  // namespace zt::sdk::i18n
