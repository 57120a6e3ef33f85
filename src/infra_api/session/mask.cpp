#include "infra_api/session/mask.h"

#include <pugixml.hpp>

#include <nlohmann/json.hpp>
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

}  // namespace

std::string MaskJsonText(std::string_view json) {
  auto parsed = toolkit::ParseJson(json);
  if (!parsed) return std::string(json);
  MaskJson(*parsed);
  auto written = toolkit::WriteJson(*parsed);
  return written ? *written : std::string(json);
}

std::string MaskXmlText(std::string_view xml) {
  pugi::xml_document document;
  auto parsed = document.load_buffer(xml.data(), xml.size(),
                                     pugi::parse_default | pugi::parse_declaration);
  if (!parsed) return std::string(xml);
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
