// The end-to-end frame with a table of replies: each call is answered by "VERB path" below the
// endpoint without ".json" (the n-th answer of its list, the last one again after that), and
// Wire() gives what was sent, as "VERB path?objectMask=..&objectFilter=.. body".
//
//   Reply("GET Skarneth_Account/getSshKeys", {{200, "[]"}});
//   auto result = zt_.Run({"sk", "security", "sshkey-list"});
//   EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Account/getSshKeys.json"});
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class InfraRepliesEndToEnd : public InfraEndToEnd {
 protected:
  InfraRepliesEndToEnd();

  void Reply(const std::string& key, std::vector<FakeResponse> answers) {
    replies_[key] = std::move(answers);
    served_[key] = 0;
  }

  std::vector<std::string> Wire() const;

 private:
  static std::string Key(const InfraCall& call);

  std::map<std::string, std::vector<FakeResponse>> replies_;
  std::map<std::string, std::size_t> served_;
};

}  // namespace zt::testing
