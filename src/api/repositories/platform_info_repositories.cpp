// The region repository and the two platform-information repositories.
#include <utility>

#include "api/clients/api_client.h"
#include "api/clients/error_decoders.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/region_repository.h"
#include "sdk/configuration/core_config/text_fold.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using clients::DecodeInto;
using clients::Reply;

// Shared by both region lists, so they differ only in the client passed in. The regions decode
// into the local vector, which is returned only when neither check below ends the call.
Result<std::vector<api::models::Region>> ListRegions(const APIClient& client) {
  std::vector<api::models::Region> regions;
  Reply reply = client.Get("/v2/regions", DecodeInto(regions));
  // Tested before the error, so a reply recognised as an empty list gives an empty vector even if
  // it also carries an error. With the two checks swapped, such a reply would fail the call.
  if (clients::IsEmptyListReply(reply)) return std::vector<api::models::Region>{};
  if (reply.error) return Fail(*reply.error);
  return regions;
}

class regionRepository final : public RegionRepository {
 public:
  // The second client is built on the proxy client's REST client but has its own base URL and
  // error decoder, so setting them here leaves the proxy client's settings alone. The base URL
  // callback owns its copy of the endpoint, because the constructor's parameter is gone by the
  // time a request asks for it.
  regionRepository(const sdk::configuration::core_config::Reader& config, APIClient& kvrp_client,
                   std::string public_regions_endpoint)
      : client_(&kvrp_client),
        public_client_(clients::NewAPIClient(kvrp_client.RestClient(), config)) {
    // The public list needs no token: none is sent, and there is nothing to refresh.
    public_client_->SetBaseURL(
        [endpoint = std::move(public_regions_endpoint)] { return endpoint; });
    public_client_->SetOnError(clients::DecodeKVRPError);
  }

  // The lambda holds a view of the caller's text, which is enough because Find finishes with it
  // before returning.
  Result<std::optional<api::models::Region>> FindRegionById(std::string_view id) override {
    return Find([id](const api::models::Region& region) {
      return sdk::configuration::core_config::EqualFoldText(region.Id, id);
    });
  }

  Result<std::optional<api::models::Region>> FindRegionByName(std::string_view name) override {
    return Find([name](const api::models::Region& region) {
      return sdk::configuration::core_config::EqualFoldText(region.Name, name);
    });
  }

  Result<std::vector<api::models::Region>> PublicRegions() override {
    return ListRegions(*public_client_);
  }

  Result<std::vector<api::models::Region>> Regions() override { return ListRegions(*client_); }

 private:
  // Fetches the proxy's list anew on every lookup and tests the regions in reply order. A failed
  // fetch is passed on as an error, so callers can tell it from an empty optional, which means
  // that the list was read and nothing matched.
  template <class Match>
  Result<std::optional<api::models::Region>> Find(Match match) {
    auto regions = Regions();
    if (!regions) return Fail(regions.error());
    for (api::models::Region& region : *regions) {
      // Moving the region out is fine because the list is local and the loop ends here.
      if (match(region)) return std::optional<api::models::Region>(std::move(region));
    }
    return std::optional<api::models::Region>();
  }

  APIClient* client_;
  std::unique_ptr<APIClient> public_client_;
};

class ccInfoRepository final : public CCInfoRepository {
 public:
  explicit ccInfoRepository(APIClient& client) : client_(&client) {}

  Result<api::models::CCInfo> GetCCInfo() override {
    api::models::CCInfo info;
    Reply reply = client_->Get("/v2/info", DecodeInto(info));
    if (reply.error) return Fail(*reply.error);
    // A reply that names its own doppler endpoint is left untouched. Otherwise the endpoint is
    // derived from the loggregator one by changing the first "loggregator", which is 11 characters
    // long: "x.loggregator.y:443" becomes "x.doppler.y:443". If the word does not occur, the
    // loggregator endpoint is used as it stands, and if both fields are empty the result stays
    // empty.
    if (info.DopplerEndpoint.empty()) {
      info.DopplerEndpoint = info.LoggregatorEndpoint;
      std::size_t at = info.DopplerEndpoint.find("loggregator");
      if (at != std::string::npos) info.DopplerEndpoint.replace(at, 11, "doppler");
    }
    return info;
  }

 private:
  APIClient* client_;
};

// Reads the same path as the class above, but through the client it was given and into a different
// model, with no field derived afterwards.
class kvrpInfoRepository final : public KVRPInfoRepository {
 public:
  explicit kvrpInfoRepository(APIClient& client) : client_(&client) {}

  Result<api::models::KVRPInfo> GetKVRPInfo() override {
    api::models::KVRPInfo info;
    Reply reply = client_->Get("/v2/info", DecodeInto(info));
    if (reply.error) return Fail(*reply.error);
    return info;
  }

 private:
  APIClient* client_;
};

}  // namespace

std::unique_ptr<RegionRepository> NewRegionRepository(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& kvrp_client,
    std::string public_regions_endpoint) {
  return std::make_unique<regionRepository>(config, kvrp_client,
                                            std::move(public_regions_endpoint));
}

std::unique_ptr<CCInfoRepository> NewCCInfoRepository(clients::APIClient& cc_client) {
  return std::make_unique<ccInfoRepository>(cc_client);
}

std::unique_ptr<KVRPInfoRepository> NewKVRPInfoRepository(clients::APIClient& kvrp_client) {
  return std::make_unique<kvrpInfoRepository>(kvrp_client);
}

}  // namespace zt::api::repositories
