/*
 * Checks that reading an XML-RPC reply as a stream of events gives what building its whole tree
 * first would give, and that undeclared members survive a round trip. Small helpers put replies
 * together as text; ByTree and ByEvents read the same text in the two ways, and ExpectSameReading
 * compares their outcomes. The other tests call ReadOwnedXmlRpcResponse directly, to see when its
 * callback runs and what a record read with KeepUndeclaredMembers writes back.
 */
#include "infra_api/session/xmlrpc_codec.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "infra_api/datatypes/records.h"
#include "infra_api/datatypes/undeclared.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/result.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::session {
namespace xmlrpc_codec_test {
namespace {

// The helpers insert their text unescaped, which lets a case pass markup or broken content on
// purpose. Those from Struct down return a whole value element, so they can be nested freely.
std::string Value(const std::string& typed) { return "<value>" + typed + "</value>"; }
std::string Member(const std::string& name, const std::string& value) {
  return "<member><name>" + name + "</name>" + value + "</member>";
}
std::string Struct(std::initializer_list<std::string> members) {
  std::string out = "<struct>";
  for (const std::string& member : members) out += member;
  return Value(out + "</struct>");
}
std::string Array(std::initializer_list<std::string> values) {
  std::string out = "<array><data>";
  for (const std::string& value : values) out += value;
  return Value(out + "</data></array>");
}
std::string Int(const std::string& text) { return Value("<int>" + text + "</int>"); }
std::string Text(const std::string& text) { return Value("<string>" + text + "</string>"); }
std::string Reply(const std::string& value) {
  return "<?xml version=\"1.0\"?><methodResponse><params><param>" + value +
         "</param></params></methodResponse>";
}

// An empty error means the reading succeeded. The value is kept as JSON text, so results of any
// type can be compared and printed alike.
struct Outcome {
  std::string written;
  std::string error;
};

// Encodes the value even after a failed reading, so the outcome also shows what was left in it.
template <class T>
Outcome Ending(const T& value, const Status& read) {
  auto written = toolkit::EncodeJson(value);
  return {written ? *written : "unwritable", read ? "" : read.error().message()};
}

// The reply as the transport read it before: the value's whole tree, a lone value as a list of
// it, then the tree's reading.
template <class T>
Outcome ByTree(const std::string& xml) {
  T value{};  // a plain result (a number) starts the same on both sides
  nlohmann::ordered_json tree;
  auto parsed = ParseXmlRpcResponse(xml, &tree);
  if (!parsed) return Ending(value, Status(std::unexpected(parsed.error())));
  // Gives the tree the shape a list result expects: null leaves the vector empty, and a single
  // struct with id 5 becomes a list of one. Without the wrapping, decoding a lone value into a
  // vector would meet no array.
  if constexpr (IsVector<T>::value) {
    if (tree.is_null()) return Ending(value, Status());
    if (!tree.is_array()) tree = nlohmann::ordered_json::array({std::move(tree)});
  }
  return Ending(value, toolkit::DecodeJsonValue(tree, &value));
}

// Two errors can arise here: parsed tells of the document, and read, set inside the callback, of
// the value's decoding. The document's error is looked at first because ByTree parses everything
// before it decodes, so a reply with both faults must report the same one.
template <class T>
Outcome ByEvents(const std::string& xml) {
  T value{};
  ResultSink sink = MakeResult(&value);
  Status read;
  auto parsed = ReadOwnedXmlRpcResponse(
      xml, [&](toolkit::JsonEvents& events) { read = sink.decode_events(events); });
  if (!parsed) return Ending(value, Status(std::unexpected(parsed.error())));
  return Ending(value, read);
}

// Error messages must match word for word. Values are compared when the tree's reading succeeded.
template <class T>
void ExpectSameReading(const std::string& value) {
  std::string xml = Reply(value);
  SCOPED_TRACE(xml);
  Outcome tree = ByTree<T>(xml);
  Outcome events = ByEvents<T>(xml);
  EXPECT_EQ(events.error, tree.error);
  // A failed read leaves the caller's value as it was; the tree's reading filled it partly.
  if (tree.error.empty()) {
    EXPECT_EQ(events.written, tree.written);
  }
}

TEST(XmlRpcCodec, ReadsRepliesIntoRecordsAsTheirTreeDid) {
  // Wraps one integer in kMaxXmlRpcDepth arrays. The two "notes" cases add a struct, and a struct
  // and an array, around it, so both go past that many containers and have to end alike in the two
  // readings.
  std::string deep = Int("1");
  for (int i = 0; i < kMaxXmlRpcDepth; ++i)
    deep = "<value><array><data>" + deep + "</data></array></value>";
  // The cases sit where a stream could part from a tree: members given twice or in another letter
  // case, unknown members, values of the wrong kind, nulls inside lists, and an error that is
  // followed by broken markup.
  const std::string guests[] = {
      Struct({Member("id", Int("5")), Member("hostname", Text("web1")), Member("id", Int("6"))}),
      Struct({Member("ID", Int("1")), Member("id", Int("2")), Member("ID", Int("3"))}),
      Struct({Member("HostName", Value("untyped")), Member("maxMemory", Value("<i8> 8 </i8>"))}),
      Struct({Member("datacenter", Struct({Member("name", Text("dal10"))})),
              Member("tagReferences", Array({Struct({Member("id", Int("1"))}), Value("<nil/>")}))}),
      Struct({Member("createDate", Value("<dateTime.iso8601>20171105T14:03:00</dateTime.iso8601>")),
              Member("modifyDate",
                     Value("<dateTime.iso8601>2017-11-05T14:03:00-06:00</dateTime.iso8601>"))}),
      Struct({Member("accountOwnedPoolFlag", Value("<boolean>1</boolean>")),
              Member("averageDailyPublicBandwidthUsage", Value("<double>1.5</double>")),
              Member("averageDailyPrivateBandwidthUsage", Text("2.5"))}),
      Struct({Member("id", Text("5")), Member("hostname", Int("7"))}),
      Struct({Member("tagReferences", Array({Int("3")})), Member("datacenter", Array({}))}),
      Struct({Member("activeTicketCount", Int("-1"))}),
      Struct({Member("unknown", Struct({Member("a", Array({Int("1")}))})), Member("id", Int("1")),
              Member("unknown", Value("<base64>aGV s\nbG8=</base64>"))}),
      Struct({Member("id", Int("x"))}),
      Struct({Member("hostname", Value("<boolean>2</boolean>"))}),
      Struct({Member("hostname", Value("<double>abc</double>"))}),
      Struct({Member("createDate", Value("<dateTime.iso8601>soon</dateTime.iso8601>"))}),
      Struct({Member("id", Int("1")), Member("datacenter", Value("<float>1</float>"))}),
      Struct({Member("id", Text("wrong")), "<member><name>x</name></member>"}),
      Struct({Member("notes", deep)}),
      Struct({Member("notes", Array({deep}))}),
      Value("<nil/>"),
      Value("<string>lone</string>"),
      Array({}),
      Array({Struct({Member("id", Int("1"))}), Int("2"), Struct({Member("id", Int("3"))})}),
      "<nothing/>",
  };
  for (const std::string& value : guests) {
    ExpectSameReading<datatypes::Virtual_Guest>(value);
    ExpectSameReading<std::vector<datatypes::Virtual_Guest>>(value);
    // Takes effect from here to the end of the loop's body, so the same value is read once more
    // with undeclared members kept, after two readings without them.
    datatypes::KeepUndeclaredMembers keep;
    ExpectSameReading<datatypes::Virtual_Guest>(value);
  }
  // Results that are not records, each tried with values that fit and values that don't, such as
  // the text "a" for an unsigned number.
  const std::string plain[] = {Text("a"), Value("<nil/>"), Array({Text("a"), Int("1")}), Int("5"),
                               Value("<int>y</int>")};
  for (const std::string& value : plain) {
    ExpectSameReading<std::string>(value);
    ExpectSameReading<std::vector<std::string>>(value);
    ExpectSameReading<std::uint64_t>(value);
  }
}

TEST(XmlRpcCodec, RefusesAReplyWithoutValueAndGivesAFault) {
  // Counts the callback's runs. It must stay at zero, since neither reply holds a value to decode.
  int calls = 0;
  auto count = [&](toolkit::JsonEvents&) { ++calls; };
  auto empty = ReadOwnedXmlRpcResponse("<methodResponse><params/></methodResponse>", count);
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message(), "xmlrpc: malformed reply: no value");
  // A fault is a successful reading of the document, so it arrives as the filled optional inside
  // the result and not as its error.
  auto fault =
      ReadOwnedXmlRpcResponse("<methodResponse><fault>" +
                                  Struct({Member("faultCode", Text("Skarneth_Exception_NotFound")),
                                          Member("faultString", Text("no"))}) +
                                  "</fault></methodResponse>",
                              count);
  ASSERT_TRUE(fault && fault->has_value());
  EXPECT_EQ((*fault)->code, "Skarneth_Exception_NotFound");
  EXPECT_EQ(calls, 0);
}

// An edit sends back what the reply held beyond the record's fields with the kind and text
// each value came with: a time in either form, bytes with their line breaks, each integer
// element, a double as spelt, untyped text, and the same inside structs and arrays.
TEST(XmlRpcCodec, SendsBackUndeclaredMembersWithTheirKindsAndTexts) {
  // Each entry is the text inside a value element, spelt in ways that a conversion would lose:
  // 1.50 would turn into 1.5, and the spaces around the 8 would go.
  const std::string values[] = {
      "<dateTime.iso8601>2017-11-05T14:03:00-06:00</dateTime.iso8601>",
      "<dateTime.iso8601>20171105T14:03:00</dateTime.iso8601>",
      "<base64>aGV s\nbG8=</base64>",
      "<i4>7</i4>",
      "<int>-7</int>",
      "<i8> 8 </i8>",
      "<double>1.50</double>",
      "<double>-0.0</double>",
      "<boolean>1</boolean>",
      "<string>a &amp; &lt;b&gt;</string>",
      "<string></string>",
      "untyped text",
      "<nil/>",
      "<struct><member><name>when</name><value><dateTime.iso8601>20171105T14:03:00"
      "</dateTime.iso8601></value></member><member><name>parts</name><value><array><data>"
      "<value><base64>AAE=</base64></value><value><i4>3</i4></value><value><struct></struct>"
      "</value></data></array></value></member></struct>",
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    // The same string goes into the reply and into the expected output, so the comparison is exact
    // to the byte.
    const std::string spare = "<member><name>spare</name><value>" + value + "</value></member>";
    // Has to be alive before the reply is read, or the spare member would have nowhere to stay. It
    // remains in scope through the writing as well.
    datatypes::KeepUndeclaredMembers keep;
    datatypes::Virtual_Guest guest;
    ResultSink sink = MakeResult(&guest);
    Status read;
    auto parsed = ReadOwnedXmlRpcResponse(
        Reply(Struct({Member("id", Int("5")), spare})),
        [&](toolkit::JsonEvents& events) { read = sink.decode_events(events); });
    ASSERT_TRUE(parsed && read);
    std::string xml;
    datatypes::XmlRpcWriter writer(&xml);
    datatypes::WriteXmlRpcValue(writer, guest);
    // The writer has to be finished before its text is compared.
    ASSERT_TRUE(writer.Finish());
    // The declared id comes first and the kept member after it, the order the reply had.
    EXPECT_EQ(xml, Struct({Member("id", Int("5")), spare}));
  }
}

}  // namespace
}  // namespace xmlrpc_codec_test
}  // namespace zt::infra_api::session
