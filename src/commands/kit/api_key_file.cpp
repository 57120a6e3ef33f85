#include "commands/kit/api_key_file.h"

#include "toolkit/json_record.h"

namespace zt::commands::kit {

void DescribeJson(toolkit::JsonFields& fields, APIKeyFile& file) {
  fields.Field("name", &file.Name)
      .Field("description", &file.Description)
      .Field("apikey", &file.APIKey)
      .Field("createdAt", &file.CreatedAt);
}

}  // namespace zt::commands::kit
