// Sequential GET requests over one kept-alive connection to a local server, through the
// REST client and the configured HTTP client, with tracing off and on.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/http_clients/http_client.h"
#include "sdk/rest/client.h"
#include "sdk/trace/trace.h"

namespace {

// A minimal HTTP/1.1 server on 127.0.0.1 that answers every request with the same small
// JSON reply and keeps connections open, so the client side is what gets measured.
class LocalServer {
 public:
  LocalServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    // Port 0 was bound, so the kernel's choice has to be read back before the URL can be built.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // Serve waits in polls of 50 ms and so sees the flag soon after it is set, even with a
  // connection still open. The listener is closed only after the join, because the thread uses it
  // until then.
  ~LocalServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  int connections() const { return connections_; }

 private:
  // Handles one connection at a time: a second client waits in the listen backlog until the first
  // disconnects. That is enough for sequential requests.
  void Serve() {
    const std::string body = R"({"api_version":"2.75.0","access_token":"eyJhbGciOi.x.y"})";
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      ++connections_;
      std::string pending;
      char buffer[8192];
      while (!stop_) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0) continue;
        ssize_t count = ::read(connection, buffer, sizeof buffer);
        // Zero means the client closed the connection and a negative count is an error; both lead
        // back to waiting for the next connection.
        if (count <= 0) break;
        pending.append(buffer, static_cast<size_t>(count));
        size_t end;
        // One read may hold part of a request or several. Each blank line found ends one request
        // and earns one reply, and an incomplete rest waits for more bytes. Requests are taken to
        // have no body.
        while ((end = pending.find("\r\n\r\n")) != std::string::npos) {
          pending.erase(0, end + 4);
          if (::write(connection, reply.data(), reply.size()) < 0) break;
        }
      }
      ::close(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the server thread counts while the benchmark thread reads.
  std::atomic<int> connections_{0};
  std::thread thread_;
};

void BM_SequentialGets(benchmark::State& state) {
  const bool traced = state.range(0) != 0;
  LocalServer server;
  // The traced case writes to /dev/null, so trace text is produced but never stored.
  zt::sdk::trace::SetGlobalTracePrinter(traced ? zt::sdk::trace::NewLogger("/dev/null")
                                               : zt::sdk::trace::NewLogger(""));
  zt::sdk::http::TransportOptions options;
  // Reports every variable as unset, so the options do not pick up settings from the machine's
  // environment through this hook.
  options.env = [](std::string_view) { return std::optional<std::string>(); };
  zt::sdk::rest::Client client(zt::runtime::http_clients::NewHTTPClient({}, options),
                               zt::runtime::http_clients::DefaultHeader("en_US"));
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/v2/info";
  constexpr int kRequests = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      // A new sink per request keeps the bodies from piling up over the run.
      std::ostringstream sink;
      auto response =
          client.Do(zt::sdk::rest::GetRequest(url), zt::sdk::rest::ResultTarget::Stream(sink));
      if (!response) {
        state.SkipWithError(response.error().message().c_str());
        return;
      }
      benchmark::DoNotOptimize(sink);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
  // A value of 1 confirms that all requests shared one connection; a higher one means the timing
  // includes reconnecting.
  state.counters["connections"] = server.connections();
  zt::sdk::trace::SetGlobalTracePrinter(zt::sdk::trace::NewLogger(""));
}
// Wall time is used because the client spends part of each request waiting for the server thread,
// which the CPU time of the benchmark thread would leave out. Each case makes 5 times 1,000
// requests.
BENCHMARK(BM_SequentialGets)
    ->ArgName("traced")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
