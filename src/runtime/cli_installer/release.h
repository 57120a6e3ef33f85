// The latest-release record of the CLI download service and the rules the self-updater
// applies to it before anything is downloaded or started.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "toolkit/error.h"
#include "toolkit/json_record.h"

namespace zt::runtime::cli_installer {

struct CLIBinary {
  std::string Url;       // "url"
  std::string Checksum;  // "checksum": SHA-1, 40 lower-case hexadecimal digits
};

struct CLI {
  std::string Version;                        // "version"
  std::string CreatedAt;                      // "date" (read, not used)
  std::map<std::string, CLIBinary> Binaries;  // "Binaries", by platform key
};

void DescribeJson(toolkit::JsonFields& fields, CLIBinary& binary);
void DescribeJson(toolkit::JsonFields& fields, CLI& cli);

struct DownloadTarget {
  std::string Url;
  std::string Checksum;
};

// The binary published for the platform key (exact match). Without one the error names
// the operating system and architecture ("... your Windows AMD64 operating system.").
Result<DownloadTarget> GetDownloadURLAndChecksum(const std::map<std::string, CLIBinary>& binaries,
                                                 std::string_view platform_key,
                                                 std::string_view os_name,
                                                 std::string_view arch_name);

// True for an absolute URL whose scheme is https (in any letter case) and that names a host.
bool IsHttpsURL(std::string_view url);

// The fixed local name the installer is saved under, whatever the server calls it.
std::string InstallerFileName(std::string_view executable_suffix);

// Removes every entry of the temporary directory modified more than 24 hours before
// now_unix_seconds, links as links (never what they point to). Entries that cannot be
// read or removed, and a directory that cannot be listed, are passed over.
void ClearTmp(std::string_view tmp_dir, std::int64_t now_unix_seconds);

}  // namespace zt::runtime::cli_installer
