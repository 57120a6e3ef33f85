// The end of a run whose standard output did not take all it was given
// (sdk/terminal/lost_output.cpp), end to end: a line, a page, a listing of 20,000 rows, a
// command's report, a built-in plug-in's page and a failure, each under every kind of standard
// output. zt runs the table in lost_output_test.cpp, zt.exe under Wine in
// windows_session_test.cpp.
#pragma once

#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/zt_runner.h"

namespace zt::commands::root::testing {

// Runs the table over a session platform (SessionTest) whose API endpoint is `api`.
// `program`: the words that start zt ({"zt"}, or wine and zt.exe). `pipe_signal`: a pipe
// whose reader has gone ends the run by SIGPIPE (POSIX; under Wine, which ignores that
// signal, the write fails instead and the run ends as it would have).
void CheckEveryStandardOutput(const zt::testing::ZtRunner& zt, zt::testing::FakePlatform& platform,
                              const std::string& api, const std::vector<std::string>& program,
                              bool pipe_signal);

}  // namespace zt::commands::root::testing
