// The message catalogs as shipped: every catalog of a set holds the same ids, sorted, with
// the same {{.Field}} placeholders as the English text; and every id that the code
// translates with a literal is in the English catalog of its set.
//
// Adding a message: translate it in the code with a literal id, add the record to the set's
// en_US.all.json (translation = id), then run scripts/check-catalogs.py --sync to give the
// other locales the id (with the English text until it is translated).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "sdk/i18n/catalog_records.h"

namespace zt::i18n {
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

std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> fields;
  std::size_t at = 0;
  while ((at = text.find("{{", at)) != std::string::npos) {
    std::size_t end = text.find("}}", at);
    if (end == std::string::npos) break;
    fields.insert(text.substr(at, end + 2 - at));
    at = end + 2;
  }
  return fields;
}

std::vector<fs::path> CatalogSets() {
  std::vector<fs::path> sets;
  for (const auto& entry : fs::directory_iterator(kCatalogs)) {
    if (entry.is_directory()) sets.push_back(entry.path());
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

TEST(CatalogConsistencyTest, EverySetHasTheSupportedLocalesWithTheSameIds) {
  auto sets = CatalogSets();
  ASSERT_FALSE(sets.empty());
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
        EXPECT_FALSE(records[i].translation.empty()) << path << ": " << records[i].id;
        EXPECT_EQ(Placeholders(records[i].translation), Placeholders(records[i].id))
            << path << ": " << records[i].id;
      }
    }
  }
}

// A translate call with literal ids: T("..."), also i18n::T(...) and sdk::i18n::T(...).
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
}  // namespace zt::i18n
