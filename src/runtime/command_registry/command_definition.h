// A core command's description as constant data, one beside each command's Run: what the
// registry, the help and the completion read without building the command. Texts are
// message ids, translated when they are shown, so a run pays only for what it prints.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "cmdline/flag.h"

namespace zt::runtime::command_registry {

struct CommandMetadata;

struct FlagDefinition {
  std::string_view Name;  // one or more names joined by commas: "f, force"
  cmdline::FlagKind Kind = cmdline::FlagKind::kBool;
  std::string_view Usage = {};  // a message id
  std::string_view Value = {};  // the default, as it would be typed
  bool Hidden = false;
};

// Several lists of flags, in order, as one list a definition can point to: a list that several
// commands share is written once.
template <std::size_t... N>
constexpr std::array<FlagDefinition, (N + ...)> JoinFlags(const FlagDefinition (&... lists)[N]) {
  std::array<FlagDefinition, (N + ...)> joined{};
  std::size_t at = 0;
  ((std::copy(std::begin(lists), std::end(lists), joined.begin() + at), at += N), ...);
  return joined;
}

// The texts of a definition that are shown as written, not translated.
enum FixedTexts : unsigned char {
  kNoFixedTexts = 0,
  kFixedUsage = 1,
  kFixedFlagUsages = 2,
};

struct CommandDefinition {
  std::string_view Namespace = {};  // empty for a root command
  std::string_view Name;
  std::string_view Alias = {};
  std::string_view Description = {};  // a message id
  std::string_view Usage = {};        // a message id; may hold ${COMMAND_NAME}
  // Makes the usage when it is shown, for one put together from several messages or with
  // fields; Usage is not read then.
  std::string (*MakeUsage)() = nullptr;
  std::span<const FlagDefinition> Flags = {};
  bool Hidden = false;
  unsigned char Fixed = kNoFixedTexts;
  // A hidden old name: the names and the namespace are its own, the texts and flags those of
  // the command that replaced it, with the new full name rewritten to the old one.
  const CommandDefinition* ReplacedBy = nullptr;
};

// The definition of a hidden old name of `replaced_by`.
constexpr CommandDefinition OldName(std::string_view ns, std::string_view name,
                                    const CommandDefinition& replaced_by) {
  return {.Namespace = ns, .Name = name, .Hidden = true, .ReplacedBy = &replaced_by};
}

// The registry's record of the definition, every text translated now.
CommandMetadata Metadata(const CommandDefinition& definition);
// The description alone, translated now: what a listing shows.
std::string Description(const CommandDefinition& definition);

}  // namespace zt::runtime::command_registry
