#include <gtest/gtest.h>

#include "support/zt_runner.h"

namespace zt::testing {
namespace {

// libcurl pulls in some thirty libraries; a run that makes no request must not load it.
TEST(ZtEndToEnd, LoadsLibcurlOnlyForRequests) {
  for (const char* words : {"--version", "help"}) {
    SCOPED_TRACE(words);
    ZtRunner zt;
    zt.SetEnv("LD_DEBUG", "libs");  // the dynamic loader reports every library it opens
    auto result = zt.Run({words});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(result.err.find("libc.so"), std::string::npos) << "no loader report";
    EXPECT_EQ(result.err.find("libcurl"), std::string::npos);
  }
}

}  // namespace
}  // namespace zt::testing
