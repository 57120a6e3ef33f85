// The shell's translation function with fields given as plain texts.
#pragma once

#include "runtime/error_kinds/translate_shim.h"

namespace zt::cli {

using errors::T;
using errors::TranslateFields;

}  // namespace zt::cli
