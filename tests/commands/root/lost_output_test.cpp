#include <gtest/gtest.h>

#include "commands/root/login_target_fixture.h"
#include "commands/root/lost_output_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::commands::root {
namespace {

using zt::testing::ZtResult;

class LostOutputTest : public testing::SessionTest {};

// zt exited with 0 and no word whatever became of its output: a listing saved onto a full
// disk, or printed to a closed standard output, was told to have succeeded.
TEST_F(LostOutputTest, ARunWhoseOutputIsLostSaysWhyAndExitsWithOne) {
  testing::CheckEveryStandardOutput(zt_, platform_, Url("api"), {"zt"}, true);
}

// A closed standard output's number went to the first file the run opened, the trace's here,
// and the output into it: the run ended well, its listing in the trace file.
TEST_F(LostOutputTest, AFileTheRunOpensDoesNotTakeAClosedOutputsPlace) {
  zt::testing::TempDir dir;
  const std::string trace = dir.Path("trace.log");
  zt_.SetEnv("ZANTREL_TRACE", trace);
  for (const std::string closed : {">&-", ">&- <&- 2>&-"}) {
    SCOPED_TRACE(closed);
    ZtResult result = zt_.RunProgram("sh", {"-c", "exec zt config --list " + closed});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(platform::ReadWholeFile(trace).value_or(""), "");
    if (closed == ">&-") {
      EXPECT_EQ(result.err, "Could not write to the standard output: Bad file descriptor\n");
    }
  }
}

}  // namespace
}  // namespace zt::commands::root
