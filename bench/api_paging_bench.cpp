// Listing 10,000 Cloud Foundry resources in pages of 100 through APIClient::GetPaginated,
// from a small HTTP/1.1 server on loopback (one kept-alive connection). Reports the time of
// one whole listing and the process's peak resident memory.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "api/clients/api_client.h"
#include "api/clients/error_decoders.h"
#include "api/clients/pagination.h"
#include "api/resources/spaces.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/client.h"
#include "sdk/http/curl_transport.h"
#include "sdk/rest/client.h"

namespace {

namespace core_config = zt::sdk::configuration::core_config;
namespace clients = zt::api::clients;
namespace rest = zt::sdk::rest;

// Pages times page size gives the 10,000 resources of one listing. The page size is also written
// out as results-per-page=100 in PageBody's links and in the benchmark's first request, so a
// change to kPageSize has to be made there too.
constexpr int kPages = 100;
constexpr int kPageSize = 100;

// Pages count from 1. Page 1 links to page=2 and so on up to page 99, which links to page=100;
// page 100 has a null next_url because nothing follows it.
std::string PageBody(int page) {
  std::string body = "{\"total_results\":" + std::to_string(kPages * kPageSize) +
                     ",\"total_pages\":" + std::to_string(kPages) + ",\"next_url\":";
  // The page number must not be the first query parameter: Serve searches for "&page=" with the
  // ampersand, which also keeps it from matching the tail of results-per-page.
  body += page < kPages ? "\"/v2/spaces?order-direction=asc&page=" + std::to_string(page + 1) +
                              "&results-per-page=100\""
                        : "null";
  body += ",\"resources\":[";
  for (int i = 0; i < kPageSize; ++i) {
    std::string guid = "space-" + std::to_string(page) + "-" + std::to_string(i);
    if (i > 0) body += ",";
    body += "{\"metadata\":{\"guid\":\"" + guid + "\",\"url\":\"/v2/spaces/" + guid +
            "\",\"created_at\":\"2017-11-01T10:00:00Z\",\"updated_at\":null},\"entity\":{"
            "\"name\":\"space number " +
            std::to_string(i) +
            "\",\"organization_guid\":\"org-guid-0001\",\"space_quota_definition_guid\":null,"
            "\"allow_ssh\":true,\"organization_url\":\"/v2/organizations/org-guid-0001\"}}";
  }
  return body + "]}";
}

// Answers GET /v2/spaces[?...page=N...] with page N on every kept-alive connection.
class PageServer {
 public:
  PageServer() {
    // All bodies are rendered before a thread exists and never change afterwards, so the workers
    // read them without a lock. Page N sits at index N - 1.
    for (int page = 1; page <= kPages; ++page) pages_.push_back(PageBody(page));
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    // The address was bound with port 0, which lets the kernel pick a free port; getsockname reads
    // back the one it chose.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since Accept needs the listening socket and its workers need the pages.
    thread_ = std::thread([this] { Accept(); });
  }
  // The order matters. The flag is set first, then shutting down the listener wakes a blocked
  // accept. The accept thread is joined before workers_ is walked, because it appends to that
  // vector. A worker waiting in recv returns only when its peer closes the connection, so clients
  // must be gone before the server is destroyed.
  ~PageServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
    for (auto& worker : workers_) worker.join();
  }
  int port() const { return port_; }

 private:
  void Accept() {
    while (!stopping_) {
      int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      workers_.emplace_back([this, connection] { Serve(connection); });
    }
  }

  void Serve(int connection) {
    // Bytes received past the end of one request stay here and begin the next one.
    std::string pending;
    char buffer[8192];
    while (!stopping_) {
      std::size_t end;
      while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) {
          ::close(connection);
          return;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
      }
      std::string head = pending.substr(0, end);
      // The four bytes are the blank line that ends the headers. No request body is read, so this
      // works only for requests without one, such as GET.
      pending.erase(0, end + 4);
      int page = 1;
      std::size_t at = head.find("&page=");
      std::size_t line_end = head.find("\r\n");
      // For "GET /v2/spaces?order-direction=asc&page=7&results-per-page=100" atoi starts after the
      // six characters of "&page=" and stops at the next ampersand, giving 7. The first request
      // has no such parameter and keeps page 1. Matches beyond the request line are ignored.
      if (at != std::string::npos && at < line_end) page = std::atoi(head.c_str() + at + 6);
      if (page < 1 || page > kPages) page = 1;
      const std::string& body = pages_[static_cast<std::size_t>(page - 1)];
      std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
      // One send may take only part of the reply, so the loop resumes at the first unsent byte.
      // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
      // the process.
      for (std::size_t sent = 0; sent < reply.size();) {
        ssize_t count = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
          ::close(connection);
          return;
        }
        sent += static_cast<std::size_t>(count);
      }
    }
    ::close(connection);
  }

  std::vector<std::string> pages_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::thread> workers_;
};

// The value is a high-water mark that never falls, so memory used by the listing shows only
// against a reading taken earlier. Linux reports it in kilobytes.
long PeakResidentKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_ListTenThousandSpacesInPagesOfHundred(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the HTTP client whose open connection a
  // worker may be waiting on.
  PageServer server;
  auto home = std::filesystem::temp_directory_path() / "zt-paging-bench";
  std::filesystem::create_directories(home);
  auto config = core_config::NewCoreConfigFromPath(
      (home / ".cf/config.json").string(), (home / "config.json").string(), [](const auto&) {});
  auto http_client = std::make_shared<zt::sdk::http::Client>(zt::sdk::http::NewCurlTransport());
  rest::Client rest_client(http_client, {});
  clients::APIClient client(rest_client, *config);
  std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  client.SetBaseURL([base] { return base; });
  client.SetOnError(clients::DecodeCCError);
  auto handler = clients::NewCCPaginatedResources<zt::api::resources::SpaceResource>();

  // The peak before any listing: the server's rendered pages, the store, libcurl not yet.
  const long peak_before = PeakResidentKilobytes();
  std::size_t listed = 0;
  for (auto _ : state) {
    // A new vector each time, so growing it to 10,000 elements is part of the measured time.
    std::vector<zt::api::models::SpaceFields> spaces;
    clients::Reply reply = client.GetPaginated<zt::api::resources::SpaceResource>(
        "/v2/spaces?order-direction=asc&results-per-page=100", *handler,
        [&spaces](zt::api::resources::SpaceResource& space) {
          spaces.push_back(space.ToFields());
          return true;
        });
    if (!reply.ok()) {
      state.SkipWithError(reply.error->message().c_str());
      // SkipWithError does not leave a range-based loop by itself, so the break is needed.
      break;
    }
    listed = spaces.size();
    benchmark::DoNotOptimize(spaces.data());
  }
  state.counters["items"] = static_cast<double>(listed);
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
  state.counters["peak_rss_before_MiB"] = static_cast<double>(peak_before) / 1024.0;
  // Uses the count of the last completed listing, which is 10,000 when all pages arrive: ten
  // iterations make 100,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(listed));
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_ListTenThousandSpacesInPagesOfHundred)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
