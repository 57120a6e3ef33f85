// The force flag of every published sk command that asks first, through the built zt:
// "--force=false" and "-f=false" ask as no flag does, and "--force" asks nothing. The
// commands come from the namespaces' definitions, so a new command that takes -f has to
// get its line here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/metadata/command_table.h"
#include "support/infra_end_to_end.h"
#include "toolkit/text.h"

namespace zt::testing {
namespace {

// Checks the force flag of sk commands by walking the command table and running each command that
// declares the flag. TakesForce picks the commands, CommandLines supplies the words that bring
// each one to its question, and the fixture's Sk runs it and records the requests sent. A run
// without the flag, answered "n", is the baseline for the runs with a false force and with a true
// one. The table and the map are checked against each other in both directions, so neither can
// grow or shrink unnoticed.
std::string HardwarePackage() {
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/e2e/fixtures/hardware/package.json");
  std::stringstream text;
  // If the file cannot be opened, nothing is inserted and the function returns an empty string, so
  // a wrong path shows up later as an empty package reply.
  text << in.rdbuf();
  return text.str();
}

// Decides by the long name, because the letter alone is ambiguous: "ipsec update" takes a value
// with -f. A flag's Name can list several names separated by commas, so it is split and trimmed
// before each part is compared. Flags that are not boolean are passed over.
bool TakesForce(const infra_plugin::commands::kit::CommandDefinition& definition) {
  for (const auto& flag : definition.Flags) {
    if (flag.Kind != cmdline::FlagKind::kBool) continue;
    for (const auto& name : toolkit::Split(std::string(flag.Name), ",")) {
      if (toolkit::Trim(name) == "force") return true;
    }
  }
  return false;
}

// "sk <namespace> <command>" to the words after it that reach the command's question.
const std::map<std::string, std::vector<std::string>>& CommandLines() {
  // The keys must equal the namespace word, a space and the definition's Name, since the test
  // looks them up in that form. An empty list, as for "globalip create", means the command reaches
  // its question without further words.
  static const std::map<std::string, std::vector<std::string>> lines = {
      {"block replica-order", {"12", "-s", "WEEKLY", "-d", "dal09", "-t", "4"}},
      {"block snapshot-cancel", {"12"}},
      {"block snapshot-order", {"12", "-s", "10"}},
      {"block volume-cancel", {"12"}},
      {"block volume-duplicate", {"7"}},
      {"block volume-order",
       {"-t", "performance", "-s", "500", "-i", "1000", "-o", "LINUX", "-d", "dal09"}},
      {"cdn cancel", {"5"}},
      {"cdn order", {"-b", "500"}},
      {"cdn origin-remove", {"5", "/images"}},
      {"cdn purge", {"5", "http://example.com/a"}},
      {"file replica-order", {"12", "-s", "WEEKLY", "-d", "dal09", "-t", "4"}},
      {"file snapshot-cancel", {"12"}},
      {"file snapshot-order", {"12", "-s", "10"}},
      {"file volume-cancel", {"12"}},
      {"file volume-duplicate", {"7"}},
      {"file volume-order", {"-t", "performance", "-s", "20", "-i", "100", "-d", "dal09"}},
      {"globalip cancel", {"5"}},
      {"globalip create", {}},
      {"hardware cancel", {"123"}},
      {"hardware create",
       {"-s", "SMALL_32GB_1X1TBSATA_NORAID", "-H", "web1", "-D", "example.com", "-o",
        "ORVANE_20_64", "-d", "dal10", "-p", "1000"}},
      {"hardware power-cycle", {"123"}},
      {"hardware power-off", {"123"}},
      {"hardware reboot", {"123"}},
      {"hardware reload", {"123"}},
      {"hardware rescue", {"123"}},
      {"hardware update-firmware", {"123"}},
      {"ipsec cancel", {"5"}},
      {"loadbal cancel", {"17"}},
      {"loadbal create", {"1", "dal09"}},
      {"loadbal group-delete", {"5"}},
      {"loadbal service-delete", {"31"}},
      {"loadbal service-toggle", {"31"}},
      {"security cert-remove", {"5"}},
      {"security sshkey-remove", {"5"}},
      {"securitygroup delete", {"5"}},
      {"securitygroup rule-remove", {"5", "6"}},
      {"subnet cancel", {"5"}},
      {"subnet create", {"public", "16", "567"}},
      {"vlan cancel", {"5"}},
      {"vlan create", {"-r", "bcr01a.dal09", "-s", "16"}},
      {"vs cancel", {"123"}},
      {"vs create",
       {"-H", "web", "-D", "example.com", "-c", "2", "-m", "4096", "-d", "dal10", "-o",
        "ORVANE_LATEST"}},
      {"vs dns-sync", {"123"}},
      {"vs host-create", {"-H", "dh1", "-D", "example.com", "-d", "dal10", "-v", "33"}},
      {"vs pause", {"123"}},
      {"vs power-off", {"123"}},
      {"vs power-on", {"123"}},
      {"vs reboot", {"123"}},
      {"vs reload", {"123"}},
      {"vs rescue", {"123"}},
      {"vs resume", {"123"}},
      {"vs upgrade", {"123", "--cpu", "4"}},
  };
  // Each call returns the same static map, which lets the test compare an iterator from one call
  // with end() from another.
  return lines;
}

// Gives the commands just enough answers to reach their question, and runs them one at a time. A
// run's requests are kept as text so that two runs can be compared whole.
class ForceFlagTest : public InfraEndToEnd {
 protected:
  ForceFlagTest() {
    // What a command reads before its question; every later call gets a bare answer.
    api_.Rest("GET", "Skarneth_Network_Vlan/33.json",
              {200, R"({"id":33,"primaryRouter":{"id":77}})"});
    // VLAN 33 above is the one named in the "vs host-create" line. A new command that needs a real
    // answer before it asks has to get its own entry here, as the catch-all below returns nothing
    // but "true".
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, HardwarePackage()});
    api_.AnswerAll([](const InfraCall&) { return FakeResponse{200, "true"}; });
  }
  struct Outcome {
    ZtResult result;
    std::vector<std::string> sent;  // "VERB path?query body"
  };
  Outcome Sk(const std::string& command, const std::vector<std::string>& words,
             const std::string& flag, const std::string& input) {
    // Without this the list would carry over requests from earlier runs, and the comparison of
    // request counts at the end of the test would prove nothing.
    platform_.ClearRequests();
    std::vector<std::string> args = {"sk"};
    for (const auto& word : toolkit::Split(command, " ")) args.push_back(word);
    args.insert(args.end(), words.begin(), words.end());
    // The flag goes last, after the positional words. An empty string means no flag and must not
    // be passed on as an empty argument.
    if (!flag.empty()) args.push_back(flag);
    Outcome run{zt_.Run(args, input), {}};
    for (const auto& request : platform_.Requests()) {
      run.sent.push_back(request.method + " " + request.path + "?" + request.query + " " +
                         request.body);
    }
    return run;
  }
};

TEST_F(ForceFlagTest, AFalseForceAsksAsNoForceDoesAndForceAsksNothing) {
  std::set<std::string> covered;
  for (const auto& entry : infra_plugin::metadata::NamespaceEntries()) {
    // A namespace entry may come without a command list, and calling an empty one would fail.
    if (!entry.commands) continue;
    for (const auto* definition : entry.commands()) {
      if (!TakesForce(*definition)) continue;
      std::string command = std::string(entry.word) + " " + std::string(definition->Name);
      SCOPED_TRACE("sk " + command);
      auto line = CommandLines().find(command);
      if (line == CommandLines().end()) {
        // A command without a line is recorded as a failure, but the loop goes on, so one run
        // reports each missing line.
        ADD_FAILURE() << "no command line reaches the question of sk " << command;
        continue;
      }
      covered.insert(command);
      auto asked = Sk(command, line->second, "", "n\n");
      ASSERT_EQ(asked.result.exit_code, 0) << asked.result.err;
      // This proves that the words really reach the question. If the command stopped earlier, the
      // comparisons below would merely match two identical early exits.
      ASSERT_NE(asked.result.out.find("Aborted."), std::string::npos) << asked.result.out;
      for (const char* flag : {"--force=false", "-f=false"}) {
        SCOPED_TRACE(flag);
        auto unforced = Sk(command, line->second, flag, "n\n");
        EXPECT_EQ(unforced.result.exit_code, 0) << unforced.result.err;
        EXPECT_EQ(unforced.result.out, asked.result.out);
        // Order, query and body are part of the comparison, so a false force may not change even
        // the reads made before the question.
        EXPECT_EQ(unforced.sent, asked.sent);
      }
      // Forced on a closed input: no question, and the change goes out.
      auto forced = Sk(command, line->second, "--force", "");
      EXPECT_EQ(forced.result.out.find("Aborted."), std::string::npos) << forced.result.out;
      EXPECT_EQ(forced.result.err.find("Could not read from input"), std::string::npos)
          << forced.result.err;
      // The declined run sent just its reads, so a larger count means that something went out
      // after the point of the question. The exit code is not checked, since the change is
      // answered with a bare "true".
      EXPECT_GT(forced.sent.size(), asked.sent.size());
    }
  }
  // The reverse check: a line whose command was renamed, removed or no longer takes the flag was
  // never covered and fails here.
  for (const auto& [command, words] : CommandLines()) {
    EXPECT_TRUE(covered.count(command)) << "sk " << command << " takes no force flag";
  }
}

}  // namespace
}  // namespace zt::testing
