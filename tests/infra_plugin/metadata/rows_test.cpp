// The namespaces' command rows: their order, flag kinds, and that every text they
// translate is a message id of the English catalog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/metadata/command_table.h"

namespace zt::infra_plugin::metadata {
namespace {

// Holds the built command table against fixed lists of names, flags and usages. The tests build
// their own table, look up one namespace's record in it and compare its subcommands by position.
// The record is returned as a pointer into the caller's table, null when no name matches, so the
// table must stay alive and unchanged while the pointer is used. Texts are translated while the
// table is built, with a translator shared by the whole process, so the locale has to be set
// before BuildCommandTable and put back afterwards.
const cmdline::Command* Namespace(const std::vector<cmdline::Command>& table,
                                  std::string_view word) {
  for (const auto& record : table) {
    if (record.name == word) return &record;
  }
  return nullptr;
}

// Keeps the order of the table, so comparing the result with a list checks order as well as
// presence.
std::vector<std::string> Names(const cmdline::Command& record) {
  std::vector<std::string> names;
  for (const auto& sub : record.subcommands) names.push_back(sub.name);
  return names;
}

TEST(NamespaceRowsTest, EveryTranslatedTextIsAnEnglishMessageId) {
  auto catalog = nlohmann::json::parse(*i18n::Asset(i18n::CatalogAssetName("en_US")));
  std::set<std::string> ids;
  for (const auto& entry : catalog) ids.insert(entry["id"].get<std::string>());
  // Must come before the table is built. The texts looked up below are already translated, so an
  // English text passes only if it reads the same as some message id.
  i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
  for (const auto& record : BuildCommandTable()) {
    for (const auto& sub : record.subcommands) {
      SCOPED_TRACE(sub.category + " " + sub.name);
      EXPECT_TRUE(ids.contains(sub.description)) << sub.description;
      EXPECT_TRUE(ids.contains(sub.usage)) << sub.usage;
      for (const auto& flag : sub.flags) {
        // The image and dns flags' help is shown in English everywhere.
        if (sub.category == "image" || sub.category == "dns") continue;
        EXPECT_TRUE(ids.contains(flag.usage)) << flag.name << ": " << flag.usage;
      }
    }
  }
}

TEST(NamespaceRowsTest, VirtualServerRowsInTableOrder) {
  auto table = BuildCommandTable();
  const cmdline::Command* vs = Namespace(table, "vs");
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs->usage, "${COMMAND_NAME} sk vs");
  EXPECT_EQ(Names(*vs), (std::vector<std::string>{
                            "cancel", "capture",  "create",    "options",     "credentials",
                            "detail", "dns-sync", "edit",      "host-create", "host-list",
                            "list",   "pause",    "power-off", "power-on",    "ready",
                            "reboot", "reload",   "rescue",    "resume",      "upgrade"}));
  for (const auto& sub : vs->subcommands) {
    SCOPED_TRACE(sub.name);
    EXPECT_EQ(sub.category, "vs");
    // The space after the name matters: it stops a usage for a longer command name from passing as
    // this one.
    EXPECT_TRUE(sub.usage.starts_with("${COMMAND_NAME} sk vs " + sub.name + " ")) << sub.usage;
    static const std::set<std::string> kUnforced = {"capture", "options",   "credentials", "detail",
                                                    "edit",    "host-list", "list",        "ready"};
    bool forced = !kUnforced.contains(sub.name);
    // Ties the force flag to the list both ways: "reboot" is not listed, so its last flag must be
    // f,force, while "list" must not end with it. The empty check keeps back() from being called
    // on a row without flags.
    EXPECT_EQ(!sub.flags.empty() && sub.flags.back().name == "f,force", forced);
  }
  // create's one-letter names differ by case: -d/-D, -s/-S, -f/-F.
  const cmdline::Command& create = vs->subcommands[2];  // create
  ASSERT_EQ(create.flags.size(), 30u);
  std::set<std::string> names;
  for (const auto& flag : create.flags) {
    // A flag such as "f,force" has two names, and all names of create go into one set. The insert
    // reports false for a name already there, so two flags sharing a letter fail here.
    for (const auto& name : flag.Names()) EXPECT_TRUE(names.insert(name).second) << name;
  }
  for (const char* name : {"d", "D", "s", "S", "f", "F"}) EXPECT_TRUE(names.contains(name));
}

TEST(NamespaceRowsTest, HardwareRowsInTableOrder) {
  auto table = BuildCommandTable();
  const cmdline::Command* hardware = Namespace(table, "hardware");
  ASSERT_NE(hardware, nullptr);
  EXPECT_EQ(hardware->usage, "${COMMAND_NAME} sk hardware");
  EXPECT_EQ(
      Names(*hardware),
      (std::vector<std::string>{"cancel", "cancel-reasons", "create", "create-options",
                                "credentials", "detail", "edit", "list", "power-cycle", "power-off",
                                "power-on", "reboot", "reload", "rescue", "update-firmware"}));
  // Gives an empty list both for a row without flags and for a name that is not in the table. The
  // comparison of names above tells the two apart for power-on.
  auto flags = [&](std::string_view name) {
    std::vector<std::string> names;
    for (const auto& sub : hardware->subcommands) {
      if (sub.name != name) continue;
      for (const auto& flag : sub.flags) names.push_back(flag.name);
    }
    return names;
  };
  EXPECT_EQ(flags("power-on"), std::vector<std::string>{});
  EXPECT_EQ(flags("power-off"), std::vector<std::string>{"f,force"});
  // The two commands spell the long name differently, post-install for create and postinstall for
  // reload, so the rows cannot share one flag.
  EXPECT_EQ(flags("create")[7], "i,post-install");
  EXPECT_EQ(flags("reload")[0], "i,postinstall");
  EXPECT_EQ(flags("detail"), (std::vector<std::string>{"p,passwords", "c,price"}));
  // Index 2 is create, as the list of names above fixes it.
  EXPECT_EQ(hardware->subcommands[2].usage,
            "${COMMAND_NAME} sk hardware create [OPTIONS] \n"
            "\tSee '${COMMAND_NAME} sk hardware create-options' for valid options.");
}

TEST(NamespaceRowsTest, ImageRowsKeepTheirFlagHelpInEnglish) {
  i18n::SetTranslate(*i18n::InitWithLocale("de_DE"));
  auto table = BuildCommandTable();
  // The table keeps the texts it was built with, so English can be restored before the checks; a
  // failed assertion then cannot leave German set for later tests.
  i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
  const cmdline::Command* image = Namespace(table, "image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Names(*image), (std::vector<std::string>{"delete", "detail", "edit", "list"}));
  ASSERT_EQ(image->subcommands[2].flags.size(), 3u);
  EXPECT_EQ(image->subcommands[2].flags[2].name, "tag");
  EXPECT_TRUE(image->subcommands[2].flags[2].TakesValue());
  // Built under de_DE and still English, which shows that this help text does not pass through the
  // translator.
  EXPECT_EQ(image->subcommands[3].flags[1].usage, "Display only public images");
}

}  // namespace
}  // namespace zt::infra_plugin::metadata
