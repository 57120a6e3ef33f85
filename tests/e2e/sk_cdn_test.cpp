// "zt sk cdn" through the built zt against the fake infrastructure API: each command's
// requests and output, the groups of five URLs, the order's three item look-ups, the
// questions, and the exit codes of the failures.
#include <gtest/gtest.h>

#include "support/infra_replies.h"

namespace zt::testing {
namespace {

// Puts "sk cdn" in front, so the tests spell out only the command and its own words: {"list"}
// becomes {"sk", "cdn", "list"}.
std::vector<std::string> Args(std::vector<std::string> words) {
  words.insert(words.begin(), {"sk", "cdn"});
  return words;
}

// Counts from 1, so Urls(2) ends in /1 and /2. Distinct endings let the tests see which URL went
// into which group.
std::vector<std::string> Urls(int count) {
  std::vector<std::string> urls;
  for (int n = 1; n <= count; ++n) urls.push_back("http://example.com/" + std::to_string(n));
  return urls;
}

// A JSON list of the texts.
std::string JsonList(const std::vector<std::string>& texts, std::size_t from, std::size_t to) {
  // Takes the half-open range from up to but not including to, so the end of one group can serve
  // as the start of the next. For a, b, c with 0 and 2 it gives ["a","b"]. The texts are not
  // escaped, so they must hold no quotes or backslashes.
  std::string list = "[";
  for (std::size_t n = from; n < to; ++n) list += (n > from ? ",\"" : "\"") + texts[n] + "\"";
  return list + "]";
}

// The tests build their paths from this with std::string, since two C strings cannot be joined
// with +.
constexpr const char* kAccount = "Skarneth_Network_ContentDelivery_Account";
// The command prints this as code, colon, error: "Skarneth_Exception: down".
constexpr const char* kApiError = R"({"error":"down","code":"Skarneth_Exception"})";

// The suite adds nothing of its own. Tests queue a list of replies per path, run zt_ and read the
// requests back through Wire(). Replies on one path are used in the order given, so a list can
// script several runs or several requests of one run.
class SkCdnTest : public InfraRepliesEndToEnd {};

// The list is alphabetical but for "order", which stands before "options". The comparison is
// exact, so a command that is added, renamed or moved has to be changed here too.
TEST_F(SkCdnTest, HelpListsTheTenCommandsOrderBeforeOptions) {
  auto result = zt_.Run({"sk", "help", "cdn"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  // The cut runs from the heading to the first line of three blanks after it, which leaves out the
  // rest of the help text.
  EXPECT_EQ(result.out.substr(at, result.out.find("   \n", at) - at),
            "COMMANDS:\n"
            "   cancel          Cancel a CDN account\n"
            "   detail          Detail a CDN Account\n"
            "   list            List all CDN accounts\n"
            "   load            Cache one or more files on all edge nodes\n"
            "   order           Order a CDN account\n"
            "   options         Bandwidth and storage options for ordering CDN account\n"
            "   origin-add      Create an origin pull mapping\n"
            "   origin-list     List origin pull mappings\n"
            "   origin-remove   Remove an origin pull mapping\n"
            "   purge           Purge cached files from all edge nodes\n");
  auto origin_add = zt_.Run(Args({"origin-add", "-h"}));
  EXPECT_NE(origin_add.out.find("USAGE:\n   zt sk cdn origin-add ACCOUNT_ID CONTENT_URL [OPTIONS]\n"),
            std::string::npos)
      << origin_add.out;
  EXPECT_NE(origin_add.out.find("  An optional CNAME to attach to the mapping"), std::string::npos);
}

TEST_F(SkCdnTest, ListChecksTheSortKeyFirstAndFiltersByOrder) {
  // "ID" fails because of its case, and "notes" because a column that is shown need not be one
  // that can be sorted by.
  for (const char* key : {"ID", "notes"}) {
    auto refused = zt_.Run(Args({"list", "--sortby", key}));
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err, std::string("Incorrect Usage: --sortby '") + key + "' is not supported.\n");
  }
  EXPECT_TRUE(api_.Calls().empty());

  // The first run takes the list, the second the empty one. The "%s" in the note shows that text
  // from the API is never used as a format string.
  Reply("GET Skarneth_Account/getCdnAccounts",
        {{200, R"([{"id":9,"cdnAccountName":"b","cdnSolutionName":"POP_PULL",)"
               R"("createDate":"2017-06-01T11:04:05-05:00"},{"id":3,"cdnAccountName":"a",)"
               R"("cdnAccountNote":"note %s"}])"},
         {200, "[]"}});
  auto listed = zt_.Run(Args({"list"}));
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  // Account 3 is printed first though it was sent second. The creation time is turned into UTC:
  // 11:04:05 at -05:00 becomes 16:04:05Z. Missing fields show "-".
  EXPECT_EQ(listed.out,
            "ID   Account Name   Type       Created                Notes   \n"
            "3    a              -          -                      note %s   \n"
            "9    b              POP_PULL   2017-06-01T16:04:05Z   -   \n");
  auto none = zt_.Run(Args({"list", "--order", "7", "--sortby", "created"}));
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "No CDN accounts are found.\n");
  // Both runs send the same mask, and --order only adds the filter. The sort key is not part of
  // the request.
  const std::string mask =
      "GET Skarneth_Account/getCdnAccounts.json?objectMask="
      "mask[id,createDate,cdnAccountName,cdnSolutionName,cdnAccountNote,status]";
  EXPECT_EQ(Wire(),
            (std::vector<std::string>{
                mask, mask + R"(&objectFilter={"cdnAccounts":{"billingItem":{"orderItem":{"order":{"id":{"operation":7}}}}}})"}));
}

TEST_F(SkCdnTest, DetailShowsTheStatusRowOnlyWhenThereIsOne) {
  // The second reply has no field but the ID. The other rows then stay with "-", while the Status
  // row disappears. The "--" in the commands keeps "-5" from being read as a flag.
  Reply(std::string("GET ") + kAccount + "/-5",
        {{200, R"({"id":-5,"cdnAccountName":"acc","status":{"name":"ACTIVE"}})"},
         {200, R"({"id":-5})"}});
  auto with_status = zt_.Run(Args({"detail", "--", "-5"}));
  EXPECT_EQ(with_status.exit_code, 0) << with_status.err;
  EXPECT_EQ(with_status.out,
            "Name           Value   \n"
            "ID             -5   \n"
            "Account Name   acc   \n"
            "Type           -   \n"
            "Status         ACTIVE   \n"
            "Created        -   \n"
            "Notes          -   \n");
  auto without = zt_.Run(Args({"detail", "--", "-5"}));
  EXPECT_EQ(without.out.find("Status"), std::string::npos) << without.out;
  EXPECT_EQ(Wire(), std::vector<std::string>(2, std::string("GET ") + kAccount +
                                                    "/-5.json?objectMask=status"));
}

TEST_F(SkCdnTest, LoadSendsGroupsOfFiveAndStopsAtTheFirstFailure) {
  struct Case {
    int urls;
    std::vector<std::size_t> groups;  // where each request's group ends
  } cases[] = {{5, {5}}, {7, {5, 7}}, {10, {5, 10}}, {12, {5, 10, 12}}};
  // One reply answers all eight requests of the four cases, because the last reply in a list is
  // repeated. ClearCalls in the loop removes only the recorded requests, not the replies.
  Reply(std::string("POST ") + kAccount + "/5/loadContent", {{200, "true"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.urls);
    api_.ClearCalls();
    std::vector<std::string> urls = Urls(c.urls);
    std::vector<std::string> args = {"load", "5"};
    args.insert(args.end(), urls.begin(), urls.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The success text does not show the grouping: one "OK" comes first, then one line for each
    // URL in the order typed.
    std::string out = "OK\n";
    for (const auto& url : urls) out += "Content " + url + " is loaded on CDN account 5.\n";
    EXPECT_EQ(result.out, out);
    std::vector<std::string> wire;
    // Rebuilds the expected requests by walking the group ends, each group starting where the one
    // before stopped.
    std::size_t from = 0;
    for (std::size_t to : c.groups) {
      wire.push_back(std::string("POST ") + kAccount + "/5/loadContent.json {\"parameters\":[" +
                     JsonList(urls, from, to) + "]}");
      from = to;
    }
    EXPECT_EQ(Wire(), wire);
  }

  api_.ClearCalls();
  // The twelve URLs below form groups of 5, 5 and 2. The first succeeds and the second fails, so
  // the third must never be sent.
  Reply(std::string("POST ") + kAccount + "/5/loadContent", {{200, "true"}, {500, kApiError}});
  std::vector<std::string> args = {"load", "5", "http://example.com/a%20b"};
  for (const auto& url : Urls(11)) args.push_back(url);
  auto failed = zt_.Run(Args(args));
  EXPECT_EQ(failed.exit_code, 2);
  // The message lists all twelve URLs as typed, including the first five, whose request succeeded.
  // Nothing is printed as loaded either, so the output does not tell which groups went through.
  EXPECT_TRUE(failed.err.starts_with("Failed to load content [http://example.com/a%20b "
                                     "http://example.com/1 "))
      << failed.err;
  EXPECT_NE(failed.err.find(" http://example.com/11] on CDN account 5.\nSkarneth_Exception: down"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(api_.Calls().size(), 2u);  // the third group is not sent
}

TEST_F(SkCdnTest, PurgeAsksWithTheUrlsAsTyped) {
  Reply(std::string("POST ") + kAccount + "/5/purgeCache", {{200, R"([{"status":"ok"}])"}});
  // The "%20" and "%d" must reach the question unchanged, neither decoded nor taken as format
  // directives.
  const std::string question =
      "This will purge content [http://example.com/a%20b http://example.com/%d] from CDN "
      "account: 5. Continue?";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    int code;
    bool purged;
    std::string err;
  } cases[] = {
      {{}, "yes\n", 0, true, ""},
      {{"-f"}, "", 0, true, ""},
      {{"--force=false"}, "", 0, true, ""},
      {{}, "no\n", 0, false, ""},
      {{}, "\n", 0, false, ""},
      {{}, "maybe\n", 1, false, "input must be 'y', 'n', 'yes' or 'no'\n"},
      {{}, "", 1, false, "Could not read from input: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + (c.flags.empty() ? "" : c.flags[0]));
    api_.ClearCalls();
    std::vector<std::string> args = {"purge", "5", "http://example.com/a%20b", "http://example.com/%d"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args), c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    // Only the start is compared, because the text after "Could not read from input: " depends on
    // the cause of the read error.
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    // Checks both directions at once: the question appears when no flag is given and is absent
    // when one is.
    EXPECT_EQ(result.out.find(question) != std::string::npos, c.flags.empty()) << result.out;
    if (c.purged) {
      EXPECT_TRUE(result.out.ends_with("OK\nContent http://example.com/a%20b is purged on CDN account 5.\n"
                                       "Content http://example.com/%d is purged on CDN account 5.\n"))
          << result.out;
    } else if (c.code == 0) {
      EXPECT_TRUE(result.out.ends_with("Aborted.\n")) << result.out;
    }
    EXPECT_EQ(api_.Calls().size(), c.purged ? 1u : 0u);
  }
}

TEST_F(SkCdnTest, OriginsAreAddedListedAndRemoved) {
  Reply(std::string("POST ") + kAccount + "/5/createOriginPullMapping", {{200, "true"}});
  struct Case {
    std::vector<std::string> flags;
    std::string mapping;
  } cases[] = {
      {{}, R"({"isSecureContent":false,"mediaType":"http","originUrl":"http://o.example.com/%d"})"},
      {{"-t", "wm", "--cname", "cdn.example.com"},
       R"({"cname":"cdn.example.com","isSecureContent":false,"mediaType":"wm","originUrl":"http://o.example.com/%d"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mapping);
    api_.ClearCalls();
    std::vector<std::string> args = {"origin-add", "5", "http://o.example.com/%d"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nOrigin http://o.example.com/%d is added to CDN account 5.\n");
    EXPECT_EQ(Wire(), std::vector<std::string>{std::string("POST ") + kAccount +
                                               "/5/createOriginPullMapping.json {\"parameters\":[" +
                                               c.mapping + "]}"});
  }

  // The mapping ID is text here, and "77%" checks that it is neither parsed as a number nor used
  // as a format. The second, empty reply leads to a sentence in place of a table.
  Reply(std::string("GET ") + kAccount + "/5/getOriginPullMappingInformation",
        {{200, R"([{"id":"77%","mediaType":"HTTP","originUrl":"http://o.example.com"}])"},
         {200, "[]"}});
  auto listed = zt_.Run(Args({"origin-list", "5"}));
  EXPECT_EQ(listed.out,
            "ID    Media Type   CName   Origin URL   \n"
            "77%   HTTP         -       http://o.example.com   \n");
  auto none = zt_.Run(Args({"origin-list", "5"}));
  EXPECT_EQ(none.out, "No origins are found on CDN account 5.\n");

  api_.ClearCalls();
  Reply(std::string("POST ") + kAccount + "/5/deleteOriginPullRule", {{200, "true"}});
  auto asked = zt_.Run(Args({"origin-remove", "5", "77%"}), "y\n");
  EXPECT_EQ(asked.exit_code, 0) << asked.err;
  // The output begins with the question, so the comparison starts at "OK".
  EXPECT_EQ(asked.out.substr(asked.out.find("OK")),
            "OK\nOrigin 77% is removed from CDN account 5.\n");
  EXPECT_NE(asked.out.find("This will remove origin 77% from CDN account: 5. Continue?"),
            std::string::npos);
  // Unlike the account ID, the origin ID is passed on exactly as typed, as a JSON string.
  EXPECT_EQ(Wire(), std::vector<std::string>{std::string("POST ") + kAccount +
                                             R"(/5/deleteOriginPullRule.json {"parameters":["77%"]})"});
}

TEST_F(SkCdnTest, UsageErrorsComeBeforeAnyQuestionOrCall) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"cancel", "abc"}, "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"cancel", "1", "2"}, "Incorrect Usage: This command requires one argument.\n"},
      {{"detail", "1.5"}, "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"origin-list", "99999999999999999999"},
       "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"load", "5"}, "Incorrect Usage: This command requires at least two arguments.\n"},
      {{"purge", "x", "http://example.com"},
       "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"origin-add", "5"}, "Incorrect Usage: This command requires two arguments.\n"},
      {{"origin-add", "5", "u", "-t", "WM"}, "Incorrect Usage: -t has to be: http or flash or wm.\n"},
      {{"origin-add", "5", "u", "-t", ""}, "Incorrect Usage: -t has to be: http or flash or wm.\n"},
      {{"origin-remove", "abc", "1"}, "Incorrect Usage: The account ID has to be a positive integer.\n"},
  };
  for (const auto& c : cases) {
    // The label uses the first two words, so a case added to the table needs at least two.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // The input would confirm any question, so a check that came too late would show up as output
    // here or as a call at the end.
    auto result = zt_.Run(Args(c.args), "y\n");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  // A value that is not a number is refused while the flags are read, with a different message
  // from the usage errors above. The test therefore accepts it on either stream and asks only for
  // a non-zero exit code.
  auto bad_flag = zt_.Run(Args({"order", "-b", "x", "-f"}));
  EXPECT_NE(bad_flag.exit_code, 0);
  EXPECT_NE((bad_flag.out + bad_flag.err).find("invalid value \"x\" for flag -b"), std::string::npos)
      << bad_flag.out << bad_flag.err;
  EXPECT_TRUE(api_.Calls().empty());
}

// The command first looks up the account's billing item and then cancels that item. The three
// parts cover success, an account without a usable item, and a refusal at the question.
TEST_F(SkCdnTest, CancelGoesThroughTheBillingItem) {
  const std::string lookup =
      std::string("GET ") + kAccount + "/5.json?objectMask=mask[id,billingItem.id]";
  Reply(std::string("GET ") + kAccount + "/5", {{200, R"({"id":5,"billingItem":{"id":44}})"}});
  Reply("POST Skarneth_Billing_Item/44/cancelItem", {{200, "true"}});
  auto cancelled = zt_.Run(Args({"cancel", "5", "-f"}));
  EXPECT_EQ(cancelled.exit_code, 0) << cancelled.err;
  EXPECT_EQ(cancelled.out, "OK\nCDN account 5 is cancelled.\n");
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        lookup, R"(POST Skarneth_Billing_Item/44/cancelItem.json {"parameters":[true,true,"",""]})"}));

  api_.ClearCalls();
  // The billing item is present but has no ID. That counts the same as none at all: only the
  // look-up is sent and the run fails with 2.
  Reply(std::string("GET ") + kAccount + "/5", {{200, R"({"id":5,"billingItem":{}})"}});
  auto no_item = zt_.Run(Args({"cancel", "5"}), "yes\n");
  EXPECT_EQ(no_item.exit_code, 2);
  EXPECT_EQ(no_item.err, "Failed to cancel CDN account 5.\nNo billing item is found to cancel.\n");
  EXPECT_EQ(Wire(), std::vector<std::string>{lookup});

  api_.ClearCalls();
  // The question comes before the look-up, so a refusal leaves no request behind.
  auto aborted = zt_.Run(Args({"cancel", "5"}), "n\n");
  EXPECT_EQ(aborted.exit_code, 0);
  EXPECT_TRUE(aborted.out.starts_with("This will cancel CDN account: 5 and cannot be undone. Continue?"))
      << aborted.out;
  EXPECT_TRUE(aborted.out.ends_with("Aborted.\n")) << aborted.out;
  EXPECT_TRUE(api_.Calls().empty());
}

// Adds the expected look-up requests for ordering. All three look-ups go to the same path and
// differ only in their filter, so the tests must compare the filters to tell them apart.
class CdnOrderTest : public SkCdnTest {
 protected:
  static std::string Filter(const std::string& category) {
    return R"(?objectFilter={"items":{"itemCategory":{"categoryCode":{"operation":")" + category +
           R"("}}}})";
  }
  // Has to stay above account_lookup_, which is built from it: members are initialised in the
  // order they are declared.
  const std::string items_ = "GET Skarneth_Product_Package/0/getItems.json";
  const std::string account_lookup_ =
      items_ + R"(?objectFilter={"items":{"itemCategory":{"categoryCode":{"operation":"cdn"}},)"
               R"("keyName":{"operation":"CDN_ACCOUNT_PAY_AS_YOU_GROW"}}})";
};

// An order needs three prices, found one after the other: the account, the bandwidth and the
// storage. From each look-up the first price of the first fitting item is taken, so 100 is ordered
// and 101 is not.
TEST_F(CdnOrderTest, OrdersTheAccountBandwidthAndStoragePricesWhole) {
  const std::vector<FakeResponse> items = {
      {200, R"([{"id":1,"prices":[{"id":100,"hourlyRecurringFee":"0"},{"id":101}]}])"},
      // No capacity never matches; a match without a price is passed over; 500.9 cuts to 500.
      {200, R"([{"id":2,"prices":[{"id":200}]},{"id":3,"capacity":"500.4"},)"
            R"({"id":4,"capacity":"500.9","prices":[{"id":400,"item":{"id":4}}]}])"},
      {200, R"([{"id":5,"capacity":0,"prices":[{"id":500}]}])"}};
  // The look-ups share one path, so the position in this list decides which of them gets which
  // reply. Storage was not given on the command line and defaults to 0, which the third reply
  // matches.
  Reply("GET Skarneth_Product_Package/0/getItems", items);
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":8123})"}, {200, "{}"}});
  auto ordered = zt_.Run(Args({"order", "-b", "500"}), "y\n");
  EXPECT_EQ(ordered.exit_code, 0) << ordered.err;
  // After the CLI name as it was started.
  EXPECT_NE(ordered.out.find("OK\nThe order 8123 was placed.\nYou may run '"), std::string::npos)
      << ordered.out;
  // The order number is repeated in the hint, so it can be used with the --order filter of the
  // list command.
  EXPECT_TRUE(ordered.out.ends_with(" sk cdn list --order 8123' to find this CDN account.\n"))
      << ordered.out;
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 4u);
  EXPECT_EQ(wire[0], account_lookup_);
  EXPECT_EQ(wire[1], items_ + Filter("cdn_bandwidth"));
  EXPECT_EQ(wire[2], items_ + Filter("cdn_storage"));
  // The prices stand in the order of the look-ups and keep what the API sent with them, such as
  // the nested item of price 400. The fee arrives as the text "0" and leaves as the number 0.
  EXPECT_EQ(wire[3],
            R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_ContentDelivery_Account","packageId":0,)"
            R"("prices":[{"hourlyRecurringFee":0,"id":100},{"id":400,"item":{"id":4}},{"id":500}],)"
            R"("quantity":1},false]})");

  // The first run used up the three item replies, so they are set again. The order path still has
  // its second reply, an empty object, waiting.
  Reply("GET Skarneth_Product_Package/0/getItems", items);
  auto without_id = zt_.Run(Args({"order", "-b", "500", "-f"}));
  EXPECT_EQ(without_id.exit_code, 0) << without_id.err;
  // Without an order ID there is no number to show, and the hint, which would need one, is left
  // out as well.
  EXPECT_EQ(without_id.out, "OK\nThe order was placed.\n");
}

TEST_F(CdnOrderTest, AMissingPackageOrPriceStopsBeforeTheOrder) {
  struct Case {
    std::vector<FakeResponse> items;
    std::vector<std::string> flags;
    std::string err;
    std::size_t calls;
  } cases[] = {
      {{{200, "[]"}}, {}, "Failed to find product package for CDN.", 1},
      {{{200, R"([{"id":1}])"}}, {}, "Failed to find product package for CDN.", 1},
      {{{200, R"([{"prices":[{"id":1}]}])"}, {200, R"([{"capacity":"1000","prices":[{"id":2}]}])"}},
       {}, "Unable to find price for CDN bandwith 0.", 2},
      {{{200, R"([{"prices":[{"id":1}]}])"}, {200, "[]"}}, {"-b", "0"},
       "Failed to find product package for CDN bandwidth.", 2},
      {{{200, R"([{"prices":[{"id":1}]}])"}, {200, R"([{"capacity":0,"prices":[{"id":2}]}])"},
        {200, R"([{"capacity":10,"prices":[{"id":3}]}])"}},
       {"-s", "-3"}, "Unable to find price for CDN storage -3.", 3},
      {{{200, "<html>maintenance</html>", "text/html"}}, {}, "", 1},
      {{{200, R"({"id":1})"}}, {}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    api_.ClearCalls();
    Reply("GET Skarneth_Product_Package/0/getItems", c.items);
    std::vector<std::string> args = {"order", "-f"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 2);
    // The last two cases, an HTML page and an object where a list is due, have no expected detail,
    // so only the general first sentence is checked for them.
    EXPECT_TRUE(result.err.starts_with("Failed to order CDN account.\n" + c.err)) << result.err;
    EXPECT_EQ(result.out, "");
    // The count shows at which look-up the command gave up, and that no order followed it.
    EXPECT_EQ(api_.Calls().size(), c.calls);
  }
}

TEST_F(CdnOrderTest, OptionsListTheWholeAmountsAscending) {
  // Amounts are cut to whole numbers, so 500.5 becomes a second 500 and both stay in the list, and
  // 25.99 becomes 25. The item without a capacity is passed over. Sorting is by number; as text,
  // 1000 would come before 500.
  Reply("GET Skarneth_Product_Package/0/getItems",
        {{200, R"([{"capacity":2000},{"capacity":"500"},{"capacity":500.5},{"capacity":"1000"},{}])"},
         {200, R"([{"capacity":"0"},{"capacity":"25.99"}])"}});
  auto result = zt_.Run(Args({"options"}));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name        Options   \n"
            "Bandwidth   500,500,1000,2000   \n"
            "Storage     0,25   \n");
  // The options need only the bandwidth and storage look-ups, not the one for the account item.
  EXPECT_EQ(Wire(), (std::vector<std::string>{items_ + Filter("cdn_bandwidth"),
                                              items_ + Filter("cdn_storage")}));

  // Bandwidth is found but storage is not. The command then fails as a whole and prints no part of
  // the table, not even the bandwidth it already has.
  Reply("GET Skarneth_Product_Package/0/getItems", {{200, R"([{"capacity":1}])"}, {200, "[]"}});
  auto no_storage = zt_.Run(Args({"options"}));
  EXPECT_EQ(no_storage.exit_code, 2);
  EXPECT_EQ(no_storage.err,
            "Failed to get CDN order options.\nFailed to find product package for CDN storage.\n");
  EXPECT_EQ(no_storage.out, "");
}

}  // namespace
}  // namespace zt::testing
