#include "platform/zone_file.h"

#include <ldns/ldns.h>
#include <stdio.h>
#include <stdlib.h>

#include <memory>

#include "platform/text_stream.h"

namespace zt::platform {
namespace {

constexpr std::uint32_t kDefaultTtl = 3600;

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
struct RrFree {
  void operator()(ldns_rr* rr) const { ldns_rr_free(rr); }
};
struct TextFree {
  void operator()(char* text) const { free(text); }
};

// The reader's state between records: the current origin, $TTL and the previous owner.
struct ReaderState {
  std::uint32_t ttl = kDefaultTtl;
  ldns_rdf* origin = nullptr;
  ldns_rdf* previous = nullptr;
  int line = 0;  // the reader's count, which an error leaves before or after its line's end
  ~ReaderState() {
    if (origin != nullptr) ldns_rdf_deep_free(origin);
    if (previous != nullptr) ldns_rdf_deep_free(previous);
  }
};

std::string LineError(const char* what, int line) {
  return std::string(what) + " (line " + std::to_string(line) + ")";
}

// The reader closes a parenthesis left open at the end of the text, and a quote left open
// at the end of its line, by itself; a file cut short there is refused instead. Comments
// are skipped as the reader skips them; a quote opens only at the start of a word (inside
// one it is a letter), and an escaped line break stays inside its quote.
Status CheckBalance(std::string_view text) {
  int depth = 0;
  int line = 1;
  int opened_at = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++line;
      ++i;
      continue;
    }
    if (quoted) {
      if (c == '"') quoted = false;
      if (c == '\n') return Fail(LineError("Unclosed quote", line), ErrorKind::kParse);
      continue;
    }
    if (c == '\n') {
      ++line;
    } else if (c == '"') {
      char before = i == 0 ? '\n' : text[i - 1];
      quoted = before == '\n' || before == ' ' || before == '\t' || before == '\r' ||
               before == '(' || before == ')' || before == '"';
    } else if (c == ';') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == '(') {
      if (depth++ == 0) opened_at = line;
    } else if (c == ')' && --depth < 0) {
      return Fail(LineError("Unbalanced parentheses", line), ErrorKind::kParse);
    }
  }
  if (quoted) return Fail(LineError("Unclosed quote", line), ErrorKind::kParse);
  if (depth > 0) return Fail(LineError("Unclosed parenthesis", opened_at), ErrorKind::kParse);
  return {};
}

// The line that the entry starting at `offset` is on: its first line with more than blanks
// and a comment, as the reader skips those.
int EntryLine(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n' ? 1 : 0;
  for (std::size_t i = offset; i < text.size(); ++i) {
    char c = text[i];
    if (c == ';') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == '\n') {
      ++line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      break;
    }
  }
  return line;
}

}  // namespace

Result<std::vector<ZoneFileRecord>> ParseZoneFile(std::string_view text) {
  std::vector<ZoneFileRecord> records;
  if (text.empty()) return records;
  if (auto balanced = CheckBalance(text); !balanced) return Fail(balanced.error());
  std::unique_ptr<FILE, FileCloser> file(OpenTextStream(text));
  if (!file) return Fail("Cannot read the zone text.", ErrorKind::kIo);
  ReaderState state;
  while (feof(file.get()) == 0) {
    long start = ftell(file.get());
    ldns_rr* raw = nullptr;
    ldns_status status = ldns_rr_new_frm_fp_l(&raw, file.get(), &state.ttl, &state.origin,
                                              &state.previous, &state.line);
    std::unique_ptr<ldns_rr, RrFree> rr(raw);
    if (status == LDNS_STATUS_SYNTAX_ORIGIN || status == LDNS_STATUS_SYNTAX_TTL ||
        status == LDNS_STATUS_SYNTAX_EMPTY) {
      continue;
    }
    if (status == LDNS_STATUS_SYNTAX_INCLUDE) {
      return Fail(LineError("$INCLUDE is not supported", EntryLine(text, start)),
                  ErrorKind::kParse);
    }
    if (status != LDNS_STATUS_OK || !rr) {
      return Fail(LineError(ldns_get_errorstr_by_id(status), EntryLine(text, start)),
                  ErrorKind::kParse);
    }
    std::unique_ptr<char, TextFree> form(ldns_rr2str(rr.get()));
    std::unique_ptr<char, TextFree> type(ldns_rr_type2str(ldns_rr_get_type(rr.get())));
    if (!form || !type) return Fail("Out of memory reading the zone.", ErrorKind::kIo);
    std::string line(form.get());
    while (!line.empty() && line.back() == '\n') line.pop_back();
    records.push_back({std::move(line), type.get(), ldns_rr_ttl(rr.get()), EntryLine(text, start)});
  }
  return records;
}

}  // namespace zt::platform
