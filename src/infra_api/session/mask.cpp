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

void MaskJson(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (datatypes::IsSecretMemberName(key) && !member.is_null()) {
        member = std::string(kHidden);
      } else {
        MaskJson(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) MaskJson(element);
  }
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
    if (colon >= text.size() || text[colon] != ':' || !datatypes::IsSecretMemberName(name)) continue;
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

std::string MaskJsonText(std::string_view json) {
  auto parsed = toolkit::ParseJson(json);
  if (!parsed) return MaskJsonLike(json);
  MaskJson(*parsed);
  auto written = toolkit::WriteJson(*parsed);
  return written ? *written : std::string(json);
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
