#include "infra_api/session/mask.h"

#include <pugixml.hpp>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <sstream>

#include "infra_api/datatypes/xmlrpc_value.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::infra_api::session {
namespace {

// A JSON document held in a string is masked too, this many levels down.
constexpr int kMaxEmbeddedDepth = 4;

void MaskJson(nlohmann::ordered_json& value, int depth);

// A string that holds a JSON object or array of its own ("note":"{\"authToken\":...}") is
// masked inside and written back; any other string stays as it is.
void MaskEmbeddedJson(nlohmann::ordered_json& value, int depth) {
  const std::string& text = value.get_ref<const std::string&>();
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (depth >= kMaxEmbeddedDepth || first == std::string::npos ||
      (text[first] != '{' && text[first] != '[')) {
    return;
  }
  auto inner = toolkit::ParseJson(text);
  if (!inner) return;
  nlohmann::ordered_json masked = *inner;
  MaskJson(masked, depth + 1);
  if (masked == *inner) return;
  auto written = toolkit::WriteJson(masked);
  value = written ? *written : std::string(kHidden);
}

void MaskJson(nlohmann::ordered_json& value, int depth) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (datatypes::IsSecretMemberName(key) && !member.is_null()) {
        member = std::string(kHidden);
      } else {
        MaskJson(member, depth);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) MaskJson(element, depth);
  } else if (value.is_string()) {
    MaskEmbeddedJson(value, depth);
  }
}

// Names are matched as JSON reads them ("authT\u006fken" is authToken).
bool IsSecretQuotedName(std::string_view name) {
  if (name.find('\\') == std::string_view::npos) return datatypes::IsSecretMemberName(name);
  auto decoded = toolkit::ParseJson("\"" + std::string(name) + "\"");
  if (!decoded || !decoded->is_string()) return datatypes::IsSecretMemberName(name);
  return datatypes::IsSecretMemberName(decoded->get_ref<const std::string&>());
}

// Text that does not parse (a reply cut short) is masked by its look: the value after a
// quoted secret name and a colon, up to the next comma or closing bracket outside quotes.
std::string MaskJsonLike(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    end = std::min(end, text.size());
    std::string_view name = text.substr(i + 1, end - i - 1);
    out += text.substr(i, end + 1 - i);
    i = end + 1;
    std::size_t colon = i;
    while (colon < text.size() && (text[colon] == ' ' || text[colon] == '\n' || text[colon] == '\t' || text[colon] == '\r')) ++colon;
    if (colon >= text.size() || text[colon] != ':' || !IsSecretQuotedName(name)) continue;
    std::size_t value_end = colon + 1;
    bool quoted = false;
    int depth = 0;
    for (; value_end < text.size(); ++value_end) {
      char c = text[value_end];
      if (quoted) {
        if (c == '\\') ++value_end;
        else if (c == '"') quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']' || c == ',') {
        if (depth == 0) break;
        if (c != ',') --depth;
      }
    }
    out += ":\"" + std::string(kHidden) + "\"";
    i = value_end;
  }
  return out;
}

// The same for XML: what follows a secret member name, up to the end of its member.
std::string MaskXmlLike(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  for (;;) {
    std::size_t open = text.find("<name>", i);
    if (open == std::string_view::npos) break;
    std::size_t close = text.find("</name>", open);
    if (close == std::string_view::npos) break;
    std::size_t after = close + 7;
    out += text.substr(i, after - i);
    i = after;
    if (!datatypes::IsSecretMemberName(text.substr(open + 6, close - open - 6))) continue;
    std::size_t member_end = text.find("</member>", after);
    out += "<value><string>" + std::string(kHidden) + "</string></value>";
    i = member_end == std::string_view::npos ? text.size() : member_end;
  }
  out += text.substr(i);
  return out;
}

}  // namespace

std::string HiddenWhole(std::size_t size) {
  return "[" + std::to_string(size) + " BYTES HIDDEN: THEY COULD NOT BE MASKED]";
}

std::string MaskJsonText(std::string_view json) {
  auto parsed = toolkit::ParseJson(json);
  if (!parsed) return MaskJsonLike(json);
  MaskJson(*parsed, 0);
  // A tree that cannot be written (a number beyond a double) is not shown at all: the text
  // as it came holds the very secrets the tree has masked.
  auto written = toolkit::WriteJson(*parsed);
  return written ? *written : HiddenWhole(json.size());
}

std::string MaskUrlUserInfo(std::string_view url) {
  std::size_t authority = url.find("://");
  if (authority == std::string_view::npos) return std::string(url);
  authority += 3;
  std::size_t end = url.find_first_of("/?#", authority);
  if (end == std::string_view::npos) end = url.size();
  std::size_t at = url.substr(authority, end - authority).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  std::string_view user_info = url.substr(authority, at);
  std::size_t colon = user_info.find(':');
  if (colon == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, authority + colon + 1)) + std::string(kHidden) +
         std::string(url.substr(authority + at));
}

std::string MaskXmlText(std::string_view xml) {
  pugi::xml_document document;
  auto parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) return MaskXmlLike(xml);
  for (pugi::xpath_node found : document.select_nodes("//member")) {
    pugi::xml_node member = found.node();
    if (!datatypes::IsSecretMemberName(member.child_value("name"))) continue;
    pugi::xml_node value = member.child("value");
    if (!value) continue;
    while (value.first_child()) value.remove_child(value.first_child());
    value.append_child("string").append_child(pugi::node_pcdata).set_value(kHidden.data());
  }
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

}  // namespace zt::infra_api::session
