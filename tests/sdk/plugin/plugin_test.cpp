/*
 * Fixes the text forms of plug-in metadata: version strings, the full names of commands and
 * namespaces, and the JSON record exchanged with the CLI. Writing is checked byte for byte,
 * reading is checked to be lenient about key case and surrounding text, and round trips tie the
 * two together.
 */
#include "sdk/plugin/plugin.h"

#include <gtest/gtest.h>

namespace zt::sdk::plugin {
namespace {

TEST(PluginMetadataTest, VersionTextIsThreeDecimalNumbers) {
  struct Case {
    VersionType version;
    std::string text;
  };
  // Parts are printed without padding or range checks, so negative numbers keep their sign.
  const Case cases[] = {{{0, 0, 0}, "0.0.0"}, {{1, 10, 3}, "1.10.3"}, {{-1, 2, -3}, "-1.2.-3"}};
  for (const auto& c : cases) EXPECT_EQ(c.version.String(), c.text);
}

TEST(PluginMetadataTest, ParentNameIsThePathBeforeTheLastBlank) {
  // Only the last blank is cut off: "a  b" leaves "a " with one blank still at its end, and "sk "
  // gives "sk". A name without a blank has no parent.
  const std::pair<std::string, std::string> cases[] = {
      {"sk block", "sk"}, {"qd a b", "qd a"}, {"sk", ""}, {"sk ", "sk"}, {"a  b", "a "}, {"", ""}};
  for (const auto& [name, parent] : cases) {
    EXPECT_EQ((Namespace{name, ""}.ParentName()), parent) << name;
  }
}

TEST(PluginMetadataTest, FullNamesPrefixTheNamespaceAndTrim) {
  Command in_namespace{.Namespace = "sk block", .Name = "volume-list", .Alias = "vl"};
  EXPECT_EQ(in_namespace.FullName(), "sk block volume-list");
  EXPECT_EQ(in_namespace.FullNames(),
            (std::vector<std::string>{"sk block volume-list", "sk block vl"}));
  EXPECT_EQ(Command{}.FullName(), "");
  // An empty alias adds no entry, so a blank command has one full name, the empty one, rather than
  // two.
  EXPECT_EQ(Command{}.FullNames(), std::vector<std::string>{""});
  Command at_root{.Name = "name", .Alias = "alias"};
  EXPECT_EQ(at_root.FullNames(), (std::vector<std::string>{"name", "alias"}));
}

TEST(PluginMetadataTest, WritesCompactJsonWithNullListsAndEscapedMarkup) {
  PluginMetadata metadata{.Name = "p", .Version = {1, 2, 3}};
  metadata.Commands.push_back({.Name = "c", .Usage = "c <name> & more"});
  auto json = MarshalMetadata(metadata);
  ASSERT_TRUE(json) << json.error().message();
  EXPECT_EQ(*json, R"({"Name":"p","Version":{"Major":1,"Minor":2,"Build":3},)"
                   R"("MinCliVersion":{"Major":0,"Minor":0,"Build":0},"Namespaces":null,)"
                   R"("Commands":[{"Namespace":"","Name":"c","Alias":"","Description":"",)"
                   R"("Usage":"c \u003cname\u003e \u0026 more","Flags":null}],)"
                   R"("SDKVersion":{"Major":0,"Minor":0,"Build":0}})");
  auto back = UnmarshalMetadata(*json);
  ASSERT_TRUE(back) << back.error().message();
  EXPECT_EQ(*back, metadata);
}

TEST(PluginMetadataTest, EmptyMetadataSurvivesTheRoundTrip) {
  auto json = MarshalMetadata(PluginMetadata{});
  ASSERT_TRUE(json);
  auto back = UnmarshalMetadata(*json);
  ASSERT_TRUE(back);
  // Lists written as null must read back as empty lists for this comparison to hold.
  EXPECT_EQ(*back, PluginMetadata{});
}

TEST(PluginMetadataTest, ReadsTheFirstValueWithKeysInAnyCase) {
  // Leading blanks and text after the first value are ignored, keys match in any case, and the
  // unknown "Extra" is skipped. Parts that are left out keep their defaults: {"major":2} becomes
  // 2.0.0, and the flag has an empty description.
  auto metadata = UnmarshalMetadata(
      "  \n{\"name\":\"x\",\"VERSION\":{\"major\":2},\"Extra\":[1],\"Namespaces\":[],"
      "\"commands\":[{\"Name\":\"c\",\"flags\":[{\"Name\":\"f\",\"hasvalue\":true}]}]}"
      "trailing output");
  ASSERT_TRUE(metadata) << metadata.error().message();
  EXPECT_EQ(metadata->Name, "x");
  EXPECT_EQ(metadata->Version, (VersionType{2, 0, 0}));
  EXPECT_TRUE(metadata->Namespaces.empty());
  ASSERT_EQ(metadata->Commands.size(), 1u);
  EXPECT_EQ(metadata->Commands[0].Flags, (std::vector<Flag>{{"f", "", true}}));
}

TEST(PluginMetadataTest, RefusesOutputThatIsNoMetadataRecord) {
  // In turn: no value, no JSON, JSON that is not an object, and a member of the wrong type.
  for (const char* text : {"", "not json", "[1,2]", "{\"Name\":3}"}) {
    EXPECT_FALSE(UnmarshalMetadata(text)) << text;
  }
}

}  // namespace
}  // namespace zt::sdk::plugin
