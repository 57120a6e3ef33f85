/*
 * Answers policy requests on the fake platform from an in-memory map of collections, which a test
 * can fill and read back directly. Route hands every request to State::Answer, which splits the
 * path into a listing or creation on a collection and a read, replacement or deletion of one
 * policy. The store and its handlers share one State, and its mutex is taken by each entry point,
 * so requests and test code may run at the same time. Policies are kept as JSON trees here and
 * become text only in replies and in what Policies returns.
 */
#include "api/support/policy_service_fixture.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

namespace zt::api::testing {

// The braces form an object because each inner list is a pair whose first element is a string; a
// role named "Viewer" gets the description "Viewer role".
nlohmann::ordered_json PolicyRoleJson(const std::string& crn, const std::string& name) {
  return {{"id", crn}, {"displayName", name}, {"description", name + " role"}};
}

namespace {

// The stored form keeps the tree, so Answer can look up "id" without parsing;
// FakePolicyStore::Stored carries the dumped text instead.
struct StoredPolicy {
  nlohmann::ordered_json document;
  int version = 1;
};

zt::testing::FakeResponse PolicyFailure(int status, const std::string& code,
                                        const std::string& message) {
  return {status, nlohmann::ordered_json{{"errorCode", code}, {"errorMessage", message}}.dump()};
}

// Shared by reads, creations and replacements, so each of them returns the stored document along
// with the tag that a following PUT has to send back.
zt::testing::FakeResponse OnePolicy(const StoredPolicy& stored, int status = 200) {
  zt::testing::FakeResponse response{status, stored.document.dump()};
  response.Header("Etag", FakePolicyStore::Etag(stored.version));
  return response;
}

}  // namespace

struct FakePolicyStore::State {
  std::mutex mutex;
  std::map<std::string, std::vector<StoredPolicy>> policies;
  // Source of the "policy-<n>" IDs, one sequence for all collections. Add leaves it alone, so a
  // test that adds "policy-1" itself shares that ID with the first creation.
  int created = 0;

  zt::testing::FakeResponse Answer(const zt::testing::RecordedRequest& request);
};

FakePolicyStore::FakePolicyStore() : state_(std::make_shared<State>()) {}

void FakePolicyStore::Ensure(const std::string& collection) {
  std::lock_guard lock(state_->mutex);
  // Only the lookup matters: it inserts an empty list when the key is new and changes nothing
  // otherwise.
  state_->policies[collection];
}

void FakePolicyStore::Add(const std::string& collection, const nlohmann::ordered_json& policy,
                          int version) {
  std::lock_guard lock(state_->mutex);
  // Creates the collection too when it is new, so Ensure is needed only for a collection that
  // stays empty.
  state_->policies[collection].push_back({policy, version});
}

std::vector<FakePolicyStore::Stored> FakePolicyStore::Policies(
    const std::string& collection) const {
  std::lock_guard lock(state_->mutex);
  std::vector<Stored> stored;
  auto found = state_->policies.find(collection);
  if (found == state_->policies.end()) return stored;
  for (const StoredPolicy& policy : found->second) {
    // Dumped while the lock is held; the caller gets text that later replacements do not alter.
    stored.push_back({policy.document.dump(), policy.version});
  }
  return stored;
}

void FakePolicyStore::Route(zt::testing::FakePlatform& platform, const std::string& host) {
  // Capturing the pointer rather than `this` lets the routes outlive the store object.
  auto state = state_;
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
    platform.RouteForHost(
        host, method, "/acms/v1/scopes/*",
        [state](const zt::testing::RecordedRequest& request) { return state->Answer(request); });
  }
}

zt::testing::FakeResponse FakePolicyStore::State::Answer(
    const zt::testing::RecordedRequest& request) {
  // One lock spans lookup, check and change, so of two replacements sent with the same tag just
  // one succeeds and the other gets 412.
  std::lock_guard lock(mutex);
  const std::string& path = request.path;
  const std::string suffix = "/policies";
  // The length is compared first because the unsigned subtraction would wrap on a shorter path.
  if (path.size() > suffix.size() &&
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    auto found = policies.find(path);
    if (request.method == "GET") {
      if (found == policies.end()) return PolicyFailure(404, "NF", "No policies of " + path);
      nlohmann::ordered_json reply{{"policies", nlohmann::ordered_json::array()}};
      for (const StoredPolicy& stored : found->second) reply["policies"].push_back(stored.document);
      return {200, reply.dump()};
    }
    if (request.method == "POST") {
      // The last argument turns exceptions off: broken JSON comes back as a discarded value and
      // fails the object test below.
      auto policy = nlohmann::ordered_json::parse(request.body, nullptr, false);
      if (!policy.is_object()) return PolicyFailure(400, "BAD", "not a policy");
      nlohmann::ordered_json stored{{"id", "policy-" + std::to_string(++created)}};
      for (auto& [key, value] : policy.items()) {
        if (key != "id") stored[key] = value;
      }
      // Indexing creates an unknown collection, so a POST succeeds where a GET of the same path
      // would still be a 404.
      policies[path].push_back({stored, 1});
      return OnePolicy(policies[path].back(), 201);
    }
    return PolicyFailure(405, "METHOD", "not allowed");
  }
  // For "<collection>/policy-2" this gives the collection's key and the ID "policy-2"; neither
  // part is unescaped.
  auto slash = path.rfind('/');
  auto found = policies.find(path.substr(0, slash));
  std::string id = path.substr(slash + 1);
  if (found == policies.end()) return PolicyFailure(404, "NF", "Policy " + id + " not found");
  auto& list = found->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->document.value("id", "") != id) continue;
    if (request.method == "GET") return OnePolicy(*it);
    if (request.method == "DELETE") {
      // Erasing invalidates the iterator, so the loop has to be left here.
      list.erase(it);
      return {204, ""};
    }
    if (request.method == "PUT") {
      // The tag decides before the body is parsed, and a refusal leaves document and version
      // untouched.
      if (request.Header("If-Match") != FakePolicyStore::Etag(it->version)) {
        return PolicyFailure(412, "PRECONDITION", "Policy " + id + " was changed by someone else");
      }
      auto policy = nlohmann::ordered_json::parse(request.body, nullptr, false);
      if (!policy.is_object()) return PolicyFailure(400, "BAD", "not a policy");
      // The replacement is a whole new document: members missing from the body are dropped, and
      // the ID comes from the path whatever the body says.
      nlohmann::ordered_json stored{{"id", id}};
      for (auto& [key, value] : policy.items()) {
        if (key != "id") stored[key] = value;
      }
      it->document = stored;
      ++it->version;
      return OnePolicy(*it);
    }
  }
  // Also the answer to a POST on an existing policy, since the loop has no branch for it.
  return PolicyFailure(404, "NF", "Policy " + id + " not found");
}

}  // namespace zt::api::testing
