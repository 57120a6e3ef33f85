// Where prompts read their answers. Standard input is read through one reader for the
// whole run, one byte per read and without a buffer, so that a chained prompt (or a child
// process) gets exactly the bytes that an earlier prompt left over a pipe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::sdk::terminal {

class Input {
 public:
  virtual ~Input() = default;
  // The next byte, or nullopt at the end of the input; an error when reading failed.
  virtual Result<std::optional<char>> ReadByte() = 0;
  // True when this is the process's standard input and that is a terminal: only then
  // is a hidden answer read with echo off.
  virtual bool IsConsole() const = 0;
};

// The one reader over the process's standard input.
Input& StdinInput();

// Scripted input for tests and for callers that hold the answers as text.
class StringInput : public Input {
 public:
  explicit StringInput(std::string text) : text_(std::move(text)) {}
  Result<std::optional<char>> ReadByte() override;
  bool IsConsole() const override { return false; }
  // What has not been read yet.
  std::string_view rest() const { return std::string_view(text_).substr(position_); }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

}  // namespace zt::sdk::terminal
