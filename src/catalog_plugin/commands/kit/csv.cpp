/*
 * Turns catalog entries into CSV text and writes it to a fixed file through a small buffer. Both
 * SaveToCSV overloads end in one template, which builds the header and then a record per entry;
 * CSVRecord does the quoting for both. The header cells and the entry cells come from separate
 * functions that must agree on column order.
 */
#include "catalog_plugin/commands/kit/csv.h"

#include <algorithm>
#include <cstdint>

#include "catalog_plugin/errors/errors.h"
#include "platform/output_file.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands::kit {
namespace {

constexpr std::size_t kBufferSize = 4096;

// The first code point of UTF-8 text; an invalid sequence counts as U+FFFD.
char32_t FirstRune(std::string_view text) {
  // The cast matters where char is signed: a byte such as 0xC2 would otherwise be negative and
  // fail the range tests below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return lead;
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0xFFFD;
  // The mask strips the length bits of the lead byte. For C2 A0, length is 2 and the mask 0x1F,
  // leaving 2; the loop then yields (2 << 6) | 0x20 = U+00A0.
  char32_t rune = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
    rune = (rune << 6) | (byte(i) & 0x3F);
  }
  return rune;
}

// Writes whole buffers as they fill, and the rest when flushed.
class BufferedFile {
 public:
  explicit BufferedFile(platform::OutputFile& file) : file_(file) { buffer_.reserve(kBufferSize); }

  Status Write(std::string_view data) {
    // With an empty buffer, 5000 bytes go out as one write of 4096, and 904 stay buffered. A full
    // buffer is flushed at once, so room is never zero and the loop always advances.
    while (!data.empty()) {
      std::size_t room = kBufferSize - buffer_.size();
      buffer_.append(data.substr(0, room));
      data.remove_prefix(std::min(room, data.size()));
      if (buffer_.size() == kBufferSize) {
        if (auto flushed = Flush(); !flushed) return flushed;
      }
    }
    return {};
  }

  // The buffer is cleared even when the write fails, so those bytes are not retried. No destructor
  // calls this; the owner must flush before closing the file.
  Status Flush() {
    if (buffer_.empty()) return {};
    Status written = file_.Write(buffer_);
    buffer_.clear();
    return written;
  }

 private:
  platform::OutputFile& file_;
  std::string buffer_;
};

}  // namespace

bool fieldNeedsQuotes(std::string_view field) {
  // This test must stay first, since FirstRune reads byte 0 without checking the length.
  if (field.empty()) return false;
  if (field == "\\.") return true;
  if (field.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  return toolkit::IsWhiteSpaceRune(FirstRune(field));
}

std::string CSVRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    const std::string& field = fields[i];
    if (!fieldNeedsQuotes(field)) {
      record += field;
      continue;
    }
    record += '"';
    for (char c : field) {
      // A quote inside a quoted field is doubled: a"b becomes "a""b".
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  record += '\n';
  return record;
}

std::vector<std::string> EntryFields(const models::Entry& entry, const ColumnSet& columns) {
  std::vector<std::string> fields{entry.ID, entry.Name, entry.Kind};
  // The order group, provider, tags must match ColumnHeaders, or values land under the wrong
  // heading. Tags are joined by commas into one field, which CSVRecord then quotes.
  if (columns.contains("group")) fields.push_back(entry.Group ? "true" : "false");
  if (columns.contains("provider")) fields.push_back(entry.Provider.Name);
  if (columns.contains("tags")) {
    fields.push_back(entry.Tags ? toolkit::Join(*entry.Tags, ",") : std::string());
  }
  return fields;
}

namespace {

template <class Entries>
Status SaveEntriesToCSV(sdk::terminal::UI& ui, const Entries& entries, const ColumnSet& columns) {
  auto opened = platform::OutputFile::CreateTruncated(kCSVFileName, 0666);
  if (!opened) return Fail(errors::ErrCreateCSVFile());
  platform::OutputFile& file = **opened;
  BufferedFile out(file);
  auto write_all = [&]() -> Status {
    std::vector<std::string> header = CSVHeaders();
    for (auto& heading : ColumnHeaders(columns)) header.push_back(std::move(heading));
    if (auto written = out.Write(CSVRecord(header)); !written) return written;
    for (const auto& entry : entries) {
      if (auto written = out.Write(CSVRecord(EntryFields(entry, columns))); !written) {
        return written;
      }
    }
    return out.Flush();
  };
  // The status is kept rather than returned at once, so the file is closed after a failed write as
  // well.
  Status written = write_all();
  (void)file.Close();  // a failure to close is not reported
  if (!written) return Fail(errors::ErrWriteFile());
  ui.Say("Successfully created 'results.csv'");
  return {};
}

}  // namespace

Status SaveToCSV(sdk::terminal::UI& ui, const std::vector<models::Entry>& entries,
                 const ColumnSet& columns) {
  return SaveEntriesToCSV(ui, entries, columns);
}

Status SaveToCSV(sdk::terminal::UI& ui, const sdk::rest::Listing<models::Entry>& entries,
                 const ColumnSet& columns) {
  return SaveEntriesToCSV(ui, entries, columns);
}

}  // namespace zt::catalog_plugin::commands::kit
