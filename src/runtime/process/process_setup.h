// The process-wide values every process of the program sets from the configuration before
// it runs anything: the shell, and a built-in plug-in's own process.
#pragma once

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::runtime::process {

// The core and SDK translation for the configured or detected locale, the colour decision
// for the ColorEnabled setting, and the trace printer of ZANTREL_TRACE (when not empty) or
// of the Trace setting. A locale without a catalog ends the process through the fatal-error
// path.
void SetUpProcess(sdk::configuration::core_config::Reader& config);

}  // namespace zt::runtime::process
