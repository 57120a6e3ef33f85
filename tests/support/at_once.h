// Runs steps in processes of their own that first get ready (a store loads its file) and
// then, once every one of them is ready, act together (each saves its change): the saves
// of two runs that both read the file before either wrote it, every time, with no timing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zt::testing {

struct AtOnceStep {
  std::function<void()> ready;  // done first, in the step's process
  std::function<void()> act;    // done once every process is ready
};

// Each step in a forked child, which ends with status 0 unless a step threw. Fails when a
// child could not be made or did not end well.
::testing::AssertionResult RunAtOnce(const std::vector<AtOnceStep>& steps);

}  // namespace zt::testing
