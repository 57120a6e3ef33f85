/*
 * Parses an XML-RPC reply in place and hands its value to a reader, either as a JSON tree or as
 * JSON events. ReadOwnedXmlRpcResponse does the parsing, sorts out faults and gives the callback
 * an XmlRpcEvents over the value's node; the other two entry points use it to get a tree. Convert
 * builds trees by recursion, while XmlRpcEvents walks the same nodes with a stack, so the type
 * rules exist in both and must change together. Node handles point into the document, so events
 * and nodes are usable only while the callback runs.
 */
#include "infra_api/session/xmlrpc_codec.h"

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "infra_api/datatypes/xmlrpc_value.h"
#include "sdk/rest/listing_bound.h"
#include "toolkit/number.h"
#include "toolkit/text.h"
#include "toolkit/time.h"

namespace zt::infra_api::session {
namespace {

using nlohmann::ordered_json;

// The listing whose document is being made on this thread, if any: the parser takes its
// memory through CountedAllocate, which counts it there and refuses it past the bound.
thread_local sdk::rest::ListingTally* counted_document = nullptr;

// pugixml's memory functions are process-wide, so the thread-local pointer tells whose document is
// growing; with none set, the request goes straight to malloc. The size is counted before the
// memory is taken, and a null return makes the parser stop with an out-of-memory result.
void* CountedAllocate(std::size_t size) {
  if (counted_document != nullptr && !counted_document->Add(size, 0, 0)) return nullptr;
  return std::malloc(size);
}

// The static makes the installation happen once per process, on the first reply read. std::free is
// the counterpart of the malloc in CountedAllocate; freed blocks are not taken off the tally.
void CountDocuments() {
  static const bool installed = [] {
    pugi::set_memory_management_functions(CountedAllocate, std::free);
    return true;
  }();
  (void)installed;
}

Error Malformed(const std::string& what) {
  return Error("xmlrpc: malformed reply: " + what, ErrorKind::kParse);
}

// XML white space.
std::string Trim(std::string_view text) { return std::string(toolkit::Trim(text, " \t\r\n")); }

// "20171105T14:03:00" (no zone: UTC) or RFC 3339, as RFC 3339 text.
Result<std::string> DateTimeText(const std::string& text) {
  if (auto rfc = toolkit::ParseRFC3339(text)) return toolkit::FormatRFC3339Nano(*rfc);
  // Only the length and the separators at 8, 11 and 14 are checked here. The digits are left to
  // ParseRFC3339, which gets the text with dashes put into the date and "Z" added; if it refuses,
  // the error below is returned.
  if (text.size() == 17 && text[8] == 'T' && text[11] == ':' && text[14] == ':') {
    std::string rfc = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) +
                      text.substr(8) + "Z";
    if (auto parsed = toolkit::ParseRFC3339(rfc)) return toolkit::FormatRFC3339(*parsed);
  }
  return Fail(Malformed("bad dateTime.iso8601 \"" + text + "\""));
}

// Declared ahead because the two functions call each other: ConvertTyped comes back here for
// struct members and array elements.
Status Convert(pugi::xml_node value, ordered_json* out, int depth);

// Makes the JSON value of one typed element. Numbers, booleans and times are trimmed before
// parsing, but a string keeps its white space. An element without text reads as empty text, so an
// empty <int/> fails as a bad integer while an empty <string/> is "".
Status ConvertTyped(pugi::xml_node typed, ordered_json* out, int depth) {
  std::string_view name = typed.name();
  std::string text = typed.child_value();
  if (name == "string") {
    *out = text;
  } else if (name == "int" || name == "i4" || name == "i8") {
    auto parsed = toolkit::ParseInt64(Trim(text));
    if (!parsed) return Fail(Malformed("bad integer \"" + text + "\""));
    *out = *parsed;
  } else if (name == "boolean") {
    std::string trimmed = Trim(text);
    // Only the two digits count as booleans; the word "true" is refused.
    if (trimmed != "0" && trimmed != "1") return Fail(Malformed("bad boolean \"" + text + "\""));
    *out = trimmed == "1";
  } else if (name == "double") {
    auto parsed = toolkit::ParseFloat(Trim(text));
    if (!parsed) return Fail(Malformed("bad double \"" + text + "\""));
    *out = *parsed;
  } else if (name == "dateTime.iso8601") {
    auto converted = DateTimeText(Trim(text));
    if (!converted) return Fail(converted.error());
    *out = *converted;
  } else if (name == "base64") {
    // The text stays base64 and is not decoded here; only the white space of wrapped lines goes,
    // so "AB CD" becomes "ABCD".
    std::string compact;
    for (char c : text) {
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') compact += c;
    }
    *out = compact;
  } else if (name == "nil") {
    *out = nullptr;
  } else if (name == "struct") {
    *out = ordered_json::object();
    for (pugi::xml_node member : typed.children("member")) {
      pugi::xml_node member_value = member.child("value");
      // The name element must be present but may be empty, which gives the key "". When a name
      // occurs twice, the assignment below lets the later value replace the earlier one.
      if (!member.child("name") || !member_value) return Fail(Malformed("struct member"));
      ordered_json item;
      if (auto converted = Convert(member_value, &item, depth + 1); !converted) return converted;
      (*out)[member.child_value("name")] = std::move(item);
    }
  } else if (name == "array") {
    *out = ordered_json::array();
    // Without a <data> element pugixml yields an empty node with no children, so the result is an
    // empty array and no failure.
    for (pugi::xml_node element : typed.child("data").children("value")) {
      ordered_json item;
      if (auto converted = Convert(element, &item, depth + 1); !converted) return converted;
      out->push_back(std::move(item));
    }
  } else {
    return Fail(Malformed("unknown value type <" + std::string(name) + ">"));
  }
  return {};
}

Status Convert(pugi::xml_node value, ordered_json* out, int depth) {
  // The reply's value has depth 0 and each struct or array adds one; depth kMaxXmlRpcDepth itself
  // still passes. This bounds the recursion, however deep the XML is.
  if (depth > kMaxXmlRpcDepth) return Fail(Malformed("values nested too deeply"));
  // The first element child decides the type, so white space or comments before it do not turn the
  // value into text.
  pugi::xml_node typed =
      value.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  if (!typed) {
    *out = std::string(value.child_value());  // an untyped value is text
    return {};
  }
  return ConvertTyped(typed, out, depth);
}

// The content of a <value> that Convert took, as XML again: each value's kind and text as
// received, its texts escaped anew, nothing else of the document (white space between
// elements, comments).
void AppendValueContent(pugi::xml_node value, std::string& out) {
  // Nothing is checked here: the recursion relies on Convert having accepted the same value,
  // including its depth and its member names.
  pugi::xml_node typed =
      value.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  if (!typed) {
    datatypes::AppendXmlText(out, value.child_value());
    return;
  }
  std::string_view name = typed.name();
  if (name == "struct") {
    out += "<struct>";
    for (pugi::xml_node member : typed.children("member")) {
      out += "<member><name>";
      datatypes::AppendXmlText(out, member.child_value("name"));
      out += "</name><value>";
      AppendValueContent(member.child("value"), out);
      out += "</value></member>";
    }
    out += "</struct>";
  } else if (name == "array") {
    out += "<array><data>";
    for (pugi::xml_node element : typed.child("data").children("value")) {
      out += "<value>";
      AppendValueContent(element, out);
      out += "</value>";
    }
    out += "</data></array>";
  } else if (name == "nil") {
    out += "<nil/>";
  } else {
    // The element name is written as received, so an i4 stays an i4, and the text is neither
    // trimmed nor parsed.
    out += '<';
    out += name;
    out += '>';
    datatypes::AppendXmlText(out, typed.child_value());
    out += "</";
    out += name;
    out += '>';
  }
}

// The events of the tree that Convert makes, straight from the nodes, with its failures met
// at the same place.
class XmlRpcEvents final : public toolkit::JsonEvents {
 public:
  // A set due_ means that a value is to be read next; an empty one sends Next to AfterValue, which
  // goes on from the innermost open container. An array holding one i4 of 7 gives kBeginArray,
  // kSigned 7, kEndArray and kEnd over four calls.
  explicit XmlRpcEvents(pugi::xml_node value) : due_(value) {}

  const toolkit::JsonEvent& Next() override {
    // After the end or a failure the same event is returned on each further call. The reference is
    // to the single event_, which the next step overwrites; only the field that belongs to its
    // kind is current.
    if (done_) return event_;
    Status step = due_ ? Value() : AfterValue();
    if (!step) Broke(step.error());
    return event_;
  }

  Result<ordered_json> NextValue() override {
    // A value is due before the first event and after a key; array elements are read within Next
    // itself. Asking at another point fails without ending the reading.
    if (done_ || !due_) return Fail(Malformed("no value is due"));
    ordered_json value;
    // The current depth is passed on, so a subtree taken as a tree counts its nesting from the
    // reply's root.
    if (Status converted = Convert(due_, &value, due_depth_); !converted) {
      Broke(converted.error());
      return Fail(converted.error());
    }
    // With the whole value consumed, the next event is what follows it: the next key or end of the
    // struct, or kEnd at the top.
    due_ = pugi::xml_node();
    return value;
  }

  toolkit::JsonNotation notation() const override { return toolkit::JsonNotation::kXmlRpc; }

  Result<toolkit::JsonValueText> NextValueText(ordered_json* tree) override {
    if (done_ || !due_) return Fail(Malformed("no value is due"));
    // The tree first: it checks the value as the reading of it does.
    ordered_json value;
    if (Status converted = Convert(due_, &value, due_depth_); !converted) {
      Broke(converted.error());
      return Fail(converted.error());
    }
    scratch_.clear();
    // Convert has passed this value by now, which AppendValueContent depends on.
    AppendValueContent(due_, scratch_);
    due_ = pugi::xml_node();
    if (tree != nullptr) *tree = std::move(value);
    return toolkit::JsonValueText{toolkit::JsonNotation::kXmlRpc, scratch_};
  }

  Error error() const override { return error_.value_or(Malformed("no error")); }

 private:
  // One started struct or array. An empty `at` means that no child has been read yet, and `depth`
  // is the container's own, its children being one deeper.
  struct Open {
    pugi::xml_node container;  // the struct, or the array's data
    pugi::xml_node at;         // its member or element read last
    bool object;
    int depth;
  };

  // Starts from a blank event, so nothing of the value being read remains beside the error, and
  // sets done_ so that the failure is final.
  void Broke(Error error) {
    error_ = std::move(error);
    event_ = toolkit::JsonEvent();
    event_.kind = toolkit::JsonEventKind::kError;
    done_ = true;
  }

  void Text(std::string_view text) {
    event_.kind = toolkit::JsonEventKind::kString;
    event_.text = text;
  }

  // The value node due_ is read.
  Status Value() {
    pugi::xml_node value = due_;
    int depth = due_depth_;
    // Cleared before anything is read, so that the next call goes on behind this value; for a
    // container that means its first child.
    due_ = pugi::xml_node();
    if (depth > kMaxXmlRpcDepth) return Fail(Malformed("values nested too deeply"));
    pugi::xml_node typed =
        value.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!typed) {
      Text(value.child_value());  // an untyped value is text
      return {};
    }
    std::string_view name = typed.name();
    std::string_view text = typed.child_value();
    if (name == "string") {
      Text(text);
    } else if (name == "int" || name == "i4" || name == "i8") {
      auto parsed = toolkit::ParseInt64(Trim(text));
      if (!parsed) return Fail(Malformed("bad integer \"" + std::string(text) + "\""));
      event_.kind = toolkit::JsonEventKind::kSigned;
      event_.signed_value = *parsed;
    } else if (name == "boolean") {
      std::string trimmed = Trim(text);
      if (trimmed != "0" && trimmed != "1") {
        return Fail(Malformed("bad boolean \"" + std::string(text) + "\""));
      }
      event_.kind = toolkit::JsonEventKind::kBool;
      event_.boolean = trimmed == "1";
    } else if (name == "double") {
      auto parsed = toolkit::ParseFloat(Trim(text));
      if (!parsed) return Fail(Malformed("bad double \"" + std::string(text) + "\""));
      event_.kind = toolkit::JsonEventKind::kDouble;
      event_.double_value = *parsed;
    } else if (name == "dateTime.iso8601") {
      auto converted = DateTimeText(Trim(text));
      if (!converted) return Fail(converted.error());
      scratch_ = std::move(*converted);
      Text(scratch_);
    } else if (name == "base64") {
      scratch_.clear();
      for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') scratch_ += c;
      }
      Text(scratch_);
    } else if (name == "nil") {
      event_.kind = toolkit::JsonEventKind::kNull;
    } else if (name == "struct") {
      event_.kind = toolkit::JsonEventKind::kBeginObject;
      // The container is only pushed, not walked: its children come one by one from AfterValue, so
      // nesting costs an entry in open_ and no recursion.
      open_.push_back({typed, pugi::xml_node(), true, depth});
    } else if (name == "array") {
      event_.kind = toolkit::JsonEventKind::kBeginArray;
      // The <data> node is kept as the container, since the elements are its children. If it is
      // missing, AfterValue finds no child and the array ends at once.
      open_.push_back({typed.child("data"), pugi::xml_node(), false, depth});
    } else {
      return Fail(Malformed("unknown value type <" + std::string(name) + ">"));
    }
    return {};
  }

  Status AfterValue() {
    if (open_.empty()) {
      event_ = toolkit::JsonEvent();
      event_.kind = toolkit::JsonEventKind::kEnd;
      done_ = true;
      return {};
    }
    // This reference is not used after Value() is called below, because a nested container pushes
    // onto open_ and may move its entries.
    Open& open = open_.back();
    const char* item = open.object ? "member" : "value";
    // Takes the first child when `at` is still empty, otherwise the next sibling of that name.
    // When none is left the entry is popped straight away, so the emptied `at` cannot start the
    // container over.
    open.at = open.at ? open.at.next_sibling(item) : open.container.child(item);
    if (!open.at) {
      event_.kind =
          open.object ? toolkit::JsonEventKind::kEndObject : toolkit::JsonEventKind::kEndArray;
      open_.pop_back();
      return {};
    }
    due_depth_ = open.depth + 1;
    if (!open.object) {
      // An array element has no key, so its first event is given in this same call.
      due_ = open.at;
      return Value();
    }
    pugi::xml_node member_value = open.at.child("value");
    // The same test as in ConvertTyped, made before the key is given out, so a member without a
    // value fails in place of its key.
    if (!open.at.child("name") || !member_value) return Fail(Malformed("struct member"));
    event_.kind = toolkit::JsonEventKind::kKey;
    event_.text = open.at.child_value("name");
    // The key goes out alone; the value waits here for Next, NextValue or NextValueText.
    due_ = member_value;
    return {};
  }

  pugi::xml_node due_;  // the value whose events come next; none after a value
  int due_depth_ = 0;
  std::vector<Open> open_;
  toolkit::JsonEvent event_;
  std::string scratch_;
  std::optional<Error> error_;
  bool done_ = false;
};

}  // namespace

Result<std::optional<XmlRpcFault>> ParseXmlRpcResponse(std::string_view xml, ordered_json* value) {
  // The parser writes into its buffer, so the caller's text is copied first.
  return ParseOwnedXmlRpcResponse(std::string(xml), value);
}

Result<std::optional<XmlRpcFault>> ParseOwnedXmlRpcResponse(std::string xml, ordered_json* value) {
  // Starts as a success and stays so when a fault is returned, since the callback is then not
  // called and *value is left untouched.
  Status converted;
  auto parsed = ReadOwnedXmlRpcResponse(std::move(xml), [&](toolkit::JsonEvents& events) {
    auto tree = events.NextValue();
    if (tree) {
      *value = std::move(*tree);
    } else {
      converted = Fail(tree.error());
    }
  });
  // The callback returns nothing, so a failed conversion is carried out of it in `converted` and
  // reported here.
  if (parsed && !converted) return Fail(converted.error());
  return parsed;
}

// Has three outcomes: an error when the reply cannot be parsed or lacks its parts, a filled
// optional for a fault, and an empty optional once `read` has been called. The last says nothing
// of how the reading went; the callback must keep its own failures.
Result<std::optional<XmlRpcFault>> ReadOwnedXmlRpcResponse(
    std::string xml, const std::function<void(toolkit::JsonEvents& value)>& read,
    sdk::rest::ListingTally* tally) {
  pugi::xml_document document;  // after `xml`, so that it goes first: its nodes point into it
  CountDocuments();
  // Set only around the load, so that what the callback allocates later is not counted through the
  // parser's hook.
  counted_document = tally;
  pugi::xml_parse_result parsed = document.load_buffer_inplace(xml.data(), xml.size());
  counted_document = nullptr;
  // Tested before the parse result, because a refused allocation also shows as a failed parse and
  // would otherwise be reported as a reply that is not XML.
  if (tally != nullptr && tally->taken() > tally->bound()) {
    return Fail(sdk::rest::ListingTooLargeError(tally->bound()));
  }
  if (!parsed) {
    return Fail("xmlrpc: reply is not XML: " + std::string(parsed.description()) + " (offset " +
                    std::to_string(parsed.offset) + ")",
                ErrorKind::kParse);
  }
  pugi::xml_node response = document.child("methodResponse");
  if (!response) return Fail(Malformed("no methodResponse"));
  // A fault is looked for first, so params beside it are not read.
  if (pugi::xml_node fault = response.child("fault")) {
    ordered_json detail;
    if (auto converted = Convert(fault.child("value"), &detail, 0); !converted) {
      return Fail(converted.error());
    }
    XmlRpcFault result;
    if (detail.is_object()) {
      // Only text is taken: a faultCode sent as an int leaves the code as XmlRpcFault starts it,
      // and the same holds for the message.
      if (detail.contains("faultCode") && detail["faultCode"].is_string()) {
        result.code = detail["faultCode"].get<std::string>();
      }
      if (detail.contains("faultString") && detail["faultString"].is_string()) {
        result.message = detail["faultString"].get<std::string>();
      }
    }
    return std::optional<XmlRpcFault>(std::move(result));
  }
  // A missing step yields an empty node whose child is empty too, so one test at the end covers
  // the whole path. Only the first param is read.
  pugi::xml_node param_value = response.child("params").child("param").child("value");
  if (!param_value) return Fail(Malformed("no value"));
  XmlRpcEvents events(param_value);
  read(events);
  return std::optional<XmlRpcFault>();
}

}  // namespace zt::infra_api::session
