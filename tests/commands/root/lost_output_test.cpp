#include <gtest/gtest.h>

#include "commands/root/login_target_fixture.h"
#include "commands/root/lost_output_fixture.h"

namespace zt::commands::root {
namespace {

class LostOutputTest : public testing::SessionTest {};

// zt exited with 0 and no word whatever became of its output: a listing saved onto a full
// disk, or printed to a closed standard output, was told to have succeeded.
TEST_F(LostOutputTest, ARunWhoseOutputIsLostSaysWhyAndExitsWithOne) {
  testing::CheckEveryStandardOutput(zt_, platform_, Url("api"), {"zt"}, true);
}

}  // namespace
}  // namespace zt::commands::root
