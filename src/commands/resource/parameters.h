// The parameters flag of the alias, binding and key commands: "@" and a file path taken
// literally, or JSON text, giving one JSON object. Members are kept in ascending key order
// and numbers as typed, so what the user wrote is what the controller receives.
#pragma once

#include <string>
#include <string_view>

#include "api/models/resource/raw_json.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}
namespace zt::api::repositories {
class RepositoryLocator;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::resource {

// The empty object for JSON null. Errors: "Parameters value is not a valid JSON string."
// for bad text (no detail), "Could not read file 'PATH': " and the cause, "File 'PATH' is
// not a valid JSON file.\nError: " and the decoder's text.
Result<api::models::resource::JsonObject> ParseParameters(const std::string& value);

// The "parameters" flag's object into `parameters` when the flag is set (left as it is
// otherwise), with ParseParameters' errors: read before the login is checked.
Status ReadParametersFlag(cmdline::Context& context, api::models::resource::JsonObject& parameters);

// Only the text form (no file): the object, or the decoder's error.
Result<api::models::resource::JsonObject> DecodeParametersObject(std::string_view text);

// A copy with `key` set to the text `value`, replacing a member of that name.
api::models::resource::JsonObject WithParameter(const api::models::resource::JsonObject& parameters,
                                                const std::string& key, const std::string& value);

// With "service-id-name" set, the "serviceid_crn" of that service ID of the account added to
// `parameters` (the credentials of a key or binding act as it); `fail_on_several` as for
// kit::GetServiceIDByName. Without the flag nothing is asked and `parameters` stays.
Status AddServiceIDParameter(const cmdline::Context& context, bool fail_on_several,
                             api::repositories::RepositoryLocator& locator,
                             const sdk::configuration::core_config::Reader& config,
                             sdk::terminal::UI& ui, api::models::resource::JsonObject& parameters);

}  // namespace zt::commands::resource
