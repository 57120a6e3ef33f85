// Generated names and texts for the masking properties: names that hold a secret word in
// any letter case, with affixes and separators around it, and secrets that show wherever
// they leak (every secret starts with kSecretStart, which no generated text holds otherwise).
//
//   SecretPlanter plant(7);
//   std::string name = plant.SecretName("_-.");     // "myAPI-Key_value", "PWDs", ...
//   std::string text = "{" + plant.JsonString(name) + ":" + plant.JsonString(plant.Secret()) + "}";
#pragma once

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace zt::testing {

inline constexpr std::string_view kSecretStart = "QJX";

inline constexpr std::array<std::string_view, 17> kSecretWords = {
    "password", "passwd",     "pwd",          "secret",        "token",  "key",
    "passcode", "passphrase", "credential",   "authorization", "cookie", "hash",
    "answer",   "signature",  "securitycode", "jwt",           "session"};

// Secret only as words of their own ("X-Sig", "otpCode"); "auth" only as the last word.
inline constexpr std::array<std::string_view, 3> kSecretNameWords = {"otp", "sig", "auth"};

class SecretPlanter {
 public:
  explicit SecretPlanter(unsigned seed) : rng_(seed) {}

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool OneIn(int n) { return Pick(n) == 0; }
  template <class T, std::size_t N>
  const T& Any(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
  }

  // kSecretStart and eight letters or digits.
  std::string Secret() {
    static constexpr std::string_view kLetters = "ABCDEFGHKLMNPRSTUVWYZ23456789";
    std::string secret(kSecretStart);
    for (int i = 0; i < 8; ++i) secret += kLetters[static_cast<std::size_t>(Pick(29))];
    return secret;
  }

  // A secret word with an affix before and after it (or none), joined by one of
  // `separators` (or nothing), which may split the word too, each letter in either case.
  std::string SecretName(std::string_view separators) {
    static constexpr std::array<std::string_view, 8> kBefore = {"",     "my",  "client", "x",
                                                                "user", "new", "api",    "db"};
    static constexpr std::array<std::string_view, 6> kAfter = {"", "s", "id", "value", "2", "old"};
    auto separator = [&]() -> std::string {
      if (separators.empty() || OneIn(3)) return "";
      return std::string(
          1, separators[static_cast<std::size_t>(Pick(static_cast<int>(separators.size())))]);
    };
    std::string before(Any(kBefore));
    std::string after(Any(kAfter));
    std::string word(Any(kSecretWords));
    // Now and then a separator inside the word too ("pass_word", "Api-Ke-y").
    if (OneIn(4))
      word.insert(static_cast<std::size_t>(1 + Pick(static_cast<int>(word.size()) - 1)),
                  separator());
    std::string name = before + (before.empty() ? "" : separator()) + word +
                       (after.empty() ? "" : separator()) + after;
    for (char& c : name) {
      if (c >= 'a' && c <= 'z' && OneIn(3)) c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
  }

  // A name whose secret word stands as a word of its own (kSecretNameWords): set apart by
  // one of `separators` or by capitals ("X-Sig", "otpCode", "basic_AUTH"), "auth" last.
  std::string SecretWordName(std::string_view separators) {
    static constexpr std::array<std::string_view, 5> kBefore = {"", "x", "user", "basic", "api"};
    static constexpr std::array<std::string_view, 5> kAfter = {"", "code", "value", "2", "s"};
    std::string word(Any(kSecretNameWords));
    std::string before(Any(kBefore));
    std::string after(word == "auth" ? Any(std::array<std::string_view, 2>{"", "2"}) : Any(kAfter));
    bool camel = separators.empty() || OneIn(2);
    auto join = [&](std::string left, std::string right) {
      if (left.empty() || right.empty()) return left + right;
      if (right == "s" || right == "2") return left + right;  // "sigs", "auth2"
      if (camel) {
        right[0] = static_cast<char>(right[0] - 'a' + 'A');
        return left + right;
      }
      return left +
             separators[static_cast<std::size_t>(Pick(static_cast<int>(separators.size())))] +
             right;
    };
    std::string name = join(join(before, word), after);
    if (!camel && OneIn(3)) {
      for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // "X-SIG"
      }
    }
    return name;
  }

  // `text` as a JSON string literal: quotes, backslashes and slashes each in one of their
  // escapes, control characters as \u escapes or their short forms, and now and then a
  // letter of a name as a \u escape when `escape_letters` (never one of a secret, which
  // must show as itself if it leaks).
  std::string JsonString(std::string_view text, bool escape_letters = false) {
    std::string out = "\"";
    for (unsigned char c : text) {
      if (c == '"') {
        out += OneIn(2) ? "\\\"" : "\\u0022";
      } else if (c == '\\') {
        out += OneIn(2) ? "\\\\" : "\\u005c";
      } else if (c == '/') {
        out += OneIn(2) ? "/" : "\\/";
      } else if (c == '\n') {
        out += OneIn(2) ? "\\n" : "\\u000a";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c < 0x20 || (escape_letters &&
                              ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && OneIn(4))) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        out += escape;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out + "\"";
  }

  // Blanks and line breaks as JSON allows them between tokens.
  std::string JsonSpace() {
    static constexpr std::array<std::string_view, 6> kSpaces = {"",   " ",      "\n ",
                                                                "\t", "\r\n  ", "  "};
    return std::string(Any(kSpaces));
  }

 private:
  std::mt19937 rng_;
};

}  // namespace zt::testing
