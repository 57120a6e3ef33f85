// The trace transport: wraps the network transport and writes every request and every
// response (redirect hops included), with credentials masked, to the trace printer.
//
//   REQUEST: [2017-12-19T03:46:07+01:00]
//   GET /v2/info HTTP/1.1
//   Host: api.example.com
//   ...
//
//   RESPONSE: [2017-12-19T03:46:08+01:00] Elapsed: 312ms
//   HTTP/1.1 200 OK
//   ...
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "sdk/http/transport.h"

namespace zt::sdk::trace {
class Printer;
}

namespace zt::sdk::http {

// The most of a response body that an entry shows; the caller still gets the whole body.
// Far beyond any page or record of the platform, and it keeps a hostile reply from filling
// memory and the trace.
inline constexpr std::size_t kMaxTracedBodyBytes = std::size_t{4} << 20;

// Prints to `printer`, or to the process-wide trace printer (looked up at each request)
// when none is given. When the printer discards its input nothing is dumped and the
// response body streams through untouched.
std::shared_ptr<Transport> NewTraceLoggingTransport(std::shared_ptr<Transport> rt,
                                                    std::shared_ptr<trace::Printer> printer = {});

// The request as an HTTP/1.1 message: request line, Host line, the header lines in name
// order, an empty line and the body (left out when `with_body` is false); lines end with
// CR LF.
std::string DumpRequest(const Request& request, bool with_body);
// The response as an HTTP/1.1 message with the given body.
std::string DumpResponse(const Response& response, const std::string& body);

}  // namespace zt::sdk::http
