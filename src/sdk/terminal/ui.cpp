#include "sdk/terminal/ui.h"

#include "platform/console.h"
#include "sdk/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/printable.h"
#include "sdk/trace/trace.h"

namespace zt::sdk::terminal {
namespace {

class TerminalUI : public UI {
 public:
  // Without a stream, the standard output, made when the first text is written.
  TerminalUI(Input& in, std::ostream* out) : in_(in), out_(out) {}

  using UI::Ask;
  using UI::AskForPassword;
  using UI::Confirm;
  using UI::ConfirmWithDefault;
  using UI::Failed;
  using UI::Say;
  using UI::SelectOne;
  using UI::Warn;

  Result<std::string> Ask(std::string_view message) override {
    std::string answer;
    PromptOptions options;
    options.hide_default = true;
    options.no_loop = true;
    if (auto resolved = Prompt(message, options).Resolve(&answer); !resolved) {
      return Fail(resolved.error());
    }
    return answer;
  }

  Result<std::string> AskForPassword(std::string_view message, Secret secret) override {
    std::string answer;
    PromptOptions options;
    options.hide_input = true;
    options.secret = secret;
    options.hide_default = true;
    options.no_loop = true;
    if (auto resolved = Prompt(message, options).Resolve(&answer); !resolved) {
      return Fail(resolved.error());
    }
    return answer;
  }

  terminal::Prompt ChoicesPrompt(std::string_view message, std::vector<std::string> choices,
                                 PromptOptions options) override {
    return terminal::Prompt(std::string(message), std::move(choices), std::move(options), in_,
                            out());
  }

  Result<bool> Confirm(std::string_view message) override {
    return ConfirmWithDefault(false, message);
  }

  Result<bool> ConfirmWithDefault(bool default_value, std::string_view message) override {
    bool answer = default_value;
    PromptOptions options;
    options.hide_default = true;
    options.no_loop = true;
    if (auto resolved = Prompt(message, options).Resolve(&answer); !resolved) {
      return Fail(resolved.error());
    }
    return answer;
  }

  // A failure is the one text a run must not lose: when the standard output does not take it
  // (closed, a full disk, a broken pipe), it goes to the standard error, else the run would end
  // with an error code and no word of why.
  void Failed(std::string_view message) override {
    const std::string text =
        ResolveColorMarks(FailureColor(i18n::T("FAILED")) + "\n" +
                          EscapeControlCharactersKeepingColors(message) + "\n\n");
    if (!WriteResolved(text) && platform::IsStandardOutput(out())) {
      platform::WriteStandardError(text);
    }
    auto trace = trace::GlobalTracePrinter();
    if (!trace->IsEnabled()) return;
    trace->Print("FAILED");
    // A failure often quotes a reply: it is masked like the traced exchange itself.
    trace->Print(trace::Sanitize(message));
  }

  void Ok() override { Write(SuccessColor(i18n::T("OK")) + "\n"); }

  terminal::Prompt Prompt(std::string_view message, PromptOptions options) override {
    return terminal::Prompt(std::string(message), {}, std::move(options), in_, out());
  }

  void Say(std::string_view message) override {
    Write(EscapeC0ControlsKeepingColors(message) + "\n");
  }

  Result<int> SelectOne(const std::vector<std::string>& choices,
                        std::string_view message) override {
    std::string chosen;
    PromptOptions options;
    options.hide_default = true;
    if (auto resolved = ChoicesPrompt(message, choices, options).Resolve(&chosen); !resolved) {
      return Fail(resolved.error());
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (choices[i] == chosen) return static_cast<int>(i);
    }
    return -1;
  }

  std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) override {
    return NewTable(out(), std::move(headers), TableOutput::kTerminal);
  }

  void Warn(std::string_view message) override {
    Write(WarningColor(EscapeControlCharactersKeepingColors(message)) + "\n");
  }

  std::ostream& Writer() override { return out(); }

 private:
  // Each message leaves in one piece, with our colours (around the escaped message) resolved.
  void Write(const std::string& marked) { WriteResolved(ResolveColorMarks(marked)); }

  // False when the stream did not take the text.
  bool WriteResolved(const std::string& text) {
    std::ostream& stream = out();
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    return static_cast<bool>(stream);
  }

  std::ostream& out() {
    if (out_ == nullptr) out_ = &platform::StandardOutput();
    return *out_;
  }

  Input& in_;
  std::ostream* out_;
};

}  // namespace

std::unique_ptr<UI> NewStdUI() { return std::make_unique<TerminalUI>(StdinInput(), nullptr); }

std::unique_ptr<UI> NewUI(Input& in, std::ostream& out) {
  return std::make_unique<TerminalUI>(in, &out);
}

}  // namespace zt::sdk::terminal
