// A scripted UVD authentication repository and account list for the login's tests: every
// call is recorded as "Operation(arg, ...)" and answered from a queue per operation (the
// default answer when the queue is empty).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "infra_plugin/commands/sk/init.h"
#include "infra_plugin/errors/errors.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::testing {

// Exactly 64 characters, the length at which the login takes the -p value for an API key; the flag
// table in init_test.cpp sends 63 and 65 characters to the password login instead.
inline const std::string kApiKey64(64, 'k');

// A refusal of the infrastructure API naming an exception.
inline Error ApiRefusal(const std::string& exception) {
  // The exception name leads the message, before the colon, and the kind marks the error as one
  // from the infrastructure API.
  return Error(exception + ": refused by the infrastructure API", ErrorKind::kInfraApi);
}
// A refusal of the identity service with a requirement.
inline Error UVDRefusal(const std::string& code, const std::string& requirement) {
  errors::UVDError error;
  error.ErrorCode = code;
  error.ErrorMessage = "Second factor required";
  // The requirement goes into the nested Requirements, apart from the outer code and message. A
  // refused login prints this inner pair, so its text reads "<requirement> Needs <requirement>".
  error.Requirements.ErrorCode = requirement;
  error.Requirements.ErrorMessage = "Needs " + requirement;
  return error.AsError();
}

// Each override turns its arguments into strings and hands them to Key, Token or, for the phone
// starts, straight to Record, which logs the call and takes the next scripted refusal. The fields
// are public so that a test can change the default answers and read the log.
class ScriptedAuthRepository : public client::UVDAuthRepository {
 public:
  // Grows over the life of the object, refused calls included; a test that runs several logins
  // clears it between them to compare one login at a time.
  std::vector<std::string> calls;
  // The key is the bare operation name without its arguments. A name that matches no operation is
  // never consumed, and the call meant to fail then succeeds.
  std::map<std::string, std::deque<Error>> refusals;  // per operation, in order
  // The answer of every AuthenticateSK operation. It equals the key the tests type, so a password
  // login and an API key login leave the same settings behind.
  std::string api_key = kApiKey64;
  // The account tests find the first two values again in the settings, as uvd_token "uvd-token-1"
  // and uvd_user_id "777".
  client::UVDToken token{"uvd-token-1", 777, "Bearer", 3600, 0};
  std::string phone_token = "phone-token-1";

  // Each refusal serves one call: two queued for an operation fail its next two calls, and the
  // third gets the default answer.
  void Refuse(const std::string& operation, Error error) {
    refusals[operation].push_back(std::move(error));
  }

  Result<client::UVDToken> AuthenticateIAMWith2FAPhoneFactor(std::int64_t account,
                                                             const std::string& t) override {
    return Token("AuthenticateIAMWith2FAPhoneFactor", {N(account), t});
  }
  Result<client::UVDToken> AuthenticateIAMWith2FASecurityQuestion(
      std::int64_t account, std::int64_t question, const std::string& answer) override {
    return Token("AuthenticateIAMWith2FASecurityQuestion", {N(account), N(question), answer});
  }
  Result<client::UVDToken> AuthenticateIAMWith2FATOTP(std::int64_t account,
                                                      const std::string& code) override {
    return Token("AuthenticateIAMWith2FATOTP", {N(account), code});
  }
  Result<client::UVDToken> AuthenticateIAMWith2FAVerisign(std::int64_t account,
                                                          const std::string& code) override {
    return Token("AuthenticateIAMWith2FAVerisign", {N(account), code});
  }
  Result<client::UVDToken> AuthenticateIAMWithIAMToken(std::int64_t account) override {
    return Token("AuthenticateIAMWithIAMToken", {N(account)});
  }
  Result<client::UVDToken> AuthenticateIAMWithMFA(std::int64_t account, std::int64_t question,
                                                  const std::string& answer,
                                                  const std::string& code, const std::string& t,
                                                  const std::string& vendor) override {
    // Empty arguments stay in the list, so their commas remain: account 42, question 102, answer b
    // and code 5 with neither token nor vendor record as "(42,102,b,5,,)".
    return Token("AuthenticateIAMWithMFA", {N(account), N(question), answer, code, t, vendor});
  }
  Result<std::string> AuthenticateSKWith2FAPhoneFactor(const std::string& e, const std::string& u,
                                                       const std::string& p,
                                                       const std::string& t) override {
    return Key("AuthenticateSKWith2FAPhoneFactor", {e, u, p, t});
  }
  Result<std::string> AuthenticateSKWith2FATOTP(const std::string& e, const std::string& u,
                                                const std::string& p,
                                                const std::string& code) override {
    return Key("AuthenticateSKWith2FATOTP", {e, u, p, code});
  }
  Result<std::string> AuthenticateSKWith2FAVerisign(const std::string& e, const std::string& u,
                                                    const std::string& p,
                                                    const std::string& code) override {
    return Key("AuthenticateSKWith2FAVerisign", {e, u, p, code});
  }
  Result<std::string> AuthenticateSKWithAPIKey(const std::string& e, const std::string& u,
                                               const std::string& key) override {
    // A key of 64 characters is shortened to KEY64 to keep expected calls readable; a key of
    // another length is recorded in full, so a wrong choice of login shows in the failure.
    return Key("AuthenticateSKWithAPIKey", {e, u, key.size() == 64 ? "KEY64" : key});
  }
  Result<std::string> AuthenticateSKWithMFA(const std::string& e, const std::string& u,
                                            const std::string& p, std::int64_t question,
                                            const std::string& answer, const std::string& code,
                                            const std::string& t,
                                            const std::string& vendor) override {
    return Key("AuthenticateSKWithMFA", {e, u, p, N(question), answer, code, t, vendor});
  }
  Result<std::string> AuthenticateSKWithPassword(const std::string& e, const std::string& u,
                                                 const std::string& p) override {
    return Key("AuthenticateSKWithPassword", {e, u, p});
  }
  Result<std::string> AuthenticateSKWithPasswordAndSecurityQuestion(
      const std::string& e, const std::string& u, const std::string& p, std::int64_t question,
      const std::string& answer) override {
    return Key("AuthenticateSKWithPasswordAndSecurityQuestion", {e, u, p, N(question), answer});
  }
  Result<client::PhoneAuthenticationToken> InitIAMPhoneAuthentication(
      std::int64_t account) override {
    // The phone starts answer with phone_token rather than a key or a UVD token, so they call
    // Record themselves instead of going through Key or Token.
    if (auto refused = Record("InitIAMPhoneAuthentication", {N(account)})) return Fail(*refused);
    return client::PhoneAuthenticationToken{phone_token};
  }
  Result<std::string> InitSKPhoneAuthentication(const std::string& e, const std::string& u,
                                                const std::string& p) override {
    if (auto refused = Record("InitSKPhoneAuthentication", {e, u, p})) return Fail(*refused);
    return phone_token;
  }

 private:
  static std::string N(std::int64_t value) { return std::to_string(value); }
  // Returns the refusal to answer with, or nullopt when the caller should give its default answer.
  std::optional<Error> Record(const std::string& operation, const std::vector<std::string>& args) {
    // Logged before the queue is looked at, so that a refused call is recorded too.
    calls.push_back(operation + "(" + toolkit::Join(args, ",") + ")");
    // For an operation with nothing scripted, operator[] creates an empty queue, which reads as no
    // refusal.
    auto& queue = refusals[operation];
    if (queue.empty()) return std::nullopt;
    // Copied before the pop, since front() returns a reference to the element that pop_front
    // destroys.
    Error refusal = queue.front();
    queue.pop_front();
    return refusal;
  }
  Result<std::string> Key(const std::string& operation, const std::vector<std::string>& args) {
    if (auto refused = Record(operation, args)) return Fail(*refused);
    return api_key;
  }
  Result<client::UVDToken> Token(const std::string& operation,
                                 const std::vector<std::string>& args) {
    if (auto refused = Record(operation, args)) return Fail(*refused);
    return token;
  }
};

class ListedAccounts : public commands::sk::AccountRepository {
 public:
  // An empty list until a test assigns accounts or an error; every call returns the same result.
  Result<std::vector<commands::sk::LoginAccount>> result =
      std::vector<commands::sk::LoginAccount>{};
  // Counts the lookups, so a test can tell whether a login asked for the account list at all.
  int calls = 0;
  Result<std::vector<commands::sk::LoginAccount>> V1Accounts() override {
    ++calls;
    return result;
  }
};

}  // namespace zt::infra_plugin::testing
