#include "infra_api/session/xmlrpc_codec.h"

#include <pugixml.hpp>

#include <cstring>
#include <nlohmann/json.hpp>

#include "toolkit/number.h"
#include "toolkit/text.h"
#include "toolkit/time.h"

namespace zt::infra_api::session {
namespace {

using nlohmann::ordered_json;

Error Malformed(const std::string& what) {
  return Error("xmlrpc: malformed reply: " + what, ErrorKind::kParse);
}

// XML white space.
std::string Trim(std::string_view text) { return std::string(toolkit::Trim(text, " \t\r\n")); }

// "20171105T14:03:00" (no zone: UTC) or RFC 3339, as RFC 3339 text.
Result<std::string> DateTimeText(const std::string& text) {
  if (auto rfc = toolkit::ParseRFC3339(text)) return toolkit::FormatRFC3339Nano(*rfc);
  if (text.size() == 17 && text[8] == 'T' && text[11] == ':' && text[14] == ':') {
    std::string rfc = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) +
                      text.substr(8) + "Z";
    if (auto parsed = toolkit::ParseRFC3339(rfc)) return toolkit::FormatRFC3339(*parsed);
  }
  return Fail(Malformed("bad dateTime.iso8601 \"" + text + "\""));
}

Status Convert(pugi::xml_node value, ordered_json* out, int depth);

Status ConvertTyped(pugi::xml_node typed, ordered_json* out, int depth) {
  std::string_view name = typed.name();
  std::string text = typed.child_value();
  if (name == "string") {
    *out = text;
  } else if (name == "int" || name == "i4" || name == "i8") {
    auto parsed = toolkit::ParseInt64(Trim(text));
    if (!parsed) return Fail(Malformed("bad integer \"" + text + "\""));
    *out = *parsed;
  } else if (name == "boolean") {
    std::string trimmed = Trim(text);
    if (trimmed != "0" && trimmed != "1") return Fail(Malformed("bad boolean \"" + text + "\""));
    *out = trimmed == "1";
  } else if (name == "double") {
    auto parsed = toolkit::ParseFloat(Trim(text));
    if (!parsed) return Fail(Malformed("bad double \"" + text + "\""));
    *out = *parsed;
  } else if (name == "dateTime.iso8601") {
    auto converted = DateTimeText(Trim(text));
    if (!converted) return Fail(converted.error());
    *out = *converted;
  } else if (name == "base64") {
    std::string compact;
    for (char c : text) {
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') compact += c;
    }
    *out = compact;
  } else if (name == "nil") {
    *out = nullptr;
  } else if (name == "struct") {
    *out = ordered_json::object();
    for (pugi::xml_node member : typed.children("member")) {
      pugi::xml_node member_value = member.child("value");
      if (!member.child("name") || !member_value) return Fail(Malformed("struct member"));
      ordered_json item;
      if (auto converted = Convert(member_value, &item, depth + 1); !converted) return converted;
      (*out)[member.child_value("name")] = std::move(item);
    }
  } else if (name == "array") {
    *out = ordered_json::array();
    for (pugi::xml_node element : typed.child("data").children("value")) {
      ordered_json item;
      if (auto converted = Convert(element, &item, depth + 1); !converted) return converted;
      out->push_back(std::move(item));
    }
  } else {
    return Fail(Malformed("unknown value type <" + std::string(name) + ">"));
  }
  return {};
}

Status Convert(pugi::xml_node value, ordered_json* out, int depth) {
  if (depth > kMaxXmlRpcDepth) return Fail(Malformed("values nested too deeply"));
  pugi::xml_node typed = value.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  if (!typed) {
    *out = std::string(value.child_value());  // an untyped value is text
    return {};
  }
  return ConvertTyped(typed, out, depth);
}

}  // namespace

Result<std::optional<XmlRpcFault>> ParseXmlRpcResponse(std::string_view xml, ordered_json* value) {
  return ParseOwnedXmlRpcResponse(std::string(xml), value);
}

Result<std::optional<XmlRpcFault>> ParseOwnedXmlRpcResponse(std::string xml, ordered_json* value) {
  pugi::xml_document document;  // after `xml`, so that it goes first: its nodes point into it
  pugi::xml_parse_result parsed = document.load_buffer_inplace(xml.data(), xml.size());
  if (!parsed) {
    return Fail("xmlrpc: reply is not XML: " + std::string(parsed.description()) + " (offset " +
                    std::to_string(parsed.offset) + ")",
                ErrorKind::kParse);
  }
  pugi::xml_node response = document.child("methodResponse");
  if (!response) return Fail(Malformed("no methodResponse"));
  if (pugi::xml_node fault = response.child("fault")) {
    ordered_json detail;
    if (auto converted = Convert(fault.child("value"), &detail, 0); !converted) {
      return Fail(converted.error());
    }
    XmlRpcFault result;
    if (detail.is_object()) {
      if (detail.contains("faultCode") && detail["faultCode"].is_string()) {
        result.code = detail["faultCode"].get<std::string>();
      }
      if (detail.contains("faultString") && detail["faultString"].is_string()) {
        result.message = detail["faultString"].get<std::string>();
      }
    }
    return std::optional<XmlRpcFault>(std::move(result));
  }
  pugi::xml_node param_value = response.child("params").child("param").child("value");
  if (!param_value) return Fail(Malformed("no value"));
  if (auto converted = Convert(param_value, value, 0); !converted) return Fail(converted.error());
  return std::optional<XmlRpcFault>();
}

}  // namespace zt::infra_api::session
