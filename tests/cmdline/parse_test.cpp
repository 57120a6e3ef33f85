// Flag forms and positional arguments of a leaf command, as the action sees them.
#include <gtest/gtest.h>

#include <sstream>

#include "cmdline/app.h"

namespace zt::cmdline {
namespace {

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  // The comma goes in only once out has text, so {"a", "b"} gives "a,b" and an empty list gives
  // "".
  for (const auto& word : words) out += (out.empty() ? "" : ",") + word;
  return out;
}

// Set flags in declaration order ("name=value"), then the arguments.
std::string Describe(const Context& c) {
  std::ostringstream out;
  // Where a flag has two names, one is used for IsSet and the other for the value, so a matching
  // line also shows that both names reach the same flag. Flags that were not given add nothing.
  if (c.IsSet("force")) out << "force=" << (c.Bool("f") ? "true" : "false") << ' ';
  if (c.IsSet("name")) out << "name=" << c.String("n") << ' ';
  if (c.IsSet("count")) out << "count=" << c.Int("c") << ' ';
  if (c.IsSet("size")) out << "size=" << c.Int64("size") << ' ';
  if (c.IsSet("price")) out << "price=" << c.Float("p") << ' ';
  if (c.IsSet("tag")) out << "tag=" << Join(c.StringList("t")) << ' ';
  if (c.IsSet("port")) {
    std::vector<std::string> ports;
    for (int port : c.IntList("port")) ports.push_back(std::to_string(port));
    out << "port=" << Join(ports) << ' ';
  }
  // D and d are two flags that differ only in letter case; mixing them up would swap domain and
  // dir in the expected text.
  if (c.IsSet("D")) out << "domain=" << c.String("domain") << ' ';
  if (c.IsSet("d")) out << "dir=" << c.String("dir") << ' ';
  if (c.IsSet("ipv4")) out << "ipv4=" << c.String("v4") << ' ';
  out << "args=" << Join(c.Args());
  return out.str();
}

// One app with a single command, run, whose action records what it saw. It must stay where it was
// constructed: app holds the addresses of out and err, and the action captures this.
struct Harness {
  std::ostringstream out, err;
  std::string seen;
  bool ran = false;
  App app;

  Harness() {
    app.name = "zt";
    app.writer = &out;
    app.error_writer = &err;
    Command run;
    run.name = "run";
    // The name lists vary on purpose-relevant points: with and without a blank after the comma,
    // short name first or last, and two long names for one flag. All of them have to resolve the
    // same way.
    run.flags = {BoolFlag("f, force", "Force"),    StringFlag("n, name", "Name"),
                 IntFlag("c, count", "Count"),     Int64Flag("size", "Size"),
                 FloatFlag("price,p", "Price"),    StringListFlag("t, tag", "Tags"),
                 IntListFlag("port", "Ports"),     StringFlag("D,domain", "Domain"),
                 StringFlag("d,dir", "Directory"), StringFlag("v4,ipv4", "Address")};
    run.action = [this](Context& c) -> Status {
      ran = true;
      // The context is turned into text while the action runs, so the test can compare it after
      // Run has returned.
      seen = Describe(c);
      return {};
    };
    app.commands.push_back(run);
  }

  // Puts the program and command names in front, so a case lists only what follows them: {"-f"}
  // runs as zt run -f.
  Status Run(std::vector<std::string> words) {
    words.insert(words.begin(), {"zt", "run"});
    return app.Run(words);
  }
};

// One dash or two makes no difference for short or long names. Flags and arguments may mix in any
// order: a -f b --name x c sets force and name and leaves a,b,c. A lone dash is an argument, and a
// double dash turns everything after it into arguments. The size 9000000000 does not fit in 32
// bits, so it needs the 64-bit flag.
TEST(ParseTest, AcceptsEveryFlagForm) {
  struct Case {
    std::vector<std::string> words;
    std::string seen;
  };
  const Case cases[] = {
      {{}, "args="},
      {{"-f"}, "force=true args="},
      {{"--f"}, "force=true args="},
      {{"-force"}, "force=true args="},
      {{"--force"}, "force=true args="},
      {{"--force=true"}, "force=true args="},
      {{"--force=false"}, "force=false args="},
      {{"-f=0"}, "force=false args="},
      {{"-f=F"}, "force=false args="},
      {{"-f=T"}, "force=true args="},
      {{"--force", "a"}, "force=true args=a"},  // a boolean takes no separate value
      {{"-n", "x"}, "name=x args="},
      {{"-n=x"}, "name=x args="},
      {{"--name", "x"}, "name=x args="},
      {{"--name=x"}, "name=x args="},
      {{"-name", "x"}, "name=x args="},
      {{"--name="}, "name= args="},  // given, with an empty value
      {{"--name", ""}, "name= args="},
      {{"--name", "-x"}, "name=-x args="},  // the next word is the value, dash or not
      {{"--name=a=b"}, "name=a=b args="},
      {{"-n", "a", "-n", "b"}, "name=b args="},  // the last occurrence wins
      {{"-c", "5"}, "count=5 args="},
      {{"--count=-5"}, "count=-5 args="},
      {{"-c", "+7"}, "count=7 args="},
      {{"--size", "9000000000"}, "size=9000000000 args="},
      {{"-p", "1.5"}, "price=1.5 args="},
      {{"--price=2"}, "price=2 args="},
      {{"-t", "a,b", "--tag", "c", "-t=d"}, "tag=a,b,c,d args="},  // values are not split
      {{"--port", "80", "--port=443"}, "port=80,443 args="},
      {{"-D", "example.com"}, "domain=example.com args="},
      {{"-d", "/tmp"}, "dir=/tmp args="},
      {{"--v4", "1.2.3.4"}, "ipv4=1.2.3.4 args="},
      {{"-ipv4=1.2.3.4"}, "ipv4=1.2.3.4 args="},
      {{"a", "b"}, "args=a,b"},
      {{"a", "-f", "b", "--name", "x", "c"}, "force=true name=x args=a,b,c"},
      {{"a", "--", "-f", "--name"}, "args=a,-f,--name"},
      {{"-", "a"}, "args=-,a"},
  };
  for (const auto& c : cases) {
    // A fresh harness for each case keeps flags, seen and ran from carrying over from the case
    // before.
    Harness h;
    auto status = h.Run(c.words);
    // ASSERT leaves the whole test, so the cases after the first refused one are not run.
    ASSERT_TRUE(status) << Join(c.words) << ": " << status.error().message();
    EXPECT_TRUE(h.ran);
    EXPECT_EQ(h.seen, c.seen) << Join(c.words);
  }
}

// The message repeats the flag with the dashes as typed but without its value, so --xyz=1 is
// reported as --xyz. An argument in front does not stop later flags from being checked.
// 99999999999 is a number but exceeds a 32-bit int, hence "out of range" and not "parse error",
// and x%d must come back unformatted. Three dashes or an empty name count as bad syntax, not as an
// unknown flag.
TEST(ParseTest, RefusesBadWordsBeforeTheActionRuns) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"-x"}, "flag provided but not defined: -x"},
      {{"--xyz=1"}, "flag provided but not defined: --xyz"},
      {{"a", "--nope"}, "flag provided but not defined: --nope"},
      {{"-F"}, "flag provided but not defined: -F"},  // letter case matters
      {{"--name"}, "flag needs an argument: --name"},
      {{"a", "-n"}, "flag needs an argument: -n"},
      {{"-c", "abc"}, "invalid value \"abc\" for flag -c: parse error"},
      {{"--count=1.5"}, "invalid value \"1.5\" for flag --count: parse error"},
      {{"-c", "99999999999"}, "invalid value \"99999999999\" for flag -c: value out of range"},
      {{"--port", "x%d"}, "invalid value \"x%d\" for flag --port: parse error"},
      {{"--price", "cheap"}, "invalid value \"cheap\" for flag --price: parse error"},
      {{"--force=maybe"}, "invalid boolean value \"maybe\" for --force: parse error"},
      {{"---f"}, "bad flag syntax: ---f"},
      {{"-=x"}, "bad flag syntax: -=x"},
  };
  for (const auto& c : cases) {
    Harness h;
    auto status = h.Run(c.words);
    ASSERT_FALSE(status) << Join(c.words);
    EXPECT_EQ(status.error().kind(), ErrorKind::kCommandLine);
    EXPECT_EQ(status.error().message(), c.message) << Join(c.words);
    // A command-line error maps to exit code 2, and the usage text goes to the app's normal
    // writer, not to error_writer.
    EXPECT_EQ(ExitCode(status), 2);
    EXPECT_FALSE(h.ran) << Join(c.words);
    EXPECT_TRUE(h.out.str().starts_with("Incorrect Usage.\n\n")) << h.out.str();
  }
}

// Defaults are given as text and converted when read, so "25" comes back as the int 25. Having a
// default does not make a flag count as set.
TEST(ParseTest, FlagNotGivenHasItsDefaultAndIsNotSet) {
  Harness h;
  Flag region = StringFlag("r, region", "");
  region.value = "us-south";
  Flag limit = IntFlag("limit", "");
  limit.value = "25";
  Flag yes = BoolFlag("yes", "");
  yes.value = "true";
  h.app.commands[0].flags = {region, limit, yes};
  std::string region_value;
  int limit_value = 0;
  // The starting values are the opposite of what is expected, so the checks below fail if the
  // action never writes them.
  bool set = true, yes_value = false;
  h.app.commands[0].action = [&](Context& c) -> Status {
    region_value = c.String("region");
    limit_value = c.Int("limit");
    yes_value = c.Bool("yes");
    set = c.IsSet("r") || c.IsSet("limit") || c.IsSet("yes");
    return {};
  };
  ASSERT_TRUE(h.Run({}));
  EXPECT_EQ(region_value, "us-south");
  EXPECT_EQ(limit_value, 25);
  EXPECT_TRUE(yes_value);
  EXPECT_FALSE(set);
}

// RawArgs keeps everything after the command path, including flags and the double dash. Args drops
// --sortby=id and the double dash but keeps -b, which is no declared flag and passes only because
// it comes after the dashes. FullName joins the path without the program name.
TEST(ParseTest, KeepsRawWordsAndReportsNamesAndFullName) {
  Harness h;
  Command list;
  list.name = "list";
  list.flags = {StringFlag("sortby", "")};
  std::vector<std::string> raw, args, declared;
  std::string full, name;
  list.action = [&](Context& c) -> Status {
    raw = c.RawArgs();
    args = c.Args();
    full = c.FullName();
    name = c.CommandName();
    for (const auto& flag : c.Flags()) declared.push_back(flag.name);
    return {};
  };
  Command vs;
  vs.name = "vs";
  vs.subcommands = {list};
  Command sk;
  sk.name = "sk";
  sk.subcommands = {vs};
  h.app.commands = {sk};
  // Goes to the app directly, because the harness's Run would insert the command run, which this
  // app no longer has.
  ASSERT_TRUE(h.app.Run({"zt", "sk", "vs", "list", "a", "--sortby=id", "--", "-b"}));
  EXPECT_EQ(raw, (std::vector<std::string>{"a", "--sortby=id", "--", "-b"}));
  EXPECT_EQ(args, (std::vector<std::string>{"a", "-b"}));
  EXPECT_EQ(full, "sk vs list");
  EXPECT_EQ(name, "list");
  EXPECT_EQ(declared, (std::vector<std::string>{"sortby"}));
}

TEST(ParseTest, UnknownNamesReadAsEmpty) {
  Harness h;
  // The expectations sit inside the action, so without this flag the test would pass even if the
  // action never ran.
  bool checked = false;
  h.app.commands[0].action = [&](Context& c) -> Status {
    EXPECT_FALSE(c.IsSet("nothing"));
    EXPECT_EQ(c.String("nothing"), "");
    EXPECT_EQ(c.Int("nothing"), 0);
    EXPECT_TRUE(c.StringList("nothing").empty());
    // No arguments were given, so index 3 is past the end and must read as empty.
    EXPECT_EQ(c.Arg(3), "");
    checked = true;
    return {};
  };
  ASSERT_TRUE(h.Run({}));
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace zt::cmdline
