/*
 * Prints each exchange of a wrapped transport while the caller still receives the same bytes and
 * errors. RoundTrip dumps the request, forwards it, and then dumps the response. Dumping a
 * response consumes its body, wholly or in part, so DumpResponseEntry puts a body in its place
 * that replays what was read. DumpRequest and DumpResponse only build text; masking happens in the
 * code that prints their result.
 */
#include "sdk/http/trace_transport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/system.h"
#include "sdk/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"
#include "toolkit/clock_time.h"
#include "toolkit/url.h"

namespace zt::sdk::http {
namespace {

std::string LocalTimeNow() {
  auto now = toolkit::TimeFromSystemClock(std::chrono::system_clock::now());
  return toolkit::FormatRFC3339(toolkit::InLocal(now, platform::LocalUtcOffsetSeconds));
}

// A line break inside a value would look like another header line, or like the end of the headers,
// in the dump. Each one becomes a space, so the length stays the same.
std::string OneLine(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// A field with several values gets one line for each. The name to skip is compared exactly, so it
// has to be given in its canonical form.
void AppendHeaderLines(std::string& out, const Header& header, std::string_view skip) {
  for (const auto& [key, values] : header) {
    if (key == skip) continue;
    for (const auto& value : values) out += key + ": " + OneLine(value) + "\r\n";
  }
}

// Stands in for the reason phrase when the response's own status has none.
std::string_view StatusText(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

// The bytes of a body read for the dump, then the failure that ended the reading, if any:
// the caller sees exactly what it would have seen without tracing.
class ReplayBody : public Body {
 public:
  ReplayBody(std::string content, std::optional<Error> failure)
      : content_(std::move(content)), failure_(std::move(failure)) {}

  // Hands out the stored bytes first and only then the failure, in the order the network gave
  // them. The failure stays stored, so reading again after it fails again. Without one, a count of
  // zero marks the end.
  Result<size_t> Read(char* buffer, size_t size) override {
    if (offset_ < content_.size()) {
      size_t count = std::min(size, content_.size() - offset_);
      std::memcpy(buffer, content_.data() + offset_, count);
      offset_ += count;
      return count;
    }
    if (failure_) return Fail(*failure_);
    return size_t{0};
  }

 private:
  std::string content_;
  size_t offset_ = 0;
  std::optional<Error> failure_;
};

class TraceLoggingTransport : public Transport {
 public:
  TraceLoggingTransport(std::shared_ptr<Transport> rt, std::shared_ptr<trace::Printer> printer)
      : rt_(std::move(rt)), printer_(std::move(printer)) {}

  Result<Response> RoundTrip(const Request& request) override {
    // Holding a shared_ptr for the whole call keeps the printer alive even if the process-wide one
    // is replaced while the request is under way.
    std::shared_ptr<trace::Printer> printer = printer_ ? printer_ : trace::GlobalTracePrinter();
    if (!printer || !printer->IsEnabled()) return rt_->RoundTrip(request);
    // The steady clock measures the elapsed time, so a change of the system clock cannot distort
    // it. The printed timestamps are taken separately.
    auto start = std::chrono::steady_clock::now();
    DumpRequestEntry(*printer, request);
    auto response = rt_->RoundTrip(request);
    // When the request fails there is no response to dump: the trace then shows the request alone,
    // and the error goes to the caller unchanged.
    if (response) DumpResponseEntry(*printer, *response, start);
    return response;
  }

 private:
  static void DumpRequestEntry(trace::Printer& printer, const Request& request) {
    std::string start = LocalTimeNow();
    bool multipart =
        request.header.Get("Content-Type").find("multipart/form-data") != std::string::npos;
    // A multipart body is left out of the dump from the start, so it is neither copied nor masked;
    // a placeholder is printed in its stead.
    std::string dump = DumpRequest(request, !multipart);
    printer.Print("\n" + terminal::HeaderColor(i18n::T("REQUEST:")) + " [" + start + "]\n" +
                  trace::Sanitize(dump) + "\n");
    if (multipart) printer.Print("[MULTIPART/FORM-DATA CONTENT HIDDEN]");
  }

  static void DumpResponseEntry(trace::Printer& printer, Response& response,
                                std::chrono::steady_clock::time_point start) {
    // The end time is taken before the body is read: the elapsed time is the wait for
    // the response headers.
    auto end = std::chrono::steady_clock::now();
    std::string end_time = LocalTimeNow();
    // At most kMaxTracedBodyBytes are read for the dump; a longer body is traced that far and
    // reaches the caller whole, the rest read from the network as usual.
    std::unique_ptr<Body> original = std::move(response.body);
    std::string body;
    std::optional<Error> failure;
    bool complete = true;
    char buffer[16384];
    // A longer body is masked over a fixed stretch past the limit, whatever sizes its reads
    // come in, so that a secret the limit cuts is hidden whole and the dump is the same on
    // every run.
    constexpr std::size_t kMasked = kMaxTracedBodyBytes + sizeof buffer;
    while (body.size() < kMasked) {
      // Asking only for what still fits makes kMasked a hard bound: 4194304 + 16384 = 4210688
      // bytes at most, whatever the body's real length.
      auto count = original->Read(buffer, std::min(sizeof buffer, kMasked - body.size()));
      if (!count) {
        // The bytes read before the failure are kept, as the caller has to receive them ahead of
        // the error.
        failure = count.error();
        break;
      }
      if (*count == 0) break;
      body.append(buffer, *count);
    }
    // A body that ends inside the extra stretch is over the limit as well and is cut in the trace,
    // though all of it was read.
    if (body.size() > kMaxTracedBodyBytes) complete = false;
    // Tested before the length, so a body that broke off is never shown as merely too long. The
    // failure is copied into the replaying body because its message is still needed for the trace.
    if (failure) {
      response.body = std::make_unique<ReplayBody>(std::move(body), failure);
      printer.Print(i18n::T("An error occurred while dumping response:\n{{.Error}}\n",
                            {{"Error", failure->message()}}));
      return;
    }
    std::string dump;
    if (complete) {
      // The dump has to be built before the next line moves the body away. Masking works on the
      // dump's text, so the caller's bytes stay unmasked.
      dump = trace::Sanitize(DumpResponse(response, body));
      response.body = std::make_unique<ReplayBody>(std::move(body), std::nullopt);
    } else {
      // Masked before it is cut, so the cut never falls inside a secret and shows its start.
      std::string shown = trace::SanitizeCutShort(body);
      // Masking can change the length. Taking the smaller size keeps resize from padding a shorter
      // text with NUL characters.
      shown.resize(std::min(shown.size(), kMaxTracedBodyBytes));
      dump = trace::Sanitize(DumpResponse(response, "")) + shown + "\n" +
             i18n::T("[BODY LONGER THAN {{.Limit}} BYTES: THE REST IS NOT TRACED]",
                     {{"Limit", std::to_string(kMaxTracedBodyBytes)}});
      // The caller first gets the unmasked bytes already read, then whatever the original body
      // still delivers, so the remainder is not held in memory here.
      response.body = MakeJoinedBody(std::move(body), std::move(original));
    }
    double elapsed_ms = std::chrono::duration<double, std::milli>(end - start).count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.0fms", elapsed_ms);
    printer.Print("\n" + terminal::HeaderColor(i18n::T("RESPONSE:")) + " [" + end_time + "] " +
                  terminal::HeaderColor(i18n::T("Elapsed:")) + " " + elapsed + "\n" + dump + "\n");
  }

  std::shared_ptr<Transport> rt_;
  std::shared_ptr<trace::Printer> printer_;
};

}  // namespace

// A URL that cannot be parsed still gives a dump, with "/" as its target and no host taken from
// it.
std::string DumpRequest(const Request& request, bool with_body) {
  std::string request_uri = "/";
  std::string host;
  if (auto url = toolkit::ParseUrl(request.url)) {
    request_uri = url->RequestUri();
    host = url->host;
  }
  std::string out = (request.method.empty() ? std::string("GET") : request.method) + " " +
                    request_uri + " HTTP/1.1\r\n";
  // A Host field set by the caller wins over the URL's host. It is written first and skipped among
  // the other fields, so that it appears once.
  std::string host_line = request.header.Has("Host") ? request.header.Get("Host") : host;
  if (!host_line.empty()) out += "Host: " + OneLine(host_line) + "\r\n";
  AppendHeaderLines(out, request.header, "Host");
  out += "\r\n";
  if (with_body && request.body) out += *request.body;
  return out;
}

std::string DumpResponse(const Response& response, const std::string& body) {
  std::string reason;
  size_t space = response.status.find(' ');
  // The status is expected as code and phrase, so for "404 Not Found" everything after the first
  // space is the reason.
  if (space != std::string::npos) reason = response.status.substr(space + 1);
  if (reason.empty()) reason = StatusText(response.status_code);
  char code[8];
  // Padded to three digits, so a status code of 0 is shown as "000".
  std::snprintf(code, sizeof code, "%03d", response.status_code);
  std::string out = (response.proto.empty() ? std::string("HTTP/1.1") : response.proto) + " " +
                    code + (reason.empty() ? "" : " " + reason) + "\r\n";
  AppendHeaderLines(out, response.header, "");
  out += "\r\n";
  out += body;
  return out;
}

std::shared_ptr<Transport> NewTraceLoggingTransport(std::shared_ptr<Transport> rt,
                                                    std::shared_ptr<trace::Printer> printer) {
  return std::make_shared<TraceLoggingTransport>(std::move(rt), std::move(printer));
}

}  // namespace zt::sdk::http
