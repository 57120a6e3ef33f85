/*
 * Turns a template's tags, version and default memory into display text, shared by the listing and
 * the detail view so that both agree. An empty string stands for nothing to show.
 */
#include "commands/catalog/template_kit.h"

#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "toolkit/text.h"

namespace zt::commands::catalog {

std::string TemplateProvider(const api::models::Template& item) {
  for (const std::string& tag : item.SystemTags) {
    if (tag == "qelt_created") return "Qelt";
    if (tag.ends_with("community")) return runtime::i18n::T("Community");
  }
  return "";
}

std::string TemplateVersion(const api::models::Template& item) {
  // The lower-case copy serves the search only: "1.0-Beta" is returned as written, with no second
  // label.
  const std::string lower = toolkit::ToLowerASCII(item.Version);
  if (lower.find("beta") != std::string::npos || lower.find("experimental") != std::string::npos) {
    return item.Version;
  }
  std::string label;
  // The loop runs to the end: version "1.2" with tags ending in "beta", then "experimental", gives
  // "1.2 Experimental" before translation.
  for (const std::string& tag : item.SystemTags) {
    if (tag.ends_with("beta")) {
      label = runtime::i18n::T("Beta");
    } else if (tag.ends_with("experimental")) {
      label = runtime::i18n::T("Experimental");
    }
  }
  return label.empty() ? item.Version : item.Version + " " + label;
}

std::string TemplateMemorySize(const api::models::Template& item) {
  if (item.DefaultMemoryInMB < 1) return "";
  return std::to_string(item.DefaultMemoryInMB) + "MB";
}

std::string TemplatesCommand() {
  return sdk::terminal::CommandColor("${COMMAND_NAME} catalog templates");
}

}  // namespace zt::commands::catalog
