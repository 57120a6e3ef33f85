/*
 * Reads the process environment through the C library and edits only copies of it, so nothing here
 * changes what the process itself sees.
 */
#include <cstdlib>

#include "platform/env.h"

#ifdef _WIN32
#include <stdlib.h>
#else
extern char** environ;
#endif

namespace zt::platform {

std::optional<std::string> GetEnv(std::string_view name) {
  // The copy supplies the terminating null that a string_view need not have.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string GetEnvOrEmpty(std::string_view name) { return GetEnv(name).value_or(""); }

Environment CurrentEnvironment() {
  Environment env;
#ifdef _WIN32
  char** entries = _environ;
#else
  char** entries = environ;
#endif
  for (char** entry = entries; entry != nullptr && *entry != nullptr; ++entry) {
    env.emplace_back(*entry);
  }
  return env;
}

Environment WithVariable(Environment env, std::string_view name, std::string_view value) {
  std::string prefix = std::string(name) + "=";
  // Matching through the "=" keeps longer names: setting HOME leaves "HOMEPAGE=x" alone. Case
  // counts here.
  std::erase_if(env, [&](const std::string& entry) { return entry.starts_with(prefix); });
  env.push_back(prefix + std::string(value));
  return env;
}

}  // namespace zt::platform
