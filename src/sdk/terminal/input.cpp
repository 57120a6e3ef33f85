#include "sdk/terminal/input.h"

#include "platform/terminal.h"

namespace zt::sdk::terminal {
namespace {

class StandardInput : public Input {
 public:
  Result<std::optional<char>> ReadByte() override {
    // The platform reports the end and a failure alike; both end a line as the end.
    return platform::ReadStdinByte();
  }
  bool IsConsole() const override { return platform::IsTerminal(platform::Stream::kStdin); }
};

}  // namespace

Input& StdinInput() {
  static StandardInput* input = new StandardInput();
  return *input;
}

Result<std::optional<char>> StringInput::ReadByte() {
  if (position_ >= text_.size()) return std::optional<char>();
  return std::optional<char>(text_[position_++]);
}

}  // namespace zt::sdk::terminal
