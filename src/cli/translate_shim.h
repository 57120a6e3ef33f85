// The shell's translation function and colours, until the core translation lands: one
// place to swap. (The stand-in itself lives beside the shared errors, which need it too.)
#pragma once

#include "errors/translate_shim.h"

namespace zt::cli {

using errors::T;
using errors::TranslateFields;

}  // namespace zt::cli
