#include "commands/kit/api_key_file.h"

#include <cerrno>
#include <random>
#include <utility>

#include "commands/kit/home_path.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/new_file.h"
#include "platform/output_file.h"
#include "platform/rename.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::commands::kit {

void DescribeJson(toolkit::JsonFields& fields, APIKeyFile& file) {
  fields.Field("name", &file.Name)
      .Field("description", &file.Description)
      .Field("apikey", &file.APIKey)
      .Field("createdAt", &file.CreatedAt);
}

APIKeyFile KeyFileOf(const models::APIKey& key) {
  return APIKeyFile{key.Name, key.Description, key.APIKey, key.CreatedAt};
}

Result<std::string> EncodeAPIKeyFile(const APIKeyFile& file) {
  toolkit::JsonWriteOptions options;
  options.indent = "\t";
  return toolkit::EncodeJson(file, options);
}

Result<std::string> APIKeyOfFileContent(std::string_view content) {
  if (content.starts_with('{')) {
    APIKeyFile file;
    if (!toolkit::DecodeJson(content, &file)) return Fail("API key file is not valid");
    return file.APIKey;
  }
  return std::string(toolkit::Trim(content));
}

PendingAPIKeyFile::PendingAPIKeyFile() = default;

PendingAPIKeyFile::~PendingAPIKeyFile() {
  file_.reset();
  if (!temp_.empty()) (void)platform::RemoveFile(temp_);
}

Result<std::unique_ptr<PendingAPIKeyFile>> PendingAPIKeyFile::Prepare(std::string_view typed) {
  auto expanded = ExpandHomeDir(typed, platform::GetEnv);
  if (!expanded) return Fail(expanded.error());
  if (expanded->empty()) return Fail(Error(i18n::T("The API key file path is empty.")));
  if (platform::IsDirectory(*expanded)) {
    return Fail(Error(i18n::T("{{.FilePath}} is a directory.", {{"FilePath", *expanded}})));
  }
  auto pending = std::unique_ptr<PendingAPIKeyFile>(new PendingAPIKeyFile());
  pending->path_ = *expanded;
  if (platform::PathExists(*expanded)) {
    if (!platform::IsRegularFile(*expanded)) {
      auto out = platform::OutputFile::OpenExisting(*expanded);
      if (!out) return Fail(out.error());
      pending->in_place_ = std::move(*out);
      return pending;
    }
    if (!platform::IsWritable(*expanded)) {
      return Fail(platform::ErrorFromErrno(EACCES, "open", *expanded));
    }
  }
  std::random_device random;
  std::string temp = *expanded + ".tmp-" + std::to_string(random()) + std::to_string(random());
  auto file = platform::NewFile::Create(temp, 0600);
  // The temporary name is ours, not the user's: the failure names the path typed.
  if (!file) return Fail(platform::ErrorFromErrno(file.error().code(), "open", *expanded));
  pending->temp_ = std::move(temp);
  pending->file_ = std::move(*file);
  return pending;
}

Status PendingAPIKeyFile::Commit(const APIKeyFile& file) {
  auto text = EncodeAPIKeyFile(file);
  if (!text) return Fail(text.error());
  if (in_place_) {
    if (Status written = in_place_->Write(*text); !written) return written;
    return in_place_->Close();
  }
  if (Status written = file_->Write(*text); !written) return written;
  if (Status synced = file_->Sync(); !synced) return synced;
  if (Status closed = file_->Close(); !closed) return closed;
  // The umask may have narrowed the mode, never widened it; set it exactly.
  if (Status mode = platform::SetFileMode(temp_, 0600); !mode) return mode;
  if (Status renamed = platform::RenamePath(temp_, path_); !renamed) return renamed;
  temp_.clear();
  return {};
}

void PrintNewAPIKey(const models::APIKey& key, KeyOwner owner, sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Warn(i18n::T("Please preserve the API key! It cannot be retrieved after it's created."));
  auto table = ui.Table({"", ""});
  table->Add({i18n::T("Name"), key.Name});
  table->Add({i18n::T("Description"), key.Description});
  if (owner == KeyOwner::kService) table->Add({i18n::T("Bound To"), key.BoundTo});
  table->Add({i18n::T("Created At"), key.CreatedAt});
  table->Add({i18n::T("API Key"), key.APIKey});
  table->Print();
}

Result<std::unique_ptr<PendingAPIKeyFile>> PrepareAPIKeyFileIfGiven(bool given,
                                                                   std::string_view typed) {
  if (!given) return std::unique_ptr<PendingAPIKeyFile>();
  return PendingAPIKeyFile::Prepare(typed);
}

Status DeliverNewAPIKey(const models::APIKey& key, PendingAPIKeyFile* pending,
                        std::string_view typed, const std::function<void()>& show,
                        sdk::terminal::UI& ui) {
  if (pending == nullptr) {
    show();
    return {};
  }
  if (Status saved = pending->Commit(KeyFileOf(key)); !saved) {
    show();
    return saved;
  }
  ui.Say(i18n::T("Successfully save API key information to {{.FilePath}}",
                 {{"FilePath", sdk::terminal::EntityNameColor(typed)}}));
  return {};
}

}  // namespace zt::commands::kit
