// REST reply bodies of the infrastructure API from any bytes, read as each kind of result:
// nothing crashes, a body that is one object reads as a list of exactly that record, and a
// record that was read writes JSON that reads back into the same record.
#include "fuzz_target.h"
#include "infra_api/datatypes/records.h"
#include "infra_api/session/rest_reply.h"
#include "toolkit/json_record.h"

namespace infra_rest_reply_target {

using namespace zt::infra_api;

ZT_FUZZ_TARGET(infra_rest_reply) {
  std::string body(data);
  std::string text;
  bool flag = false;
  std::uint64_t number = 0;
  datatypes::Bytes bytes;
  auto text_sink = session::MakeResult(&text);
  auto flag_sink = session::MakeResult(&flag);
  auto number_sink = session::MakeResult(&number);
  auto bytes_sink = session::MakeResult(&bytes);
  (void)session::DecodeRestReply(body, text_sink);
  (void)session::DecodeRestReply(body, flag_sink);
  (void)session::DecodeRestReply(body, number_sink);
  (void)session::DecodeRestReply(body, bytes_sink);
  (void)session::RestStatusError(500, body);

  datatypes::Network_Storage volume;
  auto volume_sink = session::MakeResult(&volume);
  bool single = session::DecodeRestReply(body, volume_sink).has_value();
  std::vector<datatypes::Network_Storage> volumes;
  auto list_sink = session::MakeResult(&volumes);
  bool listed = session::DecodeRestReply(body, list_sink).has_value();
  if (single && listed && !body.empty() && body.front() == '{') {
    ZT_FUZZ_CHECK_MSG(volumes.size() == 1 && zt::toolkit::EncodeJson(volumes[0]).value_or("a") ==
                                                 zt::toolkit::EncodeJson(volume).value_or("b"),
                      body);
  }
  if (!single) return;
  auto written = zt::toolkit::EncodeJson(volume);
  if (!written) return;
  datatypes::Network_Storage again;
  ZT_FUZZ_CHECK_MSG(zt::toolkit::DecodeJson(*written, &again).has_value(), *written);
  ZT_FUZZ_CHECK_MSG(zt::toolkit::EncodeJson(again).value_or("") == *written, *written);
}

}  // namespace infra_rest_reply_target
