// Switches colour on or off for one test through ZANTREL_COLOR, and back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "sdk/terminal/color.h"

namespace zt::sdk::terminal {

class ScopedColor {
 public:
  explicit ScopedColor(bool on) {
    if (const char* old = std::getenv("ZANTREL_COLOR")) saved_ = old;
    ::setenv("ZANTREL_COLOR", on ? "true" : "false", 1);
    InitColorSupport();
  }
  ~ScopedColor() {
    if (saved_) {
      ::setenv("ZANTREL_COLOR", saved_->c_str(), 1);
    } else {
      ::unsetenv("ZANTREL_COLOR");
    }
    InitColorSupport();
  }
  ScopedColor(const ScopedColor&) = delete;
  ScopedColor& operator=(const ScopedColor&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace zt::sdk::terminal
