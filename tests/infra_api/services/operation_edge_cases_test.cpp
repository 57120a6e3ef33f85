// Operations whose names, parameter lists or results are easy to get wrong, the order
// preparation of the product order service, and replies that do not fit their result.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "infra_api/datatypes/records.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/location.h"
#include "infra_api/services/product.h"
#include "infra_api/services/user.h"
#include "infra_api/session/session_fixture.h"
#include "infra_api/sk/error.h"
#include "support/infra_calls.h"

namespace zt::infra_api::services {
namespace operation_edge_cases_test {

using zt::testing::FakeResponse;
using zt::testing::InfraCall;

// The result types that the names do not tell.
static_assert(
    std::is_same_v<decltype(std::declval<Account>().GetHasPendingOrder()), Result<std::uint64_t>>);
// The call inside decltype is never evaluated, so no session is needed; a table row whose result
// kind changes stops the build here.
static_assert(
    std::is_same_v<decltype(std::declval<Account>().GetExecutiveSummaryPdf({}, {}, {}, {})),
                   Result<datatypes::Bytes>>);
// Despite the ending "Flag" the result is an agreement record, not a bool.
static_assert(std::is_same_v<decltype(std::declval<Billing_Item>().GetActiveAgreementFlag()),
                             Result<datatypes::Account_Agreement>>);
// The name is singular, yet the result is a list.
static_assert(std::is_same_v<decltype(std::declval<Billing_Item>().GetAssociatedParent()),
                             Result<std::vector<datatypes::Billing_Item>>>);
static_assert(
    std::is_same_v<decltype(std::declval<Account>().HourlyInstanceLimit()), Result<std::int64_t>>);
static_assert(std::is_same_v<decltype(std::declval<Account>().Validate(nullptr)),
                             Result<std::vector<std::string>>>);
// Status carries no value, so there is nothing to decode from a reply; a test below relies on
// that.
static_assert(
    std::is_same_v<decltype(std::declval<Account>().DisableEuLocalizedProcessing()), Status>);
static_assert(std::is_same_v<decltype(std::declval<User_Customer>().GetHardwareCount()),
                             Result<std::int64_t>>);

// Drops the value and keeps the error, so that operations with different result types fit the one
// std::function<Status()> of a case table. A success becomes the empty Status.
template <class T>
Status ErrorOf(const Result<T>& result) {
  if (!result) return Fail(result.error());
  return {};
}

class OperationEdgeCasesTest : public session::SessionTest {
 protected:
  // The handler holds its own copy of the response. Tests call this again midway to change what
  // the fake answers from then on.
  void AnswerAll(FakeResponse response) {
    api_.AnswerAll([response](const InfraCall&) { return response; });
  }
};

TEST_F(OperationEdgeCasesTest, SendsNamesAndParametersAsTheTablesSay) {
  // The reply need not fit the results of these calls: they are cast to void, and what is compared
  // is the request.
  AnswerAll({200, "true"});
  session::Session session = RestSession();
  datatypes::User_Customer user;
  // The one field set is the one field sent: the expected body has {"firstName":"Ann"} and nothing
  // for the unset fields.
  user.FirstName = "Ann";
  // GetVlans sends this record as {}. The complexType that PlaceOrder and VerifyOrder fill in is
  // not added for an order passed as an ordinary record parameter.
  datatypes::Container_Product_Order order;
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* verb;
    const char* path;
    const char* body;
  } cases[] = {
      {"a lower-case p kept",
       [&] { (void)GetLocationService(session).GetViewablepointOfPresence(); }, "GET",
       "Skarneth_Location/getViewablepointOfPresence.json", ""},
      {"a name without Get", [&] { (void)GetAccountService(session).HourlyInstanceLimit(); }, "GET",
       "Skarneth_Account/hourlyInstanceLimit.json", ""},
      {"four parameters",
       [&] { (void)GetAccountService(session).CreateUser(user, "a", std::nullopt, true); }, "POST",
       "Skarneth_Account/createUser.json", R"({"parameters":[{"firstName":"Ann"},"a",null,true]})"},
      {"eight parameters, each list one",
       [&] {
         (void)GetProductOrderService(session).GetVlans(1, 2, "c", {3, 4}, {5}, 6, order, false);
       },
       "POST", "Skarneth_Product_Order/getVlans.json",
       R"({"parameters":[1,2,"c",[3,4],[5],6,{},false]})"},
      {"an empty list still one parameter",
       [&] { (void)GetAccountService(session).SetAbuseEmails({}); }, "POST",
       "Skarneth_Account/setAbuseEmails.json", R"({"parameters":[[]]})"},
      {"absent parameters keep their places",
       [&] {
         (void)GetUserCustomerService(session).GetPortalLoginToken("u", "p", std::nullopt,
                                                                   std::nullopt);
       },
       "POST", "Skarneth_User_Customer/getPortalLoginToken.json",
       R"({"parameters":["u","p",null,null]})"},
      {"id 0 is an id", [&] { (void)GetProductPackageService(session).Id(0).GetItems(); }, "GET",
       "Skarneth_Product_Package/0/getItems.json", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls from earlier cases would otherwise add to the count, and calls[0] would be the first
    // case's request.
    api_.ClearCalls();
    c.call();
    std::vector<InfraCall> calls = api_.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request.method, c.verb);
    EXPECT_EQ(calls[0].request.path, std::string("/rest/v3.1/") + c.path);
    // Compared as text, so the order of parameters, the null placeholders and the absence of
    // spaces all count. A call without parameters has an empty body, not an empty list.
    EXPECT_EQ(calls[0].request.body, c.body);
  }
}

TEST_F(OperationEdgeCasesTest, DecodesResultsOfTheirOwnKinds) {
  session::Session session = RestSession();
  AnswerAll({200, "3"});
  // The reply 3 must come back as the number 3; read as a flag it would collapse to true.
  EXPECT_EQ(GetAccountService(session).GetHasPendingOrder(), 3u);
  // A JSON null for a list result decodes to an empty list and is not an error, so callers can
  // iterate without a separate check.
  AnswerAll({200, "null"});
  auto domains = GetAccountService(session).GetDomains();
  ASSERT_TRUE(domains) << domains.error().message();
  EXPECT_TRUE(domains->empty());
  AnswerAll({200, R"({"id":4})"});
  auto agreement = GetBillingItemService(session).GetActiveAgreementFlag();  // not a bool
  EXPECT_TRUE(agreement) << agreement.error().message();
}

// Each reply comes with HTTP 200, so the failure arises while the body is decoded and not from the
// status.
TEST_F(OperationEdgeCasesTest, RepliesThatDoNotFitTheirResultAreDecodingErrors) {
  session::Session session = RestSession();
  Account account = GetAccountService(session);
  struct Case {
    const char* name;
    std::string body;
    std::function<Status()> call;
    // Offsets count bytes from 0. The text {"id": is six bytes long and ends where a value is due,
    // hence offset 6; the cut list is ten bytes long, hence offset 10. The bool case is worded
    // differently and has no offset.
    const char* message;
  } cases[] = {
      {"text for an int", "abc", [&] { return ErrorOf(account.CountHourlyInstances()); },
       "invalid character 'a' looking for beginning of value (offset 0)"},
      {"text for a bool", "maybe", [&] { return ErrorOf(account.SwapCreditCards()); },
       "parsing \"maybe\": invalid syntax"},
      {"HTML for a record", "<html>down</html>", [&] { return ErrorOf(account.GetCurrentUser()); },
       "invalid character '<' looking for beginning of value (offset 0)"},
      {"truncated JSON", R"({"id":)", [&] { return ErrorOf(account.GetObject()); },
       "unexpected end of JSON input (offset 6)"},
      {"a list cut short", R"([{"id":1},)", [&] { return ErrorOf(account.GetHardware()); },
       "unexpected end of JSON input (offset 10)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerAll({200, c.body});
    Status status = c.call();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message(), c.message);
    // A decoding error still carries an sk::Error, so callers can look for one detail type. Its
    // StatusCode stays 0 although the reply had status 200.
    const sk::Error* api = status.error().Detail<sk::Error>();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->StatusCode, 0);
  }
  AnswerAll({200, "<html>whatever</html>"});
  EXPECT_TRUE(account.DisableEuLocalizedProcessing());  // nothing is read of a void reply
  AnswerAll(
      {404, R"({"code":"Skarneth_Exception_ObjectNotFound","error":"Unable to find object"})"});
  // With an HTTP error the message is built from the body's code and error texts, followed by the
  // status: "code: error (HTTP 404)".
  auto missing = account.GetObject();
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "Skarneth_Exception_ObjectNotFound: Unable to find object (HTTP 404)");
}

// Places an order of kind R and gives the ComplexType the request carried.
template <class R>
std::string PlacedKind(session::Session& session, zt::testing::FakeInfraApi& api) {
  R order;
  // A value set beforehand shows that preparing the order overwrites ComplexType and does not
  // merely fill an empty one.
  order.ComplexType = "earlier";
  api.ClearCalls();
  // The order goes in by pointer because the service writes the type name into the record itself,
  // which the check on order.ComplexType below relies on.
  auto receipt = GetProductOrderService(session).PlaceOrder(datatypes::Value(&order), false);
  EXPECT_TRUE(receipt) << receipt.error().message();
  std::vector<InfraCall> calls = api.Calls();
  // Returning a text keeps calls[0] from being read when there is no call. The text matches no
  // type name, so the caller's comparison fails and shows the count.
  if (calls.size() != 1) return "calls: " + std::to_string(calls.size());
  EXPECT_EQ(calls[0].parameters.size(), 2u);
  EXPECT_EQ(order.ComplexType,
            "Skarneth_" + std::string(R::kRecordName));  // in the caller's record
  // A missing complexType gives "", which then fails the comparison in the caller.
  return calls[0].parameters[0].value("complexType", "");
}

template <class... R>
void ExpectEveryKindPlaced(session::Session& session, zt::testing::FakeInfraApi& api) {
  // Elements of a braced list are evaluated left to right, so the orders are placed one after
  // another. PlacedKind needs that, as it clears and reads the one call log of the fake.
  std::vector<std::pair<std::string, std::string>> placed = {
      {PlacedKind<R>(session, api), "Skarneth_" + std::string(R::kRecordName)}...};
  for (const auto& [sent, want] : placed) EXPECT_EQ(sent, want);
}

TEST_F(OperationEdgeCasesTest, OrdersOfEveryKindAreNamedBeforeTheyAreSent) {
  AnswerAll({200, R"({"orderId":12})"});
  session::Session session = RestSession();
  using namespace datatypes;
  ExpectEveryKindPlaced<
      Container_Product_Order, Container_Product_Order_Hardware_Server,
      Container_Product_Order_Network_ContentDelivery_Account,
      Container_Product_Order_Network_LoadBalancer,
      Container_Product_Order_Network_Protection_Firewall,
      Container_Product_Order_Network_Protection_Firewall_Dedicated,
      Container_Product_Order_Network_Storage_AsAService,
      Container_Product_Order_Network_Storage_Enterprise_SnapshotSpace,
      Container_Product_Order_Network_Storage_Enterprise_SnapshotSpace_Upgrade,
      Container_Product_Order_Network_Subnet, Container_Product_Order_Network_Tunnel_Ipsec,
      Container_Product_Order_Network_Vlan, Container_Product_Order_Virtual_DedicatedHost,
      Container_Product_Order_Virtual_Guest, Container_Product_Order_Virtual_Guest_Upgrade>(session,
                                                                                            api_);

  // VerifyOrder prepares the order the same way but sends one parameter where PlaceOrder sends
  // two. ComplexType starts unset here, and it is the sole field in the body.
  Container_Product_Order_Network_Subnet subnet;
  api_.ClearCalls();
  ASSERT_TRUE(GetProductOrderService(session).VerifyOrder(Value(&subnet)));
  ASSERT_EQ(api_.Calls().size(), 1u);
  EXPECT_EQ(
      api_.Calls()[0].request.body,
      R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_Subnet"}]})");
}

TEST_F(OperationEdgeCasesTest, OrdersThatCannotBeNamedAreNotSent) {
  // A well-formed reply, so that a refusal cannot be mistaken for a failure to decode the answer.
  AnswerAll({200, "{}"});
  session::Session session = RestSession();
  using namespace datatypes;
  Container_Product_Order by_value;
  Hardware hardware;
  Container_Product_Order_Receipt receipt;  // of the order family, but no order
  std::vector<Container_Product_Order> list;
  struct Case {
    const char* name;
    Value order;
    // After the colon comes the name of the record pointed to. A list has no record name, so its
    // message ends in a colon and a space; a value that is no pointer gets the form without a
    // colon.
    const char* message;
  } cases[] = {
      {"an order by value", Value(by_value), "Did not pass a pointer to a product order."},
      {"no order", Value(), "Did not pass a pointer to a product order."},
      {"another record", Value(&hardware), "Did not pass a pointer to a product order: Hardware"},
      {"a receipt", Value(&receipt),
       "Did not pass a pointer to a product order: Container_Product_Order_Receipt"},
      {"a list", Value(&list), "Did not pass a pointer to a product order: "},
  };
  Product_Order orders = GetProductOrderService(session);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto placed = orders.PlaceOrder(c.order, false);
    ASSERT_FALSE(placed);
    EXPECT_EQ(placed.error().message(), c.message);
    auto verified = orders.VerifyOrder(c.order);
    ASSERT_FALSE(verified);
    EXPECT_EQ(verified.error().message(), c.message);
  }
  // The log is not cleared in the loop, so this covers both operations for all the cases: the
  // refusal comes before a request goes out.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace operation_edge_cases_test
}  // namespace zt::infra_api::services
