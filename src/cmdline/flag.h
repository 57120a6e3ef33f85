// A flag definition of the command-line parser, as commands declare it.
#pragma once

#include <string>

namespace zt::cmdline {

enum class FlagKind { kString, kBool, kInt, kInt64, kFloat, kStringList, kIntList };

struct Flag {
  FlagKind kind = FlagKind::kString;
  // One or more names joined by a comma, short or long in either order: "f, force".
  std::string name;
  std::string usage;
  bool hidden = false;
};

}  // namespace zt::cmdline
