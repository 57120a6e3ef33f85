#include "catalog_plugin/i18n/detection/detector.h"

#include <algorithm>

#include "platform/system.h"

namespace zt::catalog_plugin::i18n::detection {

std::string OSLocaleDetector::DetectLocale() const {
  // The environment spells "de_DE"; a language tag has a hyphen.
  std::string locale = platform::DetectOsLocale();
  std::replace(locale.begin(), locale.end(), '_', '-');
  return locale;
}

std::string OSLocaleDetector::DetectLanguage() const {
  std::string locale = DetectLocale();
  return locale.substr(0, locale.find('-'));
}

}  // namespace zt::catalog_plugin::i18n::detection
