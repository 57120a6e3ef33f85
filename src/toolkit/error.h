// Errors are values: operations return Result<T> (std::expected<T, Error>) or Status.
// An Error carries the text the user sees and a kind that callers may test; errors
// that carry more (a status code, a model name) attach a typed detail.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <utility>

namespace zt {

enum class ErrorKind {
  kGeneric,
  kInvalidUsage,       // wrong arguments: "Incorrect Usage." and the command's help
  kExit,               // ends the program with code(); message may be empty
  kModelNotFound,
  kInvalidToken,
  kServer,
  kErrorResponse,      // a reply no caller record could decode: code() is the HTTP status
  kInvalidSSLCert,
  kNotAuthenticate,
  kPermissionDenied,   // file access refused
  kNotFound,           // file or entry missing
  kParse,              // malformed input (JSON, numbers, ...)
  kIo,
  kNetwork,
  kInfraApi,
  kCommandLine,        // the command-line parser refused the words (unknown flag, bad value)
};

// Base of typed payloads; callers reach them with Error::Detail<T>().
struct ErrorDetail {
  virtual ~ErrorDetail() = default;
};

class Error {
 public:
  Error() = default;
  explicit Error(std::string message, ErrorKind kind = ErrorKind::kGeneric, int code = 0)
      : message_(std::move(message)), kind_(kind), code_(code) {}

  template <typename T>
  static Error WithDetail(std::string message, ErrorKind kind, T detail, int code = 0) {
    Error error(std::move(message), kind, code);
    error.detail_ = std::make_shared<T>(std::move(detail));
    return error;
  }

  const std::string& message() const { return message_; }
  ErrorKind kind() const { return kind_; }
  bool Is(ErrorKind kind) const { return kind_ == kind; }
  // Exit code for kExit, HTTP status for kErrorResponse; 0 otherwise.
  int code() const { return code_; }

  template <typename T>
  const T* Detail() const {
    return dynamic_cast<const T*>(detail_.get());
  }

 private:
  std::string message_;
  ErrorKind kind_ = ErrorKind::kGeneric;
  int code_ = 0;
  std::shared_ptr<const ErrorDetail> detail_;
};

template <typename T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

inline std::unexpected<Error> Fail(std::string message, ErrorKind kind = ErrorKind::kGeneric,
                                   int code = 0) {
  return std::unexpected<Error>(Error(std::move(message), kind, code));
}
inline std::unexpected<Error> Fail(Error error) { return std::unexpected<Error>(std::move(error)); }

}  // namespace zt
