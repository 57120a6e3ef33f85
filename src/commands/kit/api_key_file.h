// The API key file: one JSON object with the key's name, description, secret value and
// creation time. The identity commands write it; login reads the "apikey" member back.
#pragma once

#include <string>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::commands::kit {

struct APIKeyFile {
  std::string Name;         // "name"
  std::string Description;  // "description"
  std::string APIKey;       // "apikey"
  std::string CreatedAt;    // "createdAt"
  bool operator==(const APIKeyFile&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, APIKeyFile& file);

}  // namespace zt::commands::kit
