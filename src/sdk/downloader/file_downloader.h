// Fetching one file over HTTP into a directory, named after what the caller, the server
// or the URL says, with an optional progress display while it copies.
//
//   FileDownloader downloader;
//   downloader.SaveDir = temp_dir;
//   downloader.ProgressDisplay = NewProgressBar(ui.Writer());
//   auto downloaded = downloader.Download(binary_url);
//   if (downloaded.error) ...
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "sdk/http/client.h"
#include "sdk/http/header.h"
#include "sdk/http/transport.h"
#include "toolkit/error.h"

namespace zt::sdk::downloader {

// A progress display that watches the bytes of a download go by.
class ProxyReader {
 public:
  virtual ~ProxyReader() = default;
  // Completes the display (its final drawing and line end).
  virtual void Finish() = 0;
  // Starts the display for a total (-1: unknown) and returns a stream that reads
  // through `stream`, advancing the display by every byte read.
  virtual std::unique_ptr<http::Body> Proxy(std::int64_t total,
                                            std::unique_ptr<http::Body> stream) = 0;
};

// A bar redrawn from a background task between Proxy and Finish. It draws only when
// `draw` is set: NewProgressBar(out) draws only when standard output is a terminal.
class ProgressBar : public ProxyReader {
 public:
  ProgressBar(std::ostream& out, bool draw);
  ~ProgressBar() override;

  void Finish() override;
  std::unique_ptr<http::Body> Proxy(std::int64_t total,
                                    std::unique_ptr<http::Body> stream) override;

  // One drawing of the bar, without the leading carriage return.
  static std::string Render(std::int64_t done, std::int64_t total);

 private:
  void Draw();

  std::ostream& out_;
  bool draw_;
  std::int64_t total_ = -1;
  std::shared_ptr<std::atomic<std::int64_t>> done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool running_ = false;
  std::thread redraw_;
};

std::shared_ptr<ProxyReader> NewProgressBar(std::ostream& out);

struct Downloaded {
  std::string path;       // of the written file; "" when none was created
  std::int64_t size = 0;  // bytes written
  std::optional<Error> error;
};

// Callers fill the fields; there is no constructor.
struct FileDownloader {
  // The directory downloads are written into; it must exist.
  std::string SaveDir;
  // Sent with every request; "User-Agent" is "zantrel-cli" unless these name another.
  http::Header DefaultHeader;
  // The HTTP client; none: the process's plain client (no time-out, no tracing).
  std::shared_ptr<http::Client> Client;
  std::shared_ptr<ProxyReader> ProgressDisplay;

  // DownloadTo with no file name.
  Downloaded Download(const std::string& url) const;
  // Downloads into SaveDir under `name`, or when it is empty under the name from the
  // reply's Content-Disposition, else from the final URL's path, else "index.html"; a
  // name from the server is reduced to its last path element. Only a 200 reply is
  // written; an existing file is never replaced. Errors: "download request error: ...",
  // the client's, "Unexpected response code N", the file's creation or the copy (the
  // partial file stays).
  Downloaded DownloadTo(const std::string& url, const std::string& name) const;
  // Removes SaveDir with everything in it.
  Status RemoveDir() const;
};

// The name a Content-Disposition value gives ("" for none): the first ";"-separated
// part that begins with "filename=", without the surrounding double quotes.
std::string FileNameFromContentDisposition(std::string_view value);
// The last element of the URL's decoded, cleaned path ("" for none).
std::string FileNameFromUrl(std::string_view url);
// The last path element of a name sent by the server ("" when that is "", "." or "..", or
// holds a NUL byte).
std::string PlainFileName(std::string_view name);

}  // namespace zt::sdk::downloader
