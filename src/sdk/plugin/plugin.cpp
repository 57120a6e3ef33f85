/*
 * Supplies the name handling, the default plug-in queries and the JSON form of the metadata
 * records. The two Plugin defaults both start from GetMetadataNames and cut its answer down, so a
 * plug-in that overrides that one call makes them cheaper too. The DescribeJson overloads nest:
 * the one for the metadata reaches those for versions, namespaces, commands and flags, and
 * MarshalMetadata and UnmarshalMetadata go through them.
 */
#include "sdk/plugin/plugin.h"

#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::sdk::plugin {
namespace {

// The trim matters when one part is empty: at the root, "" and "target" join to " target" and come
// out as "target".
std::string Prefixed(const std::string& ns, const std::string& name) {
  return std::string(toolkit::Trim(ns + " " + name));
}

}  // namespace

std::string VersionType::String() const {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

// Only the last part is cut off, so "sk block list" gives "sk block" and repeated calls climb one
// level at a time.
std::string Namespace::ParentName() const {
  std::size_t blank = Name.rfind(' ');
  if (blank == std::string::npos) return "";
  return Name.substr(0, blank);
}

std::string Command::FullName() const { return Prefixed(Namespace, Name); }

std::vector<std::string> Command::FullNames() const {
  std::vector<std::string> names{FullName()};
  // Without this test an empty alias would be trimmed down to the bare namespace, and the command
  // would claim that name.
  if (!Alias.empty()) names.push_back(Prefixed(Namespace, Alias));
  return names;
}

PluginMetadata Plugin::GetMetadataNamespaces() {
  PluginMetadata metadata = GetMetadataNames();
  metadata.Commands.clear();
  return metadata;
}

// Compares whole paths, so "sk" does not pick up commands of "sk block".
std::vector<CommandNames> Plugin::GetNamespaceCommandNames(std::string_view path) {
  std::vector<CommandNames> names;
  PluginMetadata metadata = GetMetadataNames();
  for (std::size_t index = 0; index < metadata.Commands.size(); ++index) {
    Command& command = metadata.Commands[index];
    if (command.Namespace != path) continue;
    // The index counts all commands, not just the matches, so that it fits GetCommandMetadata:
    // with namespaces a, b, a, the path "a" yields 0 and 2. Moving the names out is fine because
    // the metadata is a local copy.
    names.push_back({index, std::move(command.Name), std::move(command.Alias)});
  }
  return names;
}

void DescribeJson(toolkit::JsonFields& fields, VersionType& version) {
  fields.Field("Major", &version.Major)
      .Field("Minor", &version.Minor)
      .Field("Build", &version.Build);
}

void DescribeJson(toolkit::JsonFields& fields, Namespace& ns) {
  fields.Field("Name", &ns.Name).Field("Description", &ns.Description);
}

void DescribeJson(toolkit::JsonFields& fields, Flag& flag) {
  fields.Field("Name", &flag.Name)
      .Field("Description", &flag.Description)
      .Field("HasValue", &flag.HasValue);
}

void DescribeJson(toolkit::JsonFields& fields, Command& command) {
  fields.Field("Namespace", &command.Namespace)
      .Field("Name", &command.Name)
      .Field("Alias", &command.Alias)
      .Field("Description", &command.Description)
      .Field("Usage", &command.Usage)
      .Field("Flags", &command.Flags, toolkit::JsonEmpty::kNull);
}

void DescribeJson(toolkit::JsonFields& fields, PluginMetadata& metadata) {
  fields.Field("Name", &metadata.Name)
      .Field("Version", &metadata.Version)
      .Field("MinCliVersion", &metadata.MinCliVersion)
      .Field("Namespaces", &metadata.Namespaces, toolkit::JsonEmpty::kNull)
      .Field("Commands", &metadata.Commands, toolkit::JsonEmpty::kNull)
      .Field("SDKVersion", &metadata.SDKVersion);
}

Result<std::string> MarshalMetadata(const PluginMetadata& metadata) {
  return toolkit::EncodeJson(metadata);
}

Result<PluginMetadata> UnmarshalMetadata(std::string_view text) {
  PluginMetadata metadata;
  toolkit::JsonParseOptions options;
  options.first_value_only = true;
  // On a failure the partly filled record is dropped and only the error goes out.
  if (auto read = toolkit::DecodeJson(text, &metadata, options); !read) return Fail(read.error());
  return metadata;
}

}  // namespace zt::sdk::plugin
