/*
 * Carries out one self-update, from the release record to the started installer. Update runs the
 * steps in order and stops at the first failure: old temporary entries are cleared, the record is
 * fetched, the binary is downloaded and compared with its checksum, and the installer is confirmed
 * and started. Download hands on a local path only after the checksum matched, and Install relies
 * on that. Both HTTP clients are wrapped in the https-only transport, while the URL checks ahead
 * of them report a bad address before a connection is tried.
 */
#include "runtime/cli_installer/installer.h"

#include <chrono>
#include <memory>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/system.h"
#include "runtime/cli_installer/release.h"
#include "runtime/http_clients/http_client.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/checksum.h"
#include "runtime/process/process.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/paths.h"
#include "sdk/downloader/file_downloader.h"
#include "sdk/rest/client.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::runtime::cli_installer {
namespace {

namespace http = sdk::http;
namespace rest = sdk::rest;

// Refuses every request that is not https, redirects included, so that neither the
// release record nor the installer can come over a plain connection.
class HttpsOnlyTransport final : public http::Transport {
 public:
  explicit HttpsOnlyTransport(std::shared_ptr<http::Transport> inner) : inner_(std::move(inner)) {}

  Result<http::Response> RoundTrip(const http::Request& request) override {
    // Tested before the inner transport is called, so a refused request is not passed on at all.
    if (!IsHttpsURL(request.url)) {
      return Fail(http::MakeTransportError(http::FailureKind::kOther,
                                           "only https URLs are accepted: " + request.url));
    }
    return inner_->RoundTrip(request);
  }

 private:
  std::shared_ptr<http::Transport> inner_;
};

// Builds a new client and leaves the given one as it is. Only the transport and the time-out are
// carried over, so a further client setting would have to be passed on here as well.
std::shared_ptr<http::Client> HttpsOnly(const std::shared_ptr<http::Client>& client) {
  return std::make_shared<http::Client>(std::make_shared<HttpsOnlyTransport>(client->transport()),
                                        client->timeout());
}

// Uses the system clock because ClearTmp compares the value with file modification times, to which
// a steady clock has no fixed relation.
std::int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Defined here so that the header can do with a forward declaration and need not include
// release.h.
struct Installer::Release {
  CLI cli;
};

Installer::Installer(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
                     std::string download_page, InstallerOptions options)
    : ui_(ui),
      config_(config),
      download_page_(std::move(download_page)),
      options_(std::move(options)) {
  // Settled once, so that ClearTmp and the creation of the download directory work on the same
  // place.
  if (options_.tmp_dir.empty()) options_.tmp_dir = sdk::configuration::ZantrelTmpDir();
}

Status Installer::Update(bool force) {
  // Clears what earlier runs left behind. This run's installer cannot be deleted at the end, since
  // it is started and not waited for, so it stays until a later update finds it old enough.
  ClearTmp(options_.tmp_dir, NowUnixSeconds());
  auto release = GetLatestCLIMetadata();
  if (!release) return Fail(release.error());
  ui_.Say(runtime::i18n::T("Installing version '{{.Version}}'...",
                           {{"Version", release->cli.Version}}));
  auto path = Download(*release);
  if (!path) return Fail(path.error());
  return Install(*path, force);
}

Result<Installer::Release> Installer::GetLatestCLIMetadata() {
  // Puts the same translated heading before each cause, so that a refused URL and a failed request
  // read alike.
  auto fail = [](std::string_view cause) {
    return Fail(runtime::i18n::T("An error occurred when fetching latest CLI info:\n") +
                std::string(cause));
  };
  std::string url = download_page_ + "/versions/latest";
  if (!IsHttpsURL(url)) return fail("only https URLs are accepted: " + url);
  runtime::http_clients::HTTPClientSettings settings = runtime::http_clients::SettingsFrom(config_);
  // Changes this local copy only; the stored configuration keeps its value.
  settings.ssl_disabled = false;
  // No default headers: the request carries neither our User-Agent nor Accept-Language.
  rest::Client client(HttpsOnly(runtime::http_clients::NewHTTPClient(settings, options_.transport)),
                      {});
  Release release;
  // Decodes straight into release through a reference, so release must be declared before the
  // request is made. It is returned only when the client reports success.
  auto decode = rest::ResultTarget::Json([&release](const nlohmann::ordered_json& value) {
    return toolkit::DecodeJsonValue(value, &release.cli);
  });
  auto response = client.Do(rest::GetRequest(url), decode);
  if (!response) return fail(response.error().message());
  return release;
}

Result<std::string> Installer::Download(const Release& release) {
  // Chosen first, so that a platform without a binary ends the update before a directory is
  // created or a download is announced.
  auto target =
      GetDownloadURLAndChecksum(release.cli.Binaries, runtime::process::DeterminePlatform(),
                                platform::OsName(), platform::ArchName());
  if (!target) return Fail(target.error());
  ui_.Say(runtime::i18n::T("Downloading..."));
  auto download_failed = [](std::string_view cause) {
    return Fail(runtime::i18n::T(
        "An error occurred when downloading the binary:\n{{.Error}}\nTry again later.",
        {{"Error", std::string(cause)}}));
  };
  // This URL comes from the release record and not from the download page setting, so the earlier
  // check does not cover it.
  if (!IsHttpsURL(target->Url))
    return download_failed("only https URLs are accepted: " + target->Url);

  // A new directory for each download keeps the fixed installer name from clashing with a file of
  // an earlier run.
  auto save_dir = platform::CreateTempDirectory(options_.tmp_dir, "zt_");
  if (!save_dir) {
    return Fail(runtime::i18n::T(
        "Unable to create the temporary directory for saving binary. Error: {{.Error}}",
        {{"Error", save_dir.error().message()}}));
  }
  sdk::downloader::FileDownloader downloader;
  downloader.SaveDir = *save_dir;
  // The plain client: certificates always checked, no configured time-out, no trace.
  downloader.Client =
      HttpsOnly(std::make_shared<http::Client>(http::NewSystemTransport(options_.transport)));
  downloader.DefaultHeader = runtime::http_clients::DefaultHeader(config_);
  downloader.ProgressDisplay = sdk::downloader::NewProgressBar(ui_.Writer());
  auto downloaded =
      downloader.DownloadTo(target->Url, InstallerFileName(platform::ExecutableSuffix()));
  if (downloaded.error) return download_failed(downloaded.error->message());
  ui_.Say(runtime::i18n::T("{{.Count}} bytes downloaded", downloaded.size));
  // Compared before the path is returned, so that Install does not make executable or start a file
  // that differs from the record. Nothing here deletes a mismatching file; it is left to a later
  // ClearTmp.
  if (!runtime::process::CheckSha1(downloaded.path, target->Checksum)) {
    return Fail(
        runtime::i18n::T("The downloaded binary is possibly corrupt. The computed checksum doesn't "
                         "match its metadata."));
  }
  ui_.Say(runtime::i18n::T("Saved in {{.Path}}", {{"Path", downloaded.path}}));
  return downloaded.path;
}

Status Installer::Install(const std::string& path, bool force) {
  // On POSIX systems a file without an execute bit cannot be started. The mode is set before the
  // question, so a declined installer is already executable.
  if (auto status = platform::SetFileMode(path, 0755); !status) return status;
  if (!force) {
    // A prompt that fails is an error, while the answer no ends the update successfully with
    // nothing started.
    auto launch = ui_.ConfirmWithDefault(
        true,
        std::string_view(runtime::i18n::T("Do you want to launch CLI installer? (yes/no) [yes]")));
    if (!launch) return Fail(launch.error());
    if (!*launch) {
      ui_.Say(runtime::i18n::T("Installation was canceled."));
      return {};
    }
  }
  ui_.Say("");
  // Started as a program of its own, on our console, and not waited for.
  platform::ChildSpec child;
  child.program = path;
  // The status tells only whether the start worked; the installer's own exit code is not seen
  // here.
  return platform::StartWithConsole(child);
}

}  // namespace zt::runtime::cli_installer
