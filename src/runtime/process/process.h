// Running a program on the user's console for its exit code, and the key under
// which this platform's downloads are published.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::runtime::process {

// Runs the program with exactly these arguments, the current environment, working
// directory and console, and waits. Its exit code, zero or not, is the value; an
// error means it could not be started or waited for (callers count that as exit 1).
Result<int> Invoke(const std::string& program, const std::vector<std::string>& args);

// The key of this platform in release and plug-in binary lists ("win64" on Windows).
std::string_view DeterminePlatform();

}  // namespace zt::runtime::process
