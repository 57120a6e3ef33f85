// Hidden input on a real terminal: the test runs itself again on a pseudo-terminal, where
// the child asks for a password, and checks echo and exit codes from the terminal's side.
#include "platform/hidden_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "sdk/terminal/ui.h"
#include "support/pty.h"

namespace zt::sdk::terminal {
namespace {

constexpr char kChildVariable[] = "ZT_TEST_HIDDEN_INPUT_CHILD";

// The child side: asks once and reports the answer and the echo state after it.
TEST(HiddenInputChild, AskForPassword) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs only under the pty test";
  auto ui = NewStdUI();
  auto answer = ui->AskForPassword("Password");
  if (!answer) {
    std::cout << "ERROR:" << answer.error().message() << "\n" << std::flush;
    std::exit(3);
  }
  std::cout << "GOT:[" << *answer << "]\n" << std::flush;
  std::exit(0);
}

std::optional<testing::PtyProcess> StartChild() {
  return testing::PtyProcess::Start(
      {testing::SelfExecutablePath(), "--gtest_filter=HiddenInputChild.AskForPassword"},
      {{kChildVariable, "1"}});
}

TEST(HiddenInputTest, TypedSecretIsNotEchoedAndEchoComesBack) {
  auto child = StartChild();
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->ReadUntil("Password")) << child->output();
  ASSERT_TRUE(child->WaitForEcho(false)) << child->output();
  std::size_t before = child->output().size();
  ASSERT_TRUE(child->Write("s3cr%t\n"));
  ASSERT_TRUE(child->ReadUntil("GOT:[s3cr%t]")) << child->output();
  std::string after_typing = child->output().substr(before);
  EXPECT_EQ(after_typing.find("s3cr%t"), after_typing.find("GOT:[s3cr%t]") + 5) << after_typing;
  EXPECT_TRUE(child->EchoOn());
  EXPECT_EQ(child->Wait(), 0);
}

TEST(HiddenInputTest, CtrlCRestoresEchoAndExitsWithTwo) {
  auto child = StartChild();
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->ReadUntil("Password")) << child->output();
  ASSERT_TRUE(child->WaitForEcho(false)) << child->output();
  ASSERT_TRUE(child->Write("half"));
  ASSERT_TRUE(child->Write("\x03"));
  EXPECT_EQ(child->Wait(), 2);
  EXPECT_TRUE(child->EchoOn());
}

TEST(HiddenInputModeTest, FailsWhenStandardInputIsNoTerminal) {
  if (::isatty(0)) GTEST_SKIP() << "standard input is a terminal here";
  EXPECT_FALSE(platform::HiddenInputMode::Start());
}

}  // namespace
}  // namespace zt::sdk::terminal
