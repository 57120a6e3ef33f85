// The services' error decoders over any reply (the first two bytes give the HTTP status,
// the rest is the body): each gives an error with a message, and a server error carries
// the reply's status.
#include <string>

#include "api/clients/error_decoders.h"
#include "errors/errors.h"
#include "fuzz_target.h"

using namespace zt;
using namespace zt::api::clients;

ZT_FUZZ_TARGET(error_decoders) {
  if (data.size() < 2) return;
  int status = 100 + (static_cast<unsigned char>(data[0]) * 256 + static_cast<unsigned char>(data[1])) % 500;
  std::string_view body = data.substr(2);
  using Decoder = Error (*)(int, std::string_view);
  for (Decoder decode : {DecodeCCError, DecodeKVRPError, DecodeAccountError, DecodeConsoleError,
                         DecodeUsageError, DecodeIAMError, DecodeResourceManagerError,
                         DecodeResourceControllerError, DecodeResourceCatalogError,
                         DecodeContainerError}) {
    Error error = decode(status, body);
    ZT_FUZZ_CHECK(!error.message().empty());
    if (const auto* server = error.Detail<errors::ServerError>()) {
      ZT_FUZZ_CHECK(server->StatusCode == status);
    }
  }
}
