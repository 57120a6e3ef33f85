// Locale names from any environment value (LANG and the like) and any configured text: the
// operating system's locale comes without encoding or modifier, the locale chosen from it
// always has a catalog, and normalising a supported locale gives its own spelling again.
#include <string>

#include "fuzz_target.h"
#include "platform/system.h"
#include "runtime/i18n/i18n.h"

namespace locale_names_target {

namespace {

class FixedDetector : public zt::runtime::i18n::Detector {
 public:
  FixedDetector(std::string locale, std::string language)
      : locale_(std::move(locale)), language_(std::move(language)) {}
  std::string DetectLanguage() const override { return language_; }
  std::string DetectLocale() const override { return locale_; }

 private:
  std::string locale_;
  std::string language_;
};

}  // namespace

ZT_FUZZ_TARGET(locale_names) {
  std::string os_locale =
      zt::platform::DetectOsLocale([&](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return std::string(data);
        return std::nullopt;
      });
  ZT_FUZZ_CHECK_MSG(os_locale.find_first_of(".@") == std::string::npos, os_locale);
  std::string language = os_locale.substr(0, os_locale.find('_'));
  std::string chosen = zt::runtime::i18n::DetermineLocale("", FixedDetector(os_locale, language));
  ZT_FUZZ_CHECK_MSG(zt::runtime::i18n::IsSupportedLocale(chosen), chosen);
  std::string normalized = zt::runtime::i18n::NormalizeLocale(data);
  if (zt::runtime::i18n::IsSupportedLocale(normalized)) {
    ZT_FUZZ_CHECK_MSG(zt::runtime::i18n::NormalizeLocale(normalized) == normalized, normalized);
  }
}

}  // namespace locale_names_target
