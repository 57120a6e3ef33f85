// Errors are values: operations return Result<T> (std::expected<T, Error>) or Status.
// An Error carries the text the user sees and a kind that callers may test; errors
// that carry more (a status code, a model name) attach a typed detail. The toolkit is the
// lowest layer, so every layer, the platform layer too, may use these types.
#pragma once

#include <expected>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zt {

// What kind of failure an error is, for callers that test it. The kinds most layers meet
// are the ErrorKind::kX constants below; a layer declares its own in its own header, so
// adding one recompiles only that layer's users:
//   inline constexpr ErrorKind kQuotaExceeded{"resource.quota-exceeded"};
// Kinds are equal when their names are, so a name must be unique (prefix it with the layer).
class ErrorKind {
 public:
  constexpr ErrorKind() = default;
  constexpr explicit ErrorKind(std::string_view name) : name_(name) {}

  constexpr std::string_view name() const { return name_; }
  friend constexpr bool operator==(const ErrorKind&, const ErrorKind&) = default;

  static const ErrorKind kGeneric;
  static const ErrorKind kInvalidUsage;  // wrong arguments: "Incorrect Usage." and the help
  static const ErrorKind kExit;          // ends the program with code(); message may be empty
  static const ErrorKind kModelNotFound;
  static const ErrorKind kInvalidToken;
  static const ErrorKind kServer;
  static const ErrorKind kErrorResponse;  // a reply no caller record could decode: code() is
                                          // the HTTP status
  static const ErrorKind kInvalidSSLCert;
  static const ErrorKind kNotAuthenticate;
  static const ErrorKind kPermissionDenied;  // file access refused
  static const ErrorKind kNotFound;          // file or entry missing
  static const ErrorKind kParse;             // malformed input (JSON, numbers, ...)
  static const ErrorKind kIo;
  static const ErrorKind kNetwork;
  static const ErrorKind kInfraApi;
  static const ErrorKind kCommandLine;  // the command-line parser refused the words

 private:
  std::string_view name_ = "generic";
};

inline constexpr ErrorKind ErrorKind::kGeneric{"generic"};
inline constexpr ErrorKind ErrorKind::kInvalidUsage{"invalid usage"};
inline constexpr ErrorKind ErrorKind::kExit{"exit"};
inline constexpr ErrorKind ErrorKind::kModelNotFound{"model not found"};
inline constexpr ErrorKind ErrorKind::kInvalidToken{"invalid token"};
inline constexpr ErrorKind ErrorKind::kServer{"server"};
inline constexpr ErrorKind ErrorKind::kErrorResponse{"error response"};
inline constexpr ErrorKind ErrorKind::kInvalidSSLCert{"invalid SSL certificate"};
inline constexpr ErrorKind ErrorKind::kNotAuthenticate{"not authenticated"};
inline constexpr ErrorKind ErrorKind::kPermissionDenied{"permission denied"};
inline constexpr ErrorKind ErrorKind::kNotFound{"not found"};
inline constexpr ErrorKind ErrorKind::kParse{"parse"};
inline constexpr ErrorKind ErrorKind::kIo{"io"};
inline constexpr ErrorKind ErrorKind::kNetwork{"network"};
inline constexpr ErrorKind ErrorKind::kInfraApi{"infrastructure API"};
inline constexpr ErrorKind ErrorKind::kCommandLine{"command line"};

// Test failures print the kind's name.
void PrintTo(const ErrorKind& kind, std::ostream* out);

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
  ErrorKind kind_;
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
