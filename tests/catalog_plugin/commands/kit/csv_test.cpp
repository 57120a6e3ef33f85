/*
 * Checks the two steps that turn a catalog entry into a line of CSV: picking the fields for the
 * chosen columns, and joining them with quotes where needed.
 */
#include "catalog_plugin/commands/kit/csv.h"

#include <gtest/gtest.h>

namespace zt::catalog_plugin::commands::kit {
namespace {

// Quotes are needed for a leading space of any tested kind, a comma, a quote, a line break or a
// field that is exactly \. and nothing else. A trailing blank needs none.
TEST(CSVRecordTest, QuotesFieldsAsTheStandardWriterDoes) {
  struct Case {
    std::string field, written;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {" lead", "\" lead\""},
      {"\tlead", "\"\tlead\""},
      {"\xC2\xA0nbsp", "\"\xC2\xA0nbsp\""},          // U+00A0
      {"\xE3\x80\x80wide", "\"\xE3\x80\x80wide\""},  // U+3000
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},    // a letter, not a space
      {"trail ", "trail "},
      {"\\.", "\"\\.\""},
      {"a\\.", "a\\."},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"lf\nhere", "\"lf\nhere\""},
      {"a,b", "\"a,b\""},
      {"100%", "100%"},
  };
  for (const auto& c : cases) {
    // The second field makes the separator and the line end visible, even after an empty field.
    EXPECT_EQ(CSVRecord({c.field, "x"}), c.written + ",x\n") << c.field;
  }
}

// ID, name and kind come first whatever is asked for. The rest follow as group, provider, tags, so
// asking for tags before group still gives group first.
TEST(CSVRecordTest, GivesTheChosenColumnsInListOrder) {
  models::Entry entry;
  entry.ID = "e-1";
  entry.Name = "n";
  entry.Kind = "service";
  entry.Group = true;
  entry.Provider.Name = "Zantrel";
  entry.Tags = std::vector<std::string>{"a", "b"};
  EXPECT_EQ(EntryFields(entry, {"tags", "group"}),
            (std::vector<std::string>{"e-1", "n", "service", "true", "a,b"}));
  EXPECT_EQ(EntryFields(models::Entry{}, {"provider", "tags", "group"}),
            (std::vector<std::string>{"", "", "", "false", "", ""}));
}

}  // namespace
}  // namespace zt::catalog_plugin::commands::kit
