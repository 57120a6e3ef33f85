/*
 * Checks that typed API records keep their contents on the way to JSON and XML-RPC and back. The
 * JSON tests compare the exact text written, then read text into records and look at single
 * fields. Another test has an order's ComplexType filled in through a Value that holds a pointer
 * to it. The XML-RPC round trip joins both forms: a record is written as XML, parsed as a reply
 * into a JSON tree, read back from that tree and compared through its JSON text.
 */
#include "infra_api/datatypes/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/value.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/xmlrpc_codec.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::datatypes {
namespace {

// The offset is taken in hours and passed on in seconds. At(14, 3, -6) has offset -21600 and is
// the same instant as 20:03 UTC, which the wanted texts below rely on.
Time At(int hour, int minute, int offset_hours) {
  return toolkit::TimeFromCivil({2017, 11, 5, hour, minute, 0, 0}, offset_hours * 3600);
}

// Puts the message of a failed encoding in place of the JSON, so the caller's comparison fails and
// prints the reason.
template <class T>
std::string Json(const T& value) {
  auto text = toolkit::EncodeJson(value);
  return text ? *text : "error: " + text.error().message();
}

// A guest with just an id writes nothing else, while a zone writes its unset resourceRecords as
// null, so not every unset field is left out. Members follow the record's field order, not the
// order of assignment: the billing item sets GuestId first and gets it last.
TEST(ApiRecords, WriteJsonByTheFieldRules) {
  Virtual_Guest only_id;
  only_id.Id = 5;
  Dns_Domain zone;
  zone.Name = "example.com";
  Dns_Domain empty_zone;
  // This makes the list present yet empty, written as []; the zone above never touches its list
  // and gets null.
  empty_zone.ResourceRecords.emplace();
  Billing_Item_Virtual_Guest item;
  item.GuestId = 9;
  item.Id = 1;
  item.CategoryCode = "guest";
  item.RecurringFee = 12.5;
  Virtual_Guest nested;
  nested.Hostname = "web1";
  nested.Datacenter = Location{};
  nested.Datacenter->Name = "dal10";
  nested.BlockDevices.emplace_back().Device = "0";
  nested.TagReferences = {};  // an empty list is left out
  Security_Ssh_Key key;
  key.CreateDate = At(14, 3, -6);
  Security_Certificate cert;
  cert.CreateDate = toolkit::InUtc(At(14, 3, -6));
  Account flags;
  flags.RequireSilentQeltidUserCreation = false;

  struct Case {
    const char* name;
    std::string json;
    std::string want;
  } cases[] = {
      {"only id", Json(only_id), R"({"id":5})"},
      {"zone without records", Json(zone), R"({"name":"example.com","resourceRecords":null})"},
      {"zone with no records", Json(empty_zone), R"({"resourceRecords":[]})"},
      {"base fields first", Json(item),
       R"({"categoryCode":"guest","id":1,"recurringFee":12.5,"guestId":9})"},
      {"relations and lists", Json(nested),
       R"({"blockDevices":[{"device":"0"}],"datacenter":{"name":"dal10"},"hostname":"web1"})"},
      {"time with offset", Json(key), R"({"createDate":"2017-11-05T14:03:00-06:00"})"},
      {"time in UTC", Json(cert), R"({"createDate":"2017-11-05T20:03:00Z"})"},
      {"false is a value", Json(flags), R"({"requireSilentQeltidUserCreation":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.json, c.want);
  }
}

TEST(ApiRecords, ReadJsonByKeys) {
  Virtual_Guest guest;
  // The text below has no notes member, so this value must survive: decoding leaves fields the
  // text does not name as they were.
  guest.Notes = "kept";
  ASSERT_TRUE(toolkit::DecodeJson(
      R"({"id":7,"HOSTNAME":"web1","unknownMember":[1],"datacenter":null,)"
      R"("billingItem":{"recurringFee":"3.25","guestId":7},"createDate":"2017-11-05T14:03:00.5+02:00",)"
      R"("blockDevices":[{"diskImage":{"type":{"keyName":"SYSTEM"}}}]})",
      &guest));
  EXPECT_EQ(guest.Id, 7);
  EXPECT_EQ(guest.Hostname, "web1");
  EXPECT_EQ(guest.Notes, "kept");
  EXPECT_FALSE(guest.Datacenter);
  ASSERT_TRUE(guest.BillingItem);
  EXPECT_EQ(guest.BillingItem->RecurringFee->value, 3.25);
  EXPECT_EQ(guest.BillingItem->GuestId, 7);
  EXPECT_EQ(guest.CreateDate->nanoseconds, 500000000);
  EXPECT_EQ(guest.BlockDevices.at(0).DiskImage->Type->KeyName, "SYSTEM");
}

TEST(ApiRecords, DecimalsReadNumbersAndQuotedNumbers) {
  struct Case {
    const char* json;
    double value;
    std::string error;
  } cases[] = {
      {"12.5", 12.5, ""},
      {"\"12.5\"", 12.5, ""},
      {"\"abc\"", 0, "parsing \"abc\": invalid syntax"},
      {"true", 0, "malformed data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Float64 value;
    Status read = toolkit::DecodeJson(c.json, &value);
    if (c.error.empty()) {
      ASSERT_TRUE(read) << read.error().message();
      EXPECT_EQ(value.value, c.value);
    } else {
      ASSERT_FALSE(read);
      EXPECT_NE(read.error().message().find(c.error), std::string::npos) << read.error().message();
    }
  }
}

TEST(ApiRecords, BytesTravelAsBase64) {
  // The length 5 is needed because the first byte is zero and would end a C string at once. The
  // bytes 00 ff 70 encode as AP9w, and 6e 67 as bmc= with one padding sign.
  Bytes bytes{std::string("\x00\xffpng", 5)};
  EXPECT_EQ(Json(bytes), R"("AP9wbmc=")");
  Bytes read;
  ASSERT_TRUE(toolkit::DecodeJson(R"("AP9wbmc=")", &read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(toolkit::DecodeJson(R"("not base64!")", &read));
}

// The name is written into the caller's own record, so the Value has to hold a non-null pointer to
// an order. It replaces any earlier ComplexType, as the vlan order shows.
TEST(ApiRecords, SetComplexTypeNamesTheOrderKind) {
  Container_Product_Order_Virtual_Guest_Upgrade upgrade;
  ASSERT_TRUE(SetComplexType(Value(&upgrade)));
  EXPECT_EQ(upgrade.ComplexType, "Skarneth_Container_Product_Order_Virtual_Guest_Upgrade");
  Container_Product_Order_Network_Vlan vlan;
  vlan.ComplexType = "earlier";
  ASSERT_TRUE(SetComplexType(Value(&vlan)));
  EXPECT_EQ(vlan.ComplexType, "Skarneth_Container_Product_Order_Network_Vlan");

  Container_Product_Order by_value;
  Virtual_Guest guest;
  Container_Product_Order_Property property;
  std::vector<Container_Product_Order> list;
  Container_Product_Order* none = nullptr;
  struct Case {
    const char* name;
    Value order;
    std::string error;
  } cases[] = {
      {"a value", Value(by_value), "Did not pass a pointer to a product order."},
      {"no order", Value(none), "Did not pass a pointer to a product order."},
      {"another record", Value(&guest), "Did not pass a pointer to a product order: Virtual_Guest"},
      {"an order part", Value(&property),
       "Did not pass a pointer to a product order: Container_Product_Order_Property"},
      {"a list", Value(&list), "Did not pass a pointer to a product order: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Status set = SetComplexType(c.order);
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error().message(), c.error);
  }
  EXPECT_FALSE(by_value.ComplexType);
}

TEST(ApiRecords, XmlRpcRoundTrip) {
  Virtual_Guest guest;
  guest.Id = 5;
  // This number needs more than 32 bits and goes out as i8, while the id 5 goes out as int.
  guest.MetricTrackingObjectId = 5000000000;
  guest.Hostname = "web <1> & co";
  guest.HourlyBillingFlag = true;
  guest.CreateDate = At(14, 3, -6);
  guest.Datacenter = Location{};
  guest.Datacenter->Name = "dal10";
  guest.BillingItem = Billing_Item_Virtual_Guest{};
  guest.BillingItem->RecurringFee = 0.25;
  guest.BillingItem->OrderItem = Billing_Order_Item{};
  guest.BillingItem->OrderItem->Id = 12;
  // The first device stays an empty record and still has to travel as an element; otherwise the
  // second would come back at index 0 and the final comparison would fail.
  guest.BlockDevices.resize(2);
  guest.BlockDevices[1].Device = "1";
  guest.TagReferences.emplace_back().Tag = Tag{};
  guest.TagReferences[0].Tag->Name = "prod";

  std::string xml;
  XmlRpcWriter writer(&xml);
  WriteXmlRpcValue(writer, guest);
  ASSERT_TRUE(writer.Finish());
  EXPECT_NE(xml.find("<member><name>id</name><value><int>5</int></value></member>"),
            std::string::npos);
  EXPECT_NE(xml.find("<i8>5000000000</i8>"), std::string::npos);
  // A time in XML-RPC's own form: the instant in UTC, no zone.
  EXPECT_NE(xml.find("<dateTime.iso8601>20171105T20:03:00</dateTime.iso8601>"), std::string::npos);
  EXPECT_NE(xml.find("web &lt;1&gt; &amp; co"), std::string::npos);

  std::string reply =
      "<methodResponse><params><param>" + xml + "</param></params></methodResponse>";
  nlohmann::ordered_json value;
  auto parsed = session::ParseXmlRpcResponse(reply, &value);
  ASSERT_TRUE(parsed) << parsed.error().message();
  Virtual_Guest read;
  ASSERT_TRUE(toolkit::DecodeJsonValue(value, &read));
  ASSERT_TRUE(read.CreateDate);
  EXPECT_EQ(*read.CreateDate, toolkit::InUtc(*guest.CreateDate));
  // The time came back as 20:03 UTC, not 14:03 at -06:00. That was checked just above, so the
  // original offset is put back to let the whole records compare equal as text.
  read.CreateDate = guest.CreateDate;
  EXPECT_EQ(Json(read), Json(guest));
}

// A refused value shows up at Finish, so code that uses the writer has to check Finish before it
// uses the text.
TEST(ApiRecords, XmlRpcRefusesWhatItCannotCarry) {
  struct Case {
    const char* name;
    Value value;
  } cases[] = {
      {"NaN", Value(std::nan(""))},
      {"infinity", Value(HUGE_VAL)},
      {"control character", Value(std::string("a\x01b"))},
      {"broken UTF-8", Value(std::string("\xff"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string xml;
    XmlRpcWriter writer(&xml);
    c.value.WriteXmlRpc(writer);
    EXPECT_FALSE(writer.Finish());
  }
}

}  // namespace
}  // namespace zt::infra_api::datatypes
