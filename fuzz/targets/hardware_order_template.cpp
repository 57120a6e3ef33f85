// Bare-metal template files as "sk hardware create -m" reads them: any text either fails
// with a message or gives one object whose known members have their kinds, and writing
// it back reads back as the same parameters.
#include <nlohmann/json.hpp>

#include "fuzz_target.h"
#include "infra_plugin/commands/hardware/order_template.h"

namespace hardware_order_template_target {

using namespace zt;

ZT_FUZZ_TARGET(hardware_order_template) {
  auto parameters = infra_plugin::commands::hardware::ReadOrderTemplate(data);
  if (!parameters) {
    ZT_FUZZ_CHECK(!parameters.error().message().empty());
    return;
  }
  ZT_FUZZ_CHECK(parameters->is_object());
  for (const char* text : {"billing", "datacenter", "domain", "hostname", "osName", "size"}) {
    ZT_FUZZ_CHECK(!parameters->contains(text) || parameters->at(text).is_string());
  }
  ZT_FUZZ_CHECK(!parameters->contains("portSpeed") ||
                parameters->at("portSpeed").is_number_integer());
  // Completing either names the missing member or leaves every required one in place.
  nlohmann::json completed = *parameters;
  if (auto complete = infra_plugin::commands::hardware::CompleteOrderTemplate(completed);
      !complete) {
    ZT_FUZZ_CHECK(complete.error().message().starts_with("the template has no member \""));
  } else {
    for (const char* key :
         {"billing", "datacenter", "domain", "hostname", "osName", "portSpeed", "size"}) {
      ZT_FUZZ_CHECK(completed.contains(key));
    }
  }
  auto written = infra_plugin::commands::hardware::WriteOrderTemplate(*parameters);
  if (!written) return;  // a number JSON cannot hold, carried along from the template
  ZT_FUZZ_CHECK(written->find_first_of("<>&") == std::string::npos);
  auto again = infra_plugin::commands::hardware::ReadOrderTemplate(*written);
  ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *parameters, *written);
}

}  // namespace hardware_order_template_target
