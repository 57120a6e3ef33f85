/*
 * Fetches a URL into a new file under SaveDir while an optional progress bar is redrawn from a
 * second thread. DownloadTo checks the URL, sends the request, settles the file name, creates the
 * file and then copies the body in pieces of up to 64 KiB. With a display set, the body is first
 * passed through Proxy, which may wrap it so that reads advance an atomic counter shared with the
 * redraw thread. Proxy starts that thread and Finish stops and joins it, so every started bar has
 * to be finished before another begins or the bar is destroyed.
 */
#include "sdk/downloader/file_downloader.h"

#include <cstdio>

#include "platform/file_tree.h"
#include "platform/new_file.h"
#include "platform/paths.h"
#include "platform/terminal.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::sdk::downloader {
namespace {

// Shares ownership of the counter, so a stream that outlives its ProgressBar still has a valid
// place to count.
class CountingBody : public http::Body {
 public:
  CountingBody(std::unique_ptr<http::Body> inner,
               std::shared_ptr<std::atomic<std::int64_t>> counter)
      : inner_(std::move(inner)), counter_(std::move(counter)) {}

  Result<size_t> Read(char* buffer, size_t size) override {
    auto count = inner_->Read(buffer, size);
    if (count) *counter_ += static_cast<std::int64_t>(*count);
    return count;
  }

 private:
  std::unique_ptr<http::Body> inner_;
  std::shared_ptr<std::atomic<std::int64_t>> counter_;
};

// Steps are powers of 1024: 1023 gives "1023 B" and 1536 gives "1.5 KiB".
std::string Bytes(std::int64_t count) {
  char text[32];
  if (count < 1024) {
    std::snprintf(text, sizeof text, "%lld B", static_cast<long long>(count));
  } else if (count < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KiB", count / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", count / (1024.0 * 1024.0));
  }
  return text;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool draw)
    : out_(out), draw_(draw), done_(std::make_shared<std::atomic<std::int64_t>>(0)) {}

ProgressBar::~ProgressBar() { Finish(); }

std::string ProgressBar::Render(std::int64_t done, std::int64_t total) {
  // Without a known total there is no fraction to draw, and a zero would be divided by below.
  if (total <= 0) return Bytes(done);
  constexpr int kWidth = 30;
  std::int64_t shown = std::min(done, total);
  // For 50 of 200 this is 50 * 30 / 200 = 7: seven "=", one ">" and 22 spaces, followed by 25%. A
  // full bar has 30 "=" and no ">".
  int filled = static_cast<int>(shown * kWidth / total);
  std::string bar = "[" + std::string(filled, '=') + (filled < kWidth ? ">" : "") +
                    std::string(kWidth - filled - (filled < kWidth ? 1 : 0), ' ') + "]";
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(shown * 100 / total));
  return bar + " " + percent + " " + Bytes(done) + " / " + Bytes(total);
}

void ProgressBar::Draw() { out_ << "\r" << Render(*done_, total_) << std::flush; }

std::unique_ptr<http::Body> ProgressBar::Proxy(std::int64_t total,
                                               std::unique_ptr<http::Body> stream) {
  if (!draw_) return stream;
  // Must come before the lock, because Finish takes the same mutex, and before redraw_ is
  // assigned, because assigning to a thread that is still joinable ends the process.
  Finish();
  std::lock_guard lock(mutex_);
  total_ = total;
  *done_ = 0;
  running_ = true;
  redraw_ = std::thread([this] {
    std::unique_lock wait(mutex_);
    while (running_) {
      Draw();
      // The wait gives up the mutex, which lets Finish clear running_; the bar is redrawn about
      // every 200 ms, or the loop ends as soon as Finish notifies.
      wake_.wait_for(wait, std::chrono::milliseconds(200), [this] { return !running_; });
    }
  });
  return std::make_unique<CountingBody>(std::move(stream), done_);
}

void ProgressBar::Finish() {
  {
    std::lock_guard lock(mutex_);
    // Makes repeated calls harmless: DownloadTo, Proxy and the destructor may each call Finish for
    // the same bar.
    if (!running_) return;
    running_ = false;
  }
  wake_.notify_all();
  // The mutex is already released here; the redraw thread needs it to wake and leave its loop, so
  // joining under the lock would hang.
  redraw_.join();
  Draw();
  out_ << "\n" << std::flush;
}

std::shared_ptr<ProxyReader> NewProgressBar(std::ostream& out) {
  return std::make_shared<ProgressBar>(out, platform::IsTerminal(platform::Stream::kStdout));
}

std::string FileNameFromContentDisposition(std::string_view value) {
  size_t start = 0;
  while (start <= value.size() && !value.empty()) {
    size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    std::string part(toolkit::Trim(value.substr(start, end - start), " \t"));
    if (part.rfind("filename=", 0) == 0) {
      std::string name = part.substr(9);
      return std::string(toolkit::Trim(name, "\""));
    }
    // After the last part this becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return "";
}

std::string FileNameFromUrl(std::string_view url) {
  auto parsed = toolkit::ParseUrl(url);
  if (!parsed) return "";
  auto decoded = toolkit::PathUnescape(parsed->path);
  std::string cleaned = toolkit::CleanPath(decoded ? *decoded : parsed->path);
  if (cleaned == ".") return "";
  size_t slash = cleaned.rfind('/');
  return slash == std::string::npos ? cleaned : cleaned.substr(slash + 1);
}

std::string PlainFileName(std::string_view name) {
  // Cuts at either kind of slash on every platform, so "a/b\c.txt" becomes "c.txt".
  size_t cut = name.find_last_of("/\\");
  std::string last(cut == std::string_view::npos ? name : name.substr(cut + 1));
  // A NUL would end the name early when the file is made ("..\0x" is "..").
  if (last == "." || last == ".." || last.find('\0') != std::string::npos) return "";
  return last;
}

Downloaded FileDownloader::Download(const std::string& url) const { return DownloadTo(url, ""); }

Downloaded FileDownloader::DownloadTo(const std::string& url, const std::string& name) const {
  Downloaded result;
  if (auto parsed = toolkit::ParseUrl(url); !parsed) {
    result.error = Error("download request error: " + parsed.error().message());
    return result;
  }
  http::Request request;
  request.url = url;
  request.header = DefaultHeader;
  if (request.header.Get("User-Agent").empty()) request.header.Set("User-Agent", "zantrel-cli");

  std::shared_ptr<http::Client> client = Client ? Client : http::DefaultClient();
  auto response = client->Do(std::move(request));
  if (!response) {
    result.error = response.error();
    return result;
  }
  if (response->status_code != 200) {
    result.error = Error("Unexpected response code " + std::to_string(response->status_code));
    return result;
  }

  std::string file_name = name;
  if (file_name.empty()) {
    file_name =
        PlainFileName(FileNameFromContentDisposition(response->header.Get("Content-Disposition")));
  }
  if (file_name.empty()) file_name = PlainFileName(FileNameFromUrl(response->url));
  if (file_name.empty()) file_name = "index.html";
  result.path = platform::JoinPath({SaveDir, file_name});

  // Created before the display starts, so a failure here leaves no bar running; mode 0600 gives
  // access to the owner alone.
  auto file = platform::NewFile::Create(result.path, 0600);
  if (!file) {
    result.error = file.error();
    return result;
  }
  std::unique_ptr<http::Body> body = std::move(response->body);
  if (ProgressDisplay) body = ProgressDisplay->Proxy(response->content_length, std::move(body));
  char buffer[65536];
  while (true) {
    auto count = body->Read(buffer, sizeof buffer);
    if (!count) {
      result.error = count.error();
      break;
    }
    if (*count == 0) break;
    if (auto written = (*file)->Write(std::string_view(buffer, *count)); !written) {
      result.error = written.error();
      break;
    }
    result.size += static_cast<std::int64_t>(*count);
  }
  // Reached after a failed copy too, so the bar's line is ended before the caller prints an error.
  if (ProgressDisplay) ProgressDisplay->Finish();
  // Closing can fail as well, but an earlier read or write error is kept as the cause.
  if (auto closed = (*file)->Close(); !closed && !result.error) result.error = closed.error();
  return result;
}

Status FileDownloader::RemoveDir() const { return platform::RemoveTree(SaveDir); }

}  // namespace zt::sdk::downloader
