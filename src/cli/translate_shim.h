// The shell's translation function with fields given as plain texts.
#pragma once

#include "runtime/error_kinds/translate_shim.h"

namespace zt::cli {

using runtime::error_kinds::T;
using runtime::error_kinds::TranslateFields;

}  // namespace zt::cli
