// Runs every registered fuzz target over its checked-in corpus (fuzz/corpus/<target>/), so
// the ordinary build catches a regression on any input a fuzzer once found, without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace zt::fuzz {
namespace {

// Targets enter one name-to-function map during static initialization, and each key becomes one
// parameterized test that feeds the files of its corpus directory to the function. A failed check
// comes back through ReportFailure, which learns the file from current_input. The map is a
// function-local static, so it exists by the first registration, whichever unit initializes first.
std::map<std::string, TargetFunction>& Registry() {
  static std::map<std::string, TargetFunction> targets;
  return targets;
}

std::string current_input;  // the corpus file being replayed, for the failure message

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, function] : Registry()) names.push_back(name);
  return names;
}

// A set variable wins even when empty; the corpus is then sought relative to the working
// directory.
std::filesystem::path CorpusRoot() {
  const char* root = std::getenv("ZT_FUZZ_CORPUS");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::path(ZT_FUZZ_CORPUS_DIR);
}

class FuzzReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplayTest, CorpusKeepsEveryProperty) {
  const std::string& name = GetParam();
  std::filesystem::path dir = CorpusRoot() / name;
  ASSERT_TRUE(std::filesystem::is_directory(dir))
      << "no corpus for target " << name << " in " << dir;
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting keeps runs comparable.
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "the corpus of " << name << " is empty";
  for (const auto& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    current_input = input.filename().string();
    SCOPED_TRACE(current_input);
    Registry().at(name)(bytes);
  }
}

// GoogleTest calls TargetNames() in its initialization, after static registrations in main's
// program have run.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace

// The failure is non-fatal and the call returns, so the target runs on past a failed check.
void ReportFailure(const char* file, int line, const char* condition, std::string_view detail) {
  ADD_FAILURE_AT(file, line) << "property failed on " << current_input << ": " << condition
                             << (detail.empty() ? "" : "\n  ") << detail;
}

// The result only gives ZT_FUZZ_TARGET's static constant an initializer; a repeated name replaces
// the earlier function.
int RegisterTarget(const char* name, TargetFunction function) {
  Registry()[name] = function;
  return 0;
}

}  // namespace zt::fuzz
