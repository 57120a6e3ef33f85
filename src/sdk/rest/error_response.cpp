/*
 * Builds the error for a failed reply and the shortened, escaped text shown in its message. Both
 * constructors fill an ErrorResponse and pass it to MakeErrorResponse, which keeps the received
 * text in the detail while the message gets BodyForMessage's excerpt.
 */
#include "sdk/rest/error_response.h"

#include "sdk/i18n/i18n.h"
#include "sdk/terminal/printable.h"

namespace zt::sdk::rest {
namespace {

Error MakeErrorResponse(ErrorResponse detail) {
  int status_code = detail.StatusCode;
  std::string text =
      "Error response from server. Status code: " + std::to_string(status_code) +
      "; message: " + BodyForMessage(detail.Message, detail.Complete, detail.BodySize);
  return Error::WithDetail(std::move(text), ErrorKind::kErrorResponse, std::move(detail),
                           status_code);
}

// The length of the longest beginning of `text` of at most `limit` bytes that does not
// cut a UTF-8 sequence.
std::size_t CutPoint(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  // text[cut] is the first byte left out. With a limit of 4096 and a three-byte character starting
  // at 4095, one step back gives 4095 and drops it whole. Three steps suffice for valid UTF-8 and
  // bound the loop on other bytes.
  for (int back = 0; back < 3 && cut > 0; ++back) {
    auto c = static_cast<unsigned char>(text[cut]);
    if ((c & 0xC0) != 0x80) break;  // not a continuation byte: a sequence starts here
    --cut;
  }
  return cut;
}

}  // namespace

Error NewErrorResponse(int status_code, std::string message) {
  ErrorResponse detail;
  detail.StatusCode = status_code;
  // The size must be taken before the message is moved away.
  detail.BodySize = message.size();
  detail.Message = std::move(message);
  return MakeErrorResponse(std::move(detail));
}

Error NewTruncatedErrorResponse(int status_code, std::string beginning,
                                std::optional<std::size_t> body_size) {
  ErrorResponse detail;
  detail.StatusCode = status_code;
  detail.Message = std::move(beginning);
  detail.Complete = false;
  detail.BodySize = body_size;
  return MakeErrorResponse(std::move(detail));
}

const ErrorResponse* AsErrorResponse(const Error& error) {
  return error.Is(ErrorKind::kErrorResponse) ? error.Detail<ErrorResponse>() : nullptr;
}

std::string BodyForMessage(std::string_view text, bool complete,
                           std::optional<std::size_t> whole_size) {
  std::size_t cut = CutPoint(text, kBodyShownInMessages);
  // Escaping follows the cut, so the result can exceed the limit, while the counts below refer to
  // raw bytes.
  std::string shown = terminal::EscapeControlCharacters(text.substr(0, cut));
  if (cut == text.size() && complete) return shown;
  if (complete) whole_size = text.size();
  // A declared size no larger than the cut is passed over, as the subtraction would wrap. A
  // complete text of 5000 ASCII bytes reports 904 more.
  if (whole_size && *whole_size > cut) {
    return shown + i18n::T("... ({{.Count}} more bytes not shown)",
                           {{"Count", std::to_string(*whole_size - cut)}});
  }
  return shown + i18n::T("... (more than {{.Count}} bytes not shown)",
                         {{"Count", std::to_string(text.size() - cut)}});
}

}  // namespace zt::sdk::rest
