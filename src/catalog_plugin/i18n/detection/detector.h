// Where the catalog plug-in learns the user's locale when none is configured.
#pragma once

#include <string>

namespace zt::catalog_plugin::i18n::detection {

class Detector {
 public:
  virtual ~Detector() = default;
  // The language part of the locale ("en"); empty when the system does not say.
  virtual std::string DetectLanguage() const = 0;
  // The locale as a tag with a hyphen ("en-US"); empty when the system does not say.
  virtual std::string DetectLocale() const = 0;
};

// Asks the operating system on each call.
class OSLocaleDetector final : public Detector {
 public:
  std::string DetectLanguage() const override;
  std::string DetectLocale() const override;
};

}  // namespace zt::catalog_plugin::i18n::detection
