/*
 * Keeps one process-wide string behind a mutex; a reader gets its own copy, so a later set never
 * changes text already handed out.
 */
#include "api/cli_name.h"

#include <mutex>
#include <utility>

namespace zt::api {
namespace {

std::mutex& NameMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& NameValue() {
  static std::string name = "zt";
  return name;
}

}  // namespace

std::string CLIName() {
  std::lock_guard lock(NameMutex());
  return NameValue();
}

void SetCLIName(std::string name) {
  std::lock_guard lock(NameMutex());
  NameValue() = std::move(name);
}

}  // namespace zt::api
