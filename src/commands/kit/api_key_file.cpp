/*
 * Saves a newly made API key to a file or shows it on the screen, and reads a key back from such a
 * file. The target is prepared first and written later: call Prepare before the key is made, so
 * that a bad path is found while there is no key to lose, then Commit through DeliverNewAPIKey
 * once the key exists.
 */
#include "commands/kit/api_key_file.h"

#include <cerrno>
#include <utility>

#include "commands/kit/home_path.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "platform/replacing_file.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::commands::kit {

// These names are the file's format; renaming one breaks reading of files already saved.
void DescribeJson(toolkit::JsonFields& fields, APIKeyFile& file) {
  fields.Field("name", &file.Name)
      .Field("description", &file.Description)
      .Field("apikey", &file.APIKey)
      .Field("createdAt", &file.CreatedAt);
}

// Filled by position, so the order must follow the fields of APIKeyFile.
APIKeyFile KeyFileOf(const api::models::APIKey& key) {
  return APIKeyFile{key.Name, key.Description, key.APIKey, key.CreatedAt};
}

Result<std::string> EncodeAPIKeyFile(const APIKeyFile& file) {
  toolkit::JsonWriteOptions options;
  options.indent = "\t";
  return toolkit::EncodeJson(file, options);
}

// Takes either form: `{"apikey":"abc"}` and a bare "abc" with a line break after it both give
// "abc".
Result<std::string> APIKeyOfFileContent(std::string_view content) {
  if (content.starts_with('{')) {
    APIKeyFile file;
    if (!toolkit::DecodeJson(content, &file)) return Fail("API key file is not valid");
    return file.APIKey;
  }
  return std::string(toolkit::Trim(content));
}

PendingAPIKeyFile::PendingAPIKeyFile() = default;

PendingAPIKeyFile::~PendingAPIKeyFile() = default;

// Picks one of two ways to write: in place for an existing target that is not a regular file, by
// replacement for a regular or new one.
Result<std::unique_ptr<PendingAPIKeyFile>> PendingAPIKeyFile::Prepare(std::string_view typed) {
  auto expanded = ExpandHomeDir(typed, platform::GetEnv);
  if (!expanded) return Fail(expanded.error());
  if (expanded->empty()) return Fail(Error(runtime::i18n::T("The API key file path is empty.")));
  if (platform::IsDirectory(*expanded)) {
    return Fail(
        Error(runtime::i18n::T("{{.FilePath}} is a directory.", {{"FilePath", *expanded}})));
  }
  auto pending = std::unique_ptr<PendingAPIKeyFile>(new PendingAPIKeyFile());
  if (platform::PathExists(*expanded)) {
    // A device or pipe must be written to as it stands; replacing it would put an ordinary file in
    // its place.
    if (!platform::IsRegularFile(*expanded)) {
      auto out = platform::OutputFile::OpenExisting(*expanded);
      if (!out) return Fail(out.error());
      pending->in_place_ = std::move(*out);
      return pending;
    }
    // Refused now with EACCES, so a read-only file is reported before Commit.
    if (!platform::IsWritable(*expanded)) {
      return Fail(platform::ErrorFromErrno(EACCES, "open", *expanded));
    }
  }
  // 0600 exactly, even over a looser file.
  auto replacing = platform::ReplacingFile::Prepare(*expanded, 0600, platform::ModeRule::kExact);
  if (!replacing) return Fail(replacing.error());
  pending->replacing_ = std::move(*replacing);
  return pending;
}

Status PendingAPIKeyFile::Commit(const APIKeyFile& file) {
  auto text = EncodeAPIKeyFile(file);
  if (!text) return Fail(text.error());
  // Prepare sets just one of the two members, so without in_place_ the replacement is there.
  if (in_place_) {
    if (Status written = in_place_->Write(*text); !written) return written;
    // Close's status counts too, since a write error may surface only then.
    return in_place_->Close();
  }
  return replacing_->Commit(*text);
}

void PrintNewAPIKey(const api::models::APIKey& key, KeyOwner owner, sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Warn(
      runtime::i18n::T("Please preserve the API key! It cannot be retrieved after it's created."));
  auto table = ui.Table({"", ""});
  table->Add({runtime::i18n::T("Name"), key.Name});
  table->Add({runtime::i18n::T("Description"), key.Description});
  if (owner == KeyOwner::kService) table->Add({runtime::i18n::T("Bound To"), key.BoundTo});
  table->Add({runtime::i18n::T("Created At"), key.CreatedAt});
  table->Add({runtime::i18n::T("API Key"), key.APIKey});
  table->Print();
}

Result<std::unique_ptr<PendingAPIKeyFile>> PrepareAPIKeyFileIfGiven(bool given,
                                                                    std::string_view typed) {
  // A null pointer here is a success meaning that no file was asked for; DeliverNewAPIKey then
  // shows the key.
  if (!given) return std::unique_ptr<PendingAPIKeyFile>();
  return PendingAPIKeyFile::Prepare(typed);
}

Status DeliverNewAPIKey(const api::models::APIKey& key, PendingAPIKeyFile* pending,
                        std::string_view typed, const std::function<void()>& show,
                        sdk::terminal::UI& ui) {
  if (pending == nullptr) {
    show();
    return {};
  }
  // If saving fails, the key is shown before the error is returned, because it cannot be retrieved
  // again.
  if (Status saved = pending->Commit(KeyFileOf(key)); !saved) {
    show();
    return saved;
  }
  ui.Say(runtime::i18n::T("Successfully save API key information to {{.FilePath}}",
                          {{"FilePath", sdk::terminal::EntityNameColor(typed)}}));
  return {};
}

}  // namespace zt::commands::kit
