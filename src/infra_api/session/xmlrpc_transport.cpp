/*
 * Sends one service call as XML-RPC and reads the reply into the caller's sink. DoRequest checks
 * the address and the filter before anything is encoded, EncodeCall writes the methodCall text,
 * and the post is repeated only after timeouts. Credentials, object id, mask, filter and page
 * travel as members of one headers struct in the first param, and the arguments follow as params
 * of their own. With session.Debug the call is encoded a second time with secrets hidden, and that
 * copy is what the log shows. Of the outcomes, an XML-RPC fault is reported first, then a bad HTTP
 * status, then an unreadable reply, then a decoding failure.
 */
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/exchange.h"
#include "infra_api/session/mask.h"
#include "infra_api/session/retry.h"
#include "infra_api/session/session.h"
#include "infra_api/session/xmlrpc_codec.h"
#include "infra_api/sk/error.h"
#include "sdk/http/client.h"
#include "sdk/http/trace_transport.h"
#include "toolkit/json_parser.h"
#include "toolkit/url.h"

namespace zt::infra_api::session {
namespace {

using datatypes::XmlRpcWriter;

// A parsed object filter as XML-RPC: objects as structs, numbers as doubles.
void WriteJsonAsXmlRpc(XmlRpcWriter& writer, const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object:
      writer.BeginStruct();
      for (const auto& [key, member] : value.items()) {
        writer.BeginMember(key);
        WriteJsonAsXmlRpc(writer, member);
        writer.EndMember();
      }
      writer.EndStruct();
      break;
    case nlohmann::json::value_t::array:
      writer.BeginArray();
      for (const auto& element : value) WriteJsonAsXmlRpc(writer, element);
      writer.EndArray();
      break;
    case nlohmann::json::value_t::string:
      // get_ref lends the stored string, so no copy is made.
      writer.String(value.get_ref<const std::string&>());
      break;
    case nlohmann::json::value_t::boolean:
      writer.Bool(value.get<bool>());
      break;
    // Integers are converted too, so the value is exact only up to 2^53 in magnitude.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      writer.Double(value.get<double>());
      break;
    default:
      writer.Nil();
  }
}

// mask[...] or dotted paths become the nested mask structure; a plain comma list is sent
// as one "mask[...]" text.
void WriteMask(XmlRpcWriter& writer, std::string_view service, const std::string& mask);

// The first `separator` at or after `from` that no bracket encloses, or the text's end: a
// property's own mask ("orderItem[id,order.userRecord[username]]") is one segment.
std::size_t FindOutsideBrackets(std::string_view text, char separator, std::size_t from) {
  // For "a.b[c.d].e" and '.', a search from 0 gives 1, and one from 2 gives 8, because the dot at
  // 5 is inside brackets.
  std::size_t depth = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '[') {
      ++depth;
    } else if (text[i] == ']') {
      // depth is unsigned: without the test a stray ']' would wrap it to a huge number and no
      // later separator would match.
      if (depth > 0) --depth;
    } else if (text[i] == separator && depth == 0) {
      return i;
    }
  }
  return text.size();
}

// Builds a tree from ';'-separated paths, each ending in an empty array: "id;user.name;user.email"
// gives {"id":[],"user":{"name":[],"email":[]}}. Parts with a common prefix share its object
// because each walk starts again at root.
nlohmann::ordered_json genXMLMask(const std::string& mask) {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  const std::string_view text = mask;
  std::size_t start = 0;
  // start may equal the size, where substr is still valid and gives an empty part. After the last
  // part start is size + 1, which ends the loop.
  while (start <= text.size()) {
    const std::size_t end = FindOutsideBrackets(text, ';', start);
    const std::string_view part = text.substr(start, end - start);
    nlohmann::ordered_json* current = &root;
    std::size_t segment_start = 0;
    for (;;) {
      const std::size_t dot = FindOutsideBrackets(part, '.', segment_start);
      // No dot is left, so this is the path's last segment. Assigning replaces what an earlier
      // part put under the key: "a.b;a" ends as {"a":[]}.
      if (dot == part.size()) {
        (*current)[std::string(part.substr(segment_start))] = nlohmann::ordered_json::array();
        break;
      }
      // ordered_json keeps members in a vector, so an insert may move siblings. The pointer kept
      // from this reference stays valid because later inserts of this part go only below it.
      nlohmann::ordered_json& next =
          (*current)[std::string(part.substr(segment_start, dot - segment_start))];
      // A new key starts as null and an earlier leaf is an array; both become an object that can
      // take the next segment, so "a;a.b" ends as {"a":{"b":[]}}.
      if (!next.is_object()) next = nlohmann::ordered_json::object();
      current = &next;
      segment_start = dot + 1;
    }
    start = end + 1;
  }
  return root;
}

void WriteMask(XmlRpcWriter& writer, std::string_view service, const std::string& mask) {
  // "id", "user.name", "a;b" and "mask[id,name]" are structured; "id,name" and "id,user.name" are
  // not. A comma inside brackets counts too, so "user[id,name]" goes out as the text
  // "mask[user[id,name]]".
  bool structured = mask.starts_with("mask[") || mask.find(';') != std::string::npos ||
                    mask.find(',') == std::string::npos;
  if (structured) {
    writer.BeginMember(std::string(service) + "ObjectMask");
    writer.BeginStruct();
    writer.BeginMember("mask");
    WriteJsonAsXmlRpc(writer, genXMLMask(mask));
  } else {
    writer.BeginMember("Skarneth_ObjectMask");
    writer.BeginStruct();
    writer.BeginMember("mask");
    writer.String("mask[" + mask + "]");
  }
  // Both branches leave a member, a struct and an inner member open, and these three calls close
  // them in reverse order.
  writer.EndMember();
  writer.EndStruct();
  writer.EndMember();
}

struct EncodedCall {
  std::string body;
  std::string debug_body;
};

// Writes the whole document for one call. The writer and the direct appends share `out`, so the
// order of statements is the order of the XML. With `masked` the layout stays the same and kHidden
// stands in for secret values.
Result<std::string> EncodeCall(Session& session, std::string_view service, std::string_view method,
                               const datatypes::Args& args, const sk::Options& options,
                               const std::optional<nlohmann::ordered_json>& filter, bool masked) {
  std::string out = "<?xml version=\"1.0\"?>\n<methodCall><methodName>";
  datatypes::AppendXmlText(out, method);
  out += "</methodName><params><param>";
  XmlRpcWriter writer(&out, masked);
  writer.BeginStruct();
  writer.BeginMember("headers");
  writer.BeginStruct();
  writer.BeginMember("User-Agent");
  writer.String(session.UserAgent());
  writer.EndMember();
  // A user id of 0 counts as not set. With no credential at all, the authenticate member is left
  // out.
  bool has_user_id = session.UserId != 0;
  bool has_token = !session.AuthToken.empty();
  if (!session.UserName.empty() || !session.APIKey.empty() || has_user_id || has_token) {
    auto text_member = [&](std::string_view name, const std::string& value) {
      writer.BeginMember(name);
      // Hiding is decided by the member's name, so a new credential sent through here is hidden
      // only if IsSecretMemberName knows it.
      writer.String(masked && datatypes::IsSecretMemberName(name) ? std::string(kHidden) : value);
      writer.EndMember();
    };
    writer.BeginMember("authenticate");
    writer.BeginStruct();
    if (!session.UserName.empty()) text_member("username", session.UserName);
    if (!session.APIKey.empty()) text_member("apiKey", session.APIKey);
    if (has_user_id) {
      writer.BeginMember("userId");
      writer.Signed(session.UserId);
      writer.EndMember();
    }
    if (has_token) text_member("authToken", session.AuthToken);
    // The type goes with a user id or token; a user name and API key alone are sent without it.
    if (has_user_id || has_token) text_member("complexType", "PortalLoginToken");
    writer.EndStruct();
    writer.EndMember();
  }
  // Presence is what counts here: an id of 0 is still sent.
  if (options.Id) {
    writer.BeginMember(std::string(service) + "InitParameters");
    writer.BeginStruct();
    writer.BeginMember("id");
    writer.Signed(*options.Id);
    writer.EndMember();
    writer.EndStruct();
    writer.EndMember();
  }
  if (!options.Mask.empty()) WriteMask(writer, service, options.Mask);
  if (filter) {
    writer.BeginMember(std::string(service) + "ObjectFilter");
    WriteJsonAsXmlRpc(writer, *filter);
    writer.EndMember();
  }
  // An offset without a limit is not sent. A limit of 50 alone asks for limit 50, offset 0.
  if (options.Limit) {
    writer.BeginMember("resultLimit");
    writer.BeginStruct();
    writer.BeginMember("limit");
    writer.Signed(*options.Limit);
    writer.EndMember();
    writer.BeginMember("offset");
    writer.Signed(options.Offset.value_or(0));
    writer.EndMember();
    writer.EndStruct();
    writer.EndMember();
  }
  // Closes the headers struct, its member and the struct that makes up the first param.
  writer.EndStruct();
  writer.EndMember();
  writer.EndStruct();
  out += "</param>";
  for (const datatypes::Value& arg : args) {
    out += "<param>";
    // An absent argument is written as in the real call, so the log does not suggest that a secret
    // was passed.
    if (masked && arg.secret() && !arg.absent()) {
      writer.String(kHidden);
    } else {
      arg.WriteXmlRpc(writer);
    }
    out += "</param>";
  }
  out += "</params></methodCall>";
  // Writing failures are collected by the writer and asked for once here, so `out` must not be
  // used before this check.
  if (auto finished = writer.Finish(); !finished) return Fail(finished.error());
  return out;
}

}  // namespace

// Runs one call from encoding to decoding. `options` is dereferenced without a test and must not
// be null.
Status XmlRpcTransport::DoRequest(Session& session, std::string_view service,
                                  std::string_view method, const datatypes::Args& args,
                                  const sk::Options* options, ResultSink& result,
                                  ResultTrace trace) {
  std::string endpoint = session.Endpoint;
  while (endpoint.ends_with("/")) endpoint.pop_back();
  std::string url = endpoint + "/" + std::string(service);
  // Parsing serves only as a check; the request itself uses the text in `url`.
  if (auto parsed = toolkit::ParseUrl(url); !parsed) {
    return Fail("Could not create an xmlrpc client for " + std::string(service) + ": " +
                parsed.error().message());
  }
  std::optional<nlohmann::ordered_json> filter;
  if (!options->Filter.empty()) {
    auto parsed = toolkit::ParseJson(options->Filter);
    // Valid JSON is not enough: "[1]" parses, but fails here with "cannot unmarshal array into an
    // object filter".
    if (parsed && !parsed->is_object()) {
      parsed = Fail(
          "json: cannot unmarshal " + std::string(parsed->type_name()) + " into an object filter",
          ErrorKind::kParse);
    }
    if (!parsed) return Fail("Error encoding object filter: " + parsed.error().message());
    filter = std::move(*parsed);
  }
  auto body = EncodeCall(session, service, method, args, *options, filter, false);
  // Nothing goes out with an argument that cannot be written.
  if (!body) return Fail(sk::WrapError(0, body.error()));
  std::string debug_body;
  // If this copy cannot be encoded, the log shows an empty body and the call still goes out.
  if (session.Debug) {
    // The copy hides the members it knows; the mask hides what the strings hold.
    debug_body = MaskXmlText(
        EncodeCall(session, service, method, args, *options, filter, true).value_or(""));
  }

  sdk::http::Request request;
  request.method = "POST";
  request.url = url;
  request.body = std::move(*body);
  request.header.Set("Content-Type", "text/xml");
  request.header.Set("User-Agent", session.UserAgent());
  std::shared_ptr<sdk::http::Transport> transport =
      session.HttpTransport ? session.HttpTransport : sdk::http::DefaultClient()->transport();

  // debugRoundTripper: the request as it goes out and the reply as it came, masked.
  ExchangeHooks hooks;
  // Without Debug the hooks stay empty. `before` refers to debug_body, which must therefore
  // outlive the send loop.
  if (session.Debug) {
    // The heads are masked as the trace masks header lines, the bodies as XML-RPC.
    hooks.before = [&debug_body](const sdk::http::Request& outgoing) {
      sdk::http::Request shown = outgoing;
      // The length the wire carries is the real body's, whose secrets the shown one hides.
      if (shown.body) shown.header.Set("Content-Length", std::to_string(shown.body->size()));
      DebugLog("->>>Request:");
      DebugLog(MaskText(sdk::http::DumpRequest(shown, false)) + (shown.body ? debug_body : ""));
    };
    hooks.after = [trace](const sdk::http::Response& reply, const std::string& reply_body) {
      DebugLog("\n\n<<<-Response:");
      DebugLog(MaskText(sdk::http::DumpResponse(reply, "")) +
               (trace == ResultTrace::kHidden ? std::string(kHidden) : MaskXmlText(reply_body)));
    };
    hooks.failed = [](const Error& failure) { DebugLog("Error: " + failure.message()); };
  }

  // One plan serves all attempts, so it is made outside the loop.
  RetryPlan plan(session, method);
  Exchange exchange;
  for (;;) {
    exchange = SendRequest(transport, request, EffectiveTimeout(session.Timeout), hooks,
                           ReplyLimit(result));
    // The order matters: `failure` is read only when no reply came, and the plan is asked for
    // another attempt only after a timeout. A reply with an error status, such as 500, also ends
    // the loop.
    if (exchange.got_reply || !isTimeout(*exchange.failure) || !plan.Again()) break;
  }
  if (!exchange.got_reply) return Fail(*exchange.failure);

  bool ok_status = exchange.status >= 200 && exchange.status <= 299;
  // The value is read into the result as the document is walked, with no tree of it.
  // A listing holds its reply's text and its document while its records are made.
  Status decoded;
  // The size has to be taken before the next statement moves the body away.
  if (result.tally) result.tally->Add(exchange.body.size(), 0, 0);
  auto parsed = ReadOwnedXmlRpcResponse(
      std::move(exchange.body),
      [&](toolkit::JsonEvents& value) {
        // With a bad status the value is ignored, but the document is still parsed because a fault
        // in it tells more than the status.
        if (!ok_status) return;
        if (result.kind != ResultKind::kVoid) {
          decoded = result.decode_events(value);
        } else if (!value.SkipValue(value.Next())) {
          decoded = Fail(value.error());  // nothing is read, but the value must be sound
        }
      },
      result.tally.get());
  // A fault is an error even with status 200: code "X" and message "No" read "X: No (HTTP 200)".
  if (parsed && parsed->has_value()) {
    const XmlRpcFault& fault = **parsed;
    return Fail(sk::MakeError(sk::Error(exchange.status, fault.code.value_or(""), fault.message)));
  }
  // Tested before the parse result, so a 502 with an HTML page reads "(HTTP 502)" and not as an
  // XML error.
  if (!ok_status) return Fail(sk::MakeError(sk::Error(exchange.status, "", "")));
  if (!parsed) return Fail(parsed.error());
  return decoded;
}

}  // namespace zt::infra_api::session
