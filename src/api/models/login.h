// What login asks of the platform before it asks for a token: the authorization server's
// questions, and where the identity service takes token requests and hands out passcodes.
#pragma once

#include <string>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

// "TEXT" (visible input) or "PASSWORD" (hidden input); empty for any other server type.
using LoginPromptType = std::string;

inline constexpr const char* kLoginPromptTypeText = "TEXT";
inline constexpr const char* kLoginPromptTypePassword = "PASSWORD";

struct LoginPrompt {
  LoginPromptType Type;
  std::string DisplayName;  // the question put to the user
  bool operator==(const LoginPrompt&) const = default;
};

struct IAMInfo {
  std::string TokenEndpoint;     // "token_endpoint"
  std::string PasscodeEndpoint;  // "PasscodeEndpoint" (any letter case)
  bool operator==(const IAMInfo&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, IAMInfo& info);

}  // namespace zt::api::models
