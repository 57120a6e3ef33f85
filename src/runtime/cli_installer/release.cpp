/*
 * Holds the rules that pick a binary from the release record, judge its URL, name the local file
 * and decide which old downloads are deleted. The JSON descriptions tie the record's members to
 * the structures that the lookup then reads. No state is kept between calls, and ClearTmp is the
 * one function that changes the disk.
 */
#include "runtime/cli_installer/release.h"

#include <cctype>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "runtime/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::runtime::cli_installer {
namespace {

constexpr std::int64_t kTmpEntryLifetimeSeconds = 24 * 60 * 60;

std::string Capitalized(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void DescribeJson(toolkit::JsonFields& fields, CLIBinary& binary) {
  fields.Field("url", &binary.Url).Field("checksum", &binary.Checksum);
}

void DescribeJson(toolkit::JsonFields& fields, CLI& cli) {
  fields.Field("version", &cli.Version)
      .Field("date", &cli.CreatedAt)
      .Field("Binaries", &cli.Binaries);
}

Result<DownloadTarget> GetDownloadURLAndChecksum(const std::map<std::string, CLIBinary>& binaries,
                                                 std::string_view platform_key,
                                                 std::string_view os_name,
                                                 std::string_view arch_name) {
  // A map with the default comparison cannot be searched by string_view, hence the copy of the
  // key.
  auto found = binaries.find(std::string(platform_key));
  if (found == binaries.end()) {
    return Fail(
        runtime::i18n::T("No binary is available for your {{.OS}} {{.ARCH}} operating "
                         "system.",
                         {{"OS", Capitalized(os_name)}, {"ARCH", Upper(arch_name)}}));
  }
  return DownloadTarget{found->second.Url, found->second.Checksum};
}

bool IsHttpsURL(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || !toolkit::HasPrefixFoldASCII(url, kScheme)) return false;
  char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#';
}

std::string InstallerFileName(std::string_view executable_suffix) {
  return "zt-installer" + std::string(executable_suffix);
}

void ClearTmp(std::string_view tmp_dir, std::int64_t now_unix_seconds) {
  auto names = platform::ListDirectory(tmp_dir);
  if (!names) return;
  for (const std::string& name : *names) {
    std::string path = platform::JoinPath({tmp_dir, name});
    auto modified = platform::LinkModificationTime(path);
    if (!modified) continue;
    // An entry exactly 86400 seconds old is kept; at 86401 it is removed.
    if (now_unix_seconds - *modified > kTmpEntryLifetimeSeconds) {
      (void)platform::RemoveTree(path);
    }
  }
}

}  // namespace zt::runtime::cli_installer
