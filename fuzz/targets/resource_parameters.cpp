// The parameters flag of the alias, binding and key commands over any text: a value that
// reads is an object (or nothing, for null) that writes out and reads back to the same
// text (a negative zero to the same number), and the members the commands add take the
// place of the user's own.
#include <nlohmann/json.hpp>

#include "commands/resource/parameters.h"
#include "fuzz_target.h"
#include "toolkit/json_writer.h"

namespace resource_parameters_target {

using namespace zt;

ZT_FUZZ_TARGET(resource_parameters) {
  auto parameters = commands::resource::DecodeParametersObject(data);
  if (!parameters) return;
  ZT_FUZZ_CHECK(parameters->empty() || parameters->value().is_object());
  std::string text = "{}";
  if (!parameters->empty()) {
    auto written = toolkit::WriteJson(parameters->value());
    ZT_FUZZ_CHECK(written.has_value());
    text = *written;
  }
  auto again = commands::resource::DecodeParametersObject(text);
  ZT_FUZZ_CHECK(again.has_value());
  std::string again_text = "{}";
  if (!again->empty()) again_text = toolkit::WriteJson(again->value()).value_or("");
  if (again_text != text) {
    // A negative zero (-0.0, or a negative number too small for a double) is written "-0",
    // which reads back as the integer 0: the same number, written "0" from then on.
    ZT_FUZZ_CHECK_MSG(
        !parameters->empty() && !again->empty() && again->value() == parameters->value(), text);
    auto third = commands::resource::DecodeParametersObject(again_text);
    ZT_FUZZ_CHECK(third.has_value() && !third->empty());
    ZT_FUZZ_CHECK_MSG(toolkit::WriteJson(third->value()).value_or("") == again_text, again_text);
  }

  auto with_role = commands::resource::WithParameter(*parameters, "role_crn", "crn:v1:r");
  ZT_FUZZ_CHECK(with_role.value().is_object());
  ZT_FUZZ_CHECK(with_role.value().at("role_crn") == "crn:v1:r");
  const std::size_t before = parameters->empty() ? 0 : parameters->value().size();
  const bool had = !parameters->empty() && parameters->value().contains("role_crn");
  ZT_FUZZ_CHECK(with_role.value().size() == before + (had ? 0 : 1));
}

}  // namespace resource_parameters_target
