// Reading a zone file of 10,000 records: the master-file reader alone, and the whole step
// "sk dns import" takes before its first request (reader, zone name, records by type).
#include <benchmark/benchmark.h>

#include <string>

#include "infra_plugin/commands/dns/parse_file_content.h"
#include "platform/zone_file.h"

namespace {

// A zone of the record types a real zone mixes, relative and absolute owners, a few
// parenthesised and commented lines.
std::string Zone(int records) {
  std::string text = "$ORIGIN example.com.\n$TTL 3600\n";
  text += "@ IN SOA ns1 hostmaster ( 2026121501 7200 900 1209600 3600 ) ; serial\n";
  text += "@ IN NS ns1.example.net.\n";
  for (int i = 0; i < records; ++i) {
    std::string host = "h" + std::to_string(i);
    switch (i % 6) {
      case 0:
        text += host + " 300 IN A 10." + std::to_string(i / 65536 % 256) + "." +
                std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + "\n";
        break;
      case 1:
        text += host + " IN AAAA fe80::" + std::to_string(i % 65536) + "\n";
        break;
      case 2:
        text += host + " IN CNAME h" + std::to_string(i - 2) + "\n";
        break;
      case 3:
        text += host + ".example.com. 900 IN MX 10 mail" + std::to_string(i % 7) + "\n";
        break;
      case 4:
        text += host + " IN TXT \"v=zt1 key" + std::to_string(i) + "\" \"part two\"\n";
        break;
      default:
        text += host + " IN A ( 10.1.2." + std::to_string(i % 256) + " ) ; note\n";
        break;
    }
  }
  return text;
}

const std::string& TenThousand() {
  static const std::string text = Zone(10000);
  return text;
}

void BM_ParseZoneFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zt::platform::ParseZoneFile(TenThousand()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TenThousand().size()));
}
BENCHMARK(BM_ParseZoneFile)->Unit(benchmark::kMillisecond);

void BM_ImportParse(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zt::infra_plugin::commands::dns::parseFileContent(TenThousand()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TenThousand().size()));
}
BENCHMARK(BM_ImportParse)->Unit(benchmark::kMillisecond);

}  // namespace
