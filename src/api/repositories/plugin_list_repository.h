// The list of plug-ins a plug-in repository offers ("<repository URL>/zt/list"), and the
// records of that listing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/json_record.h"
#include "toolkit/time.h"

namespace zt::sdk::rest {
class Client;
}

namespace zt::api::repositories {

// A point in time of the listing: RFC 3339 text or null (absent). Any other text makes
// the whole reply undecodable.
struct ListingTime {
  std::optional<toolkit::Time> value;
};
bool ReadJsonValue(toolkit::JsonReader& reader, ListingTime* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const ListingTime& value);
inline bool IsJsonEmpty(const ListingTime& value) { return !value.value.has_value(); }

struct Author {
  std::string Name;      // "name"
  std::string Homepage;  // "homepage"
  std::string Contact;   // "contact"
};

struct Binary {
  std::string Platform;  // "platform": the platform key, such as "win64"
  std::string Url;       // "url"
  std::string Checksum;  // "checksum": SHA-1, lower-case hexadecimal
};

struct ZantrelPluginApiVersion {
  std::string Hostname;  // "hostname"
  std::string Min;       // "min"
  std::string Max;       // "max"
};

struct ZantrelPluginVersion {
  std::string Version;                               // "version"
  ListingTime Updated;                               // "updated"
  std::string DocUrl;                                // "doc_url"
  std::string MinCLIVersion;                         // "min_cli_version"
  std::vector<Binary> Binaries;                      // "binaries"
  std::vector<ZantrelPluginApiVersion> ApiVersions;  // "api_versions"
};

struct ZantrelPlugin {
  std::string Name;                            // "name"
  std::string Description;                     // "description"
  ListingTime Created;                         // "created"
  ListingTime Updated;                         // "updated"
  std::string Company;                         // "company"
  std::string Homepage;                        // "homepage"
  std::vector<Author> Authors;                 // "authors"
  std::vector<ZantrelPluginVersion> Versions;  // "versions"
  std::vector<std::string> Tags;               // "tags"

  // True when one of the plug-in's tags equals one of the given tags exactly.
  bool HasTag(const std::vector<std::string>& tags) const;
};

struct ZantrelPluginsJson {
  std::vector<ZantrelPlugin> ZantrelPlugins;  // "plugins"
};

void DescribeJson(toolkit::JsonFields& fields, Author& author);
void DescribeJson(toolkit::JsonFields& fields, Binary& binary);
void DescribeJson(toolkit::JsonFields& fields, ZantrelPluginApiVersion& version);
void DescribeJson(toolkit::JsonFields& fields, ZantrelPluginVersion& version);
void DescribeJson(toolkit::JsonFields& fields, ZantrelPlugin& plugin);
void DescribeJson(toolkit::JsonFields& fields, ZantrelPluginsJson& list);

class PluginRepository {
 public:
  virtual ~PluginRepository() = default;
  // The repository's plug-ins in reply order; on any error an empty list and the error
  // (a status outside 2xx: the REST client's ErrorResponse).
  virtual Result<std::vector<ZantrelPlugin>> Plugins(std::string_view repository_url) = 0;
};

// The client must outlive the repository. The request carries no token.
std::unique_ptr<PluginRepository> NewPluginRepository(sdk::rest::Client& client);

// The repository URL followed by "zt/list" when it ends with "/", else by "/zt/list".
std::string PluginListURL(std::string_view repository_url);

}  // namespace zt::api::repositories
