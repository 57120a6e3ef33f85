#include "sdk/configuration/core_config/token_info.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <vector>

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

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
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
  size_t padding = 0;
  while (padding < 2 && padding < standard.size() &&
         standard[standard.size() - 1 - padding] == '=') {
    ++padding;
  }
  for (size_t i = 0; i < standard.size() - padding; ++i) {
    // EVP_DecodeBlock skips blanks and line ends; a token holds none.
    if (!IsBase64Letter(standard[i])) return std::nullopt;
  }
  if (standard.empty()) return std::string();
  std::string decoded(standard.size() / 4 * 3, '\0');
  int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                               reinterpret_cast<const unsigned char*>(standard.data()),
                               static_cast<int>(standard.size()));
  if (length < 0 || static_cast<size_t>(length) < padding) return std::nullopt;
  decoded.resize(static_cast<size_t>(length) - padding);
  return decoded;
}

bool EqualFoldAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The member of that name, else one whose name matches without regard to case.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
  auto exact = object.find(name);
  if (exact != object.end()) return &*exact;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (EqualFoldAscii(it.key(), name)) return &*it;
  }
  return nullptr;
}

// Fills a string field; false when the claim has another type.
bool ReadString(const nlohmann::json& object, std::string_view name, std::string& field) {
  const nlohmann::json* value = Member(object, name);
  if (value == nullptr || value->is_null()) return true;
  if (!value->is_string()) return false;
  field = value->get<std::string>();
  return true;
}

// The claims object, or nothing; a top-level null reads as an empty object.
std::optional<nlohmann::json> ClaimsObject(std::string_view stored_token) {
  std::optional<std::string> bytes = DecodeTokenClaims(stored_token);
  if (!bytes) return std::nullopt;
  nlohmann::json claims = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (claims.is_null()) return nlohmann::json::object();
  if (!claims.is_object()) return std::nullopt;
  return claims;
}

}  // namespace

std::optional<std::string> DecodeTokenClaims(std::string_view stored_token) {
  std::vector<std::string_view> words = Split(stored_token, ' ');
  if (words.size() < 2) return std::nullopt;
  std::vector<std::string_view> segments = Split(words[1], '.');
  if (segments.size() < 3) return std::nullopt;
  return Base64Decode(segments[1]);
}

IAMTokenInfo NewIAMTokenInfo(std::string_view stored_token) {
  std::optional<nlohmann::json> claims = ClaimsObject(stored_token);
  if (!claims) return {};
  IAMTokenInfo info;
  if (!ReadString(*claims, "iam_id", info.IAMID)) return {};
  if (!ReadString(*claims, "email", info.UserEmail)) return {};
  if (const nlohmann::json* account = Member(*claims, "account");
      account != nullptr && !account->is_null()) {
    if (!account->is_object()) return {};
    if (!ReadString(*account, "bss", info.Accounts.AccountID)) return {};
    if (!ReadString(*account, "uvd", info.Accounts.UVDAccountID)) return {};
  }
  return info;
}

UAATokenInfo NewUAATokenInfo(std::string_view stored_token) {
  std::optional<nlohmann::json> claims = ClaimsObject(stored_token);
  if (!claims) return {};
  UAATokenInfo info;
  if (!ReadString(*claims, "user_name", info.Username)) return {};
  if (!ReadString(*claims, "email", info.Email)) return {};
  if (!ReadString(*claims, "user_id", info.UserGUID)) return {};
  return info;
}

}  // namespace zt::sdk::configuration::core_config
