// The debug log's masking of infrastructure API bodies from any bytes: after masking, no
// member whose name marks a credential holds anything but the placeholder or nothing at all
// (null, an empty array or object, <nil/>), in JSON also inside a document held in a string,
// in JSON and in XML-RPC alike, nor a value member that a name member names secret; a body
// that does not parse as what it claims to be, JSON that cannot be written back or XML not
// read whole, is not shown at all: only a notice of its length.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "fuzz_target.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/mask.h"
#include "sdk/trace/trace.h"
#include "toolkit/json_parser.h"

namespace infra_debug_mask_target {

using namespace zt::infra_api;

namespace {

bool JsonClean(const nlohmann::ordered_json& value, int depth = 0) {
  if (value.is_string() && depth < 4) {
    // A document held in a string is masked as well.
    auto inner = zt::toolkit::ParseJson(value.get_ref<const std::string&>());
    return !inner || !(inner->is_object() || inner->is_array()) || JsonClean(*inner, depth + 1);
  }
  if (value.is_object()) {
    bool named_secret = false;
    for (const auto& [key, member] : value.items()) {
      named_secret =
          named_secret || (member.is_string() &&
                           zt::sdk::trace::NamesASecret(key, member.get_ref<const std::string&>()));
    }
    for (const auto& [key, member] : value.items()) {
      bool nothing =
          member.is_null() || ((member.is_array() || member.is_object()) && member.empty());
      bool endpoint = member.is_string() && zt::sdk::trace::IsShownUnderSecretName(
                                                key, member.get_ref<const std::string&>());
      bool secret = (datatypes::IsSecretMemberName(key) && !endpoint) ||
                    (named_secret && zt::sdk::trace::IsValueMember(key));
      if (secret && !nothing && member != session::kHidden) return false;
      if (!JsonClean(member, depth)) return false;
    }
  } else if (value.is_array()) {
    for (const auto& element : value) {
      if (!JsonClean(element, depth)) return false;
    }
  }
  return true;
}

bool HoldsText(pugi::xml_node node) {
  for (pugi::xpath_node text : node.select_nodes(".//text()")) {
    if (std::string_view(text.node().value()).find_first_not_of(" \t\r\n") !=
        std::string_view::npos) {
      return true;
    }
  }
  return false;
}

std::string Trimmed(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

// The text below a node as a reader joins it.
std::string AllText(pugi::xml_node node) {
  std::string text;
  for (pugi::xpath_node found : node.select_nodes(".//text()")) text += found.node().value();
  return text;
}

}  // namespace

ZT_FUZZ_TARGET(infra_debug_mask) {
  const std::string hidden = data.empty() ? "" : session::HiddenWhole(data.size());
  std::string json = session::MaskJsonText(data);
  if (auto parsed = zt::toolkit::ParseJson(data); parsed) {
    // Masked and clean, or not shown at all.
    if (json != hidden) {
      auto masked = zt::toolkit::ParseJson(json);
      ZT_FUZZ_CHECK_MSG(masked.has_value() && JsonClean(*masked), json);
    }
  } else {
    ZT_FUZZ_CHECK_MSG(json == hidden, json);
  }
  std::string xml = session::MaskXmlText(data);
  pugi::xml_document original;
  if (!original.load_buffer(data.data(), data.size())) {
    ZT_FUZZ_CHECK_MSG(xml == hidden, xml);
    return;
  }
  // A message is shown as it came but for what is hidden, or, when it is not read whole
  // (a document type), not at all.
  if (xml == hidden) return;
  pugi::xml_document masked;
  ZT_FUZZ_CHECK_MSG(masked.load_buffer(xml.data(), xml.size()), xml);
  auto hidden_value = [](pugi::xml_node value) {
    return !HoldsText(value) ||  // <nil/> or an empty array: nothing to hide
           (std::string(value.child("string").child_value()) == session::kHidden &&
            !value.child("string").next_sibling());
  };
  for (pugi::xpath_node found : masked.select_nodes("//member")) {
    pugi::xml_node member = found.node();
    const std::string name = AllText(member.child("name"));
    if (!datatypes::IsSecretMemberName(name) || !member.child("value")) continue;
    if (zt::sdk::trace::IsShownUnderSecretName(name, Trimmed(AllText(member.child("value"))))) {
      continue;  // an endpoint's URL
    }
    ZT_FUZZ_CHECK_MSG(hidden_value(member.child("value")), xml);
  }
  // {"name":"rootPassword","value":"..."} as XML-RPC: the value is hidden too.
  for (pugi::xpath_node found : masked.select_nodes("//struct")) {
    bool named_secret = false;
    for (pugi::xml_node member : found.node().children("member")) {
      named_secret = named_secret || zt::sdk::trace::NamesASecret(AllText(member.child("name")),
                                                                  AllText(member.child("value")));
    }
    for (pugi::xml_node member : found.node().children("member")) {
      if (!named_secret || !zt::sdk::trace::IsValueMember(AllText(member.child("name")))) continue;
      ZT_FUZZ_CHECK_MSG(hidden_value(member.child("value")), xml);
    }
  }
}

}  // namespace infra_debug_mask_target
