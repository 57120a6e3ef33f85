// A flag definition of the command-line parser, as commands declare it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt::cmdline {

enum class FlagKind { kString, kBool, kInt, kInt64, kFloat, kStringList, kIntList };

struct Flag {
  FlagKind kind = FlagKind::kString;
  // One or more names joined by a comma, short or long in either order: "f, force".
  std::string name;
  std::string usage;
  bool hidden = false;
  // The value a flag has when it is not given, as it would be typed ("" for none). List
  // flags take no default.
  std::string value;

  // The names, split at commas and trimmed of blanks; empty pieces are dropped.
  std::vector<std::string> Names() const;
  // The first name as declared, the part of `name` before its first comma, trimmed.
  std::string FirstName() const;
  bool HasName(std::string_view word) const;
  // Every kind but the boolean one takes a value.
  bool TakesValue() const { return kind != FlagKind::kBool; }
  // The parser's one-line form: "-f, --force\tusage" (see help output).
  std::string HelpLine() const;
};

// Shorthands for declaring flags as data.
Flag StringFlag(std::string name, std::string usage);
Flag BoolFlag(std::string name, std::string usage);
Flag IntFlag(std::string name, std::string usage);
Flag Int64Flag(std::string name, std::string usage);
Flag FloatFlag(std::string name, std::string usage);
Flag StringListFlag(std::string name, std::string usage);
Flag IntListFlag(std::string name, std::string usage);

}  // namespace zt::cmdline
