/*
 * Keeps the process-wide CLI name in one function-local string, which starts as the default and
 * can be replaced.
 */
#include "toolkit/product.h"

#include <utility>

namespace zt::toolkit {
namespace {

std::string& MutableCLIName() {
  static std::string name(kDefaultCLIName);
  return name;
}

}  // namespace

const std::string& CLIName() { return MutableCLIName(); }

void SetCLIName(std::string name) { MutableCLIName() = std::move(name); }

}  // namespace zt::toolkit
