// JSON writer and reader on a generated document of about 5 MB: records of the shape the
// API replies have (texts with characters to escape, integers, doubles, lists, nested
// objects), written compact and indented, parsed into a tree and read into records.
// nlohmann's own dump() and parse() run beside them as a reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"
#include "toolkit/json_writer.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// Measures the toolkit's JSON writer, parser and record mapping against nlohmann's on one
// generated document. The document is built once, on first use, and holds both a tree and its
// compact text: the writers start from the tree, the parsers and the record decoder from the text.
// The record types mirror the keys of the generated servers, and their DescribeJson overloads tie
// each key to a member. Every benchmark takes the document before its loop, so generating it is
// not timed, and reports throughput from the bytes it wrote or read.
constexpr std::size_t kTargetBytes = 5 * 1024 * 1024;

struct Disk {
  std::int64_t size = 0;
  std::string type;
};
// Ties each key to the address of a member, and the one description serves both DecodeJson and
// EncodeJson. A member added to the struct takes no part in either until it is named here; the
// overloads for the other records work the same way.
void DescribeJson(JsonFields& f, Disk& d) { f.Field("size", &d.size).Field("type", &d.type); }

struct Placement {
  std::string zone;
  std::int64_t cores = 0;
  std::uint64_t memory = 0;
  std::vector<Disk> disks;
};
void DescribeJson(JsonFields& f, Placement& p) {
  f.Field("zone", &p.zone).Field("cores", &p.cores).Field("memory", &p.memory);
  f.Field("disks", &p.disks);
}

struct Server {
  std::uint64_t id = 0;
  std::string name;
  std::string description;
  std::vector<std::string> tags;
  double price = 0;
  double ratio = 0;
  bool active = false;
  Placement placement;
  // The generated document always has this key with a null value, which a plain string could not
  // represent.
  std::optional<std::string> note;
};
void DescribeJson(JsonFields& f, Server& s) {
  f.Field("id", &s.id).Field("name", &s.name).Field("description", &s.description);
  f.Field("tags", &s.tags).Field("price", &s.price).Field("ratio", &s.ratio);
  f.Field("active", &s.active).Field("placement", &s.placement).Field("note", &s.note);
}

ordered_json MakeServer(std::uint64_t i) {
  ordered_json server;
  // Nineteen digits, still within a signed 64-bit integer but far beyond 2^53, so a reader that
  // went through double would lose the last digits.
  server["id"] = 9000000000000000000u + i;
  server["name"] = "server-" + std::to_string(i) + ".dal10 <prod> & \"blue\"";
  // The tab and the line break must be escaped in JSON, and the other characters take two, three
  // and four bytes in UTF-8, so the writer and the parser meet each length.
  server["description"] =
      "Line one of the description, with a tab\there and a line break\nthen the rest: "
      "caf\xC3\xA9, \xE6\x97\xA5\xE6\x9C\xAC, \xF0\x9F\x99\x82 and some plain words to make "
      "the text as long as the ones the catalog sends.";
  server["tags"] = {"env:prod", "team:" + std::to_string(i % 17), "tier/" + std::to_string(i % 3)};
  server["price"] = static_cast<double>(i) * 1.37;
  // Small values such as 1e-9 for server 1 give the number code exponents to handle, beside prices
  // like 13.7 for server 10.
  server["ratio"] = static_cast<double>(i) * 1e-9;
  server["active"] = i % 2 == 0;
  ordered_json placement;
  placement["zone"] = i % 2 == 0 ? "dal10" : "ams01";
  placement["cores"] = static_cast<std::int64_t>(i % 64);
  placement["memory"] = (i % 8 + 1) * 16384u;
  placement["disks"] = ordered_json::array();
  for (int d = 0; d < 2; ++d) {
    // A braced list whose elements are all pairs starting with a string becomes an object in
    // nlohmann, so each push adds one disk object and not an array of arrays.
    placement["disks"].push_back({{"size", 100 * (d + 1)}, {"type", d == 0 ? "SAN" : "LOCAL"}});
  }
  server["placement"] = std::move(placement);
  server["note"] = nullptr;
  return server;
}

// The text is the compact writing of exactly this tree; the two have to stay in step for the
// writing and parsing rates to be comparable.
struct Document {
  ordered_json tree;
  std::string text;
};

const Document& TheDocument() {
  static const Document document = [] {
    Document d;
    d.tree = ordered_json::array();
    std::size_t bytes = 0;
    // Counts by estimate and measures only when the estimate reaches the target, since writing the
    // whole tree after each record would be quadratic. At 520 bytes a record the first measurement
    // comes after 10,083 records. If the real size falls short, counting goes on from that exact
    // size until the next measurement. The loop can end only right after a measurement, so the
    // text always covers the last record.
    for (std::uint64_t i = 0; bytes < kTargetBytes; ++i) {
      d.tree.push_back(MakeServer(i));
      bytes += 520;  // about one compact record; the exact size is measured below
      if (bytes >= kTargetBytes) {
        d.text = WriteJson(d.tree).value();
        bytes = d.text.size();
      }
    }
    return d;
  }();
  return document;
}

void BM_WriteJsonCompact(benchmark::State& state) {
  const Document& d = TheDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Result<std::string> out = WriteJson(d.tree);
    bytes = out->size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteJsonCompact)->Unit(benchmark::kMillisecond);

void BM_WriteJsonIndented(benchmark::State& state) {
  const Document& d = TheDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The indented text is longer than the compact one for the same tree, so compare the two
    // writers by time; the byte rates have different bases.
    Result<std::string> out = WriteJson(d.tree, {.indent = "  "});
    bytes = out->size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteJsonIndented)->Unit(benchmark::kMillisecond);

void BM_ParseJson(benchmark::State& state) {
  const Document& d = TheDocument();
  for (auto _ : state) {
    Result<ordered_json> tree = ParseJson(d.text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

void BM_DecodeJsonRecords(benchmark::State& state) {
  const Document& d = TheDocument();
  for (auto _ : state) {
    std::vector<Server> servers;
    Status status = DecodeJson(d.text, &servers);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(servers);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
BENCHMARK(BM_DecodeJsonRecords)->Unit(benchmark::kMillisecond);

void BM_EncodeJsonRecords(benchmark::State& state) {
  const Document& d = TheDocument();
  std::vector<Server> servers;
  // An error flagged before the loop makes the range-for run no iterations, so a partly filled
  // list is never timed.
  if (!DecodeJson(d.text, &servers)) state.SkipWithError("the document does not decode");
  std::size_t bytes = 0;
  for (auto _ : state) {
    Result<std::string> out = EncodeJson(servers);
    bytes = out->size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeJsonRecords)->Unit(benchmark::kMillisecond);

void BM_ReferenceNlohmannDump(benchmark::State& state) {
  const Document& d = TheDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = d.tree.dump();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReferenceNlohmannDump)->Unit(benchmark::kMillisecond);

void BM_ReferenceNlohmannParse(benchmark::State& state) {
  const Document& d = TheDocument();
  for (auto _ : state) {
    // Reads the same text as BM_ParseJson, so the two rates compare directly. This call reports
    // bad input by throwing, where ParseJson returns a Result.
    ordered_json tree = ordered_json::parse(d.text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.text.size()));
}
BENCHMARK(BM_ReferenceNlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::toolkit
