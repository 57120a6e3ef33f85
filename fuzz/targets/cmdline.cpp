// The command-line parser over any words (the input split at line feeds): a run always
// ends with a result, the same result and output every time; the arguments an action sees
// are words of the command line, in their order; the raw words are those that followed the
// command's name.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline/app.h"
#include "fuzz_target.h"

namespace cmdline_target {

using namespace zt::cmdline;

namespace {

struct Seen {
  std::vector<std::string> args;
  std::vector<std::string> raw;
  bool ran = false;
};

App MakeApp(std::ostream& out, Seen& seen) {
  auto record = [&seen](Context& context) -> zt::Status {
    seen.ran = true;
    seen.args = context.Args();
    seen.raw = context.RawArgs();
    (void)context.String("name");
    (void)context.Bool("force");
    (void)context.Int("count");
    (void)context.Float("ratio");
    (void)context.StringList("tag");
    (void)context.IntList("port");
    return {};
  };
  App app;
  app.name = "zt";
  app.usage = "fuzzed";
  app.version = "0.0.1";
  app.writer = &out;
  app.error_writer = &out;
  app.enable_completion = true;
  app.flags = {BoolFlag("q, quiet", "quiet")};
  Command create;
  create.name = "create";
  create.short_name = "c";
  create.aliases = {"new"};
  create.usage = "zt create NAME [-f] [--count N]";
  create.flags = {StringFlag("n, name", "name"), BoolFlag("f, force", "force"),
                  IntFlag("count", "count"),     FloatFlag("ratio", "ratio"),
                  StringListFlag("tag", "tags"), IntListFlag("port", "ports"),
                  Int64Flag("size", "size")};
  create.action = record;
  Command group;
  group.name = "group";
  Command list;
  list.name = "list";
  list.flags = {BoolFlag("json", "JSON output"), StringFlag("output", "format")};
  list.action = record;
  group.subcommands = {list};
  app.commands = {create, group};
  return app;
}

}  // namespace

ZT_FUZZ_TARGET(cmdline) {
  std::vector<std::string> words{"zt"};
  std::size_t start = 0;
  while (start <= data.size() && words.size() < 64) {
    std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    words.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }

  std::ostringstream first_out;
  Seen first;
  zt::Status first_status = MakeApp(first_out, first).Run(words);
  std::ostringstream second_out;
  Seen second;
  zt::Status second_status = MakeApp(second_out, second).Run(words);

  ZT_FUZZ_CHECK(first_status.has_value() == second_status.has_value());
  ZT_FUZZ_CHECK(ExitCode(first_status) == ExitCode(second_status));
  ZT_FUZZ_CHECK(first_out.str() == second_out.str());
  ZT_FUZZ_CHECK(first.args == second.args);
  if (!first.ran) return;
  // Every argument is a word of the line; the raw words are the line's last words.
  for (const std::string& arg : first.args) {
    ZT_FUZZ_CHECK_MSG(std::find(words.begin() + 1, words.end(), arg) != words.end(), arg);
  }
  ZT_FUZZ_CHECK(first.raw.size() < words.size());
  ZT_FUZZ_CHECK(std::equal(first.raw.rbegin(), first.raw.rend(), words.rbegin()));
}

}  // namespace cmdline_target
