// The catalog plug-in's door to the global catalog service (not the core's repository of
// the same name): search, entries with or without their subtree, raw JSON, create, update,
// delete, visibility, geographies and account lookups. "global" adds account=global.
// Entry IDs and e-mail addresses travel as single escaped path segments.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_plugin/models/entry.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::sdk::rest {
class Request;
}
namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::catalog_plugin::api {

class Client;

// A search query: keywords in the order added, then the filter terms in key order.
class Query {
 public:
  Query& Keyword(std::string keyword);
  Query& Filter(std::string key, std::string value);
  Query& Filter(std::string key, const char* value) { return Filter(key, std::string(value)); }
  Query& Filter(std::string key, bool value);
  // "foo bar kind:service", trimmed.
  std::string String() const;

 private:
  std::vector<std::string> keywords_;
  std::map<std::string, std::string> filter_;
};

struct SearchOption {
  std::optional<api::Query> Query;
  std::string SortBy;      // sent when not empty
  bool Desending = false;  // sent as descending=true

  // Adds "sort-by", "descending" and "q" to the request.
  sdk::rest::Request& makeRequest(sdk::rest::Request& request) const;
};

class ResourceCatalogRepository {
 public:
  virtual ~ResourceCatalogRepository() = default;
  virtual Status Create(const nlohmann::ordered_json& body, std::string_view parent_id,
                        bool global) = 0;
  virtual Status Delete(std::string_view id, bool global) = 0;
  // A negative depth asks for the whole subtree.
  virtual Result<models::Entry> DrillDown(std::string_view id, int depth, bool global) = 0;
  virtual Result<models::Entry> Get(std::string_view id, bool global) = 0;
  virtual Result<std::map<std::string, nlohmann::ordered_json>> GetAccountInfo(std::string_view id,
                                                                               bool global) = 0;
  virtual Result<std::vector<models::Entry>> GetLocations(bool global) = 0;
  virtual Result<std::vector<nlohmann::ordered_json>> GetRaw(std::string_view id, bool children,
                                                             bool global) = 0;
  virtual Result<models::Visibility> GetVisibility(std::string_view id, bool global) = 0;
  virtual Result<models::AccountSearchResponse> ResolveEmailToID(std::string_view id,
                                                                 std::string_view email,
                                                                 bool global) = 0;
  // keep_tree false: only the leaves of every entry's tree, depth first. Each page's entries
  // stay in a buffer of their own.
  virtual Result<sdk::rest::Listing<models::Entry>> Search(const SearchOption* option, bool global,
                                                           bool keep_tree) = 0;
  // The entries that Search gives without keep_tree, handed to `each` as each page is read
  // and dropped after it: for a listing that keeps nothing of them but what it prints.
  virtual Status EachSearchLeaf(const SearchOption* option, bool global,
                                const std::function<void(const models::Entry&)>& each) = 0;
  virtual Result<std::vector<nlohmann::ordered_json>> SearchRaw(const SearchOption* option,
                                                                bool global) = 0;
  virtual Status SetVisibility(std::string_view id, const nlohmann::ordered_json& body,
                               bool global) = 0;
  virtual Status Update(std::string_view id, const nlohmann::ordered_json& body, bool global) = 0;
};

// The leaves below an entry, or the entry itself when it has no children.
std::vector<models::Entry> getLeafEntry(const models::Entry& entry);

std::unique_ptr<ResourceCatalogRepository> NewResourceCatalogRepository(
    sdk::plugin::PluginContext& context);
std::unique_ptr<ResourceCatalogRepository> NewResourceCatalogRepository(
    std::unique_ptr<Client> client);

}  // namespace zt::catalog_plugin::api
