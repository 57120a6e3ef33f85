/*
 * Checks what a UI writes for messages, tables and questions, byte for byte, with colour off
 * unless a test turns it on. Text goes in through scripted input and comes out in a string stream;
 * the failure tests also install a global trace printer to see what is traced. The colour tests
 * tell sequences added by the colour helpers, which must work, from those inside the data, which
 * must show as text.
 */
#include "sdk/terminal/ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/terminal/color_scope.h"
#include "sdk/trace/trace.h"

namespace zt::sdk::terminal {
namespace {

class RecordingPrinter : public trace::Printer {
 public:
  // A line feed is added only where the text lacks one, so the expected traces read as whole lines
  // either way.
  void Print(std::string_view text) override {
    lines += text;
    if (text.empty() || text.back() != '\n') lines += '\n';
  }
  std::string lines;
};

class UITest : public ::testing::Test {
 protected:
  explicit UITest(std::string answers = "") : input_(std::move(answers)) {}
  std::unique_ptr<UI> ui_ = nullptr;
  ScopedColor colour_off_{false};
  StringInput input_;
  std::ostringstream out_;
  // The UI is created on first use, since input_ and out_ are declared after ui_ and do not exist
  // yet when it is initialised. Later calls return the same object.
  UI& ui() {
    if (!ui_) ui_ = NewUI(input_, out_);
    return *ui_;
  }
};

TEST_F(UITest, FailedPrintsWordMessageAndEmptyLineAndTracesThem) {
  auto printer = std::make_shared<RecordingPrinter>();
  trace::SetGlobalTracePrinter(printer);
  ui().Failed("Something broke");
  // The printer is global, so it is taken out before the checks; otherwise later tests would trace
  // into it.
  trace::SetGlobalTracePrinter(nullptr);
  EXPECT_EQ(out_.str(), "FAILED\nSomething broke\n\n");
  // The empty line that closes the message on the output is not traced.
  EXPECT_EQ(printer->lines, "FAILED\nSomething broke\n");
}

TEST_F(UITest, FailedTracesTheMessageWithCredentialsMasked) {
  auto printer = std::make_shared<RecordingPrinter>();
  trace::SetGlobalTracePrinter(printer);
  ui().Failed(R"(Error response from server. Status code: 500; message: {"access_token":"a1"})");
  trace::SetGlobalTracePrinter(nullptr);
  EXPECT_EQ(printer->lines,
            "FAILED\nError response from server. Status code: 500; message: "
            "{\"access_token\":\"[PRIVATE DATA HIDDEN]\"}\n");
}

TEST_F(UITest, ServerTextCannotDriveTheTerminal) {
  ScopedColor on(true);
  // Mixes a title change, a screen clear, colour, a carriage return, DEL and a C1 control with a
  // tab and a line feed; those last two pass through unescaped.
  const std::string hostile = "a\x1b]0;title\x07\x1b[2Jb\x1b[1;31mc\x1b[0m\td\r\n\x7f\xc2\x9b";
  ui().Failed(hostile);
  ui().Warn(hostile);
  ui().Say(hostile);
  auto table = ui().Table({"name"});
  table->Add({hostile});
  table->Print();
  // A colour sequence from outside is shown escaped like any other: only ours colour.
  const std::string escaped =
      "a\\x1b]0;title\\x07\\x1b[2Jb\\x1b[1;31mc\\x1b[0m\td\\x0d\n\\x7f\\u009b";
  // Say escapes the C0 controls but leaves DEL and the C1 bytes as they came, unlike Failed and
  // Warn.
  const std::string c0_only =
      "a\\x1b]0;title\\x07\\x1b[2Jb\\x1b[1;31mc\\x1b[0m\td\\x0d\n\x7f\xc2\x9b";
  // The line feed inside the table cell starts a second row, and each part gets the first column's
  // colour separately.
  EXPECT_EQ(out_.str(),
            "\x1b[1;31mFAILED\x1b[0m\n" + escaped + "\n\n" +  // Failed
                "\x1b[1;35m" + escaped + "\x1b[0m\n" +        // Warn
                c0_only + "\n" +                              // Say
                "\x1b[1;39mname\x1b[0m   \n" +                // the table
                "\x1b[1;36ma\\x1b]0;title\\x07\\x1b[2Jb\\x1b[1;31mc\\x1b[0m\td\\x0d\x1b[0m   \n" +
                "\x1b[1;36m\\x7f\\u009b\x1b[0m   \n");
}

TEST_F(UITest, OurColoursAroundServerTextStillColour) {
  ScopedColor on(true);
  const std::string name = "evil\x1b[31mred";
  ui().Say("Deleting " + EntityNameColor(name) + "...");
  ui().Warn(CommandColor(name));
  auto table = ui().Table({"Name"});
  table->Add({"x", EntityNameColor(name)});
  table->Print();
  // Warn's magenta encloses the yellow of CommandColor, so two resets end that line, one for each.
  EXPECT_EQ(out_.str(),
            "Deleting \x1b[1;36mevil\\x1b[31mred\x1b[0m...\n"
            "\x1b[1;35m\x1b[1;33mevil\\x1b[31mred\x1b[0m\x1b[0m\n"
            "\x1b[1;39mName\x1b[0m   \n"
            "\x1b[1;36mx\x1b[0m   \x1b[1;36mevil\\x1b[31mred\x1b[0m   \n");
}

TEST_F(UITest, FailedIsRedWithColourOn) {
  ScopedColor on(true);
  ui().Failed("x");
  EXPECT_EQ(out_.str(), "\x1b[1;31mFAILED\x1b[0m\nx\n\n");
}

TEST_F(UITest, MessagesPrintAsTheyStandAndFormatsNeedArguments) {
  // Without arguments the text is not a format, so %% stays doubled; with arguments, as in the
  // next call, it becomes a single percent sign.
  ui().Say("100%% done, %s and %d stay");
  ui().Say("%s is %d%%", "disk", 90);
  ui().Warn("50%");
  EXPECT_EQ(out_.str(), "100%% done, %s and %d stay\ndisk is 90%\n50%\n");
}

TEST_F(UITest, OkWithColourOffIsTheWordAndALineFeed) {
  ui().Ok();
  EXPECT_EQ(out_.str(), "OK\n");
}

TEST_F(UITest, WarnAndOkUseTheirColours) {
  ScopedColor on(true);
  ui().Warn("careful");
  ui().Ok();
  EXPECT_EQ(out_.str(), "\x1b[1;35mcareful\x1b[0m\n\x1b[1;32mOK\x1b[0m\n");
}

TEST_F(UITest, TableWritesToTheOutput) {
  auto table = ui().Table({"Name", "State"});
  table->Add({"a", "on"});
  table->Print();
  EXPECT_EQ(out_.str(), "Name   State   \na      on   \n");
  EXPECT_EQ(&ui().Writer(), &out_);
}

class UIAskTest : public UITest {
 protected:
  // One line for each question in order; the empty fourth one makes ConfirmWithDefault return its
  // default.
  UIAskTest() : UITest("ann\nsecret\nyes\n\nmaybe\n") {}
};

TEST_F(UIAskTest, ChainedQuestionsEachTakeTheirOwnLine) {
  auto name = ui().Ask("Name");
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "ann");
  auto password = ui().AskForPassword("Password %s", "for ann");
  ASSERT_TRUE(password);
  EXPECT_EQ(*password, "secret");
  auto sure = ui().Confirm("Sure?");
  ASSERT_TRUE(sure);
  EXPECT_TRUE(*sure);
  auto keep = ui().ConfirmWithDefault(true, "Keep? [yes]");
  ASSERT_TRUE(keep);
  EXPECT_TRUE(*keep);
  // Confirm does not ask again after a bad answer: "maybe" comes straight back as kNotYesNo.
  auto bad = ui().Confirm("Really?");
  ASSERT_FALSE(bad);
  EXPECT_EQ(AsInputError(bad.error()), InputError::kNotYesNo);
  // Over a pipe the answers are written back, except the hidden one.
  EXPECT_EQ(out_.str(),
            "Name> ann\nPassword for ann> \nSure?> yes\nKeep? [yes]> \nReally?> maybe\n");
}

}  // namespace
}  // namespace zt::sdk::terminal
