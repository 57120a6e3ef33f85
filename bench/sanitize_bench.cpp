// The trace's masker over bodies of about 1, 4 and 16 MB (the argument), so that a time that
// grows faster than the body shows: a listing whose records name endpoints with a port (a
// password of digits reads like one, so each is looked at further), the same with an "@" in
// their paths, and plain text lines of such URLs, one with a connection string per record,
// one whose connection strings name hosts the host reading refuses, the same with tokens as
// their user names, API keys with an empty password and tokens before ports alone, hosts
// alone after an address in brackets, one token before one such list as long as the body, a
// text of many "@" and ":" in one URL (and of "@" before such hosts), URLs run together with
// nothing between them (of a connection string and of https), and passwords with no "@"
// after them.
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
BENCHMARK(BM_EndpointsWithPorts)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_EndpointsWithPortsAndAtsInPaths(benchmark::State& state) {
  Run(state, Repeated(state, "[",
                      R"({"id":#,"url":"https://h#.example.test:8443/users/ann#@mail.example.test/)"
                      R"(keys?email=x#@y.test"},)",
                      "{}]"));
}
BENCHMARK(BM_EndpointsWithPortsAndAtsInPaths)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

void BM_RequestLinesWithAtsInPaths(benchmark::State& state) {
  Run(state, Repeated(state, "",
                      "REQUEST: GET https://api#.zt.localhost:8443/v2/users/ann#@example.test/"
                      "spaces wss://h#.example.test:443/@me/feed\n",
                      ""));
}
BENCHMARK(BM_RequestLinesWithAtsInPaths)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ConnectionStrings(benchmark::State& state) {
  Run(state,
      Repeated(state, "[",
               R"({"id":#,"uri":"db://u#:12/Ab+c#@h1.example.test:1,h2.example.test:2/app"},)",
               "{}]"));
}
BENCHMARK(BM_ConnectionStrings)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ConnectionStringsBeforeRefusedHostLists(benchmark::State& state) {
  Run(state,
      Repeated(state, "[",
               R"({"id":#,"uri":"db://u#:12/Ab+c#@h1.example.test:1;h2.example.test:2,,h3:3/app"},)"
               R"({"id":#,"uri":"db://u#:S#@h1:1,:2!h3:3,/app"},)",
               "{}]"));
}
BENCHMARK(BM_ConnectionStringsBeforeRefusedHostLists)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

// Tokens as the user name alone before such hosts (no colon, no "@" after them).
void BM_TokensBeforeRefusedHostLists(benchmark::State& state) {
  Run(state,
      Repeated(state, "[",
               R"({"id":#,"uri":"db://S3cr3t#@h1.example.test:1;h2.example.test:2,,h3:3/app"},)"
               R"({"id":#,"uri":"redis://S3cr3t#@h1:1,:2!h3:3,/0"},)",
               "{}]"));
}
BENCHMARK(BM_TokensBeforeRefusedHostLists)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// API keys as the user name with an empty password, before one host and before refused hosts,
// and tokens before ports alone.
void BM_KeysWithAnEmptyPassword(benchmark::State& state) {
  Run(state,
      Repeated(state, "[",
               R"({"id":#,"url":"https://k3y#:@h#.example.test/v1/items/#"},)"
               R"({"id":#,"uri":"db://k3y#:@h1.example.test:1;h2.example.test:2,,h3:3/app"},)"
               R"({"id":#,"uri":"redis://S3cr3t#@:1,:2/0"},)",
               "{}]"));
}
BENCHMARK(BM_KeysWithAnEmptyPassword)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// Hosts alone that begin with an address in brackets, joined in the refused ways, before a
// path that holds an "@".
void BM_BracketedHostListsWithAtsInPaths(benchmark::State& state) {
  Run(state,
      Repeated(
          state, "[",
          R"({"id":#,"uri":"db://[fd00::1]:1;[fd00::2]:2,,h3:3/users/ann#@mail.example.test"},)",
          "{}]"));
}
BENCHMARK(BM_BracketedHostListsWithAtsInPaths)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

void BM_TokenBeforeOneLongRefusedHostList(benchmark::State& state) {
  Run(state, Repeated(state, "see db://S3cr3t@h0", ";h#:1,,h#!", "/app now"));
}
BENCHMARK(BM_TokenBeforeOneLongRefusedHostList)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

void BM_ManyRefusedHostListsInOneUrl(benchmark::State& state) {
  Run(state, Repeated(state, "see db://u:12/", "a@h#;h:1,,#!@", " now"));
}
BENCHMARK(BM_ManyRefusedHostListsInOneUrl)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ManyAtsAndColonsInOneUrl(benchmark::State& state) {
  Run(state, Repeated(state, "see db://u:1/", "a@b:#@:1/c@", " now"));
}
BENCHMARK(BM_ManyAtsAndColonsInOneUrl)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_UrlsRunTogether(benchmark::State& state) {
  Run(state, Repeated(state, "see ", "db://u:1/a@b:#", " now"));
}
BENCHMARK(BM_UrlsRunTogether)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_HttpUrlsRunTogether(benchmark::State& state) {
  Run(state, Repeated(state, "see ", "https://h:1/a@b:#", " now"));
}
BENCHMARK(BM_HttpUrlsRunTogether)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PasswordsWithoutAnAt(benchmark::State& state) {
  Run(state, Repeated(state, "", "db://u#:p#/x ", ""));
}
BENCHMARK(BM_PasswordsWithoutAnAt)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
