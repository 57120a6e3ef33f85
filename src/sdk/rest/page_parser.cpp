/*
 * Binds a PageSink to the callbacks of the toolkit's streaming JSON parser: begin, element and
 * event calls are forwarded while the body is parsed, and the parser's tree or error is returned
 * as it comes.
 */
#include "sdk/rest/page_parser.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_member_match.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_parser.h"

namespace zt::sdk::rest {

Result<nlohmann::ordered_json> ParsePageBody(std::string_view body, std::string_view items_key,
                                             PageSink& sink, std::size_t expected_items) {
  toolkit::JsonMeterScope counting(sink.Meter());
  // The callbacks borrow the sink and the key, which is enough because the stream is used within
  // this call. Stop() is asked once, here, so a sink that may stop must give its flag's address
  // before the parse starts.
  toolkit::JsonListStream stream{
      .streams =
          [items_key](std::string_view key) { return toolkit::JsonKeyMatches(key, items_key); },
      .element = [&sink](std::size_t list, std::size_t index,
                         nlohmann::ordered_json& element) { sink.Element(list, index, element); },
      .begin = [&sink](std::size_t list, std::size_t elements,
                       std::size_t bytes) { sink.Begin(list, elements, bytes); },
      .element_events =
          [&sink](std::size_t list, std::size_t index, toolkit::JsonEvents& events) {
            return sink.ElementEvents(list, index, events);
          },
      .expected_elements = expected_items,
      .stop = sink.Stop()};
  return toolkit::ParseJsonStreamingLists(body, toolkit::JsonParseOptions{.first_value_only = true},
                                          stream);
}

}  // namespace zt::sdk::rest
