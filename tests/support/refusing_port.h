// A port of this machine where nothing answers: a connection to it is refused. The port stays
// this object's, bound and never listening, until it is destroyed, so that no server of a test
// running beside it can be given the port meanwhile (as one can a port bound once and let go).
//
//   RefusingPort closed;
//   client.Do(Get(closed.url() + "/x"));  // "dial tcp 127.0.0.1:PORT: connect: connection refused"
#pragma once

#include <string>

namespace zt::testing {

class RefusingPort {
 public:
  // Holds a port that the system chooses; throws std::runtime_error when it cannot.
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string url() const;

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace zt::testing
