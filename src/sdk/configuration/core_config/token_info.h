// The claims of a stored token ("<type> <header>.<claims>.<signature>"). A token that
// cannot be decoded gives empty claims, never an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::sdk::configuration::core_config {

// An account pair; other parts of the program use it for the same pair.
struct AccountsInfo {
  std::string AccountID;     // "bss"
  std::string UVDAccountID;  // "uvd"
  bool operator==(const AccountsInfo&) const = default;
};

struct IAMTokenInfo {
  std::string IAMID;      // "iam_id"
  std::string UserEmail;  // "email"
  AccountsInfo Accounts;  // "account"
  bool operator==(const IAMTokenInfo&) const = default;
};

struct UAATokenInfo {
  std::string Username;  // "user_name"
  std::string Email;     // "email"
  std::string UserGUID;  // "user_id"
  bool operator==(const UAATokenInfo&) const = default;
};

// The claims' JSON forms, for the toolkit's record reader.
void DescribeJson(toolkit::JsonFields& fields, AccountsInfo& info);
void DescribeJson(toolkit::JsonFields& fields, IAMTokenInfo& info);
void DescribeJson(toolkit::JsonFields& fields, UAATokenInfo& info);

IAMTokenInfo NewIAMTokenInfo(std::string_view stored_token);
UAATokenInfo NewUAATokenInfo(std::string_view stored_token);

// The decoded claims part of a stored token, or nothing when the token has no
// decodable claims part. Accepts the URL-safe and the standard alphabet, with or
// without padding.
std::optional<std::string> DecodeTokenClaims(std::string_view stored_token);

}  // namespace zt::sdk::configuration::core_config
