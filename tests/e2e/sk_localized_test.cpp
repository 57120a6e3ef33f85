// The infrastructure plug-in through the built zt in each language whose plug-in catalog is
// translated: its help, a namespace's and a command's help, a listing's table headers, a
// failing command and a question answered "y", against the fake infrastructure API.
//
// The locales are those listed under "translated" -> "infra" in
// tests/runtime/i18n/keep_as_is.json, so a language joins these runs when its plug-in
// catalog is marked translated. The expected texts are the locale's own catalog texts, and
// each must differ from the English one: an output left in English fails.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/infra_calls.h"
#include "support/infra_replies.h"

namespace zt::testing {
namespace sk_localized_test {

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

std::vector<std::string> TranslatedLocales() {
  auto review = ReadJson(std::string(ZT_TESTS_DIR) + "/runtime/i18n/keep_as_is.json");
  return review.at("translated").value("infra", std::vector<std::string>{});
}

void Fill(std::string& text, const std::map<std::string, std::string>& fields) {
  for (const auto& [name, value] : fields) {
    const std::string field = "{{." + name + "}}";
    for (std::size_t at; (at = text.find(field)) != std::string::npos;) {
      text.replace(at, field.size(), value);
    }
  }
  for (std::size_t at; (at = text.find("${COMMAND_NAME}")) != std::string::npos;) {
    text.replace(at, 15, "zt");
  }
}

// One locale's plug-in catalog.
class Catalog {
 public:
  explicit Catalog(const std::string& locale) {
    for (const auto& record :
         ReadJson(std::string(ZT_TESTS_DIR) + "/../resources/i18n/infra/" + locale + ".all.json")) {
      table_[record.at("id").get<std::string>()] = record.at("translation").get<std::string>();
    }
  }

  // The translation of an id, its fields and ${COMMAND_NAME} filled; it must differ from the
  // id, or the run could not tell a translated output from an English one.
  std::string T(const std::string& id,
                const std::map<std::string, std::string>& fields = {}) const {
    std::string text = Text(id);
    EXPECT_NE(text, id) << "not translated: " << id;
    Fill(text, fields);
    return text;
  }

  // The translation as it is, for the few ids a language may keep (headings such as "NAME:").
  std::string Text(const std::string& id) const {
    auto found = table_.find(id);
    EXPECT_NE(found, table_.end()) << "the plug-in catalog lacks " << id;
    return found == table_.end() ? id : found->second;
  }

 private:
  std::map<std::string, std::string> table_;
};

void ExpectHas(const std::string& out, const std::string& text) {
  EXPECT_NE(out.find(text), std::string::npos) << "missing: " << text << "\nin:\n" << out;
}

// The translation is there and the English text is not.
void ExpectTranslated(const std::string& out, const Catalog& catalog, const std::string& id,
                      const std::map<std::string, std::string>& fields = {}) {
  ExpectHas(out, catalog.T(id, fields));
  std::string english = id;
  Fill(english, fields);
  EXPECT_EQ(out.find(english), std::string::npos) << "English: " << english << "\nin:\n" << out;
}

class SkLocalizedTest : public InfraRepliesEndToEnd,
                        public ::testing::WithParamInterface<std::string> {
 protected:
  SkLocalizedTest() : catalog_(GetParam()) {
    auto set = zt_.Run({"config", "--locale", GetParam()});
    EXPECT_EQ(set.exit_code, 0) << set.out << set.err;
  }

  const Catalog catalog_;
};

TEST_P(SkLocalizedTest, HelpsAreInTheLanguage) {
  auto help = zt_.Run({"sk", "help"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
  for (const char* heading : {"NAME:", "USAGE:", "COMMANDS:"}) {
    ExpectHas(help.out, catalog_.Text(heading) + "\n");
  }
  ExpectTranslated(help.out, catalog_, "Manage Gen1 infrastructure services");
  ExpectTranslated(help.out, catalog_, "Gen1 infrastructure Virtual Servers");
  ExpectTranslated(help.out, catalog_, "Print command usage message");
  ExpectTranslated(help.out, catalog_, "Enter '{{.CmdHelp}}' for more information about a command.",
                   {{"CmdHelp", "zt sk help [command]"}});

  auto vs = zt_.Run({"sk", "vs", "-h"});
  ASSERT_EQ(vs.exit_code, 0) << vs.err;
  ExpectHas(vs.out, "zt sk vs - " + catalog_.T("Gen1 infrastructure Virtual Servers") + "\n");
  ExpectHas(vs.out, "   list ");  // the command words stay
  ExpectTranslated(vs.out, catalog_, "List virtual server instances on your account");

  auto list = zt_.Run({"sk", "block", "volume-list", "-h"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  ExpectHas(list.out, "volume-list - " + catalog_.T("List block storage") + "\n");
  ExpectHas(list.out, "\n" + catalog_.Text("OPTIONS:") + "\n");
  // The usage keeps its command lines and translates the sentence that explains them.
  const std::string usage =
      "${COMMAND_NAME} sk block volume-list [OPTIONS]\n\nEXAMPLE:\n"
      "   ${COMMAND_NAME} sk block volume-list -d dal09 -t endurance --sortby capacity_gb\n"
      "   This command lists all endurance volumes on current account that are located at "
      "dal09, and sorts them by capacity.";
  std::istringstream lines(catalog_.T(usage));
  for (std::string line; std::getline(lines, line);) ExpectHas(list.out, line + "\n");
  ExpectHas(list.out, "zt sk block volume-list -d dal09 -t endurance --sortby capacity_gb\n");
  ExpectTranslated(list.out, catalog_, "Filter by datacenter shortname");
  ExpectHas(list.out, "--sortby value");
  ExpectTranslated(list.out, catalog_,
                   "Column to sort by, options are: id,username,datacenter,storage_type,"
                   "capacity_gb,bytes_used,ip_addr,active_transactions,created_by");
}

TEST_P(SkLocalizedTest, AListingsHeadersAreInTheLanguage) {
  Reply("GET Skarneth_Account/getSshKeys",
        {{200, R"([{"id":5,"label":"laptop","fingerprint":"aa:bb","notes":"mine"}])"}});
  auto result = zt_.Run({"sk", "security", "sshkey-list"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  std::string header = result.out.substr(0, result.out.find('\n'));
  std::size_t at = 0;
  for (const char* id : {"label", "fingerprint", "note"}) {
    std::string text = catalog_.T(id);
    at = header.find(text, at);
    EXPECT_NE(at, std::string::npos) << text << " in: " << header;
    if (at == std::string::npos) break;
    at += text.size();
  }
  ExpectHas(result.out, "\n5 ");
  ExpectHas(result.out, " laptop ");
}

TEST_P(SkLocalizedTest, AFailingCommandSaysWhyInTheLanguageAndExitsTwo) {
  Reply("GET Skarneth_Account/getIscsiNetworkStorage",
        {{500, R"({"error":"Internal Error","code":"Skarneth_Exception_Public"})"}});
  auto result = zt_.Run({"sk", "block", "volume-list"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_TRUE(result.err.starts_with(catalog_.T("Failed to list volumes on your account.\n")))
      << result.err;
  ExpectHas(result.err, "Internal Error");
  EXPECT_EQ(result.err.find("Failed to list volumes"), std::string::npos) << result.err;
}

// The question is in the language; the answer it compares stays "y".
TEST_P(SkLocalizedTest, AQuestionIsAnsweredWithY) {
  Reply("DELETE Skarneth_Security_Ssh_Key/5", {{200, "true"}});
  auto result = zt_.Run({"sk", "security", "sshkey-remove", "5"}, "y\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  ExpectTranslated(result.out, catalog_,
                   "This will remove SSH key: {{.ID}} and cannot be undone. Continue?",
                   {{"ID", "5"}});
  ExpectTranslated(result.out, catalog_, "SSH key {{.ID}} was removed.", {{"ID", "5"}});
  EXPECT_EQ(api_.Calls().size(), 1u);
}

std::string LocaleName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(TranslatedLocales, SkLocalizedTest,
                         ::testing::ValuesIn(TranslatedLocales()), LocaleName);
// Until a plug-in catalog is marked translated there is no locale to run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SkLocalizedTest);

}  // namespace sk_localized_test
}  // namespace zt::testing
