// The services' error decoders over any reply (the first two bytes give the HTTP status,
// the rest is the body): each gives an error with a message that is short and holds no
// control character that could drive a terminal, and a server error carries the reply's
// status.
#include "api/clients/error_decoders.h"

#include <string>

#include "fuzz_target.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/rest/error_response.h"

namespace error_decoders_target {

using namespace zt;
using namespace zt::api::clients;

ZT_FUZZ_TARGET(error_decoders) {
  if (data.size() < 2) return;
  int status =
      100 + (static_cast<unsigned char>(data[0]) * 256 + static_cast<unsigned char>(data[1])) % 500;
  std::string_view body = data.substr(2);
  using Decoder = Error (*)(int, std::string_view);
  for (Decoder decode :
       {DecodeCCError, DecodeKVRPError, DecodeAccountError, DecodeConsoleError, DecodeUsageError,
        DecodeIAMError, DecodeResourceManagerError, DecodeResourceControllerError,
        DecodeResourceCatalogError, DecodeContainerError}) {
    Error error = decode(status, body);
    const std::string& message = error.message();
    ZT_FUZZ_CHECK(!message.empty());
    ZT_FUZZ_CHECK(message.size() < 2 * sdk::rest::kBodyShownInMessages + 512);
    for (char c : message) {
      auto byte = static_cast<unsigned char>(c);
      ZT_FUZZ_CHECK_MSG(byte >= 0x20 || c == '\n' || c == '\t', message);
    }
    if (const auto* server = error.Detail<runtime::error_kinds::ServerError>()) {
      ZT_FUZZ_CHECK(server->StatusCode == status);
    }
  }
}

}  // namespace error_decoders_target
