/*
 * Builds each shared error on its first request and returns a reference to that same object from
 * then on. The function-local statics make this first use thread-safe. Since T runs at that
 * moment, the text keeps the language in force then, even if SetTranslate is called later.
 */
#include "catalog_plugin/errors/errors.h"

#include "catalog_plugin/i18n/i18n.h"

namespace zt::catalog_plugin::errors {
namespace {

using i18n::T;

// Made on first use, after start-up has chosen the translation; never freed.
const Error& Keep(std::string text, ErrorKind kind) { return *new Error(std::move(text), kind); }

}  // namespace

const Error& ErrIncorrectUsage() {
  static const Error& value = Keep(T("Invalid usage"), kIncorrectUsage);
  return value;
}
// Also stands for well-formed JSON of the wrong shape, such as an array given as an entry body.
const Error& ErrParseJSON() {
  static const Error& value = Keep(T("Unable to parse JSON"), kParseJSON);
  return value;
}
// readEntryBody returns this in place of the underlying file error, so the message does not carry
// the cause.
const Error& ErrReadFile() {
  static const Error& value = Keep(T("Unable to read the file"), kReadFile);
  return value;
}
const Error& ErrWriteFile() {
  static const Error& value = Keep(T("Error Writing to File. Try again"), kWriteFile);
  return value;
}
const Error& ErrCreateCSVFile() {
  static const Error& value = Keep(T("Error Creating CSV File. Try again"), kCreateCSVFile);
  return value;
}
const Error& ErrMissingEntryID() {
  static const Error& value = Keep(T("Incorrect usage. Must specify entry ID"), kMissingEntryID);
  return value;
}
// For a -c value that is neither text in braces nor a name ending in .json or .txt.
const Error& ErrInvalidEntryInput() {
  static const Error& value =
      Keep(T("Invalid input. For a list of required parameters, see documentation for the "
             "catalog entry model."),
           kInvalidEntryInput);
  return value;
}
// The search command returns this before it builds its query.
const Error& ErrJSONAndCSV() {
  static const Error& value =
      Keep(T("Incorrect usage. Cannot specify both --json and --csv."), kJSONAndCSV);
  return value;
}
const Error& ErrParametersWithFlags() {
  static const Error& value =
      Keep(T("Incorrect Usage. The -c flag cannot be used in conjunction with any other flags. "
             "All other flags can be used in any combination"),
           kParametersWithFlags);
  return value;
}
const Error& ErrListEmpty() {
  static const Error& value = Keep(T("The list is already empty"), kListEmpty);
  return value;
}

}  // namespace zt::catalog_plugin::errors
