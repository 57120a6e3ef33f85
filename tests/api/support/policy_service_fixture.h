// The identity service's access policies on the fake platform: a small store under
// /acms/v1/scopes/, keyed by the collection path as sent (escapes included), that answers
// listings, reads, creations, replacements and deletions, sends each policy's version in
// "Etag" and refuses a replacement whose "If-Match" is not the current one (412).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zt::api::testing {

inline const std::string kViewerCRN = "crn:v1:zantrel:public:iam::::role:Viewer";
inline const std::string kEditorCRN = "crn:v1:zantrel:public:iam::::role:Editor";

// A role of a policy document.
nlohmann::ordered_json PolicyRoleJson(const std::string& crn, const std::string& name);

class FakePolicyStore {
 public:
  // A stored policy: its JSON text (its "id" set) and its version.
  struct Stored {
    std::string policy;
    int version = 1;
  };

  FakePolicyStore();

  // "/acms/v1/scopes/<scope>/<subjects>/<iam id>/policies", each part as it travels.
  static std::string Collection(const std::string& scope, const std::string& subjects,
                                const std::string& iam_id) {
    return "/acms/v1/scopes/" + scope + "/" + subjects + "/" + iam_id + "/policies";
  }
  static std::string Etag(int version) { return "\"" + std::to_string(version) + "\""; }

  // Makes the collection known (a listing of an unknown one is a 404).
  void Ensure(const std::string& collection);
  // Adds a policy (its "id" set) at `version`.
  void Add(const std::string& collection, const nlohmann::ordered_json& policy, int version = 1);
  std::vector<Stored> Policies(const std::string& collection) const;

  void Route(zt::testing::FakePlatform& platform, const std::string& host);

 private:
  // The policies and their versions, shared with the routes (the JSON parser stays in the
  // store's source).
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace zt::api::testing
