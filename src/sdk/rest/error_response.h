// The error of a reply outside 200 to 299 that no caller record took: its status code and
// its body as text. The message reads
// "Error response from server. Status code: 404; message: <body>" (not translated), with
// the body as BodyForMessage shows it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::sdk::rest {

// The most of a failed reply's body that is read: an error record is small, and whatever
// is longer is shown in part only.
inline constexpr std::size_t kMaxErrorBodyBytes = std::size_t{1} << 20;
// The most of a server's text that an error message shows.
inline constexpr std::size_t kBodyShownInMessages = 4096;

struct ErrorResponse : ErrorDetail {
  int StatusCode = 0;
  std::string Message;   // the body, or its first kMaxErrorBodyBytes when it was longer
  bool Complete = true;  // false: Message holds only the beginning of the body
  // The whole body's size when known (read to its end, or declared by the server).
  std::optional<std::size_t> BodySize;
};

// A kErrorResponse error whose code() is the status and whose detail is the record.
Error NewErrorResponse(int status_code, std::string message);
// The same for a body of which only the beginning was read; `body_size` is the declared
// size when the server gave one.
Error NewTruncatedErrorResponse(int status_code, std::string beginning,
                                std::optional<std::size_t> body_size);
// The record of an ErrorResponse error, or nullptr for any other error.
const ErrorResponse* AsErrorResponse(const Error& error);

// A server's text as an error message shows it: control characters escaped (so that a
// reply cannot drive the terminal), and only its first kBodyShownInMessages bytes followed
// by how much was left out. `whole_size` is the size of the whole text when `text` is only
// its beginning (nullopt: unknown, at least what is here).
std::string BodyForMessage(std::string_view text, bool complete = true,
                           std::optional<std::size_t> whole_size = std::nullopt);

}  // namespace zt::sdk::rest
