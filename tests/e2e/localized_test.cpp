// The built zt in each translated language: help, a namespace's and a command's help, a
// failing command, a yes/no question answered "y", the columns of wide-character languages,
// and the language taken from the system when none is configured.
//
// The locales come from the "translated" list of tests/runtime/i18n/keep_as_is.json, so
// a language joins these runs when its catalogs are marked translated. Most expectations are
// the locale's own catalog texts; a few literal rows pin what a German, French or Spanish
// reader actually sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/zt_runner.h"
#include "toolkit/display_width.h"

namespace zt::testing {
namespace {

const std::string kRepo = std::string(ZT_TESTS_DIR) + "/..";

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

std::vector<std::string> TranslatedLocales() {
  auto review = ReadJson(std::string(ZT_TESTS_DIR) + "/runtime/i18n/keep_as_is.json");
  return review.at("translated").at("core").get<std::vector<std::string>>();
}

// One locale's translations of the core and the SDK catalogs.
class Catalog {
 public:
  explicit Catalog(const std::string& locale) {
    for (const char* set : {"core", "sdk"}) {
      auto& table = tables_[set];
      for (const auto& record :
           ReadJson(kRepo + "/resources/i18n/" + set + "/" + locale + ".all.json")) {
        table[record.at("id").get<std::string>()] = record.at("translation").get<std::string>();
      }
    }
  }

  // The translation of an id, its {{.Field}} fields filled.
  std::string T(const std::string& id, const std::map<std::string, std::string>& fields = {},
                const std::string& set = "core") const {
    const auto& table = tables_.at(set);
    auto found = table.find(id);
    EXPECT_NE(found, table.end()) << set << " lacks " << id;
    std::string text = found == table.end() ? id : found->second;
    for (const auto& [name, value] : fields) {
      const std::string field = "{{." + name + "}}";
      for (std::size_t at; (at = text.find(field)) != std::string::npos;) {
        text.replace(at, field.size(), value);
      }
    }
    return text;
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> tables_;
};

void ConfigureLocale(const ZtRunner& zt, const std::string& locale) {
  auto set = zt.Run({"config", "--locale", locale});
  EXPECT_EQ(set.exit_code, 0) << set.out << set.err;
}

void ExpectHas(const std::string& out, const std::string& text) {
  EXPECT_NE(out.find(text), std::string::npos) << "missing: " << text << "\nin:\n" << out;
}

class LocalizedRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LocalizedRunTest, HelpTextsAreTheLanguagesOwn) {
  const Catalog catalog(GetParam());
  ZtRunner zt;
  ConfigureLocale(zt, GetParam());

  auto help = zt.Run({"help"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
  EXPECT_TRUE(help.out.starts_with(
      catalog.T("NAME:") + "\n   zt - " +
      catalog.T("A command line tool to interact with {{.Cloud}}", {{"Cloud", "Qelt Cloud"}}) +
      "\n"))
      << help.out;
  for (const char* id : {"USAGE:", "COMMANDS:", "ENVIRONMENT VARIABLES:", "GLOBAL OPTIONS:"}) {
    ExpectHas(help.out, "\n" + catalog.T(id) + "\n");
  }
  ExpectHas(help.out, catalog.T("Log user in") + "\n");
  ExpectHas(help.out, catalog.T("Enter '{{.CmdHelp}}' for more information about a command.",
                                {{"CmdHelp", "zt help [command]"}}));
  EXPECT_EQ(help.out.find("Log user in"), std::string::npos) << help.out;

  auto account = zt.Run({"help", "account"});
  ASSERT_EQ(account.exit_code, 0) << account.err;
  ExpectHas(account.out, "zt account - " + catalog.T("Manage accounts, users, orgs and spaces"));
  ExpectHas(account.out, "   orgs ");
  ExpectHas(account.out, catalog.T("List all orgs") + "\n");

  auto orgs = zt.Run({"account", "orgs", "-h"});
  ASSERT_EQ(orgs.exit_code, 0) << orgs.err;
  ExpectHas(orgs.out, "orgs - " + catalog.T("List all orgs") + "\n");
  ExpectHas(orgs.out, "\n" + catalog.T("OPTIONS:") + "\n");
  // The usage line keeps its syntax and flags.
  ExpectHas(orgs.out,
            "zt account orgs [-r REGION_NAME] [--guid] [-c ACCOUNT_ID] [-u ACCOUNT_OWNER]");
  ExpectHas(orgs.out, "--guid    " + catalog.T("Display the guid of the organizations.") + "\n");
}

TEST_P(LocalizedRunTest, AFailingCommandSaysFailedAndWhyInTheLanguage) {
  const Catalog catalog(GetParam());
  ZtRunner zt;
  ConfigureLocale(zt, GetParam());
  auto result = zt.Run({"account", "orgs"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, catalog.T("FAILED", {}, "sdk") + "\n" +
                            catalog.T("No API endpoint set. Use '{{.Command}}' to set an endpoint.",
                                      {{"Command", "zt api"}}) +
                            "\n\n")
      << result.err;
}

// The question is in the language; the answer the prompt compares stays "y".
TEST_P(LocalizedRunTest, AYesNoQuestionIsAnsweredWithY) {
  const Catalog catalog(GetParam());
  ZtRunner zt;
  ConfigureLocale(zt, GetParam());
  const std::string plugin = ZtRunner::FakePath("plugin_echo_1_0_0");
  ASSERT_EQ(zt.Run({"plugin", "install", plugin}).exit_code, 0);

  auto again = zt.Run({"plugin", "install", plugin}, "y\n");
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
  ExpectHas(again.out,
            catalog.T("Plug-in '{{.Old}}' was already installed. Do you want to re-install it or "
                      "not? (yes/no)",
                      {{"Old", "echo 1.0.0"}}));
  ExpectHas(again.out, catalog.T("Plug-in '{{.Plugin}}' was successfully installed into "
                                 "{{.PluginDir}}. Use '{{.Command}}' to show its details.",
                                 {{"Plugin", "echo 1.0.0"},
                                  {"PluginDir", zt.config_dir() + "/plugins/echo"},
                                  {"Command", "zt plugin show echo"}}));
}

std::string LocaleName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(TranslatedLocales, LocalizedRunTest,
                         ::testing::ValuesIn(TranslatedLocales()), LocaleName);

// What a reader sees, written out for three languages rather than read from the catalogs.
TEST(LocalizedRunTest, GermanFrenchAndSpanishReadAsSuch) {
  struct Case {
    std::string locale;
    std::string commands_heading;
    std::string failed;
    std::string no_endpoint;
  };
  const std::vector<Case> cases = {
      {"de_DE", "BEFEHLE:", "FEHLGESCHLAGEN",
       "Es ist kein API-Endpunkt festgelegt. Legen Sie mit 'zt api' einen Endpunkt fest."},
      {"fr_FR", "COMMANDES :", "ÉCHEC",
       "Aucun nœud final d'API n'est défini. Utilisez 'zt api' pour définir un nœud final."},
      {"es_ES", "COMANDOS:", "FALLIDO",
       "No se ha establecido ningún punto final de API. Utilice 'zt api' para establecer un "
       "punto final."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    ZtRunner zt;
    ConfigureLocale(zt, c.locale);
    ExpectHas(zt.Run({"help"}).out, "\n" + c.commands_heading + "\n");
    EXPECT_EQ(zt.Run({"account", "orgs"}).out, c.failed + "\n" + c.no_endpoint + "\n\n");
  }
}

// With no configured locale the system's decides (LANG here, as a shell would set it).
TEST(LocalizedRunTest, TheSystemLanguageIsUsedWhenNoLocaleIsConfigured) {
  ZtRunner zt;
  zt.SetEnv("LANG", "de_DE.UTF-8");
  auto result = zt.Run({"account", "orgs"});
  EXPECT_EQ(result.out,
            "FEHLGESCHLAGEN\nEs ist kein API-Endpunkt festgelegt. Legen Sie mit 'zt api' einen "
            "Endpunkt fest.\n\n");
  ExpectHas(zt.Run({"help"}).out, "\nBEFEHLE:\n");
}

// The display column where the text after the first run of three blanks (past the indent)
// starts, by the console table's width rule: three-byte characters take two columns.
std::size_t SecondColumn(const std::string& line) {
  std::size_t gap = line.find("   ", line.find_first_not_of(' '));
  std::size_t start =
      gap == std::string::npos ? std::string::npos : line.find_first_not_of(' ', gap);
  return start == std::string::npos ? std::string::npos
                                    : toolkit::CalculateStringWidth(line.substr(0, start));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> WideLocales() {
  std::vector<std::string> wide;
  for (const auto& locale : TranslatedLocales()) {
    if (locale == "ja_JP" || locale == "ko_KR" || locale == "zh_Hans") wide.push_back(locale);
  }
  return wide;
}

class WideCharacterColumnsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WideCharacterColumnsTest, ColumnsLineUpByDisplayWidth) {
  const Catalog catalog(GetParam());
  ZtRunner zt;
  ConfigureLocale(zt, GetParam());

  // The command list of the help: every description starts in one display column.
  auto help = Lines(zt.Run({"help"}).out);
  auto first = std::find(help.begin(), help.end(), catalog.T("COMMANDS:"));
  ASSERT_NE(first, help.end());
  std::size_t column = SecondColumn(*(first + 1));
  ASSERT_NE(column, std::string::npos);
  for (auto line = first + 1; line != help.end() && line->starts_with("   ") &&
                              line->find_first_not_of(' ') != std::string::npos;
       ++line) {
    if (SecondColumn(*line) == std::string::npos) continue;  // "help" has no description
    EXPECT_EQ(SecondColumn(*line), column) << *line;
  }

  // A table whose header is wider in bytes than in columns: the repository list's header
  // ("Repo Name" in the language) and its row put "URL" and the URL in one display column.
  auto repos = Lines(zt.Run({"plugin", "repos"}).out);
  auto header = std::find_if(repos.begin(), repos.end(), [&](const std::string& line) {
    return line.starts_with(catalog.T("Repo Name"));
  });
  ASSERT_NE(header, repos.end());
  ASSERT_NE(header + 1, repos.end());
  EXPECT_GT(catalog.T("Repo Name").size(), toolkit::CalculateStringWidth(catalog.T("Repo Name")));
  EXPECT_EQ(SecondColumn(*header), SecondColumn(*(header + 1))) << *header << "\n" << *(header + 1);
  EXPECT_TRUE((header + 1)->starts_with("Zantrel ")) << *(header + 1);
}

INSTANTIATE_TEST_SUITE_P(WideLocales, WideCharacterColumnsTest, ::testing::ValuesIn(WideLocales()),
                         LocaleName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WideCharacterColumnsTest);

}  // namespace
}  // namespace zt::testing
