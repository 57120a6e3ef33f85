// The command rows of a namespace as data: each command's texts and flags, turned into
// parser records (texts translated) only when the table is built.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cmdline/app.h"

namespace zt::infra_plugin::metadata {

enum class FlagKind { kString, kBool, kInt, kInt64, kFloat, kStringList, kIntList };

struct FlagRow {
  FlagKind kind;
  std::string_view names;  // "f,force"
  std::string_view help;   // an English message id
  bool translated = true;  // false: the help shows in English under every locale
};

struct CommandRow {
  std::string_view name;
  std::string_view description;  // message ids
  std::string_view usage;
  std::span<const FlagRow> flags;
};

// The record of one row, Category `category`, texts translated now.
cmdline::Command BuildRow(std::string_view category, const CommandRow& row);
// The records of `rows` in their order.
std::vector<cmdline::Command> BuildRows(std::string_view category,
                                        std::span<const CommandRow> rows);

// The force flag most changing commands take.
inline constexpr FlagRow kForceFlag{FlagKind::kBool, "f,force",
                                    "Force operation without confirmation"};

}  // namespace zt::infra_plugin::metadata
