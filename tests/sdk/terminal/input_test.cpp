// The one reader of standard input, through the prompts that read it over a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "sdk/terminal/color_scope.h"
#include "sdk/terminal/ui.h"

namespace zt::sdk::terminal {
namespace {

// Standard input replaced by a pipe holding `text` while alive.
class PipedStdin {
 public:
  // The whole text is written before anything reads it, so it has to fit in the pipe's buffer or
  // the write would block.
  explicit PipedStdin(const std::string& text) {
    int fds[2];
    ok_ = ::pipe(fds) == 0;
    if (!ok_) return;
    ok_ = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fds[1]);
    // The old standard input is kept as a duplicate for the destructor, because dup2 closes
    // whatever descriptor 0 was.
    saved_ = ::dup(0);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
  }
  ~PipedStdin() {
    if (saved_ >= 0) {
      ::dup2(saved_, 0);
      ::close(saved_);
    }
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  int saved_ = -1;
};

TEST(StdinInputTest, ChainedPromptsLeaveTheRestOfThePipeUnread) {
  ScopedColor off(false);
  PipedStdin piped("first\nsecret\nrest of input");
  ASSERT_TRUE(piped.ok());
  ::testing::internal::CaptureStdout();
  // Each question gets its own UI object, so bytes that the first one read past its line feed
  // would be lost to the second.
  auto name = NewStdUI()->Ask("Name");
  auto password = NewStdUI()->AskForPassword("Password");
  std::string printed = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(name);
  ASSERT_TRUE(password);
  EXPECT_EQ(*name, "first");
  EXPECT_EQ(*password, "secret");
  EXPECT_EQ(printed, "Name> first\nPassword> \n");
  EXPECT_FALSE(StdinInput().IsConsole());
  // The raw read sees just what is still in the pipe: both answers and their line feeds must be
  // gone, and nothing after them.
  char buffer[64];
  auto n = ::read(0, buffer, sizeof(buffer));
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "rest of input");
}

}  // namespace
}  // namespace zt::sdk::terminal
