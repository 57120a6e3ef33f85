// One fuzz target: a function over the bytes of one input that checks a property of the
// code under test with ZT_FUZZ_CHECK. The same file builds two ways:
//   - with ZT_FUZZ_LIBFUZZER (clang, -fsanitize=fuzzer): the target becomes the program's
//     LLVMFuzzerTestOneInput, and a failed check prints its condition and aborts, which
//     libFuzzer records as a crash;
//   - otherwise: the target registers itself by name, and the replay test runs it over
//     every file of fuzz/corpus/<name>/, a failed check failing that test.
//
//   namespace url_parse_target {           // the replay build compiles the targets in one
//                                          // unit: each keeps its names to its namespace
//   ZT_FUZZ_TARGET(url_parse) {            // `data` is a std::string_view of the input
//     auto url = zt::toolkit::ParseUrl(data);
//     if (!url) return;
//     ZT_FUZZ_CHECK(zt::toolkit::ParseUrl(url->String()).has_value());
//   }
//
//   }  // namespace url_parse_target
#pragma once

#include <string_view>

namespace zt::fuzz {

using TargetFunction = void (*)(std::string_view data);

// Called by a failed ZT_FUZZ_CHECK; `detail` may be empty.
void ReportFailure(const char* file, int line, const char* condition, std::string_view detail);

// Adds a target to the replay registry (the replay build only).
int RegisterTarget(const char* name, TargetFunction function);

}  // namespace zt::fuzz

#define ZT_FUZZ_CHECK(condition)                                                     \
  do {                                                                               \
    if (!(condition)) ::zt::fuzz::ReportFailure(__FILE__, __LINE__, #condition, {}); \
  } while (false)

// The same with a text (the values compared, say) shown beside the condition.
#define ZT_FUZZ_CHECK_MSG(condition, detail)                                               \
  do {                                                                                     \
    if (!(condition)) ::zt::fuzz::ReportFailure(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)

#ifdef ZT_FUZZ_LIBFUZZER
#include <cstddef>
#include <cstdint>
#define ZT_FUZZ_TARGET(name)                                                           \
  static void ZtFuzzTarget_##name(std::string_view data);                              \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) { \
    ZtFuzzTarget_##name(std::string_view(reinterpret_cast<const char*>(bytes), size)); \
    return 0;                                                                          \
  }                                                                                    \
  static void ZtFuzzTarget_##name(std::string_view data)
#else
#define ZT_FUZZ_TARGET(name)                                    \
  static void ZtFuzzTarget_##name(std::string_view data);       \
  [[maybe_unused]] static const int zt_fuzz_registered_##name = \
      ::zt::fuzz::RegisterTarget(#name, &ZtFuzzTarget_##name);  \
  static void ZtFuzzTarget_##name(std::string_view data)
#endif
