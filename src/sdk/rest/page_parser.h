// A listing page's body read in one pass, for every walk of pages (the platform services' and
// the catalog plug-in's): the elements of its item list go to a sink as each is parsed, so a
// large page is held as its text and its records, never as a whole tree beside them. A page
// makes room for as many records as the walk's page before had; a walk's first page has no
// count, and its records grow as they come.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonEvents;
class JsonMemoryMeter;
}  // namespace zt::toolkit

namespace zt::sdk::rest {

// Where the item lists of a page body go while it is parsed (JsonListStream's begin, element,
// element_events and stop).
class PageSink {
 public:
  virtual ~PageSink() = default;
  // A list begins, expected to hold `elements` (0: no count is known) in at most `bytes` of
  // text.
  virtual void Begin(std::size_t list, std::size_t elements, std::size_t bytes) = 0;
  virtual void Element(std::size_t list, std::size_t index, nlohmann::ordered_json& element) = 0;
  // The element from its events instead: false to have it handed to Element as a tree.
  virtual bool ElementEvents(std::size_t list, std::size_t index, toolkit::JsonEvents& events) = 0;
  // When it points at true, the parse ends after the element handed over.
  virtual const bool* Stop() const { return nullptr; }
  // What counts the memory that the records and the trees of the page take while it is
  // parsed (toolkit/json_memory.h); null when nothing does.
  virtual toolkit::JsonMemoryMeter* Meter() { return nullptr; }
};

// The first JSON value of a page body, each element of an array under `items_key` (keys
// matched as the record reader matches them) handed to `sink` as soon as it is parsed, and
// each such array left in the tree as a marker (toolkit::StreamedListNumber). A list is
// expected to hold `expected_items`, the page before's count. The sink's meter counts the
// parse. The parser's failure for a body that is no JSON.
Result<nlohmann::ordered_json> ParsePageBody(std::string_view body, std::string_view items_key,
                                             PageSink& sink, std::size_t expected_items);

}  // namespace zt::sdk::rest
