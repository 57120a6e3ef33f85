// The plug-in protocol's records: the interface every plug-in implements, built in or
// installed, and the metadata that describes its namespaces and commands, with the JSON
// form in which a plug-in answers "SendMetadata" and the installed-plug-in store keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonFields;
struct JsonWriteOptions;
}  // namespace zt::toolkit

namespace zt::sdk::plugin {

class PluginContext;

struct VersionType {
  std::int64_t Major = 0;
  std::int64_t Minor = 0;
  std::int64_t Build = 0;

  // "Major.Minor.Build" in decimal ("1.0.0"; negative parts keep their sign).
  std::string String() const;
  bool operator==(const VersionType&) const = default;
};

// A namespace the plug-in defines; Name is its full path ("sk block").
struct Namespace {
  std::string Name;
  std::string Description;

  // The path up to its last blank ("sk block" gives "sk"), or "" without one.
  std::string ParentName() const;
  bool operator==(const Namespace&) const = default;
};

// One flag; several names are joined by commas. HasValue false makes it a switch.
struct Flag {
  std::string Name;
  std::string Description;
  bool HasValue = false;
  bool operator==(const Flag&) const = default;
};

// One command. The name "*" makes it the default action of its namespace.
struct Command {
  std::string Namespace;  // full path of its namespace; empty at the root
  std::string Name;
  std::string Alias;
  std::string Description;
  std::string Usage;
  std::vector<Flag> Flags;

  // Namespace, a blank and the name, trimmed at both ends.
  std::string FullName() const;
  // FullName, then the alias prefixed the same way when there is one.
  std::vector<std::string> FullNames() const;
  bool operator==(const Command&) const = default;
};

struct PluginMetadata {
  std::string Name;
  VersionType Version;
  VersionType MinCliVersion;
  std::vector<sdk::plugin::Namespace> Namespaces;
  std::vector<sdk::plugin::Command> Commands;
  VersionType SDKVersion;
  bool operator==(const PluginMetadata&) const = default;
};

// A command of the metadata's list by its place in that list and its names, without texts.
struct CommandNames {
  std::size_t Index = 0;
  std::string Name;
  std::string Alias;
  bool operator==(const CommandNames&) const = default;
};

// The version of this side of the protocol, stamped on every metadata answer.
inline constexpr VersionType kSDKVersion{1, 0, 0};

class Plugin {
 public:
  virtual ~Plugin() = default;
  // Built afresh on each call, descriptions in the current locale.
  virtual PluginMetadata GetMetadata() = 0;
  // The metadata's name; a plug-in whose metadata is large answers it without building it,
  // as every start asks the built-in plug-ins for their names.
  virtual std::string Name() { return GetMetadata().Name; }
  // The metadata as every start of the shell reads a built-in plug-in's: all of it but the
  // commands' descriptions, usage texts and flags, which stay empty. A plug-in with many
  // commands answers it without making their texts.
  virtual PluginMetadata GetMetadataNames() { return GetMetadata(); }
  // The command at `index` of the metadata's list, with its texts and flags: what the shell
  // asks for the commands it shows. Out of range is a wrong use.
  virtual Command GetCommandMetadata(std::size_t index) { return GetMetadata().Commands.at(index); }
  // The description alone of the command at `index`, as GetCommandMetadata gives it: what a
  // listing shows. Out of range is a wrong use.
  virtual std::string GetCommandDescription(std::size_t index) {
    return GetCommandMetadata(index).Description;
  }
  // The metadata without any command: what every start of the shell reads of a built-in
  // plug-in, and what a run of one of its commands takes (name and versions).
  virtual PluginMetadata GetMetadataNamespaces();
  // The commands of the metadata's list whose namespace is `path`, in list order, by place
  // and names: what the shell registers once a command line looks into that namespace. Every
  // command of a built-in plug-in sits in one of the namespaces its metadata declares.
  virtual std::vector<CommandNames> GetNamespaceCommandNames(std::string_view path);
  // Runs one command; the plug-in reports its own failures and ends the process with
  // its own exit code when it fails.
  virtual void Run(PluginContext& context, const std::vector<std::string>& args) = 0;
};

// The JSON form: members named and ordered as the fields above, versions as objects of
// three integers, empty lists written as null.
void DescribeJson(toolkit::JsonFields& fields, VersionType& version);
void DescribeJson(toolkit::JsonFields& fields, Namespace& ns);
void DescribeJson(toolkit::JsonFields& fields, Flag& flag);
void DescribeJson(toolkit::JsonFields& fields, Command& command);
void DescribeJson(toolkit::JsonFields& fields, PluginMetadata& metadata);

// Compact JSON ("<", ">" and "&" escaped), no final line feed, as the metadata answer.
Result<std::string> MarshalMetadata(const PluginMetadata& metadata);
// The first JSON value of the text (white space before it, anything after it ignored);
// keys are matched without regard to case, unknown ones skipped, null lists read empty.
Result<PluginMetadata> UnmarshalMetadata(std::string_view text);

}  // namespace zt::sdk::plugin
