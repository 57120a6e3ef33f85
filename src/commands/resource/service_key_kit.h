// What the service key commands share: the four source flags and their count, the source's
// CRN, the choice among aliases of one name, the nested text of a JSON object and the
// details table of one key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/models/resource/raw_json.h"
#include "api/models/resource/service_alias.h"
#include "api/models/resource/service_key.h"
#include "sdk/crn/crn.h"
#include "toolkit/error.h"
#include "toolkit/time.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::api::repositories {
class ServiceAliasRepository;
class ServiceInstanceRepository;
}  // namespace zt::api::repositories

namespace zt::commands::resource {

// How many of --instance-id, --instance-name, --alias-id and --alias-name are present,
// whatever their values.
int CountFlagNum(const cmdline::Context& context);
// Says the message that exactly one source flag is wanted.
void SayOneSourceFlag(sdk::terminal::UI& ui);

// The first present of the source flags ("alias-name" when none of the others is): its
// name and its value.
struct KeySource {
  std::string kind;
  std::string value;
};
KeySource SourceOf(const cmdline::Context& context);

// The CRN of the instance or alias that the source names. An empty answer to the choice
// among aliases of one name gives the empty CRN and no error.
Result<sdk::crn::CRN> GetCRN(api::repositories::ServiceInstanceRepository& instances,
                             api::repositories::ServiceAliasRepository& aliases,
                             sdk::terminal::UI& ui,
                             const sdk::configuration::core_config::Reader& config,
                             const KeySource& source);

// The catalog service and the CRN of the source; for an alias, the service of its instance.
// `abandoned` when the choice among aliases of one name got an empty answer: nothing is
// looked up further.
struct KeySourceService {
  std::string service_id;
  sdk::crn::CRN crn;
  bool abandoned = false;
};
Result<KeySourceService> GetServiceIDAndCRN(api::repositories::ServiceInstanceRepository& instances,
                                            api::repositories::ServiceAliasRepository& aliases,
                                            sdk::terminal::UI& ui,
                                            const sdk::configuration::core_config::Reader& config,
                                            const KeySource& source);

// The user's pick among aliases that share a name; an empty answer is the empty alias.
Result<api::models::resource::ServiceAlias> PromptForAlias(
    sdk::terminal::UI& ui, const std::vector<api::models::resource::ServiceAlias>& aliases);

// The object as a two-column table, nested objects as nested tables, members in key order,
// other values in their plain text form; empty text for an empty object.
std::string PrintMap(const api::models::resource::JsonObject& object);

// The creation time of a key in the record form, empty without one.
std::string KeyCreatedAt(const api::models::resource::ServiceKey& key);

// "Service key NAME was not found".
std::string KeyNotFound(const std::string& name);

// Name, ID, Created At, State, Credentials and, with `parameters`, Parameters of the key.
void PrintKey(const api::models::resource::ServiceKey& key, sdk::terminal::UI& ui,
              bool parameters = true);

}  // namespace zt::commands::resource
