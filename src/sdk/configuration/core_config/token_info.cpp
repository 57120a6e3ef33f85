#include "sdk/configuration/core_config/token_info.h"

#include <vector>

#include "platform/crypto.h"
#include "toolkit/json_record.h"

namespace zt::sdk::configuration::core_config {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Signed tokens use the URL-safe alphabet without padding; older tokens and hand-made
// ones use the standard alphabet, padded or not. All of these decode.
std::optional<std::string> Base64Decode(std::string_view text) {
  std::string standard(text);
  for (char& c : standard) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  switch (standard.size() % 4) {
    case 1:
      return std::nullopt;
    case 2:
      standard += "==";
      break;
    case 3:
      standard += "=";
      break;
    default:
      break;
  }
  return platform::DecodeBase64(standard);
}

// The claims are read by the rules of the configuration files: exact key, else
// regardless of case; a claim of the wrong type empties the whole result.
template <class Info>
Info ReadClaims(std::string_view stored_token) {
  std::optional<std::string> bytes = DecodeTokenClaims(stored_token);
  if (!bytes) return {};
  Info info;
  if (!toolkit::DecodeJson(*bytes, &info)) return {};
  return info;
}

}  // namespace

std::optional<std::string> DecodeTokenClaims(std::string_view stored_token) {
  std::vector<std::string_view> words = Split(stored_token, ' ');
  if (words.size() < 2) return std::nullopt;
  std::vector<std::string_view> segments = Split(words[1], '.');
  if (segments.size() < 3) return std::nullopt;
  return Base64Decode(segments[1]);
}

void DescribeJson(toolkit::JsonFields& fields, AccountsInfo& info) {
  fields.Field("bss", &info.AccountID).Field("uvd", &info.UVDAccountID);
}

void DescribeJson(toolkit::JsonFields& fields, IAMTokenInfo& info) {
  fields.Field("iam_id", &info.IAMID)
      .Field("email", &info.UserEmail)
      .Field("account", &info.Accounts);
}

void DescribeJson(toolkit::JsonFields& fields, UAATokenInfo& info) {
  fields.Field("user_name", &info.Username)
      .Field("email", &info.Email)
      .Field("user_id", &info.UserGUID);
}

IAMTokenInfo NewIAMTokenInfo(std::string_view stored_token) {
  return ReadClaims<IAMTokenInfo>(stored_token);
}

UAATokenInfo NewUAATokenInfo(std::string_view stored_token) {
  return ReadClaims<UAATokenInfo>(stored_token);
}

}  // namespace zt::sdk::configuration::core_config
