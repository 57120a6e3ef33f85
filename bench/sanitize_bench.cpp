// The trace's masker over bodies of about 1 and 4 MB (the argument), so that a time that
// grows faster than the body shows: a listing whose records name endpoints with a port (a
// password of digits reads like one, so each is looked at further), one with a connection
// string per record, a text of many "@" and ":" in one URL, URLs run together with nothing
// between them, and passwords with no "@" after them.
#include <benchmark/benchmark.h>

#include <string>

#include "sdk/trace/trace.h"

namespace {

std::string Repeated(benchmark::State& state, const std::string& head, const std::string& unit,
                     const std::string& tail) {
  const auto bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
  std::string text = head;
  for (int i = 0; text.size() < bytes; ++i) {
    std::string record = unit;
    for (std::size_t at; (at = record.find('#')) != std::string::npos;)
      record.replace(at, 1, std::to_string(i));
    text += record;
  }
  return text + tail;
}

void Run(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::string masked = zt::sdk::trace::Sanitize(text);
    benchmark::DoNotOptimize(masked);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_EndpointsWithPorts(benchmark::State& state) {
  Run(state,
      Repeated(state, "[", R"({"id":#,"url":"https://h#.example.test:8443/v1/items/#"},)", "{}]"));
}
BENCHMARK(BM_EndpointsWithPorts)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ConnectionStrings(benchmark::State& state) {
  Run(state,
      Repeated(state, "[",
               R"({"id":#,"uri":"db://u#:12/Ab+c#@h1.example.test:1,h2.example.test:2/app"},)",
               "{}]"));
}
BENCHMARK(BM_ConnectionStrings)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ManyAtsAndColonsInOneUrl(benchmark::State& state) {
  Run(state, Repeated(state, "see db://u:1/", "a@b:#@:1/c@", " now"));
}
BENCHMARK(BM_ManyAtsAndColonsInOneUrl)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_UrlsRunTogether(benchmark::State& state) {
  Run(state, Repeated(state, "see ", "db://u:1/a@b:#", " now"));
}
BENCHMARK(BM_UrlsRunTogether)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PasswordsWithoutAnAt(benchmark::State& state) {
  Run(state, Repeated(state, "", "db://u#:p#/x ", ""));
}
BENCHMARK(BM_PasswordsWithoutAnAt)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
