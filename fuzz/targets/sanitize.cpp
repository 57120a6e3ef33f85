// Credential masking of traced exchanges: a secret planted in any traced text under any name
// that holds a secret word (in any letter case, with words before and after it), in any of
// the forms credentials take on the wire (JSON members, also held in strings two levels down
// or with an escaped name, or named by a sibling name member, header lines with any spacing,
// ending in a bare CR or quoted in a message, form fields ending at "&", a blank or a quote,
// after a blank or in quotes, XML elements and attributes, a URL's password, also holding
// "/", "#", "?" or "@", or a token as its user name, before one host or a list of them, an
// empty host or one beyond ASCII, after a user name holding an "@"; a name spelt with the
// letters the record readers fold, the KELVIN SIGN and the LONG S), never survives
// Sanitize, nor SanitizeCutShort of the text cut anywhere inside or after the secret. The
// secret may begin with digits and "/", "?" or "#", as generated passwords do. Byte 0 picks
// the form and what the secret begins with, bytes 1 and 2 the name, byte 3 whether and where
// the text is cut; the rest is the text around it, and the plant stands on lines of its own
// so that the text around cannot change what it means. An https URL whose secret begins
// with digits that can be a port is a host, its port and a path to every HTTP client, and
// holds no password: Sanitize shows that plant as it came, but for a user name before its
// host; byte 1, odd, plants it under a connection string's scheme instead, never shown.
// Byte 1 also joins the hosts after a connection string's password or token, and after an
// https token, in the ways the host reading refuses (an empty member, a port alone, a
// trailing comma, ";" or "!"): a token alone before them never survives either. Byte 2, in
// the token forms, gives the token an empty password, as an API key is given ("KEY:"), and
// puts ports alone in place of the hosts: neither survives.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "fuzz_target.h"
#include "sdk/trace/trace.h"

namespace sanitize_target {

namespace {

// No part of the text around holds the secret's start, so any "Zq7" shown is the plant's.
constexpr std::string_view kSecret = "Zq7Secret9x";
constexpr std::string_view kSecretStart = "Zq7";

constexpr std::array<std::string_view, 16> kWords = {
    "password", "passwd",     "pwd",        "secret",        "token",  "key",
    "passcode", "passphrase", "credential", "authorization", "cookie", "hash",
    "answer",   "signature",  "jwt",        "session"};
// Secret only as words of their own, "auth" only last.
constexpr std::array<std::string_view, 6> kWordNames = {"otp",       "X-Sig",  "otp_code",
                                                        "basicAuth", "X-AUTH", "urlSig"};
constexpr std::array<std::string_view, 4> kBefore = {"", "client_", "X-Auth-", "my"};
constexpr std::array<std::string_view, 4> kAfter = {"", "_id", "Value", "s"};

// A name from 16 bits: the word, what stands before and after it, and which letters are
// upper-case.
std::string Name(unsigned bits) {
  std::string name = std::string(kBefore[bits % 4]) +
                     std::string(kWords[(bits / 4) % kWords.size()]) +
                     std::string(kAfter[(bits / 64) % 4]);
  unsigned upper = bits / 256;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (((upper >> (i % 8)) & 1) != 0 && name[i] >= 'a' && name[i] <= 'z') {
      name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
  }
  return name;
}

// The name with its first letter written as a JSON escape ("\u0070assword").
std::string EscapedFirstLetter(std::string_view name) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(name[0]));
  return escape + std::string(name.substr(1));
}

// The name with its k and s letters as the characters the record readers take for them:
// the KELVIN SIGN and the LONG S, written as UTF-8 or, when `escaped`, as JSON escapes.
std::string FoldedByTheReaders(std::string_view name, bool escaped) {
  std::string out;
  for (char c : name) {
    if (c == 'k' || c == 'K') {
      out += escaped ? "\\u212a" : "\xE2\x84\xAA";
    } else if (c == 's' || c == 'S') {
      out += escaped ? "\\u017F" : "\xC5\xBF";
    } else {
      out += c;
    }
  }
  return out;
}

constexpr int kForms = 37;

// What the secret begins with, by byte 0 / kForms (0 to 6): nothing, as the corpus planted
// before, or digits and "/", "?" or "#"; some digits can be a port, some cannot.
constexpr std::array<std::string_view, 7> kSecretHeads = {
    "", "12/", "12#", "12?", "4242424242/", "0/?#", "65535?/"};

std::string_view SecretHead(unsigned char choice) { return kSecretHeads[choice / kForms]; }

bool HeadReadsAsAPort(unsigned char choice) {
  std::string_view head = SecretHead(choice);
  std::size_t digits = head.find_first_not_of("0123456789");
  return digits > 0 && digits <= 5;
}

// The forms that plant the secret as a URL's password.
constexpr std::array<int, 10> kUrlPasswordForms = {14, 15, 16, 17, 24, 28, 29, 30, 32, 34};

// Forms whose secret cannot be told before its "@" is read: never cut. A user name alone
// reads as a host until then, and so does a password whose digits read as a port.
bool CutsNever(unsigned char choice) {
  int form = choice % kForms;
  if (form == 25 || form == 31 || form == 33) return true;
  return HeadReadsAsAPort(choice) && std::find(kUrlPasswordForms.begin(), kUrlPasswordForms.end(),
                                               form) != kUrlPasswordForms.end();
}

// The forms whose URL is an https one with the secret after its user name.
constexpr std::array<int, 7> kHttpsPasswordForms = {14, 15, 16, 17, 24, 33, 34};

// Whether the plant is an https URL that every HTTP client reads as a host, a port and a
// path, with the secret in that path: digits that can be a port begin it.
bool ReadByAnHttpClient(unsigned char choice) {
  return HeadReadsAsAPort(choice) &&
         std::find(kHttpsPasswordForms.begin(), kHttpsPasswordForms.end(), choice % kForms) !=
             kHttpsPasswordForms.end();
}

// The https plant under the scheme of a connection string, whose password is read more
// widely.
std::string AsAConnectionString(std::string plant) {
  plant.replace(plant.find("https:"), 6, "db:");
  return plant;
}

// Two hosts of a connection string joined as byte 1 / 16 picks (byte 1 names nothing in a
// URL's form, and every seed before this had it below 16): by a comma, as the host reading
// takes them, or in one of the ways it refuses, which a connection string may name them in
// all the same: an empty member, a port alone, a trailing comma, ";" or "!".
std::string JoinedHosts(std::string_view first, std::string_view second, unsigned char shape) {
  const std::string a(first);
  const std::string b(second);
  switch (shape / 16 % 6) {
    case 1:
      return a + ",," + b;
    case 2:
      return a + ",:2";
    case 3:
      return a + "," + b + ",";
    case 4:
      return a + ";" + b;
    case 5:
      return a + "!" + b;
    default:
      return a + "," + b;
  }
}

// The token forms' user part and hosts as byte 2 picks (byte 2 names nothing in them, and
// every seed before this had it 0): the token alone, or with an empty password as an API key
// is given ("KEY:"); before the hosts, or before ports alone (the host left to the default)
// in one of three ways by byte 1 / 16.
std::string TokenBefore(const std::string& token, std::string hosts, unsigned char shape,
                        unsigned char ports) {
  static constexpr std::array<std::string_view, 3> kPortsAlone = {":1,:2", ":5432", ":1;:2,"};
  if ((shape & 2) != 0) hosts = kPortsAlone[ports / 16 % kPortsAlone.size()];
  return token + ((shape & 1) != 0 ? ":@" : "@") + hosts;
}

std::string Plant(unsigned char choice, const std::string& n, unsigned char hosts,
                  unsigned char token_shape) {
  const std::string s = std::string(SecretHead(choice)) + std::string(kSecret);
  // A user name alone that holds "/", "?" or "#" is a host and its path: its digits only.
  const std::string head_digits(
      SecretHead(choice).substr(0, SecretHead(choice).find_first_not_of("0123456789")));
  const std::string token = head_digits + std::string(kSecret);
  // The delimiters inside the secret's letters: an "@" that digits and a path followed would
  // be read as the one that ends the password, as a host and its path follow it.
  const std::string delimited = std::string(SecretHead(choice)) +
                                std::string(kSecret.substr(0, 3)) + "/#?@" +
                                std::string(kSecret.substr(3));
  switch (choice % kForms) {
    case 0:
      return "{\"" + n + "\":\"" + s + "\"}";
    case 1:
      return "{\"outer\":{\"" + n + "\": \"x" + s + "\\\\\"}}";
    case 2:
      return "{\"" + n + "\":{\"value\":\"" + s + "\",\"n\":1}}";
    case 3:
      return "{\"" + n + "\":[\"" + s + "\"]}";
    case 4:
      return "{\"note\":\"{\\\"" + n + "\\\":\\\"" + s + "\\\"}\"}";
    case 5:
      return "{\"a\":\"{\\\"b\\\":\\\"{\\\\\\\"" + n + "\\\\\\\":\\\\\\\"" + s +
             "\\\\\\\"}\\\"}\"}";
    case 6:
      return "{\"" + EscapedFirstLetter(n) + "\":\"" + s + "\"}";
    case 7:
      return "{\"" + n + "\"\n : \"" + s + "\"}";
    case 8:
      return "{\"n\":1,\"" + n + "\":\"" + s;  // cut short: the next line is other text
    case 9:
      return "grant_type=x&" + n + "=" + s + "&scope=";
    case 10:
      return "GET /v1/list?" + n + "=" + s + "&limit=5 HTTP/1.1";
    case 11:
      return "x=1 " + n + "=" + s + " y=2 '" + n + "=" + s + "'z\"" + n + "=" + s + "\"";
    case 12:
      return n + ": Bearer " + s;
    case 13:
      return n + " :\t" + s;
    case 14:
      return "{\"url\":\"https:\\/\\/user:" + s + "@api.zantrel.test\\/v2\"}";
    case 15:
      return "<value><string>https://user:" + s + "@api.zantrel.test/v2</string></value>";
    case 16:
      return "{\"note\":\"{\\\"uri\\\":\\\"https://u:" + s + "@h.zantrel.test/x\\\"}\"}";
    case 17:
      return "{\"url\":\"https://user:" + s + "@api.zantrel.test/v2\"}";
    case 18:
      return "{\"name\":\"" + n + "\",\"id\":1,\"value\":\"" + s + "\"}";
    case 19:
      return "<" + n + " id=\"1\">" + s + "</" + n + ">";
    case 20:
      return "<string " + n + "=\"" + s + "\"/> x " + n + " = '" + s + "' y";
    case 21:
      return "x " + n + "= " + s + " y";
    case 22:
      return "Host: h\r" + n + ": " + s + "\rAccept: x";
    case 23:
      return "request failed: " + n + ": Bearer " + s;
    case 24:
      return "https://user:" + delimited + "@api.zantrel.test/v2";
    case 25:
      // One host as the corpus planted before, or two the host reading refuses.
      return "https://" +
             TokenBefore(token,
                         hosts / 16 % 6 == 0
                             ? std::string("api.zantrel.test")
                             : JoinedHosts("h1.zantrel.test", "h2.zantrel.test:2", hosts),
                         token_shape, hosts) +
             "/v2";
    case 26:
      return "{\"Value\":\"" + s + "\",\"Key\":\"" + n + "\"}";
    case 27:
      return "{\"" + std::string(kWordNames[n.size() % kWordNames.size()]) + "\":\"" + s + "\"}\n" +
             std::string(kWordNames[(n.size() + 1) % kWordNames.size()]) + ": " + s;
    // A connection string names the members of a cluster after the user part.
    case 28:
      return "db://admin:" + s + "@" +
             JoinedHosts("h1.example.test:1", "h2.example.test:2", hosts) + "/app?x=1";
    case 29:
      return "{\"uri\":\"q:\\/\\/u:" + s + "@" + JoinedHosts("[::1]:5671", "[::2]:5671", hosts) +
             "\\/v\"}";
    case 30:
      return "db://u:" + delimited + "@" + JoinedHosts("h1", "[fe80::1%25eth0]:2", hosts) + "/app";
    case 31:
      return "db://" +
             TokenBefore(token, JoinedHosts("h1.example.test", "h2.example.test:2", hosts),
                         token_shape, hosts) +
             "/app";
    // Hosts as only the authority shows them: none, one beyond ASCII, after a user name
    // that holds an "@".
    case 32:
      return "db://u:" + s + "@/app?host=/run";
    case 33:
      return "https://ann@mail.example.test:" + s + "@h.example.test/x";
    case 34:
      return "https://u:" + s + "@b\u00FCcher.example.test/x";
    case 35:
      return "{\"" + FoldedByTheReaders(n, false) + "\":\"" + s + "\"}";
    default:
      return "{\"" + FoldedByTheReaders(n, true) + "\":\"" + s + "\"}\nx=1&" +
             FoldedByTheReaders(n, false) + "=" + s + "&y=2";
  }
}

// The text without the secret's start, and with no \u escape that could spell it when a
// string is written anew: only the plant can show it.
std::string Around(std::string_view text) {
  std::string out(text);
  for (std::size_t at; (at = out.find(kSecretStart)) != std::string::npos;) out.erase(at, 1);
  for (std::size_t at = 0; (at = out.find("\\u", at)) != std::string::npos; at += 2)
    out[at + 1] = 'U';
  return out;
}

}  // namespace

ZT_FUZZ_TARGET(sanitize) {
  if (data.size() < 4) return;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
  std::string around = Around(data.substr(4));
  std::size_t middle = around.size() / 2;
  std::string plant = Plant(byte(0), Name(byte(1) | (byte(2) << 8)), byte(1), byte(2));
  if (ReadByAnHttpClient(byte(0))) {
    if (byte(1) % 2 == 1) {
      plant = AsAConnectionString(plant);
    } else {
      // Such a URL holds no password: it shows as it came, but for a user name before its
      // host (a token).
      std::string shown = plant;
      if (std::size_t at = shown.find("ann@"); at != std::string::npos)
        shown.replace(at, 3, zt::sdk::trace::kPrivateDataPlaceholder);
      std::string masked = zt::sdk::trace::Sanitize(plant);
      ZT_FUZZ_CHECK_MSG(masked == shown, masked);
      return;
    }
  }
  std::string text = around.substr(0, middle) + "\n" + plant + "\n" + around.substr(middle);
  std::string masked;
  if (byte(3) % 2 == 0 || CutsNever(byte(0)) || byte(0) % kForms == 26) {
    masked = zt::sdk::trace::Sanitize(text);
  } else {
    // Cut no earlier than the secret's start, which must not show either.
    std::size_t from = text.find(kSecretStart) + kSecretStart.size();
    text.resize(from + (byte(3) / 2) % (text.size() - from + 1));
    masked = zt::sdk::trace::SanitizeCutShort(text);
  }
  ZT_FUZZ_CHECK_MSG(masked.find(kSecretStart) == std::string::npos, masked);
}

}  // namespace sanitize_target
