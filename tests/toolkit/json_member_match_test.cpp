/*
 * Checks how the keys of a JSON object find the fields of a record, by exact or folded spelling.
 * The first tests settle which keys match and that matching names hash alike, as a lookup by hash
 * needs. The matcher tests then turn keys into field indices, for one key and for a whole tree.
 * The last tests pass an index and a key per member to JsonMemberChoices, which must be given
 * Begin before each object, and hold its answers against the parsed tree, so that reading member
 * by member gives a field the same value.
 */
#include "toolkit/json_member_match.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "toolkit/json_parser.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// Three bytes that fold to the one letter k, so a matching key can be longer than its field: this
// and "ind" make six bytes against the four of "Kind".
constexpr const char* kKelvin = "\xE2\x84\xAA";
constexpr const char* kLongS = "\xC5\xBF";

TEST(JsonKeyMatches, TakesTheExactNameOrTheNameFolded) {
  const struct {
    std::string key;
    std::string field;
    bool matches;
  } cases[] = {
      {"Name", "Name", true},
      {"name", "Name", true},
      {"NAME", "Name", true},
      {"Nam", "Name", false},
      {"Names", "Name", false},
      {"Nome", "Name", false},
      {std::string(kKelvin) + "ind", "Kind", true},
      {std::string(kKelvin) + "IND", "kind", true},
      {std::string("Statu") + kLongS, "status", true},
      {std::string(kLongS) + kLongS, "SS", true},
      // The folding goes from the key to the field only.
      {"Kind", std::string(kKelvin) + "ind", false},
      {std::string(kKelvin) + "ind", "Mind", false},
      {"", "", true},
      {"", "Name", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonKeyMatches(c.key, c.field), c.matches) << c.key << " / " << c.field;
    // Equal hashes are asked only of pairs that match; names that differ may share a hash, so the
    // other rows say nothing about it.
    if (c.matches) {
      EXPECT_EQ(JsonFoldedHash(c.key), JsonFoldedHash(c.field)) << c.key;
    }
  }
}

// Keys are hashed a word at a time: every length, and a folded letter on either side of a
// word's end, hash as the field they match.
TEST(JsonFoldedHash, HashesAKeyAsEveryFieldItMatches) {
  // The k at 10 and 26 and the s at 18 are the letters with a folded form; the extra k puts one at
  // the very end of the longest key.
  const std::string lower = "abcdefghijklmnopqrstuvwxyzk";
  for (std::size_t length = 0; length <= lower.size(); ++length) {
    std::string field = lower.substr(0, length);
    for (char& c : field) c = static_cast<char>(c - 'a' + 'A');
    const std::string key = lower.substr(0, length);
    EXPECT_EQ(JsonFoldedHash(key), JsonFoldedHash(field)) << key;
    for (std::size_t at = 0; at < length; ++at) {
      std::string folded = key;
      // One byte becomes three, so the letters after it move two places on and fall differently
      // into words.
      if (key[at] == 'k') folded.replace(at, 1, kKelvin);
      if (key[at] == 's') folded.replace(at, 1, kLongS);
      if (folded == key) continue;
      ASSERT_TRUE(JsonKeyMatches(folded, field)) << folded;
      EXPECT_EQ(JsonFoldedHash(folded), JsonFoldedHash(field)) << folded;
    }
  }
}

std::vector<std::size_t> FieldsOf(const JsonMemberMatcher& matcher, std::string_view key) {
  std::vector<std::size_t> fields;
  matcher.ForEachField(key, [&fields](std::size_t field) { fields.push_back(field); });
  return fields;
}

TEST(JsonMemberMatcher, GivesEveryFieldAKeyMatches) {
  const JsonMemberMatcher apart({"id", "Name", "Kind", "status", "resource_group_id"});
  // True when no two fields fold alike, so that a key has at most one field and the single index
  // from FieldOf is enough.
  EXPECT_TRUE(apart.folds_apart());
  EXPECT_EQ(apart.size(), 5u);
  EXPECT_EQ(apart.FieldOf("id"), 0u);
  EXPECT_EQ(apart.FieldOf("ID"), 0u);
  EXPECT_EQ(apart.FieldOf("name"), 1u);
  EXPECT_EQ(apart.FieldOf(std::string(kKelvin) + "IND"), 2u);
  EXPECT_EQ(apart.FieldOf(std::string("STATU") + kLongS), 3u);
  EXPECT_EQ(apart.FieldOf("Resource_Group_ID"), 4u);
  // No match gives the number of fields, one past the last index, so a caller must compare with
  // size() before using it.
  EXPECT_EQ(apart.FieldOf("resource_group_i"), 5u);
  EXPECT_EQ(apart.FieldOf("owner"), 5u);
  EXPECT_EQ(apart.FieldOf(""), 5u);

  // Two fields that fold alike, as a record and its base may name them: a key matches both.
  const JsonMemberMatcher alike({"Name", "id", "NAME"});
  EXPECT_FALSE(alike.folds_apart());
  EXPECT_EQ(FieldsOf(alike, "Name"), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(FieldsOf(alike, "nAmE"), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(FieldsOf(alike, "Id"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(FieldsOf(alike, "Names"), (std::vector<std::size_t>{}));

  EXPECT_EQ(JsonMemberMatcher().FieldOf("Name"), 0u);
}

TEST(JsonMemberMatcher, GivesEachFieldTheLastMemberOfATreeThatMatchesIt) {
  const JsonMemberMatcher matcher({"Name", "Id", "NAME", "Kind"});
  // "name" and "NAME" are separate members of the tree, and both match fields 0 and 2; the later
  // one gives both the value 3. In the same way "Id" with 6 wins over "id" with 4.
  Result<ordered_json> object = ParseJson(R"({"name":1,"Other":2,"NAME":3,"id":4,")" +
                                          std::string(kKelvin) + R"(IND":5,"Id":6,"x":7})");
  ASSERT_TRUE(object.has_value());
  const ordered_json* slots[4] = {};
  EXPECT_EQ(matcher.Match(*object, slots), 2u);  // "Other" and "x"
  ASSERT_NE(slots[0], nullptr);
  ASSERT_NE(slots[1], nullptr);
  ASSERT_NE(slots[2], nullptr);
  ASSERT_NE(slots[3], nullptr);
  EXPECT_EQ(*slots[0], 3);
  EXPECT_EQ(*slots[1], 6);
  EXPECT_EQ(*slots[2], 3);
  EXPECT_EQ(*slots[3], 5);

  const ordered_json* none[4] = {};
  EXPECT_EQ(matcher.Match(ordered_json::object({{"Owner", 1}}), none), 1u);
  EXPECT_EQ(none[0], nullptr);
}

std::vector<JsonMemberChoice> ChoicesOf(const JsonMemberMatcher& matcher,
                                        JsonMemberChoices& choices,
                                        const std::vector<std::string>& keys) {
  choices.Begin(matcher);
  std::vector<JsonMemberChoice> made;
  for (const std::string& key : keys) made.push_back(choices.Choose(matcher.FieldOf(key), key));
  return made;
}

// In the tree a repeated key keeps its first place, and the last matching member wins. After Name,
// name, Name the third value goes back to the first place, ahead of "name", so it loses. A repeat
// of the key that holds the field now is read again.
TEST(JsonMemberChoices, LetAKeySeenEarlierLoseToTheKeyThatChoseTheFieldAfterIt) {
  using enum JsonMemberChoice;
  const JsonMemberMatcher matcher({"Name", "Id"});
  const struct {
    std::vector<std::string> keys;
    std::vector<JsonMemberChoice> choices;
  } cases[] = {
      {{"Name", "Id"}, {kFirst, kFirst}},
      {{"Name", "Name"}, {kFirst, kAgain}},
      {{"name", "Name"}, {kFirst, kAgain}},
      {{"Name", "name", "Name"}, {kFirst, kAgain, kLoses}},
      {{"Name", "name", "Name", "name"}, {kFirst, kAgain, kLoses, kAgain}},
      {{"name", "Name", "NAME", "name", "Name"}, {kFirst, kAgain, kAgain, kLoses, kLoses}},
      {{"Name", "Id", "id", "name", "Id", "Name"},
       {kFirst, kFirst, kAgain, kAgain, kLoses, kLoses}},
  };
  JsonMemberChoices choices;
  for (const auto& c : cases) {
    EXPECT_EQ(ChoicesOf(matcher, choices, c.keys), c.choices) << ::testing::PrintToString(c.keys);
  }
  // A new object starts afresh, whatever the one before it chose.
  EXPECT_EQ(ChoicesOf(matcher, choices, {"Name"}), (std::vector<JsonMemberChoice>{kFirst}));
}

// Every order of a few spellings of one field: reading the members as they come, by the
// choices, ends with the value the tree of the same text gives the field.
TEST(JsonMemberChoices, EndWithTheMemberTheTreeGives) {
  const JsonMemberMatcher matcher({"Name"});
  const std::string spellings[] = {"Name", "name", "NAME"};
  JsonMemberChoices choices;
  for (int length = 1; length <= 5; ++length) {
    int orders = 1;
    for (int i = 0; i < length; ++i) orders *= 3;
    for (int order = 0; order < orders; ++order) {
      std::vector<std::string> keys;
      std::string text = "{";
      // The base-3 digits of order pick the spellings, lowest first: order 5 at length 3 gives
      // NAME, name, Name. Each value is the member's position.
      for (int i = 0, rest = order; i < length; ++i, rest /= 3) {
        keys.push_back(spellings[rest % 3]);
        text += (i > 0 ? "," : "") + ("\"" + keys.back() + "\":" + std::to_string(i));
      }
      text += "}";
      choices.Begin(matcher);
      int read = -1;
      for (int i = 0; i < length; ++i) {
        // For Name, name, Name this leaves read at 1, and the tree {"Name":2,"name":1} gives 1 as
        // well.
        if (choices.Choose(0, keys[i]) != JsonMemberChoice::kLoses) read = i;
      }
      Result<ordered_json> tree = ParseJson(text);
      ASSERT_TRUE(tree.has_value()) << text;
      const ordered_json* slot = nullptr;
      matcher.Match(*tree, &slot);
      ASSERT_NE(slot, nullptr) << text;
      EXPECT_EQ(*slot, read) << text;
    }
  }
}

TEST(JsonMemberChoices, FirstTellsAFieldsFirstMemberInEachObject) {
  const JsonMemberMatcher matcher({"Name", "Id"});
  JsonMemberChoices choices;
  choices.Begin(matcher);
  EXPECT_TRUE(choices.First(0));
  EXPECT_TRUE(choices.First(1));
  EXPECT_FALSE(choices.First(0));
  // Without a new Begin, field 0 would still count as seen.
  choices.Begin(matcher);
  EXPECT_TRUE(choices.First(0));
}

}  // namespace
}  // namespace zt::toolkit
