// The parsed command line that an action receives: the application and command it runs
// in, every flag's value and whether it was given, the positional arguments and the raw
// words that followed the command's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/flag.h"

namespace zt::cmdline {

struct App;
struct Command;

class Context {
 public:
  // `path` holds the command words from the top application down to this level.
  Context(const App& app, const Command* command, const Context* parent,
          std::vector<std::string> path);

  // The application at this level (a nested one below the top).
  const App& app() const { return *app_; }
  // The command being run; null in an application's own context.
  const Command* command() const { return command_; }
  // The context of the level above; null at the top.
  const Context* parent() const { return parent_; }

  // The command's name; empty at application level.
  std::string CommandName() const;
  // The command words from the top down, joined by blanks: "login", "iam service-ids".
  std::string FullName() const;
  const std::vector<std::string>& Path() const { return path_; }

  // The flags the command (or application) declares, in declaration order.
  const std::vector<Flag>& Flags() const { return declared_; }

  // Whether the flag that bears this name was given, under any of its names, whatever
  // its value (an empty one and "=false" included). Unknown names are never set.
  bool IsSet(std::string_view name) const;
  // Values; a flag that was not given has its declared default (empty, false, 0, none).
  // A name no flag bears gives the same empty values.
  std::string String(std::string_view name) const;
  bool Bool(std::string_view name) const;
  int Int(std::string_view name) const;
  std::int64_t Int64(std::string_view name) const;
  double Float(std::string_view name) const;
  std::vector<std::string> StringList(std::string_view name) const;
  std::vector<int> IntList(std::string_view name) const;

  // The words left when the flags and their values are taken out; a lone "--" ends flag
  // parsing and is not itself an argument.
  const std::vector<std::string>& Args() const { return args_; }
  std::size_t NArg() const { return args_.size(); }
  // The argument at `index`, or the empty text past the end.
  std::string Arg(std::size_t index) const;

  // The words that followed the command's name, exactly as typed.
  const std::vector<std::string>& RawArgs() const { return raw_args_; }

 private:
  friend class Parser;

  struct Value {
    bool set = false;
    std::string text;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;
    std::vector<std::string> texts;
    std::vector<int> integers;
  };
  const Value* Find(std::string_view name) const;

  const App* app_;
  const Command* command_;
  const Context* parent_;
  std::vector<std::string> path_;
  std::vector<Flag> declared_;
  // Declared flags first, then the parser's own (help, version, completion).
  std::vector<Flag> flags_;
  std::vector<Value> values_;
  std::vector<std::string> args_;
  std::vector<std::string> raw_args_;
};

}  // namespace zt::cmdline
