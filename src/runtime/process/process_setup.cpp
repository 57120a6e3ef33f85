/*
 * Turns configuration values into process-wide state: translation first, then colour, then
 * tracing. The configured locale is read once and serves both the core and the SDK translation.
 */
#include "runtime/process/process_setup.h"

#include <string>

#include "platform/env.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/i18n/i18n.h"
#include "sdk/plugin/fatal.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace zt::runtime::process {

void SetUpProcess(sdk::configuration::core_config::Reader& config) {
  runtime::i18n::OSLocaleDetector detector;
  std::string locale = config.Locale();
  auto translate = runtime::i18n::Init(locale, detector);
  // RaiseFatal must not return here, because the next line dereferences translate.
  if (!translate) sdk::plugin::RaiseFatal(translate.error().message());
  runtime::i18n::SetTranslate(*translate);
  // The SDK gets the configured locale followed by the detected locale and language, not the
  // locale that Init settled on.
  sdk::i18n::SetSDKTranslate(
      sdk::i18n::Tfunc({locale, detector.DetectLocale(), detector.DetectLanguage()}));

  sdk::terminal::ColorSettingValue() = config.ColorEnabled();
  sdk::terminal::InitColorSupport();

  std::string trace = platform::GetEnvOrEmpty("ZANTREL_TRACE");
  sdk::trace::SetGlobalTracePrinter(sdk::trace::NewLogger(trace.empty() ? config.Trace() : trace));
}

}  // namespace zt::runtime::process
