/*
 * Works on strings as raw bytes, with one decoder deciding what counts as valid UTF-8. Counting
 * and blank checks walk a text by adding the size that decoder reports, so they agree on where
 * characters start. No state is kept between calls. Trimming returns a view into the caller's
 * text, which must outlive it, while replacing, joining and splitting build new strings.
 */
#include "toolkit/text.h"

namespace zt::toolkit {

std::string_view Trim(std::string_view text, std::string_view characters) {
  // Works byte by byte, so `characters` is a set of single bytes. For " ab " the start is 1 and
  // the last kept byte is 2, giving a length of 2.
  std::size_t start = text.find_first_not_of(characters);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(characters) - start + 1);
}

std::string ToLowerASCII(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLowerASCII(c);
  return lower;
}

bool EqualFoldASCII(std::string_view a, std::string_view b) {
  // Unequal lengths can be rejected early because folding never changes the byte count.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerASCII(a[i]) != ToLowerASCII(b[i])) return false;
  }
  return true;
}

bool HasPrefixFoldASCII(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualFoldASCII(text.substr(0, prefix.size()), prefix);
}

bool HasSuffixFoldASCII(std::string_view text, std::string_view suffix) {
  // The size test must come first, or the subtraction would wrap around when the suffix is longer.
  return text.size() >= suffix.size() &&
         EqualFoldASCII(text.substr(text.size() - suffix.size()), suffix);
}

DecodedRune DecodeRune(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t rune = 0;
  char32_t minimum = 0;
  // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 upward
  // would exceed U+10FFFF, so none of them is accepted as a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, rune = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, rune = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, rune = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text yields the default result, which consumes one byte
  // so that a caller can go on at the next.
  if (pos + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    rune = (rune << 6) | (next & 0x3F);
  }
  // Catches sequences with well-formed bytes but a forbidden value: E0 80 80 gives 0, below its
  // minimum of 0x800.
  if (rune < minimum || rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) return {};
  return {rune, length, true};
}

std::size_t RuneCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += DecodeRune(text, pos).size) ++count;
  return count;
}

bool IsBlank(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const DecodedRune decoded = DecodeRune(text, pos);
    if (!decoded.valid || !IsWhiteSpaceRune(decoded.rune)) return false;
    pos += decoded.size;
  }
  return true;
}

void AppendRune(std::string& out, char32_t rune) {
  if (rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) rune = kReplacementCharacter;
  if (rune < 0x80) {
    out.push_back(static_cast<char>(rune));
  } else if (rune < 0x800) {
    // For U+00E9 the top bits give C3 and the low six give A9.
    out.push_back(static_cast<char>(0xC0 | (rune >> 6)));
    out.push_back(static_cast<char>(0x80 | (rune & 0x3F)));
  } else if (rune < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (rune >> 12)));
    out.push_back(static_cast<char>(0x80 | ((rune >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (rune & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (rune >> 18)));
    out.push_back(static_cast<char>(0x80 | ((rune >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((rune >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (rune & 0x3F)));
  }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match at `start` forever without advancing it.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  // The search resumes behind the hit in the source, so inserted text is never scanned again:
  // "aaa" with "aa" replaced by "b" gives "ba".
  for (std::size_t hit; (hit = text.find(from, start)) != std::string_view::npos;
       start = hit + from.size()) {
    out.append(text, start, hit - start);
    out.append(to);
  }
  out.append(text, start);
  return out;
}

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(items[i]);
  }
  return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  for (std::size_t hit; (hit = text.find(separator, start)) != std::string_view::npos;
       start = hit + separator.size()) {
    pieces.emplace_back(text.substr(start, hit - start));
  }
  // The rest is added even when empty, so "a,," split at "," gives "a" and two empty pieces.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace zt::toolkit
