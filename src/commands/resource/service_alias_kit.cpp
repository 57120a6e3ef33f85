#include "commands/resource/service_alias_kit.h"

#include <nlohmann/json.hpp>

#include "api/service_instance_repository.h"
#include "commands/resource/resource_kit.h"
#include "i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_writer.h"

namespace zt::commands::resource {

Result<std::vector<models::resource::ServiceInstance>> FindServiceInstanceByNameInCurrentGroup(
    api::ServiceInstanceRepository& repository,
    const sdk::configuration::core_config::Reader& config, const std::string& name) {
  models::resource::ServiceInstanceQuery query;
  query.ResourceGroupId = config.ResourceGroup().GUID;
  query.Name = name;
  return repository.ListInstances(query);
}

Status PrintServiceAlias(sdk::terminal::UI& ui, const models::resource::ServiceAlias& alias,
                         const std::string& instance_name, const std::string& space_name) {
  std::string parameters;
  if (!alias.Parameters.empty()) {
    toolkit::JsonWriteOptions options;
    options.indent = "   ";
    options.sort_keys = true;
    options.escape_html = true;
    // The tree keeps the numbers as the controller sent them, integers exactly.
    auto written = toolkit::WriteJson(alias.Parameters.value(), options);
    if (!written) return Fail(written.error());
    parameters = *written;
  }
  auto table = ui.Table({"", ""});
  table->Add({i18n::T("ID:"), alias.Id});
  table->Add({i18n::T("Name:"), alias.Name});
  table->Add({i18n::T("State"), alias.State});
  table->Add({i18n::T("Service Instance:"), instance_name});
  table->Add({i18n::T("Space:"), space_name});
  table->Add({i18n::T("Tags:"), JoinTags(alias.Tags)});
  table->Add({i18n::T("Parameters:"), parameters});
  table->Print();
  return {};
}

}  // namespace zt::commands::resource
