// The trace printer: what the program sends to and receives from the platform, shown when
// tracing is on. Everything goes through GlobalTracePrinter(), which prints nothing until a
// start-up path installs the printer NewLogger makes of the trace setting.
//
//   SetGlobalTracePrinter(NewLogger(trace_setting));
//   GlobalTracePrinter()->Printf("%s [%s]", "REQUEST:", time);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/format.h"

namespace zt::sdk::trace {

class Printer {
 public:
  virtual ~Printer() = default;
  // Writes the text, with a line feed added when it does not end with one, as one unit.
  virtual void Print(std::string_view text) = 0;
  // False for the printer of tracing off, so that callers can skip building what they
  // would print.
  virtual bool IsEnabled() const { return true; }

  template <typename... Args>
  void Printf(toolkit::FormatString format, const Args&... args) {
    if (IsEnabled()) Print(toolkit::Sprintf(format, args...));
  }
  // The values in their natural text form, separated by single spaces.
  template <typename... Args>
  void Println(const Args&... values) {
    if (!IsEnabled()) return;
    std::vector<std::string> parts{toolkit::FormatValue(toolkit::FormatArg(values))...};
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : " ") + parts[i];
    Print(text);
  }
};

class PrinterCloser : public Printer {
 public:
  virtual Status Close() = 0;
};

// Prints nothing.
class NullLogger : public Printer {
 public:
  void Print(std::string_view) override {}
  bool IsEnabled() const override { return false; }
};

// The printer for a trace setting, compared in lower case: empty or "false" prints
// nothing, "true" prints to standard error, anything else is a file path appended to.
std::shared_ptr<Printer> NewLogger(std::string_view value);

// Appends to the file, created with mode 0600 since it holds whole request and response
// bodies. When it cannot be opened the message "An error occurred when creating log file
// ..." goes to standard error, and so does the trace.
std::shared_ptr<PrinterCloser> NewFileLogger(std::string_view path);

// The process-wide trace printer; a NullLogger until one is set.
std::shared_ptr<Printer> GlobalTracePrinter();
void SetGlobalTracePrinter(std::shared_ptr<Printer> printer);

inline constexpr std::string_view kPrivateDataPlaceholder = "[PRIVATE DATA HIDDEN]";

// Whether a name (of a JSON member, form field, header or XML-RPC member, read with its
// escapes undone) marks a credential: folded to lower-case ASCII letters and digits (every
// other character left out), it contains password, passwd, pwd, secret, token, key,
// passcode, passphrase, credential, authorization, cookie, hash, answer, signature,
// securitycode (the one-time code of a second factor), jwt or session; or one of its words
// (split at other characters, between a small letter and a capital, between letters and
// digits) is otp or sig ("X-Sig", "otp_code"), or its last word is auth ("X-Auth",
// "basicAuth", but not "X-Auth-User"). A character that the record readers take for a letter
// when they match a key to a field (toolkit::JsonKeyMatches: the KELVIN SIGN for k, the LONG S
// for s) counts as that letter too ("pa\u017f\u017fword").
bool IsSecretName(std::string_view name);

// Whether a name names an endpoint or URL ("authorization_endpoint", "tokenUrl"): folded,
// it ends in endpoint(s), url(s) or uri(s).
bool NamesAnEndpoint(std::string_view name);

// Whether the value of a member with a secret name shows all the same: the name names an
// endpoint or URL and the value is a URL that carries no user part and nothing else that
// Sanitize hides (the one a user debugs with,
// "authorization_endpoint":"https://login.zantrel.test").
bool IsShownUnderSecretName(std::string_view name, std::string_view value);

// Names held in values: whether a member called name, key, Name or Key (IsNamingMember)
// holds a secret name ({"name":"rootPassword","value":"..."}), so that its sibling value
// member (IsValueMember: value or Value) is hidden as if it had that name.
bool NamesASecret(std::string_view member, std::string_view text);
bool IsNamingMember(std::string_view member);
bool IsValueMember(std::string_view member);

// The traced text of an HTTP exchange (or any text bound for the trace) with every value
// whose name is secret (IsSecretName) masked, whatever text holds it:
// - header lines "Name: value" (any blanks around the colon, and the lines that continue
//   one; a bare carriage return ends a line as a line feed does): the rest of the line; a
//   header quoted in a message ("request failed: Authorization: Bearer ..."), to the end of
//   the line or of the quoted message;
// - JSON members, their names read as JSON reads them: the value whole, a string, number,
//   object or array (null, true, false and empty objects and arrays hold nothing and stay);
//   so is the value member of an object that a sibling names (NamesASecret), and a URL
//   without a user part under a name that names an endpoint shows (IsShownUnderSecretName);
//   a string, also one cut short, is masked inside as a text of its own, so JSON held in a
//   string is masked at any depth;
// - form fields and query parameters, their names read with their %-escapes: the value, up
//   to "&", a double quote, a raw blank or a line end; a value after blanks; the inside of
//   a value in quotes, also with blanks around "=" (an XML attribute, password = "S");
// - XML elements with a secret name: their content (<password>S</password>);
// - the user part of a URL: the password (scheme://user:password@host) or the user name
//   when it stands alone (scheme://token@host), by the rule at the top of url_masker.cpp.
// Everything else, names, ids and URLs without a user part, stays byte for byte.
std::string Sanitize(std::string_view text);

// The same for a text cut short (the beginning of a body longer than the trace shows): a
// URL's user part that reaches the cut before its "@" is hidden from its colon on too.
std::string SanitizeCutShort(std::string_view text);

// Trace text as a terminal is shown it: control characters and bytes outside UTF-8 escaped
// as the console escapes server text, our colours kept, CR LF as a plain line feed.
std::string ForTerminal(std::string_view text);

}  // namespace zt::sdk::trace
