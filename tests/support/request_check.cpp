/*
 * Checks that the fake platform received exactly one request and that it matches the expected one;
 * otherwise the result carries a message that lists the requests or the differing fields.
 */
#include "support/request_check.h"

namespace zt::testing {

::testing::AssertionResult ReceivedOnly(const FakePlatform& platform,
                                        const ExpectedRequest& expected) {
  const std::vector<RecordedRequest> requests = platform.Requests();
  if (requests.size() != 1) {
    auto failure = ::testing::AssertionFailure() << requests.size() << " requests, not one:";
    for (const RecordedRequest& request : requests) {
      failure << "\n  " << request.method << ' ' << request.host << request.path << '?'
              << request.query;
    }
    return failure;
  }
  const RecordedRequest& request = requests.front();
  // Each entry holds a field's name, then the expected and the received value, in the order the
  // message uses.
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> fields = {
      {"host", {expected.host, request.host}},
      {"method", {expected.method, request.method}},
      {"path", {expected.path, request.path}},
      {"query", {expected.query, request.query}},
      {"body", {expected.body, request.body}},
      {"Authorization", {expected.authorization, request.Header("Authorization")}},
  };
  // Only the headers named in `expected` are compared; others in the request do not fail the
  // check.
  for (const auto& [name, value] : expected.headers) {
    fields.push_back({name, {value, request.Header(name)}});
  }
  bool same = true;
  auto failure = ::testing::AssertionFailure();
  // Goes on after a mismatch, so a wrong method and a wrong body show up in the same failure.
  for (const auto& [name, values] : fields) {
    if (values.first == values.second) continue;
    same = false;
    failure << "\n  " << name << ": expected \"" << values.first << "\", got \"" << values.second
            << '"';
  }
  return same ? ::testing::AssertionSuccess() : failure;
}

}  // namespace zt::testing
