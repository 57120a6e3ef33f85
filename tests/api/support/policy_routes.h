// The identity service's access policies on the fake platform: a small store under
// /acms/v1/scopes/, keyed by the collection path as sent (escapes included), that answers
// listings, reads, creations, replacements and deletions, sends each policy's version in
// "Etag" and refuses a replacement whose "If-Match" is not the current one (412).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_platform.h"

namespace zt::api::testing {

inline const std::string kViewerCRN = "crn:v1:zantrel:public:iam::::role:Viewer";
inline const std::string kEditorCRN = "crn:v1:zantrel:public:iam::::role:Editor";

// A role of a policy document.
inline nlohmann::ordered_json PolicyRoleJson(const std::string& crn, const std::string& name) {
  // Each inner pair begins with a string, so the JSON library reads the braces as an object, not
  // an array, and ordered_json keeps the members in this order when the policy is dumped.
  return {{"id", crn}, {"displayName", name}, {"description", name + " role"}};
}

// The state sits behind a shared pointer that the store and the handlers installed by Route both
// hold. A policy added after Route is therefore served at once, the handlers stay valid when the
// store object is gone, and a copy of the store works on the same policies.
class FakePolicyStore {
 public:
  struct Stored {
    nlohmann::ordered_json policy;
    int version = 1;
  };

  // "/acms/v1/scopes/<scope>/<subjects>/<iam id>/policies", each part as it travels.
  static std::string Collection(const std::string& scope, const std::string& subjects,
                                const std::string& iam_id) {
    return "/acms/v1/scopes/" + scope + "/" + subjects + "/" + iam_id + "/policies";
  }
  // The quotes are part of the tag: version 3 gives "3" with its quotes. A PUT compares the whole
  // text, so an If-Match of a bare 3 is refused.
  static std::string Etag(int version) { return "\"" + std::to_string(version) + "\""; }

  // Makes the collection known (a listing of an unknown one is a 404).
  void Ensure(const std::string& collection) {
    std::lock_guard lock(state_->mutex);
    // Indexing inserts an empty list for a new key and leaves a known one as it is, so a later
    // listing answers 200 with no policies.
    state_->policies[collection];
  }
  // Adds a policy (its "id" set) at `version`.
  void Add(const std::string& collection, nlohmann::ordered_json policy, int version = 1) {
    std::lock_guard lock(state_->mutex);
    // A repeated "id" is not checked for: both policies are listed, but requests by ID reach the
    // first one.
    state_->policies[collection].push_back({std::move(policy), version});
  }
  std::vector<Stored> Policies(const std::string& collection) const {
    // The list is copied under the lock, so the caller can examine it while requests go on. An
    // unknown collection and an empty one give the same empty result.
    std::lock_guard lock(state_->mutex);
    auto found = state_->policies.find(collection);
    return found == state_->policies.end() ? std::vector<Stored>{} : found->second;
  }

  void Route(zt::testing::FakePlatform& platform, const std::string& host) {
    // The handlers capture this copy of the pointer, not the store itself, which keeps the state
    // alive for as long as the routes exist.
    auto state = state_;
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
      platform.RouteForHost(host, method, "/acms/v1/scopes/*",
                            [state](const zt::testing::RecordedRequest& request) {
                              return Answer(*state, request);
                            });
    }
  }

 private:
  struct State {
    std::mutex mutex;
    std::map<std::string, std::vector<Stored>> policies;
    // Counts creations over all collections and never goes down, so the ID of a deleted policy is
    // not given out again.
    int created = 0;
  };

  static zt::testing::FakeResponse Failure(int status, const std::string& code,
                                           const std::string& message) {
    return {status, nlohmann::ordered_json{{"errorCode", code}, {"errorMessage", message}}.dump()};
  }
  static zt::testing::FakeResponse One(const Stored& stored, int status = 200) {
    zt::testing::FakeResponse response{status, stored.policy.dump()};
    response.Header("Etag", Etag(stored.version));
    return response;
  }

  static zt::testing::FakeResponse Answer(State& state, const zt::testing::RecordedRequest& request) {
    // Held for the whole request, so the version check of a replacement and the change that
    // follows it cannot be split by another request.
    std::lock_guard lock(state.mutex);
    const std::string& path = request.path;
    const std::string suffix = "/policies";
    // The size test must come first: the subtraction is unsigned and would wrap for a path shorter
    // than the suffix.
    if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
      auto found = state.policies.find(path);
      if (request.method == "GET") {
        if (found == state.policies.end()) return Failure(404, "NF", "No policies of " + path);
        nlohmann::ordered_json reply{{"policies", nlohmann::ordered_json::array()}};
        for (const Stored& stored : found->second) reply["policies"].push_back(stored.policy);
        return {200, reply.dump()};
      }
      if (request.method == "POST") {
        // With exceptions off, a body that is no JSON gives a discarded value, which is not an
        // object and so ends in the same 400 as a JSON list would.
        auto policy = nlohmann::ordered_json::parse(request.body, nullptr, false);
        if (!policy.is_object()) return Failure(400, "BAD", "not a policy");
        // The store's ID goes in first and the caller's is skipped below: a first body of
        // {"id":"x","type":"t"} is stored as {"id":"policy-1","type":"t"}.
        nlohmann::ordered_json stored{{"id", "policy-" + std::to_string(++state.created)}};
        for (auto& [key, value] : policy.items()) {
          if (key != "id") stored[key] = value;
        }
        state.policies[path].push_back({stored, 1});
        return One(state.policies[path].back(), 201);
      }
      return Failure(405, "METHOD", "not allowed");
    }
    // What is left names one policy: the text up to the last slash is the collection's key, the
    // rest is the ID.
    auto slash = path.rfind('/');
    auto found = state.policies.find(path.substr(0, slash));
    std::string id = path.substr(slash + 1);
    if (found == state.policies.end()) return Failure(404, "NF", "Policy " + id + " not found");
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->policy.value("id", "") != id) continue;
      if (request.method == "GET") return One(*it);
      if (request.method == "DELETE") {
        list.erase(it);
        return {204, ""};
      }
      if (request.method == "PUT") {
        // Checked before the body is read, so a stale tag with an unreadable body gets 412, not
        // 400.
        if (request.Header("If-Match") != Etag(it->version)) {
          return Failure(412, "PRECONDITION", "Policy " + id + " was changed by someone else");
        }
        auto policy = nlohmann::ordered_json::parse(request.body, nullptr, false);
        if (!policy.is_object()) return Failure(400, "BAD", "not a policy");
        nlohmann::ordered_json stored{{"id", id}};
        for (auto& [key, value] : policy.items()) {
          if (key != "id") stored[key] = value;
        }
        it->policy = stored;
        // Raised before the reply is built, so the caller gets the tag for its next replacement:
        // If-Match "1" is answered with Etag "2".
        ++it->version;
        return One(*it);
      }
    }
    // Reached when no policy has the ID, and also by a POST to a single policy, which none of the
    // branches above takes.
    return Failure(404, "NF", "Policy " + id + " not found");
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace zt::api::testing
