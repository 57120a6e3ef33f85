// The message catalogs as shipped: every catalog of a set holds the same ids, sorted; every
// translation keeps what must stay of its id (fields, flags, printf verbs, line edges...);
// a translated locale translates every id but the reviewed ones of
// tests/runtime/i18n/keep_as_is.json; and every id that the code translates with a
// literal is in the English catalog of its set.
//
// The glossary rule (an id two translated sets share reads alike in both, and a glossary
// term reads as the glossary says) is checked by scripts/check-catalogs.py alone.
//
// Adding a message: translate it in the code with a literal id, add the record to the set's
// en_US.all.json (translation = id), then run scripts/check-catalogs.py --sync to give the
// other locales the id (with the English text until it is translated).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/i18n/i18n.h"
#include "sdk/i18n/catalog_records.h"

namespace zt::runtime::i18n {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ZT_TESTS_DIR).parent_path();
const fs::path kCatalogs = kRoot / "resources" / "i18n";

// Which catalog set the translate calls below a source directory use. Code under a
// directory not listed uses the core set; a set whose directory does not exist yet is not
// checked.
const std::vector<std::pair<std::string, std::string>> kSetOfSourceDir = {
    {"sdk/", "sdk"},
    {"infra_plugin/", "infra"},
    {"catalog_plugin/", "catalog_plugin"},
};

// English texts that differ from their ids on purpose.
const std::map<std::string, std::string> kEnglishExceptions = {{"Org", "Organization"}};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::vector<sdk::i18n::CatalogRecord> ReadRecordsInFileOrder(const fs::path& path,
                                                             std::vector<std::string>* ids) {
  // ParseCatalog sorts and merges; the file order is read separately to check it.
  std::string json = ReadFile(path);
  auto records = sdk::i18n::ParseCatalog(json);
  EXPECT_TRUE(records) << path << ": " << (records ? "" : records.error().message());
  std::size_t at = 0;
  while ((at = json.find("\"id\"", at)) != std::string::npos) {
    at = json.find('"', json.find(':', at) + 1);
    std::string id;
    std::size_t i = at + 1;
    for (; i < json.size() && json[i] != '"'; ++i) {
      if (json[i] == '\\') {
        char e = json[++i];
        id += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        id += json[i];
      }
    }
    ids->push_back(id);
    at = i;
  }
  return records ? *records : std::vector<sdk::i18n::CatalogRecord>{};
}

// What a translation must keep of its id: the {{.Field}} fields, the ${WORD} words, the
// command-line flags, the literal answers that prompts compare, the printf verbs in order
// (the formatter cannot reorder them) and the white space at both ends of every line. The
// same rules as scripts/check-catalogs.py.
std::multiset<std::string> Enclosed(const std::string& text, std::string_view open,
                                    std::string_view close) {
  std::multiset<std::string> found;
  std::size_t at = 0;
  while ((at = text.find(open, at)) != std::string::npos) {
    std::size_t end = text.find(close, at + open.size());
    if (end == std::string::npos) break;
    found.insert(text.substr(at, end + close.size() - at));
    at = end + close.size();
  }
  return found;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsFlagChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Whether the text before `at` ends in a letter of a script written with two-byte UTF-8
// characters (Latin, Greek, Cyrillic...), unlike CJK text and full-width punctuation.
bool EndsInTwoByteCharacter(const std::string& text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  return at >= 2 && (byte(at - 1) & 0xC0) == 0x80 && byte(at - 2) >= 0xC2 && byte(at - 2) <= 0xDF;
}

// "-c", "--force": a dash that does not continue a word ("c'est-à-dire" too), a field or a
// path ("{{.Name}}-Kontext", "a/-b"), then a letter.
std::multiset<std::string> Flags(const std::string& text) {
  std::multiset<std::string> flags;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-') continue;
    if (i > 0 && (IsFlagChar(text[i - 1]) || text[i - 1] == '}' || text[i - 1] == '/' ||
                  EndsInTwoByteCharacter(text, i))) {
      continue;
    }
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '-') ++j;
    if (j >= text.size() || !IsAsciiLetter(text[j])) continue;
    while (j < text.size() && IsFlagChar(text[j])) ++j;
    flags.insert(text.substr(i, j - i));
    i = j - 1;
  }
  return flags;
}

std::multiset<std::string> Answers(const std::string& text) {
  static const char* const kAnswers[] = {"(yes/no)", "(Y/N)", "(y/n)", "(Y/n)", "(y/N)", "[yes]",
                                         "[no]",     "'y'",   "'n'",   "'yes'", "'no'"};
  std::multiset<std::string> found;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t matched = 0;
    for (std::string_view answer : kAnswers) {
      if (text.compare(i, answer.size(), answer) == 0) {
        found.insert(std::string(answer));
        matched = answer.size();
        break;
      }
    }
    i += matched ? matched : 1;
  }
  return found;
}

std::vector<std::string> Verbs(const std::string& text) {
  std::vector<std::string> verbs;
  auto digits_or_star = [&](std::size_t& j) {
    if (j < text.size() && text[j] == '*') {
      ++j;
    } else {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t j = i + 1;
    while (j < text.size() && std::string_view("-+ #0").find(text[j]) != std::string_view::npos)
      ++j;
    digits_or_star(j);
    if (j < text.size() && text[j] == '.') digits_or_star(++j);
    if (j < text.size() &&
        std::string_view("vsdqTtxXoObcUeEfFgG%").find(text[j]) != std::string_view::npos) {
      verbs.push_back(text.substr(i, j + 1 - i));
      i = j;
    }
  }
  return verbs;
}

std::vector<std::pair<std::string, std::string>> LineEdges(const std::string& text) {
  constexpr std::string_view kBlank = " \t\r\f\v";
  std::vector<std::pair<std::string, std::string>> edges;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    std::size_t lead = std::min(line.find_first_not_of(kBlank), line.size());
    std::size_t last = line.find_last_not_of(kBlank);
    std::size_t trail = last == std::string::npos || last < lead ? line.size() : last + 1;
    edges.emplace_back(line.substr(0, lead), line.substr(trail));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return edges;
}

std::vector<std::string> TextProblems(const std::string& id, const std::string& translation) {
  if (translation.empty()) return {"is empty"};
  std::vector<std::string> problems;
  if (Enclosed(id, "{{", "}}") != Enclosed(translation, "{{", "}}")) {
    problems.push_back("{{.Field}} fields differ");
  }
  if (Enclosed(id, "${", "}") != Enclosed(translation, "${", "}")) {
    problems.push_back("${...} words differ");
  }
  if (Flags(id) != Flags(translation)) problems.push_back("flags differ");
  if (Answers(id) != Answers(translation)) problems.push_back("literal answers differ");
  if (Verbs(id) != Verbs(translation)) problems.push_back("printf verbs differ");
  auto want = LineEdges(id);
  auto got = LineEdges(translation);
  if (want.size() != got.size()) {
    problems.push_back("has other lines than the id");
  } else if (want != got) {
    problems.push_back("a line starts or ends with other white space than the id's");
  }
  return problems;
}

// tests/runtime/i18n/keep_as_is.json: which locales are translated, per set, and the
// reviewed ids that may stay as they are there.
class Review {
 public:
  Review()
      : Review(nlohmann::json::parse(
            ReadFile(kRoot / "tests" / "runtime" / "i18n" / "keep_as_is.json"))) {}

  explicit Review(const nlohmann::json& data) {
    for (const auto& [set, locales] : data.at("translated").items()) {
      for (const auto& locale : locales) translated_[set].insert(locale.get<std::string>());
    }
    for (const auto& [set, by_locale] : data.at("keep").items()) {
      for (const auto& [locale, ids] : by_locale.items()) {
        for (const auto& id : ids) keep_[set][locale].insert(id.get<std::string>());
      }
    }
    syntax_only_ = std::regex(data.at("syntax_only").get<std::string>());
  }

  bool MayEqualId(const std::string& set, const std::string& locale, const std::string& id) const {
    auto translated = translated_.find(set);
    if (translated == translated_.end() || !translated->second.count(locale)) return true;
    auto keep = keep_.find(set);
    if (keep != keep_.end()) {
      for (const std::string& key : {std::string("*"), locale}) {
        auto ids = keep->second.find(key);
        if (ids != keep->second.end() && ids->second.count(id)) return true;
      }
    }
    return std::regex_match(id, syntax_only_);
  }

 private:
  std::map<std::string, std::set<std::string>> translated_;
  std::map<std::string, std::map<std::string, std::set<std::string>>> keep_;
  std::regex syntax_only_;
};

struct TextCase {
  std::string id;
  std::string translation;
  std::string problem;  // empty: none
};

TEST(CatalogConsistencyTest, FindsWhatATranslationChangedThatMustStay) {
  const std::vector<TextCase> cases = {
      {"Use -c to target {{.Name}}", "Verwenden Sie -c für {{.Name}}", ""},
      {"Use -c to target {{.Name}}", "Verwenden Sie -c für {{.Nom}}", "{{.Field}} fields differ"},
      {"${COMMAND_NAME} iam roles", "${NOM} iam roles", "${...} words differ"},
      {"Use -c or --force", "Utilisez -r ou --force", "flags differ"},
      {"Plug-ins and output", "Plug-ins und -ausgabe", "flags differ"},
      {"The {{.Name}} context", "Der {{.Name}}-Kontext", ""},
      {"Routes (that is, unmapped)", "Routes (c'est-à-dire non mappées)", ""},
      {"Use -c to choose", "使用-c选择", ""},
      {"Update? (yes/no) [yes]", "Aktualisieren? (ja/nein) [ja]", "literal answers differ"},
      {"Enter 'y' or 'n'.", "Geben Sie 'y' oder 'n' ein.", ""},
      {"%s has %d items", "%d Einträge in %s", "printf verbs differ"},
      {"%-20s %d%%", "%-20s %d %%", ""},
      {"Could not read: ", "Lesen nicht möglich:", "a line starts or ends with other white space"},
      {"ROLES:\n   Manager", "ROLLEN:\nManager", "a line starts or ends with other white space"},
      {"Failed.\nTry again.", "Fehler. Erneut versuchen.", "has other lines than the id"},
      {"\nNo regions.\n", "\n没有区域。\n", ""},
      {"OK", "", "is empty"},
  };
  for (const auto& c : cases) {
    auto problems = TextProblems(c.id, c.translation);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << c.id << " -> " << c.translation << ": " << problems[0];
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.id << " -> " << c.translation;
      EXPECT_TRUE(problems[0].starts_with(c.problem)) << c.translation << ": " << problems[0];
    }
  }
}

// A set is checked as translated only for the locales listed under it: the plug-in's set as
// the core's.
TEST(CatalogConsistencyTest, AListedLocaleMayLeaveOnlyReviewedIdsAsTheyAre) {
  const Review review(nlohmann::json::parse(R"({
    "translated": {"core": ["de_DE"], "infra": ["de_DE"]},
    "syntax_only": "\\$\\{COMMAND_NAME\\} [^\\n]*",
    "keep": {"infra": {"*": ["ID"], "de_DE": ["Status"]}}
  })"));
  struct Case {
    std::string set, locale, id;
    bool may_equal_id;
  };
  const Case cases[] = {
      {"infra", "de_DE", "Virtual server", false},
      {"core", "de_DE", "Virtual server", false},
      {"infra", "fr_FR", "Virtual server", true},  // not listed: English until translated
      {"sdk", "de_DE", "Virtual server", true},
      {"infra", "de_DE", "ID", true},
      {"infra", "de_DE", "Status", true},
      {"core", "de_DE", "Status", false},  // reviewed for the plug-in's set only
      {"infra", "de_DE", "${COMMAND_NAME} sk vs list [OPTIONS]", true},
      {"infra", "de_DE", "${COMMAND_NAME} sk vs list [OPTIONS]\n\nEXAMPLE:", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(review.MayEqualId(c.set, c.locale, c.id), c.may_equal_id)
        << c.set << "/" << c.locale << ": " << c.id;
  }
}

std::vector<fs::path> CatalogSets() {
  std::vector<fs::path> sets;
  for (const auto& entry : fs::directory_iterator(kCatalogs)) {
    if (!entry.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(entry.path())) {
      if (file.path().filename().string().ends_with(".all.json")) {
        sets.push_back(entry.path());  // a catalog set, not the glossaries
        break;
      }
    }
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

TEST(CatalogConsistencyTest, EverySetHasTheSupportedLocalesWithTheSameIds) {
  auto sets = CatalogSets();
  ASSERT_FALSE(sets.empty());
  const Review review;
  for (const auto& set : sets) {
    std::vector<std::string> english_order;
    auto english = ReadRecordsInFileOrder(set / "en_US.all.json", &english_order);
    ASSERT_FALSE(english.empty()) << set;
    EXPECT_TRUE(std::is_sorted(english_order.begin(), english_order.end()) &&
                english_order.size() == english.size())
        << set << "/en_US.all.json is not sorted by id or repeats an id";
    for (const auto& record : english) {
      auto exception = kEnglishExceptions.find(record.id);
      std::string expected = exception != kEnglishExceptions.end() && set.filename() == "core"
                                 ? exception->second
                                 : record.id;
      EXPECT_EQ(record.translation, expected) << set << ": English text of " << record.id;
    }
    for (std::string_view locale : kSupportedLocales) {
      fs::path path = set / (std::string(locale) + ".all.json");
      ASSERT_TRUE(fs::exists(path)) << path;
      std::vector<std::string> order;
      auto records = ReadRecordsInFileOrder(path, &order);
      EXPECT_TRUE(std::is_sorted(order.begin(), order.end()) && order.size() == records.size())
          << path << " is not sorted by id or repeats an id";
      ASSERT_EQ(records.size(), english.size()) << path;
      for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].id, english[i].id) << path;
        const auto& [id, translation] = records[i];
        for (const auto& problem : TextProblems(id, translation)) {
          ADD_FAILURE() << path << ": \"" << id << "\": " << problem;
        }
        EXPECT_TRUE(translation != id ||
                    review.MayEqualId(set.filename().string(), std::string(locale), id))
            << path << ": \"" << id << "\" is not translated (and not on the keep-as-is list)";
      }
    }
  }
}

// Each record lists its members in its set's order; the plug-in's records also carry
// "modified": false, which the loader ignores.
TEST(CatalogConsistencyTest, EveryRecordHasTheMembersOfItsSetInOrder) {
  for (const auto& set : CatalogSets()) {
    std::vector<std::string> want = {"id", "translation"};
    if (set.filename() == "infra") want.push_back("modified");
    for (const auto& file : fs::directory_iterator(set)) {
      if (!file.path().filename().string().ends_with(".all.json")) continue;
      auto records = nlohmann::ordered_json::parse(ReadFile(file.path()));
      std::size_t wrong = 0;
      for (const auto& record : records) {
        std::vector<std::string> members;
        for (const auto& [key, value] : record.items()) members.push_back(key);
        bool modified_false = !record.contains("modified") || record["modified"] == false;
        if (members != want || !modified_false) ++wrong;
      }
      EXPECT_EQ(wrong, 0u) << file.path() << ": records without the members of the set, in order";
    }
  }
}

// A translate call with literal ids: T("..."), also runtime::i18n::T(...) and sdk::i18n::T(...).
struct TranslatedId {
  std::string id;
  std::string file;
  int line;
  bool sdk_qualified;
};

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::size_t SkipSpaceAndComments(const std::string& text, std::size_t i) {
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) return text.size();
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i);
      if (i == std::string::npos) return text.size();
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// One string literal at i (plain or raw); its decoded text, and i moved past it.
bool ReadLiteral(const std::string& text, std::size_t& i, std::string& out) {
  if (text.compare(i, 2, "R\"") == 0) {
    std::size_t open = text.find('(', i);
    std::string delimiter = ")" + text.substr(i + 2, open - i - 2) + "\"";
    std::size_t close = text.find(delimiter, open);
    if (open == std::string::npos || close == std::string::npos) return false;
    out += text.substr(open + 1, close - open - 1);
    i = close + delimiter.size();
    return true;
  }
  if (text[i] != '"') return false;
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    char e = text[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '0':
        out += '\0';
        break;
      default:
        out += e;  // \\ \" \' \?
    }
  }
  ++i;
  return true;
}

// The source with its comments blanked out (line ends kept), so that examples in comments
// are not taken for calls.
std::string WithoutComments(const std::string& source) {
  std::string text = source;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' || text[i] == '\'') {
      std::size_t start = i;
      if (text[i] == '"' && i > 0 && text[i - 1] == 'R') {
        std::string copy;
        std::size_t j = i - 1;
        if (ReadLiteral(text, j, copy)) i = j - 1;
        continue;
      }
      for (++i; i < text.size() && text[i] != text[start]; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (text.compare(i, 2, "//") == 0) {
      for (; i < text.size() && text[i] != '\n'; ++i) text[i] = ' ';
    } else if (text.compare(i, 2, "/*") == 0) {
      std::size_t end = text.find("*/", i);
      end = end == std::string::npos ? text.size() : end + 2;
      for (; i < end; ++i) {
        if (text[i] != '\n') text[i] = ' ';
      }
      --i;
    }
  }
  return text;
}

std::vector<TranslatedId> FindTranslatedIds(const fs::path& file) {
  std::string text = WithoutComments(ReadFile(file));
  std::vector<TranslatedId> found;
  for (std::size_t at = text.find("T("); at != std::string::npos; at = text.find("T(", at + 2)) {
    if (at > 0 && IsIdentifierChar(text[at - 1])) continue;
    std::size_t i = SkipSpaceAndComments(text, at + 2);
    if (i >= text.size() || (text[i] != '"' && text.compare(i, 2, "R\"") != 0)) continue;
    std::string id;
    while (i < text.size() && (text[i] == '"' || text.compare(i, 2, "R\"") == 0)) {
      if (!ReadLiteral(text, i, id)) break;
      i = SkipSpaceAndComments(text, i);
    }
    if (i >= text.size() || (text[i] != ',' && text[i] != ')')) continue;  // not a literal id
    int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
    bool sdk_qualified = at >= 11 && text.compare(at - 11, 11, "sdk::i18n::") == 0;
    found.push_back({id, file.string(), line, sdk_qualified});
  }
  return found;
}

std::string SetOf(const std::string& relative, bool sdk_qualified) {
  if (sdk_qualified) return "sdk";
  for (const auto& [dir, set] : kSetOfSourceDir) {
    if (relative.starts_with(dir)) return set;
  }
  return "core";
}

TEST(CatalogConsistencyTest, EveryLiteralIdTheCodeTranslatesIsInTheEnglishCatalog) {
  std::map<std::string, std::set<std::string>> english_ids;
  for (const auto& set : CatalogSets()) {
    std::vector<std::string> order;
    for (const auto& record : ReadRecordsInFileOrder(set / "en_US.all.json", &order)) {
      english_ids[set.filename().string()].insert(record.id);
    }
  }
  const fs::path src = kRoot / "src";
  std::size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::string relative = fs::relative(entry.path(), src).generic_string();
    for (const auto& use : FindTranslatedIds(entry.path())) {
      std::string set = SetOf(relative, use.sdk_qualified);
      auto ids = english_ids.find(set);
      if (ids == english_ids.end()) continue;  // that set has no catalogs yet
      ++checked;
      EXPECT_TRUE(ids->second.count(use.id))
          << use.file << ":" << use.line << ": the id is not in resources/i18n/" << set
          << "/en_US.all.json: \"" << use.id << "\"";
    }
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace zt::runtime::i18n
