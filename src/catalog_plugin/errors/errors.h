// The catalog plug-in's shared error values, translated once per process. Each has a kind
// of its own, so callers tell them apart; only ErrIncorrectUsage ends a command with the
// usage and exit code 2.
#pragma once

#include "toolkit/error.h"

namespace zt::catalog_plugin::errors {

inline constexpr ErrorKind kIncorrectUsage{"catalog.incorrect usage"};
inline constexpr ErrorKind kParseJSON{"catalog.parse json"};
inline constexpr ErrorKind kReadFile{"catalog.read file"};
inline constexpr ErrorKind kWriteFile{"catalog.write file"};
inline constexpr ErrorKind kCreateCSVFile{"catalog.create csv file"};
inline constexpr ErrorKind kMissingEntryID{"catalog.missing entry id"};
inline constexpr ErrorKind kInvalidEntryInput{"catalog.invalid entry input"};
inline constexpr ErrorKind kJSONAndCSV{"catalog.json and csv"};
inline constexpr ErrorKind kParametersWithFlags{"catalog.parameters with flags"};
inline constexpr ErrorKind kListEmpty{"catalog.list empty"};

const Error& ErrIncorrectUsage();
const Error& ErrParseJSON();
const Error& ErrReadFile();
const Error& ErrWriteFile();
const Error& ErrCreateCSVFile();
const Error& ErrMissingEntryID();
const Error& ErrInvalidEntryInput();
const Error& ErrJSONAndCSV();
const Error& ErrParametersWithFlags();
const Error& ErrListEmpty();

}  // namespace zt::catalog_plugin::errors
