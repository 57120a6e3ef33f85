// Credential masking of traced exchanges: a secret planted in any traced text, in any of
// the forms credentials take on the wire (keys escaped, in camel case or with a line break
// before the colon, a value cut short, a URL inside a JSON string), never survives Sanitize. The
// first byte picks the form and the key, the rest is the text around it; the plant stands on lines
// of its own so that the text around cannot change what it means.
#include <array>
#include <cstdio>
#include <string>

#include "fuzz_target.h"
#include "sdk/trace/trace.h"

namespace sanitize_target {

namespace {

constexpr std::string_view kSecret = "Zq7Secret9x";

constexpr std::array<std::string_view, 12> kKeys = {
    "password",  "access_token", "refresh_token", "apikey",      "passcode",      "client_secret",
    "secret",    "private_key",  "passphrase",    "api_key",     "credentials",   "nextPageToken"};

// "private_key" as "privateKey".
std::string CamelCase(std::string_view key) {
  std::string out;
  bool upper = false;
  for (char c : key) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    upper = false;
  }
  return out;
}

// The key with its first letter written as a JSON escape ("\u0070assword").
std::string EscapedFirstLetter(std::string_view key) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(key[0]));
  return escape + std::string(key.substr(1));
}

constexpr int kForms = 16;

std::string Plant(unsigned char choice, std::string_view key) {
  const std::string k(key);
  const std::string s(kSecret);
  switch (choice % kForms) {
    case 11:
      return "{\"" + k + "\"\n : \"" + s + "\"}";
    case 12:
      return "{\"" + EscapedFirstLetter(k) + "\":\"" + s + "\"}";
    case 13:
      return "{\"" + CamelCase(k) + "\":[\"" + s + "\"]}";
    case 14:
      return "{\"n\":1,\"" + k + "\":\"" + s;  // cut short: the next line is other text
    case 15:
      return "{\"url\":\"https:\\/\\/user:" + s + "@api.zantrel.test\\/v2\"}";
    case 0:
      return "{\"" + k + "\":\"" + s + "\"}";
    case 1:
      return "{\"outer\":{\"" + k + "\": \"x" + s + "\\\\\"}}";
    case 2:
      return "{\"" + k + "\":{\"value\":\"" + s + "\",\"n\":1}}";
    case 3:
      return "{\"" + k + "\":[\"" + s + "\"]}";
    case 4:
      return "{\"note\":\"{\\\"" + k + "\\\":\\\"" + s + "\\\"}\"}";
    case 5:
      return "grant_type=x&" + k + "=" + s + "&scope=";
    case 6:
      return "GET /v1/list?" + k + "=" + s + "&limit=5 HTTP/1.1";
    case 7:
      return "Authorization: Bearer " + s;
    case 8:
      return "Cookie: session=" + s;
    case 9:
      return "X-Auth-Refresh-Token: " + s;
    default:
      return "{\"url\":\"https://user:" + s + "@api.zantrel.test/v2\"}";
  }
}

// The text without any occurrence of the secret, so that only the plant can show it.
std::string WithoutSecret(std::string_view text) {
  std::string out(text);
  for (std::size_t at; (at = out.find(kSecret)) != std::string::npos;) out.erase(at, 1);
  return out;
}

}  // namespace

ZT_FUZZ_TARGET(sanitize) {
  if (data.empty()) return;
  unsigned char choice = static_cast<unsigned char>(data[0]);
  std::string around = WithoutSecret(data.substr(1));
  std::size_t middle = around.size() / 2;
  std::string plant = Plant(choice, kKeys[(choice / kForms) % kKeys.size()]);
  std::string text = around.substr(0, middle) + "\n" + plant + "\n" + around.substr(middle);
  std::string masked = zt::sdk::trace::Sanitize(text);
  ZT_FUZZ_CHECK_MSG(masked.find(kSecret) == std::string::npos, masked);
}

}  // namespace sanitize_target
