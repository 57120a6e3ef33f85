// The Linux tests that this build shares set variables with setenv/unsetenv, which the
// Windows C runtime calls _putenv_s; forced into every Windows test source.
#pragma once

#include <stdlib.h>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (overwrite == 0 && getenv(name) != nullptr) return 0;
  return _putenv_s(name, value);
}

inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
