// The -c value of the catalog entry and visibility commands over any in-line text: only a
// text between braces is read, what reads is an object that writes back to a value read
// the same (or holds a number too large to write), and a visibility record taken from it is
// sent as a text that gives the same record again.
#include <nlohmann/json.hpp>

#include "catalog_plugin/commands/kit/entry_body.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/models/entry.h"
#include "fuzz_target.h"
#include "toolkit/json_record.h"
#include "toolkit/json_writer.h"

namespace catalog_entry_body_target {

using namespace zt;
using namespace zt::catalog_plugin;
// The catalog's own, not the core's of the same names.
namespace commands = zt::catalog_plugin::commands;
namespace models = zt::catalog_plugin::models;

ZT_FUZZ_TARGET(catalog_entry_body) {
  const bool in_line = !data.empty() && data.front() == '{' && data.back() == '}';
  // A file name would be read from the disk: the file rules have their own tests.
  if (!in_line && (data.ends_with(".json") || data.ends_with(".txt"))) return;
  auto body = commands::kit::readEntryBody(data);
  if (!body) {
    ZT_FUZZ_CHECK(body.error().kind() ==
                  (in_line ? errors::kParseJSON : errors::kInvalidEntryInput));
    return;
  }
  ZT_FUZZ_CHECK(in_line && body->is_object());
  auto written = toolkit::WriteJson(*body);
  // A number beyond a double's range reads as infinite, which no JSON text holds: the
  // commands refuse it when they write the body to send, before any request.
  if (!written) {
    ZT_FUZZ_CHECK_MSG(written.error().message().starts_with("json: unsupported value: "),
                      written.error().message());
    return;
  }
  auto again = commands::kit::readEntryBody(*written);
  ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *body, *written);

  models::Visibility visibility;
  if (!toolkit::DecodeJsonValue(*body, &visibility)) return;
  nlohmann::ordered_json sent;
  toolkit::EncodeJsonValue(visibility, &sent);
  auto sent_text = toolkit::WriteJson(sent);
  ZT_FUZZ_CHECK(sent_text.has_value());
  auto resent = commands::kit::readEntryBody(*sent_text);
  ZT_FUZZ_CHECK_MSG(resent.has_value(), *sent_text);
  models::Visibility back;
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJsonValue(*resent, &back).has_value(), *sent_text);
  nlohmann::ordered_json sent_again;
  toolkit::EncodeJsonValue(back, &sent_again);
  ZT_FUZZ_CHECK_MSG(sent_again == sent, *sent_text);
}

}  // namespace catalog_entry_body_target
