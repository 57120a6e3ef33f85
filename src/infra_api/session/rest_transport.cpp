/*
 * Sends one API call as an HTTP request with a JSON body and turns the reply, or the lack of one,
 * into a Status. The verb, path, query, body and Authorization header are built once; the loop
 * then sends the same request again while RetryPlan allows it. Each pass replaces the exchange, so
 * the code after the loop works on the last attempt: a failure without a reply is wrapped as an
 * sk::Error, a 2xx body goes to DecodeRestReply and any other status to RestStatusError.
 */
#include <nlohmann/json.hpp>

#include "infra_api/session/exchange.h"
#include "infra_api/session/mask.h"
#include "infra_api/session/rest_reply.h"
#include "infra_api/session/retry.h"
#include "infra_api/session/session.h"
#include "infra_api/sk/error.h"
#include "sdk/http/client.h"
#include "toolkit/json_parser.h"
#include "toolkit/number.h"
#include "toolkit/url.h"

namespace zt::infra_api::session {
namespace {

// For these methods buildPath leaves the name out of the URL, and Verb carries the operation
// instead.
bool IsObjectMethod(std::string_view method) {
  return method == "getObject" || method == "deleteObject" || method == "createObject" ||
         method == "createObjects" || method == "editObject" || method == "editObjects";
}

// getObject falls to the last rule as well: GET without arguments, POST with them, because
// arguments travel in a body.
std::string Verb(std::string_view method, const datatypes::Args& args) {
  if (method == "deleteObject") return "DELETE";
  if (method == "editObject" || method == "editObjects") return "PUT";
  if (method == "createObject" || method == "createObjects") return "POST";
  return args.empty() ? "GET" : "POST";
}

// With Id 1234, getObject on service "S" gives "S/1234.json", while a method "getName" gives
// "S/1234/getName.json".
std::string buildPath(std::string_view service, std::string_view method,
                      const sk::Options& options) {
  std::string path(service);
  if (options.Id) path += "/" + std::to_string(*options.Id);
  if (!IsObjectMethod(method)) path += "/" + std::string(method);
  return path + ".json";
}

std::string encodeQuery(const sk::Options& options) {
  std::string query;
  auto add = [&query](std::string_view key, const std::string& value) {
    if (!query.empty()) query += "&";
    query += std::string(key) + "=" + toolkit::QueryEscape(value);
  };
  // Keys in alphabetical order.
  if (!options.Filter.empty()) add("objectFilter", options.Filter);
  if (!options.Mask.empty()) add("objectMask", options.Mask);
  // An offset is sent only together with a limit: Limit 10 alone gives "0,10" before escaping, and
  // Offset 20 without a limit gives nothing.
  if (options.Limit) {
    add("resultLimit",
        std::to_string(options.Offset.value_or(0)) + "," + std::to_string(*options.Limit));
  }
  return query;
}

// {"parameters":[...]}; `masked` writes secret arguments as the placeholder.
Result<std::string> EncodeBody(const datatypes::Args& args, bool masked) {
  return toolkit::EncodeJsonWith(
      [&](toolkit::JsonBuilder& root) {
        root.Object();
        toolkit::JsonBuilder parameters = root.Member("parameters");
        parameters.Array();
        for (const datatypes::Value& arg : args) {
          toolkit::JsonBuilder element = parameters.Element();
          // An absent secret keeps its own form, as there is no value to hide.
          if (masked && arg.secret() && !arg.absent()) {
            element.String(kHidden);
          } else {
            arg.WriteJson(element);
          }
        }
      },
      {});
}

std::string BasicAuthorization(std::string_view user, std::string_view password) {
  return "Basic " + datatypes::EncodeBase64(std::string(user) + ":" + std::string(password));
}

}  // namespace

Status RestTransport::DoRequest(Session& session, std::string_view service, std::string_view method,
                                const datatypes::Args& args, const sk::Options* options,
                                ResultSink& result, ResultTrace trace) {
  const std::string verb = Verb(method, args);
  std::optional<std::string> body;
  std::string debug_body;
  if (!args.empty()) {
    auto encoded = EncodeBody(args, false);
    // An argument that cannot be written (NaN) stops the call: nothing goes out without it.
    if (!encoded) return Fail(sk::WrapError(0, encoded.error()));
    body = std::move(*encoded);
    // The log gets an encoding of its own, since `body` carries the secret arguments in clear.
    if (session.Debug) debug_body = MaskJsonText(EncodeBody(args, true).value_or(""));
  }
  // Trailing slashes go, because the URL adds its own before the service name.
  std::string endpoint = session.Endpoint.empty() ? DefaultEndpoint() : session.Endpoint;
  while (endpoint.ends_with("/")) endpoint.pop_back();
  std::string url = endpoint + "/" + buildPath(service, method, *options);
  std::string query = encodeQuery(*options);
  if (!query.empty()) url += "?" + query;

  sdk::http::Request request;
  request.method = verb;
  request.url = url;
  request.body = body;
  // The API key wins when both credentials are set; with neither, no Authorization header is sent.
  if (!session.APIKey.empty()) {
    request.header.Set("Authorization", BasicAuthorization(session.UserName, session.APIKey));
  } else if (!session.AuthToken.empty()) {
    request.header.Set("Authorization",
                       BasicAuthorization(std::to_string(session.UserId), session.AuthToken));
  }
  request.header.Set("User-Agent", session.UserAgent());
  std::shared_ptr<sdk::http::Transport> transport =
      session.HttpTransport ? session.HttpTransport : sdk::http::DefaultClient()->transport();

  // Made once outside the loop, since it counts the attempts and keeps the growing wait.
  RetryPlan plan(session, method);
  Exchange exchange;
  for (;;) {
    if (session.Debug) {
      DebugLog("[DEBUG] Request URL:  " + verb + " " + MaskText(url));
      DebugLog("[DEBUG] Parameters:  " + debug_body);
    }
    exchange =
        SendRequest(transport, request, EffectiveTimeout(session.Timeout), {}, ReplyLimit(result));
    // The order matters: `failure` is read only when there is no reply, and Again() sleeps, so it
    // is asked only after a time-out. A reply ends the loop whatever its status, even 504.
    if (exchange.got_reply || !isTimeout(*exchange.failure) || !plan.Again()) break;
  }
  if (!exchange.got_reply) {
    const zt::Error& failure = *exchange.failure;
    // 0 stays for failures that are not of the network. A time-out becomes 599, which isTimeout
    // recognises again on the wrapped error; otherwise the status the exchange holds is used, or
    // 520 when it has none.
    int status = 0;
    if (failure.Is(ErrorKind::kNetwork)) {
      status = isTimeout(failure) ? 599 : exchange.status != 0 ? exchange.status : 520;
    }
    return Fail(sk::WrapError(status, failure));
  }
  if (session.Debug) {
    DebugLog("[DEBUG] Response:  " +
             (trace == ResultTrace::kHidden ? std::string(kHidden) : MaskJsonText(exchange.body)));
  }
  if (exchange.status >= 200 && exchange.status <= 299) {
    // A listing holds its reply's text while its records are made.
    if (result.tally) result.tally->Add(exchange.body.size(), 0, 0);
    return DecodeRestReply(std::move(exchange.body), result);
  }
  return Fail(RestStatusError(exchange.status, exchange.body));
}

}  // namespace zt::infra_api::session
