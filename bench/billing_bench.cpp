// The org usage report aggregated and printed for one org in two regions, with 10,000
// application and 10,000 service-instance unit usages spread over spaces, applications,
// services and instances whose names repeat across regions. Output goes to a discarding
// stream; the peak resident size of the process is reported beside the time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "commands/billing/org_usage_report.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "toolkit/time.h"

namespace zt::commands::billing {
namespace {

class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

api::models::OrgUsage MakeUsage(const std::string& region, int units_per_kind) {
  api::models::OrgUsage usage;
  usage.OrgId = "o-" + region;
  usage.OrgName = "dev";
  usage.Region = region;
  usage.CurrencyCode = "USD";
  std::vector<api::models::SpaceUsage> spaces(10);
  for (int s = 0; s < 10; ++s) {
    auto& space = spaces[s];
    space.SpaceName = "space-" + std::to_string(s);
    std::vector<api::models::ApplicationUsage> apps(50);
    std::vector<api::models::ServiceUsage> services(5);
    for (int a = 0; a < 50; ++a) {
      apps[a].ApplicationName = "app-" + std::to_string(a);  // shared across spaces
      apps[a].Units.emplace();
    }
    for (int k = 0; k < 5; ++k) {
      services[k].ServiceOfferingName = "service-" + std::to_string(k);
      services[k].Instances.emplace(10);
      for (int i = 0; i < 10; ++i) {
        (*services[k].Instances)[i].InstanceName = "instance-" + std::to_string(i);
        (*services[k].Instances)[i].PlanId = "standard";
        (*services[k].Instances)[i].Units.emplace();
      }
    }
    space.Applications = std::move(apps);
    space.Services = std::move(services);
  }
  // Units spread round-robin: `units_per_kind` of each kind in this record.
  for (int u = 0; u < units_per_kind; ++u) {
    auto& space = spaces[u % 10];
    api::models::ApplicationUnitUsage app_unit;
    app_unit.Unit = u % 2 ? "GB-HOURS" : "STAGE";
    app_unit.Quantity = u * 0.5;
    app_unit.Cost = u * 0.01;
    (*space.Applications)[(u / 10) % 50].Units->push_back(app_unit);
    api::models::ServiceInstanceUnitUsage service_unit;
    service_unit.Unit = "API_CALL";
    service_unit.Quantity = u;
    service_unit.Cost = u * 0.001;
    auto& service = (*space.Services)[(u / 10) % 5];
    (*service.Instances)[(u / 50) % 10].Units->push_back(service_unit);
  }
  usage.BillableUsage.Spaces = std::move(spaces);
  return usage;
}

void BM_OrgUsageReport(benchmark::State& state) {
  const std::vector<api::models::OrgUsage> usages{MakeUsage("us-south", 5000),
                                                  MakeUsage("eu-gb", 5000)};
  NullBuffer buffer;
  std::ostream out(&buffer);
  sdk::terminal::StringInput in("");
  auto ui = sdk::terminal::NewUI(in, out);
  const auto month = *toolkit::ParseYearMonth("2017-03");
  for (auto _ : state) {
    PrintOrgUsageReport(*ui, month, month, usages);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["unit_usages"] = 20000;
}
BENCHMARK(BM_OrgUsageReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::commands::billing
