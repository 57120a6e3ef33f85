#include "infra_api/session/mask.h"

#include <pugixml.hpp>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "sdk/trace/trace.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::infra_api::session {
namespace {

// null, [] and {} hold nothing a name could make secret.
bool HoldsNothing(const nlohmann::ordered_json& value) {
  return value.is_null() || ((value.is_array() || value.is_object()) && value.empty());
}

// Iterative, so that a deep tree cannot exhaust the stack.
void MaskJson(nlohmann::ordered_json& root) {
  std::vector<nlohmann::ordered_json*> pending{&root};
  while (!pending.empty()) {
    nlohmann::ordered_json& value = *pending.back();
    pending.pop_back();
    if (value.is_object()) {
      for (auto& [name, member] : value.items()) {
        if (sdk::trace::IsSecretName(name) && !HoldsNothing(member)) {
          member = std::string(kHidden);
        } else {
          pending.push_back(&member);
        }
      }
    } else if (value.is_array()) {
      for (auto& element : value) pending.push_back(&element);
    } else if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (std::string masked = sdk::trace::Sanitize(text); masked != text) value = std::move(masked);
    }
  }
}

// The text of a node and everything below it, as one (a name split by a comment or a
// CDATA section reads whole).
std::string AllText(pugi::xml_node node) {
  std::string text;
  std::vector<pugi::xml_node> pending{node};
  while (!pending.empty()) {
    pugi::xml_node current = pending.back();
    pending.pop_back();
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
      text += current.value();
    }
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : current.children()) children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return text;
}

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void HideMemberValues(pugi::xml_node member) {
  for (pugi::xml_node value : member.children("value")) {
    if (IsBlankText(AllText(value))) continue;  // <nil/>, an empty array: nothing to hide
    while (value.first_child()) value.remove_child(value.first_child());
    value.append_child("string").append_child(pugi::node_pcdata).set_value(kHidden.data());
  }
}

bool HasSecretName(pugi::xml_node member) {
  for (pugi::xml_node name : member.children("name")) {
    if (sdk::trace::IsSecretName(AllText(name))) return true;
  }
  return false;
}

// Every member with a secret name is hidden; every other text (and attribute) is masked as
// the trace masks text, so a URL's password or a JSON document in a string is hidden too.
void MaskXml(pugi::xml_node root) {
  std::vector<pugi::xml_node> pending{root};
  while (!pending.empty()) {
    pugi::xml_node node = pending.back();
    pending.pop_back();
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      std::string text = node.value();
      if (std::string masked = sdk::trace::Sanitize(text); masked != text) {
        node.set_value(masked.c_str());
      }
      continue;
    }
    for (pugi::xml_attribute attribute : node.attributes()) {
      std::string text = attribute.value();
      if (std::string masked = sdk::trace::Sanitize(text); masked != text) {
        attribute.set_value(masked.c_str());
      }
    }
    if (node.type() == pugi::node_element && std::string_view(node.name()) == "member" &&
        HasSecretName(node)) {
      HideMemberValues(node);
    }
    for (pugi::xml_node child : node.children()) pending.push_back(child);
  }
}

}  // namespace

std::string HiddenWhole(std::size_t size) {
  return "[" + std::to_string(size) + " BYTES HIDDEN: THEY COULD NOT BE MASKED]";
}

std::string MaskJsonText(std::string_view json) {
  if (json.empty()) return {};
  // Text that does not parse is not guessed at: what it would show is its own secret.
  auto parsed = toolkit::ParseJson(json);
  if (!parsed) return HiddenWhole(json.size());
  MaskJson(*parsed);
  // A tree that cannot be written (a number beyond a double) is not shown either.
  auto written = toolkit::WriteJson(*parsed);
  return written ? *written : HiddenWhole(json.size());
}

std::string MaskXmlText(std::string_view xml) {
  if (xml.empty()) return {};
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return HiddenWhole(xml.size());
  MaskXml(document);
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

std::string MaskText(std::string_view text) { return sdk::trace::Sanitize(text); }

}  // namespace zt::infra_api::session
