// The object mask a user types for the infrastructure API, from any text: the XML-RPC call
// that carries it is well-formed XML with the mask in its header, and the REST call carries
// it in a URL that parses. Nothing goes out: the transport records the request and fails.
#include <pugixml.hpp>
#include <string>

#include "fuzz_target.h"
#include "infra_api/session/session.h"
#include "sdk/http/transport.h"
#include "toolkit/url.h"

namespace infra_mask_text_target {

using namespace zt;
using namespace zt::infra_api;

namespace {

class RecordingTransport : public sdk::http::Transport {
 public:
  Result<sdk::http::Response> RoundTrip(const sdk::http::Request& request) override {
    last = request;
    return Fail(sdk::http::MakeTransportError(sdk::http::FailureKind::kDial, "no network"));
  }
  sdk::http::Request last;
};

}  // namespace

ZT_FUZZ_TARGET(infra_mask_text) {
  const std::string mask(data);
  for (const char* endpoint :
       {"https://api.zantrel.test/xmlrpc/v3.1/", "https://api.zantrel.test/rest/v3.1"}) {
    auto transport = std::make_shared<RecordingTransport>();
    session::Session session;
    session.Endpoint = endpoint;
    session.UserName = "user";
    session.APIKey = "key";
    session.HttpTransport = transport;
    sk::Options options;
    options.Mask = mask;
    std::string result;
    (void)session.DoRequest("Skarneth_Account", "getObject", {}, &options, &result);
    const sdk::http::Request& sent = transport->last;
    if (sent.url.empty()) continue;  // refused before sending
    ZT_FUZZ_CHECK_MSG(toolkit::ParseUrl(sent.url).has_value(), sent.url);
    if (std::string_view(endpoint).find("/xmlrpc/") == std::string_view::npos) continue;
    pugi::xml_document document;
    const std::string body = sent.body.value_or("");
    ZT_FUZZ_CHECK_MSG(document.load_buffer(body.data(), body.size()), body);
  }
}

}  // namespace infra_mask_text_target
