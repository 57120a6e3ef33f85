// Permission tests that bite when the suite runs as the superuser (as CI does), who reads
// and writes every file whatever its mode.
#pragma once

#include <functional>
#include <string>

namespace zt::testing {

// Runs `body` with the privileges of an ordinary user. As the superuser, the body runs in
// a child process that has switched to the "nobody" user and group (65534); its test
// failures are reported by the child and fail the calling test. Otherwise the body runs
// here. `shared_directory`, when given, is opened to every user first (mode 0777), so
// the child can reach the files the test made in it.
void RunUnprivileged(const std::function<void()>& body, const std::string& shared_directory = "");

}  // namespace zt::testing
