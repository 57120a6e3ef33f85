// The fixture of the tests of "zt sk hardware detail" and "credentials": the built zt
// against the fake infrastructure API, and the reply of the server's look-up.
#pragma once

#include <string>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class HardwareDetailTest : public InfraEndToEnd {
 protected:
  void Server(std::string reply, int status = 200) {
    api_.Rest("GET", "Skarneth_Hardware_Server/123.json", {status, std::move(reply)});
  }
};

}  // namespace zt::testing
