// Process environment. Reads only; child processes get an explicit environment
// instead of setenv, which is unsafe once threads run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

// The value of a variable, or nullopt when it is not set at all.
std::optional<std::string> GetEnv(std::string_view name);

// The value, or the empty text when unset.
std::string GetEnvOrEmpty(std::string_view name);

// "NAME=value" entries of the current process.
using Environment = std::vector<std::string>;
Environment CurrentEnvironment();

// A copy of env with name set to value (replacing any earlier entry of that name).
Environment WithVariable(Environment env, std::string_view name, std::string_view value);

}  // namespace zt::platform
