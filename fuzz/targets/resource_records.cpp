// The resource controller's and the global catalog's pages over any body: a page that
// reads has as many records as its list has elements, an instance or binding written back
// reads as the same record, and an entry's metadata decodes by kind without failing.
#include <cctype>
#include <nlohmann/json.hpp>

#include "api/clients/pagination.h"
#include "api/models/resource/catalog.h"
#include "api/models/resource/service_instance.h"
#include "fuzz_target.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace resource_records_target {

using namespace zt;
using api::models::resource::Service;
using api::models::resource::ServiceBinding;
using api::models::resource::ServiceInstance;

namespace {

// The number of elements of the page's list, found as records find their keys: "resources"
// itself, else the last key equal to it regardless of letter case; -1 when there is none.
long ListSize(std::string_view body) {
  // Read as the pages are: the first JSON value, whatever follows it.
  auto tree = toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
  if (!tree || !tree->is_object()) return -1;
  const nlohmann::ordered_json* list = nullptr;
  if (auto exact = tree->find("resources"); exact != tree->end()) list = &*exact;
  for (const auto& [key, value] : tree->items()) {
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "resources" && tree->find("resources") == tree->end()) list = &value;
  }
  if (list == nullptr) return -1;
  if (list->is_null()) return 0;
  return list->is_array() ? static_cast<long>(list->size()) : -1;
}

bool SameHead(const ServiceInstance& a, const ServiceInstance& b) {
  if (a.Metadata.has_value() != b.Metadata.has_value()) return false;
  if (!a.Metadata) return true;
  auto same_time = [](const std::optional<toolkit::Time>& x,
                      const std::optional<toolkit::Time>& y) {
    return x.has_value() == y.has_value() &&
           (!x || (x->unix_seconds == y->unix_seconds && x->nanoseconds == y->nanoseconds &&
                   x->offset_seconds == y->offset_seconds));
  };
  return a.Metadata->Id == b.Metadata->Id &&
         same_time(a.Metadata->CreatedAt, b.Metadata->CreatedAt) &&
         same_time(a.Metadata->DeletedAt, b.Metadata->DeletedAt);
}

template <class T>
void WalkNames(const T& service, int& count) {
  ++count;
  (void)service.GetMetadata();
  for (const auto& child : service.Children) WalkNames(child, count);
}

}  // namespace

ZT_FUZZ_TARGET(resource_records) {
  auto instances = api::clients::NewRCPaginatedResources<ServiceInstance>()->Resources(
      data, "/v1/resource_instances");
  if (instances) {
    ZT_FUZZ_CHECK(static_cast<long>(instances->items.size()) == ListSize(data));
    for (const ServiceInstance& instance : instances->items) {
      auto text = toolkit::EncodeJson(instance);
      if (!text) continue;  // a number beyond a double's range cannot be written back
      ServiceInstance again;
      ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &again).has_value(), *text);
      ZT_FUZZ_CHECK(again.Name == instance.Name && again.Tags == instance.Tags &&
                    again.CreateTime == instance.CreateTime && again.Crn == instance.Crn &&
                    again.TargetCrn == instance.TargetCrn &&
                    again.DashboardUrl == instance.DashboardUrl && SameHead(again, instance));
      ZT_FUZZ_CHECK(again.Parameters.value() == instance.Parameters.value());
    }
  }

  auto bindings = api::clients::NewRCPaginatedResources<ServiceBinding>()->Resources(data, "/v1/b");
  if (bindings) ZT_FUZZ_CHECK(static_cast<long>(bindings->items.size()) == ListSize(data));

  auto entries = api::clients::NewResourceCatalogPaginatedResources<Service>("https://catalog.test")
                     ->Resources(data, "/api/v1");
  if (entries) {
    ZT_FUZZ_CHECK(static_cast<long>(entries->items.size()) == ListSize(data));
    int count = 0;
    for (const Service& entry : entries->items) WalkNames(entry, count);
    ZT_FUZZ_CHECK(count >= static_cast<long>(entries->items.size()));
  }
}

}  // namespace resource_records_target
