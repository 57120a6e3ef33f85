// The console UI that every command prints and asks through.
//
// Messages arrive translated and are printed as they are: a "%" in a name, a server's
// text or a translation is never read as a formatting directive. Control characters that
// could drive the terminal are shown as escapes (sdk/terminal/printable.h): in Failed,
// Warn and table cells all but line feed, tab and our colour sequences; in Say, which
// also prints data for programs, the C0 controls only. The forms that take a format also
// take at least one argument, and the format must be a literal:
//
//   ui.Say(T("Creating org {{.OrgName}}...", {{"OrgName", EntityNameColor(name)}}));
//   ui.Say("%s of %d", what, count);
//   ui.Failed(error.message());
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/terminal/input.h"
#include "sdk/terminal/prompt.h"
#include "sdk/terminal/table.h"
#include "toolkit/error.h"
#include "toolkit/format.h"

namespace zt::sdk::terminal {

class UI {
 public:
  virtual ~UI() = default;

  // A line of text: the answer, empty when the user just pressed Enter.
  virtual Result<std::string> Ask(std::string_view message) = 0;
  // A line read without echo on a console; `secret` says what is asked for, which a prompt
  // that cannot be set up names.
  virtual Result<std::string> AskForPassword(std::string_view message, Secret secret) = 0;
  Result<std::string> AskForPassword(std::string_view message) {
    return AskForPassword(message, Secret::kPassword);
  }
  virtual terminal::Prompt ChoicesPrompt(std::string_view message, std::vector<std::string> choices,
                                         PromptOptions options = {}) = 0;
  // yes/no; false on an empty answer. Callers put the hint ("(y/n)") in the message.
  virtual Result<bool> Confirm(std::string_view message) = 0;
  // yes/no; the default on an empty answer.
  virtual Result<bool> ConfirmWithDefault(bool default_value, std::string_view message) = 0;
  // "FAILED" in red, the message and an empty line; "FAILED" and the message go to the
  // trace as well. Where the standard output does not take them, they go to standard error.
  virtual void Failed(std::string_view message) = 0;
  // "OK" in green.
  virtual void Ok() = 0;
  virtual terminal::Prompt Prompt(std::string_view message, PromptOptions options = {}) = 0;
  virtual void Say(std::string_view message) = 0;
  // The index of the chosen entry (the first equal to it); -1 when the user pressed Enter.
  virtual Result<int> SelectOne(const std::vector<std::string>& choices,
                                std::string_view message) = 0;
  virtual std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) = 0;
  // The message in the warning colour.
  virtual void Warn(std::string_view message) = 0;
  // The output, for callers that write to it themselves.
  virtual std::ostream& Writer() = 0;

  // The same, with the message made from a literal format and its arguments.
  template <typename A, typename... R>
  Result<std::string> Ask(toolkit::FormatString format, const A& arg, const R&... rest) {
    return Ask(std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  Result<std::string> AskForPassword(toolkit::FormatString format, const A& arg, const R&... rest) {
    return AskForPassword(std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  Result<bool> Confirm(toolkit::FormatString format, const A& arg, const R&... rest) {
    return Confirm(std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  Result<bool> ConfirmWithDefault(bool default_value, toolkit::FormatString format, const A& arg,
                                  const R&... rest) {
    return ConfirmWithDefault(default_value,
                              std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  void Failed(toolkit::FormatString format, const A& arg, const R&... rest) {
    Failed(std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  void Say(toolkit::FormatString format, const A& arg, const R&... rest) {
    Say(std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  Result<int> SelectOne(const std::vector<std::string>& choices, toolkit::FormatString format,
                        const A& arg, const R&... rest) {
    return SelectOne(choices, std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
  template <typename A, typename... R>
  void Warn(toolkit::FormatString format, const A& arg, const R&... rest) {
    Warn(std::string_view(toolkit::Sprintf(format, arg, rest...)));
  }
};

// The UI over standard input (the one reader of the run) and standard output.
std::unique_ptr<UI> NewStdUI();
// The UI over the given streams, which must outlive it (scripted consoles in tests).
std::unique_ptr<UI> NewUI(Input& in, std::ostream& out);

}  // namespace zt::sdk::terminal
