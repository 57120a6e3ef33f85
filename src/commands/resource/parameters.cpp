/*
 * Turns the user's parameters into one JSON object that can be sent on, and sets single members in
 * it. ReadParametersFlag hands the flag's text to ParseParameters, which takes it as JSON or reads
 * the file it points to; both ways end in DecodeParametersObject. AddServiceIDParameter looks up a
 * service ID and stores its CRN by way of WithParameter. The two functions that fill a caller's
 * object assign to it only after all their steps have succeeded, so an error leaves it unchanged.
 */
#include "commands/resource/parameters.h"

#include <nlohmann/json.hpp>

#include "api/repositories/repository_locator.h"
#include "cmdline/context.h"
#include "commands/kit/service_ids.h"
#include "platform/files.h"
#include "runtime/i18n/i18n.h"
#include "sdk/crn/crn.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"
#include "toolkit/json_writer.h"

namespace zt::commands::resource {

using api::models::resource::JsonObject;

// Works in three steps: parse with sorted members, decode into the object, then write the tree
// once as a trial. The written text is dropped, as only its success counts. A literal such as
// 1e999 lies beyond the largest double, about 1.8e308.
Result<JsonObject> DecodeParametersObject(std::string_view text) {
  auto sorted = toolkit::ParseJsonSorted(text);
  if (!sorted) return Fail(sorted.error());
  nlohmann::ordered_json tree(*sorted);
  JsonObject parameters;
  if (Status decoded = toolkit::DecodeJsonValue(tree, &parameters); !decoded) {
    return Fail(decoded.error());
  }
  // A number beyond a double's range reads as infinite and could not be sent: refuse it now.
  if (auto written = toolkit::WriteJson(tree); !written) return Fail(written.error());
  return parameters;
}

Result<JsonObject> ParseParameters(const std::string& value) {
  const std::string not_json = runtime::i18n::T("Parameters value is not a valid JSON string.");
  if (value.empty()) return Fail(not_json);
  // JSON text cannot begin with "@", so the mark is unambiguous. "@p.json" gives the path
  // "p.json", and a lone "@" gives an empty path that goes to the file read like any other.
  if (!value.starts_with("@")) {
    auto parameters = DecodeParametersObject(value);
    if (!parameters) return Fail(not_json);
    return parameters;
  }
  const std::string path = value.substr(1);
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    return Fail(runtime::i18n::T("Could not read file '{{.File}}': ", {{"File", path}}) +
                bytes.error().message());
  }
  auto parameters = DecodeParametersObject(*bytes);
  if (!parameters) {
    return Fail(
        runtime::i18n::T("File '{{.File}}' is not a valid JSON file.\nError: ", {{"File", path}}) +
        parameters.error().message());
  }
  return parameters;
}

// Adding "m" to members "a" and "z" gives a, m, z. An empty input starts from an explicit empty
// object, and the caller's object is not touched.
JsonObject WithParameter(const JsonObject& parameters, const std::string& key,
                         const std::string& value) {
  // Through a sorted tree, so the added member takes its place in key order.
  nlohmann::json sorted =
      parameters.empty() ? nlohmann::json::object() : nlohmann::json(parameters.value());
  sorted[key] = value;
  return JsonObject(nlohmann::ordered_json(sorted));
}

Status ReadParametersFlag(cmdline::Context& context,
                          api::models::resource::JsonObject& parameters) {
  if (!context.IsSet("parameters")) return {};
  auto parsed = ParseParameters(context.String("parameters"));
  if (!parsed) return Fail(parsed.error());
  parameters = std::move(*parsed);
  return {};
}

// Call it after ReadParametersFlag: that function replaces the whole object and would drop the
// member added here. In this order the looked-up CRN also wins over a "serviceid_crn" the user
// typed.
Status AddServiceIDParameter(const cmdline::Context& context, bool fail_on_several,
                             api::repositories::RepositoryLocator& locator,
                             const sdk::configuration::core_config::Reader& config,
                             sdk::terminal::UI& ui, JsonObject& parameters) {
  if (!context.IsSet("service-id-name")) return {};
  auto service_id = kit::GetServiceIDByName(kit::GenerateBoundToCRN(config).String(),
                                            context.String("service-id-name"), fail_on_several,
                                            locator.ServiceIDRepository(), ui);
  if (!service_id) return Fail(service_id.error());
  // Parsed before it is stored, so a malformed CRN ends the command here instead of travelling on
  // inside the parameters.
  auto crn = sdk::crn::Parse(service_id->CRN);
  if (!crn) return Fail(crn.error());
  parameters = WithParameter(parameters, "serviceid_crn", crn->String());
  return {};
}

}  // namespace zt::commands::resource
