// The API key file: one JSON object with the key's name, description, secret value and
// creation time. The identity commands write it; login reads the "apikey" member back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/models/iam.h"
#include "toolkit/error.h"

namespace zt::toolkit {
class JsonFields;
}
namespace zt::platform {
class OutputFile;
class ReplacingFile;
}  // namespace zt::platform
namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::kit {

struct APIKeyFile {
  std::string Name;         // "name"
  std::string Description;  // "description"
  std::string APIKey;       // "apikey"
  std::string CreatedAt;    // "createdAt"
  bool operator==(const APIKeyFile&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, APIKeyFile& file);

// The file of a key as the service returned it from its creation.
APIKeyFile KeyFileOf(const api::models::APIKey& key);

// The file's bytes: the members in order, one per line with a tab indent, no final line feed.
Result<std::string> EncodeAPIKeyFile(const APIKeyFile& file);

// The key that a file read back holds: the "apikey" member of a file that starts with "{",
// else the whole content without surrounding white space. "API key file is not valid" for
// an object that does not read.
Result<std::string> APIKeyOfFileContent(std::string_view content);

// A key file prepared before the key exists: a temporary file beside the target, created
// exclusively with mode 0600, so that a path that cannot be written costs no key and an old
// file stays intact until the new one is complete. The temporary is removed unless
// Commit succeeds. An existing target that is no regular file (a pipe, a device,
// /dev/stdout) is opened now and written in place, never replaced; an existing regular file
// this process may not write is refused, as a write in place would be.
class PendingAPIKeyFile {
 public:
  ~PendingAPIKeyFile();
  PendingAPIKeyFile(const PendingAPIKeyFile&) = delete;
  PendingAPIKeyFile& operator=(const PendingAPIKeyFile&) = delete;

  // `typed` as the user gave it: "~" is expanded; an empty path or a directory is refused.
  static Result<std::unique_ptr<PendingAPIKeyFile>> Prepare(std::string_view typed);

  // Writes, syncs and renames the file over the target (0600 even over a looser file).
  Status Commit(const APIKeyFile& file);

 private:
  PendingAPIKeyFile();
  std::unique_ptr<platform::ReplacingFile> replacing_;
  std::unique_ptr<platform::OutputFile> in_place_;
};

// The file a create command was asked to save its key to (`given`, typed as `typed`),
// prepared before the key exists; none when it was not asked.
Result<std::unique_ptr<PendingAPIKeyFile>> PrepareAPIKeyFileIfGiven(bool given,
                                                                    std::string_view typed);

// A created key with its secret and the warning to keep it; a service's key also shows
// what it is bound to.
enum class KeyOwner { kUser, kService };
void PrintNewAPIKey(const api::models::APIKey& key, KeyOwner owner, sdk::terminal::UI& ui);

// A created key's secret goes to the prepared file, or through `show` when there is none.
// A file that fails now shows the secret too, then fails: the key exists and must not be lost.
Status DeliverNewAPIKey(const api::models::APIKey& key, PendingAPIKeyFile* pending,
                        std::string_view typed, const std::function<void()>& show,
                        sdk::terminal::UI& ui);

}  // namespace zt::commands::kit
