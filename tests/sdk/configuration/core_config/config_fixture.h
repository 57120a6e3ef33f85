// Shared by the configuration store tests: a temporary configuration directory, an
// error recorder, and token text with given claims.
#pragma once

#include <openssl/evp.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "sdk/configuration/core_config/store.h"
#include "support/temp_dir.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config::testing {

struct ErrorRecorder {
  std::vector<Error> errors;
  ErrorHandler Handler() {
    return [this](const Error& error) { errors.push_back(error); };
  }
};

// "Bearer <header>.<claims>.<signature>" with the claims in the URL-safe alphabet.
inline std::string TokenWithClaims(const std::string& claims_json) {
  std::string out(4 * ((claims_json.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(claims_json.data()),
                               static_cast<int>(claims_json.size()));
  out.resize(static_cast<size_t>(length));
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return "Bearer eyJhbGciOiJSUzI1NiJ9." + out + ".c2ln";
}

inline unsigned ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

}  // namespace zt::sdk::configuration::core_config::testing
