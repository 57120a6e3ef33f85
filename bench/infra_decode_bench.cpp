// Infrastructure API records in bulk: a list of 10,000 virtual guests with nested
// relations (data centre, power state, billing item down to the ordering user, block
// devices with their disk images, tags, network component) read and written as a REST
// JSON body and as an XML-RPC reply. "peak_rss_MB" is the process's peak so far; run one
// benchmark alone (--benchmark_filter) for its own peak. The decodes read as the transports
// do, straight from the parser's events; the "ByTree" ones read the reply's whole tree first,
// as the transports did before.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "infra_api/datatypes/records.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/rest_reply.h"
#include "infra_api/session/result.h"
#include "infra_api/session/xmlrpc_codec.h"
#include "toolkit/json_record.h"

namespace zt::infra_api {
namespace {

using namespace datatypes;

// Times the decoding and encoding of one fixed list of guest records in two wire formats. The list
// is built once and kept in a function-local static, and the JSON body and the XML-RPC reply are
// both written from it, so every benchmark works on the same records. Each benchmark fetches its
// input before its timed loop, which keeps the building of that input out of the measured time.
// The decoding loops fill a fresh vector on each pass, and all benchmarks end in the same
// reporting step, which turns the body size into throughput and adds the memory counter.
constexpr int kGuests = 10000;

std::vector<Virtual_Guest> MakeGuests() {
  std::vector<Virtual_Guest> guests(kGuests);
  for (int i = 0; i < kGuests; ++i) {
    Virtual_Guest& g = guests[i];
    std::string n = std::to_string(i);
    g.Id = 1000000 + i;
    g.Hostname = "web" + n;
    g.Domain = "example.com";
    g.FullyQualifiedDomainName = "web" + n + ".example.com";
    // The zeros pad the counter to twelve characters, so guest 42 ends in "000000000042" and all
    // identifiers have one length. The subtraction needs a counter of at most twelve digits, which
    // 9999 is well within.
    g.GlobalIdentifier = "8c1e7a54-0f3b-4c5e-9d2a-" + std::string(12 - n.size(), '0') + n;
    g.MaxCpu = 4;
    g.MaxMemory = 8192;
    g.PrimaryIpAddress = "169.45.1." + std::to_string(i % 250);
    g.PrimaryBackendIpAddress = "10.10.1." + std::to_string(i % 250);
    g.HourlyBillingFlag = i % 2 == 0;
    // The seconds cycle through 0 to 59 and the offset is six hours behind UTC, so guest 61 is
    // created at 14:03:01 local time, which is 20:03:01 UTC.
    g.CreateDate = toolkit::TimeFromCivil({2017, 11, 5, 14, 3, i % 60, 0}, -6 * 3600);
    Location& dc = g.Datacenter.emplace();
    dc.Id = 1854895;
    dc.Name = "dal10";
    dc.LongName = "Dal 10";
    g.PowerState.emplace().KeyName = i % 7 == 0 ? "HALTED" : "RUNNING";
    Billing_Item_Virtual_Guest& item = g.BillingItem.emplace();
    item.Id = 2000000 + i;
    // Fees run from 36.5 to 45.5 in steps of one, so the number always has a fraction to write and
    // read back.
    item.RecurringFee = 36.5 + i % 10;
    item.CategoryCode = "guest_core";
    item.OrderItem.emplace().Order.emplace().UserRecord.emplace().Username = "user1";
    for (int d = 0; d < 2; ++d) {
      Virtual_Guest_Block_Device& device = g.BlockDevices.emplace_back();
      device.Device = std::to_string(d);
      device.MountType = "Disk";
      Virtual_Disk_Image& image = device.DiskImage.emplace();
      image.Capacity = d == 0 ? 25 : 100;
      image.Units = "GB";
      image.Type.emplace().KeyName = "SYSTEM";
    }
    g.TagReferences.emplace_back().Tag.emplace().Name = "prod";
    g.PrimaryNetworkComponent.emplace().MaxSpeed = 1000;
  }
  return guests;
}

const std::vector<Virtual_Guest>& Guests() {
  static const std::vector<Virtual_Guest> guests = MakeGuests();
  return guests;
}

// Encoded on the first call only; later calls return a reference to the same string, which lives
// until the program ends.
const std::string& JsonBody() {
  static const std::string body = toolkit::EncodeJson(Guests()).value();
  return body;
}

std::string XmlRpcValue() {
  std::string xml;
  XmlRpcWriter writer(&xml);
  WriteXmlRpcValue(writer, Guests());
  return xml;
}

// The value is wrapped in the envelope of a successful reply with a single parameter, because the
// decoders below take a whole methodResponse.
const std::string& XmlRpcReply() {
  static const std::string reply = "<?xml version=\"1.0\"?>\n<methodResponse><params><param>" +
                                   XmlRpcValue() + "</param></params></methodResponse>";
  return reply;
}

// Call it after the timed loop, when the iteration count is final. On Linux ru_maxrss is in
// kilobytes, so one division by 1024 gives megabytes, while the byte count needs two.
void Report(benchmark::State& state, std::size_t bytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["body_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_RestJsonDecode(benchmark::State& state) {
  const std::string& body = JsonBody();
  for (auto _ : state) {
    // Declared inside the loop so that each pass starts empty; allocating the records and freeing
    // them again are both part of the measured time.
    std::vector<Virtual_Guest> guests;
    session::ResultSink sink = session::MakeResult(&guests);
    if (!session::DecodeRestReply(body, sink)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(guests.data());
  }
  Report(state, body.size());
}
BENCHMARK(BM_RestJsonDecode)->Unit(benchmark::kMillisecond);

void BM_RestJsonDecodeByTree(benchmark::State& state) {
  const std::string& body = JsonBody();
  for (auto _ : state) {
    std::vector<Virtual_Guest> guests;
    if (!toolkit::DecodeJson(body, &guests)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(guests.data());
  }
  Report(state, body.size());
}
BENCHMARK(BM_RestJsonDecodeByTree)->Unit(benchmark::kMillisecond);

void BM_RestJsonEncode(benchmark::State& state) {
  const auto& guests = Guests();
  std::size_t size = 0;
  for (auto _ : state) {
    auto text = toolkit::EncodeJson(guests);
    size = text->size();
    benchmark::DoNotOptimize(text->data());
  }
  Report(state, size);
}
BENCHMARK(BM_RestJsonEncode)->Unit(benchmark::kMillisecond);

void BM_XmlRpcDecode(benchmark::State& state) {
  const std::string& reply = XmlRpcReply();
  for (auto _ : state) {
    std::vector<Virtual_Guest> guests;
    session::ResultSink sink = session::MakeResult(&guests);
    // The callback returns nothing, so the outcome of decoding the records comes out through this
    // captured variable. It is separate from the outcome of reading the envelope, and both are
    // checked.
    Status read;
    auto parsed = session::ReadOwnedXmlRpcResponse(
        reply, [&](toolkit::JsonEvents& value) { read = sink.decode_events(value); });
    if (!parsed || !read) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(guests.data());
  }
  Report(state, reply.size());
}
BENCHMARK(BM_XmlRpcDecode)->Unit(benchmark::kMillisecond);

void BM_XmlRpcDecodeByTree(benchmark::State& state) {
  const std::string& reply = XmlRpcReply();
  for (auto _ : state) {
    nlohmann::ordered_json value;
    auto parsed = session::ParseXmlRpcResponse(reply, &value);
    std::vector<Virtual_Guest> guests;
    // The order of the tests matters: the tree is turned into records only when the reply was
    // parsed.
    if (!parsed || !toolkit::DecodeJsonValue(value, &guests)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(guests.data());
  }
  Report(state, reply.size());
}
BENCHMARK(BM_XmlRpcDecodeByTree)->Unit(benchmark::kMillisecond);

void BM_XmlRpcEncode(benchmark::State& state) {
  const auto& guests = Guests();
  // Holds the size of the last encoding. The input never changes between passes, so that one size
  // stands for them all in the throughput.
  std::size_t size = 0;
  for (auto _ : state) {
    std::string xml;
    XmlRpcWriter writer(&xml);
    WriteXmlRpcValue(writer, guests);
    size = xml.size();
    benchmark::DoNotOptimize(xml.data());
  }
  Report(state, size);
}
BENCHMARK(BM_XmlRpcEncode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::infra_api
