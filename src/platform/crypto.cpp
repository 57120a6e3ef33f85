/*
 * Builds an HMAC from the Digest and Sha256 that each system supplies, and converts bytes to and
 * from base64. One alphabet drives both directions: the encoder indexes it by six-bit value, the
 * decoder reads a table derived from it at compile time. No state is kept between calls.
 */
#include "platform/crypto.h"

#include <array>

namespace zt::platform {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet; -1 marks a byte outside it, '=' included, so that DecodeBase64 can reject by
// sign.
constexpr std::array<signed char, 256> DecodeTable() {
  std::array<signed char, 256> table{};
  table.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  }
  return table;
}
constexpr auto kDecode = DecodeTable();

}  // namespace

// RFC 2104 over the system's SHA-256, the same on every system.
std::string HmacSha256(std::string_view key, std::string_view text) {
  constexpr std::size_t kBlockSize = 64;
  // Declared outside the branch because key becomes a view of its bytes and is read until the pads
  // are done.
  std::string hashed_key;
  if (key.size() > kBlockSize) {
    hashed_key = Sha256(key);
    key = hashed_key;
  }
  std::string inner_pad(kBlockSize, '\x36');
  std::string outer_pad(kBlockSize, '\x5c');
  for (std::size_t i = 0; i < key.size(); ++i) {
    inner_pad[i] = static_cast<char>(inner_pad[i] ^ key[i]);
    outer_pad[i] = static_cast<char>(outer_pad[i] ^ key[i]);
  }
  auto inner = Digest::Start(DigestAlgorithm::kSha256);
  if (!inner) return std::string();
  (*inner)->Update(inner_pad);
  (*inner)->Update(text);
  auto inner_mac = (*inner)->Finish();
  if (!inner_mac) return std::string();
  return Sha256(outer_pad + *inner_mac);
}

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve(4 * ((bytes.size() + 2) / 3));
  std::size_t i = 0;
  auto at = [&](std::size_t k) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[k]));
  };
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  std::size_t left = bytes.size() - i;
  if (left > 0) {
    // The missing bytes count as zero: for "M" (0x4D) n is 0x4D0000, whose top two sextets are 19
    // and 16, giving "TQ==".
    unsigned n = at(i) << 16 | (left == 2 ? at(i + 1) << 8 : 0);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += left == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    unsigned n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Only the counted tail skips the table, so a misplaced '=' fails: in "ab=c" padding is 1,
      // the 'c' is skipped and the '=' looks up as -1.
      bool pad = i + k >= text.size() - padding;
      int value = pad ? 0 : kDecode[static_cast<unsigned char>(c)];
      if (value < 0) return std::nullopt;
      n = n << 6 | static_cast<unsigned>(value);
    }
    out += static_cast<char>(n >> 16);
    out += static_cast<char>((n >> 8) & 0xff);
    out += static_cast<char>(n & 0xff);
  }
  // Padding was decoded as zero bits: "TQ==" yields 4D 00 00, cut by two to "M".
  out.resize(out.size() - padding);
  return out;
}

}  // namespace zt::platform
