// "zt sk securitygroup" through the built zt against the fake infrastructure API: the
// groups, their rules with the templates sent, and the interfaces bound to them.
#include <gtest/gtest.h>

#include "sk_network_frame.h"

namespace zt::testing {
namespace {

// The tests stage replies under a method and path, run a command through Group(), then compare the
// exit code, the printed text and the requests the fake API recorded. Group() puts "securitygroup"
// before the words and passes them to Sk(), while Bodies() and Wire() give back the recorded calls
// in order. Replies have to be staged before the run that uses them, and a list of replies is
// handed out one per call, so the order of runs inside a test matters. Exit code 1 means refused
// usage, 2 a failed request or look-up, and 0 success or a declined question.
class SkSecurityGroupTest : public SkNetworkTest {
 protected:
  // The body of each call, in order.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    // A call without a body adds an empty string instead of being skipped, so positions here match
    // those in api_.Calls().
    for (const InfraCall& call : api_.Calls()) bodies.push_back(call.request.body);
    return bodies;
  }
  ZtResult Group(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), "securitygroup");
    return Sk(words, input);
  }
};

TEST_F(SkSecurityGroupTest, CreateDeleteAndEditSendWhatTheyAreGiven) {
  // The reply has an empty name and no description or date: the name prints as a blank cell, the
  // missing values as "-".
  Reply("POST Skarneth_Network_SecurityGroup", R"({"id":9,"name":""})");
  Reply("DELETE Skarneth_Network_SecurityGroup/0", "true");
  Reply("DELETE Skarneth_Network_SecurityGroup/-3", "true");
  Reply("PUT Skarneth_Network_SecurityGroup/9", "true");
  auto created = Group({"create"});
  EXPECT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(created.out,
            "Name          Value   \n"
            "ID            9   \n"
            "Name             \n"
            "Description   -   \n"
            "Created       -   \n");
  // The ID check is about number syntax, not range: 12a is refused here, while 0 and -3 further
  // down reach the API.
  auto refused = Group({"delete", "12a", "-f"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: The security group ID has to be a positive integer.\n");
  // This run has no -f, so it reads its answer from the input. Its missing body in the final list
  // shows that "n" stopped the DELETE.
  auto no = Group({"delete", "0"}, "n\n");
  EXPECT_TRUE(no.out.starts_with("This will delete security group 0 and cannot be undone. Continue?"));
  EXPECT_TRUE(no.out.ends_with("Aborted.\n"));
  EXPECT_EQ(Group({"delete", "0", "-f"}).out, "OK\nSecurity group 0 is deleted.\n");
  // The "--" ends the flags, so -3 is read as the ID; -f has to stand before it.
  EXPECT_EQ(Group({"delete", "-f", "--", "-3"}).exit_code, 0);
  auto edited = Group({"edit", "9"});
  EXPECT_EQ(edited.out, "OK\nSecurity group 9 is updated.\n");
  EXPECT_EQ(Group({"edit", "9", "-d", "front"}).exit_code, 0);
  // Five bodies for seven runs: the refused and the declined delete sent nothing. Create sends
  // both keys even when empty, whereas edit sends just the flags given, so an edit without flags
  // sends an empty template.
  EXPECT_EQ(Bodies(), (std::vector<std::string>{R"({"parameters":[{"description":"","name":""}]})",
                                                "", "", R"({"parameters":[{}]})",
                                                R"({"parameters":[{"description":"front"}]})"}));
}

TEST_F(SkSecurityGroupTest, DetailPrintsTheRulesAndServersAsTables) {
  // Port 0 makes component 70 private and picks the backend address, although the guest has a
  // public one too. Component 71 has no port and counts as public. Component 72 has no guest and
  // gets no row. The ID column shows the guests' 7 and 8, not the components' 70 and 71.
  Reply("GET Skarneth_Network_SecurityGroup/5", R"({"id":5,"name":"web","description":"front",
      "rules":[{"id":1,"remoteIp":"10.0.0.0/8","direction":"ingress","ethertype":"IPv4",
                "portRangeMin":80,"portRangeMax":443,"protocol":"tcp"}],
      "networkComponentBindings":[
        {"networkComponent":{"id":70,"port":0,"guest":{"id":7,"hostname":"db",
            "primaryBackendIpAddress":"10.0.0.4","primaryIpAddress":"169.1.1.4"}}},
        {"networkComponent":{"id":71,"guest":{"id":8,"hostname":"web","primaryIpAddress":"169.1.1.5"}}},
        {"networkComponent":{"id":72}}]})");
  Reply("GET Skarneth_Network_SecurityGroup/6", R"({"id":6})");
  auto result = Group({"detail", "5"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name          Value   \n"
            "ID            5   \n"
            "Name          web   \n"
            "Description   front   \n"
            "Rules         ID   Remote IP    Remote Group ID   Direction   Ether Type   Port Range Min   Port Range Max   Protocol      \n"
            "              1    10.0.0.0/8   -                 ingress     IPv4         80               443              tcp      \n"
            "                 \n"
            "Servers       ID   Hostname   Interface   IP address      \n"
            "              7    db         private     10.0.0.4      \n"
            "              8    web        public      169.1.1.5      \n"
            "                 \n");
  // The whole request is compared as text, so reordering the mask's fields fails the test. The
  // mask needs port to tell the interface kind and both addresses to fill the last column.
  EXPECT_EQ(Wire()[0],
            "GET Skarneth_Network_SecurityGroup/5.json?objectMask=mask[id,name,description,"
            "rules[id,remoteIp,remoteGroupId,direction,ethertype,portRangeMin,portRangeMax,protocol],"
            "networkComponentBindings[networkComponent[id,port,guest[id,hostname,"
            "primaryBackendIpAddress,primaryIpAddress]]]]");
  auto empty = Group({"detail", "6"});
  EXPECT_NE(empty.out.find("Rules         ID   Remote IP   Remote Group ID"), std::string::npos)
      << empty.out;
  EXPECT_NE(empty.out.find("Servers       ID   Hostname   Interface   IP address      \n"),
            std::string::npos) << empty.out;
}

TEST_F(SkSecurityGroupTest, ListChecksTheLowerCasedKeyFirstAndSortsByIt) {
  // The first successful listing takes the three groups and the next one the empty list. A refused
  // run that called the API would use up a reply and break the checks below.
  Reply("GET Skarneth_Network_SecurityGroup/getAllObjects", {
      {200, R"([{"id":2,"name":"b","createDate":"2017-01-02T00:00:00Z"},{"id":1,"name":"c"},{"id":3,"name":"a"}])"},
      {200, "[]"}});
  // An empty key that was given is refused like an unknown one, while leaving the flag out, as the
  // last run does, is fine.
  for (std::string key : {"size", ""}) {
    auto refused = Group({"list", "--sortby", key});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err, "Incorrect Usage: Options for --sortby are: id,name,description,created\n");
  }
  EXPECT_TRUE(api_.Calls().empty());
  // Sorting by name gives IDs 3, 2, 1, which differs from both the reply's order 2, 1, 3 and the
  // ID order, so neither can pass for it.
  auto by_name = Group({"list", "--sortby", "NAME"});
  EXPECT_EQ(by_name.exit_code, 0) << by_name.err;
  EXPECT_EQ(by_name.out,
            "ID   Name   Description   Created   \n"
            "3    a      -             -   \n"
            "2    b      -             2017-01-02T00:00:00Z   \n"
            "1    c      -             -   \n");
  EXPECT_EQ(Wire()[0], "GET Skarneth_Network_SecurityGroup/getAllObjects.json");
  EXPECT_EQ(Group({"list"}).out, "No security groups are found.\n");
}

TEST_F(SkSecurityGroupTest, RuleAddChecksInOrderAndSendsTheTemplate) {
  Reply("POST Skarneth_Network_SecurityGroup/5/addRules", R"({"id":"r"})");
  // From the third row on, the flags pass the checks of the rows before and fail the next one,
  // which pins the order: direction, ether type, protocol present, protocol known. Direction and
  // ether type are matched with their case, hence the refusal of "Ingress" and "ipv4".
  struct Refusal {
    std::vector<std::string> flags;
    std::string error;
  } refusals[] = {
      {{}, "Incorrect Usage: -d|--direction has to be either egress or ingress."},
      {{"-d", "Ingress"}, "Incorrect Usage: -d|--direction has to be either egress or ingress."},
      {{"-d", "ingress", "-e", "ipv4"}, "Incorrect Usage: -e|--ether-type has to be either IPv4 or IPv6."},
      {{"-d", "ingress", "-m", "80"},
       "Incorrect Usage: -p|--protocal must be set when -M or -m is specified."},
      {{"-d", "ingress", "-M", "80", "-p", "gre"},
       "Incorrect Usage: Options for -p|--protocol are: icmp,tcp,udp"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> words = {"rule-add", "5"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.error + "\n");
  }
  EXPECT_TRUE(api_.Calls().empty());
  // The ether type defaults to IPv4. With port 80 the protocol is checked and lower-cased, so TCP
  // goes out as tcp. A port of -5 asks for no protocol and is sent unchanged. Bodies are compared
  // as text, so the key order in these strings counts.
  struct Sent {
    std::vector<std::string> flags;
    std::string rule;
  } sent[] = {
      {{"-d", "ingress"}, R"({"direction":"ingress","ethertype":"IPv4"})"},
      {{"-d", "egress", "-m", "80", "-p", "TCP"},
       R"({"direction":"egress","ethertype":"IPv4","portRangeMin":80,"protocol":"tcp"})"},
      // Without a port the protocol goes as typed.
      {{"-d", "egress", "-p", "TCP"}, R"({"direction":"egress","ethertype":"IPv4","protocol":"TCP"})"},
      {{"-d", "ingress", "-M", "-5", "-e", "IPv6", "-r", "10.0.0.0/8", "-s", "4"},
       R"({"direction":"ingress","ethertype":"IPv6","portRangeMax":-5,"remoteGroupId":4,"remoteIp":"10.0.0.0/8"})"},
  };
  for (const Sent& c : sent) {
    SCOPED_TRACE(c.rule);
    // Forgetting the earlier rows' calls leaves one body per run, which the comparison with a
    // one-element list relies on.
    api_.ClearCalls();
    std::vector<std::string> words = {"rule-add", "5"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nRule is added to security group 5.\n");
    // The template sits in a list of rules, which is itself the single parameter, hence the double
    // brackets.
    EXPECT_EQ(Bodies(), std::vector<std::string>{R"({"parameters":[[)" + c.rule + "]]}"});
  }
}

TEST_F(SkSecurityGroupTest, RuleEditTestsOnlyTheGivenFlagsAndSendsOnlyThem) {
  Reply("POST Skarneth_Network_SecurityGroup/5/editRules", R"({"id":"r"})");
  // TCP is refused here, as edit does not lower-case it the way rule-add does beside a port. A
  // direction given as an empty string is checked and refused, while one left out, as in the last
  // row, is not checked.
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string text;
  } cases[] = {
      {{"5"}, 1, "Incorrect Usage: This command requires two arguments."},
      {{"5", "x"}, 1, "Incorrect Usage: The security group rule ID has to be a positive integer."},
      {{"5", "33", "-p", "TCP"}, 1, "Incorrect Usage: Options for -p|--protocol are: icmp,tcp,udp"},
      {{"5", "33", "-d", ""}, 1, "Incorrect Usage: -d|--direction has to be either egress or ingress."},
      {{"5", "33"}, 0, "OK\nRule 33 in security group 5 is updated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> words = {"rule-edit"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, c.code);
    // A refusal writes its message to the error stream and a success to the output, so the
    // expected code picks which one to compare.
    EXPECT_EQ(c.code == 0 ? result.out : result.err, c.text + "\n");
  }
  // One body for five runs: the four refusals stopped before the request, and the plain edit sent
  // the rule's ID alone.
  EXPECT_EQ(Bodies(), std::vector<std::string>{R"({"parameters":[[{"id":33}]]})"});
}

TEST_F(SkSecurityGroupTest, RuleListSortsByTheExactKeyWithTheIdForAMissingValue) {
  Reply("GET Skarneth_Network_SecurityGroup/5/getRules", R"([
      {"id":3,"remoteIp":"10.0.0.9"},{"id":1},{"id":2,"remoteIp":"10.0.0.1"}])");
  Reply("GET Skarneth_Network_SecurityGroup/6/getRules", "[]");
  auto refused = Group({"rule-list", "5", "--sortby", "remoteip"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby remoteip is not supported.\n");
  auto sorted = Group({"rule-list", "5", "--sortby", "remoteIp"});
  EXPECT_EQ(sorted.exit_code, 0) << sorted.err;
  EXPECT_EQ(sorted.out,
            "ID   Remote IP   Remote Group ID   Direction   Ether Type   Port Range Min   Port Range Max   Protocol   \n"
            "1    -           -                 -           -            -                -                -   \n"
            "2    10.0.0.1    -                 -           -            -                -                -   \n"
            "3    10.0.0.9    -                 -           -            -                -                -   \n");
  EXPECT_EQ(Group({"rule-list", "6"}).out, "No rules are found for security group 6.\n");
}

TEST_F(SkSecurityGroupTest, RuleRemoveAsksWithItsOwnKeyAndNoAborts) {
  // The first confirmed removal gets the success and the second the denial. The declined run comes
  // first and must leave both replies untouched.
  Reply("POST Skarneth_Network_SecurityGroup/5/removeRules", {{200, R"({"id":"r"})"}, {500, kDenied}});
  auto no = Group({"rule-remove", "5", "33"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(no.out.starts_with(
      "This will remove rule 33 in security group 5 and cannot be undone. Continue?")) << no.out;
  EXPECT_TRUE(api_.Calls().empty());
  EXPECT_EQ(Group({"rule-remove", "5", "33", "-f"}).out, "OK\nRule 33 in security group 5 is removed.\n");
  auto failed = Group({"rule-remove", "5", "33", "-f"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to remove rule 33 in security group 5.\nSkarneth_Exception_Public: Permission "
            "denied (HTTP 500)\n");
  // Index 0 is the first -f run, because declining recorded no call. The rule ID travels as a
  // number, not as text.
  EXPECT_EQ(Bodies()[0], R"({"parameters":[[33]]})");
}

TEST_F(SkSecurityGroupTest, InterfaceAddFindsTheOneInterfaceOfTheKind) {
  // Component 311 is the one match for public, as it has port 1. Component 312 has no port and is
  // not counted, unlike in the detail table, where a missing port shows as public.
  Reply("GET Skarneth_Virtual_Guest/31", R"({"id":31,"networkComponents":[
      {"id":310,"port":0},{"id":311,"port":1},{"id":312}]})");
  Reply("GET Skarneth_Virtual_Guest/8", R"({"id":8,"networkComponents":[{"id":80,"port":1},{"id":81,"port":1}]})");
  Reply("POST Skarneth_Network_SecurityGroup/5/attachNetworkComponents", R"({"id":"r"})");
  const std::string either =
      "Incorrect usage: Must set either -n|--network-component or both -s|--server and "
      "-i|--interface.\n";
  // An unreadable server such as abc gets the same message as a missing one. Server IDs accept
  // base prefixes: 0x1F is 31 and 010 is octal 8. The interface name matches in either case but is
  // echoed as typed, so guest 8, with two components on port 1, reports "2 PUBLIC". Guest 9 has no
  // staged reply, which the fake API answers with a 404.
  struct Case {
    std::vector<std::string> flags;
    int code;
    std::string out, err;
  } cases[] = {
      {{"-n", "123", "-s", "5"}, 1, "", either},
      {{"-s", "abc", "-i", "public"}, 1, "", either},
      {{"-s", "5"}, 1, "", either},
      {{"-s", "5", "-i", "eth0"}, 1, "",
       "Incorrect usage: -i|--interface must be either public or private.\n"},
      {{"-n", "123"}, 0, "OK\nNetwork component 123 is added to security group 5.\n", ""},
      {{"-s", "0x1F", "-i", "PUBLIC"}, 0, "OK\nNetwork component 311 is added to security group 5.\n", ""},
      {{"-s", "010", "-i", "PUBLIC"}, 2, "", "Instance 8 has 2 PUBLIC interface.\n"},
      {{"-s", "9", "-i", "private"}, 2, "",
       "Skarneth_Exception: no route GET Skarneth_Virtual_Guest/9 (HTTP 404)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out + c.err);
    std::vector<std::string> words = {"interface-add", "5"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  auto wire = Wire();
  // Five calls: one attach for -n, a look-up and an attach for guest 31, and one look-up each for
  // guests 8 and 9. The assertion stops the test here because indexing a shorter list would be
  // undefined.
  ASSERT_EQ(wire.size(), 5u);
  EXPECT_EQ(wire[0], R"(POST Skarneth_Network_SecurityGroup/5/attachNetworkComponents.json {"parameters":[[123]]})");
  EXPECT_EQ(wire[1], "GET Skarneth_Virtual_Guest/31.json?objectMask=mask[networkComponents[id,port]]");
  EXPECT_EQ(wire[2], R"(POST Skarneth_Network_SecurityGroup/5/attachNetworkComponents.json {"parameters":[[311]]})");
}

TEST_F(SkSecurityGroupTest, InterfaceRemoveReadsItsComponentAsTextAndListSortsExactly) {
  Reply("POST Skarneth_Network_SecurityGroup/5/detachNetworkComponents", R"({"id":"r"})");
  // The two replies belong to the two successful listings. If the refused sort key reached the
  // API, it would take the first one and the sorted listing would find no interfaces.
  Reply("GET Skarneth_Network_SecurityGroup/5", {
      {200, R"({"id":5,"networkComponentBindings":[
          {"id":2,"networkComponent":{"id":71,"port":1,"guest":{"id":8,"hostname":"alpha"}}},
          {"id":1,"networkComponent":{"id":70,"port":0,"guest":{"id":9,"hostname":"beta","primaryBackendIpAddress":"10.0.0.4"}}}]})"},
      {200, R"({"id":5})"}});
  // The hexadecimal 0x10 is read as 16, and both the message and the request carry the decimal
  // number.
  auto removed = Group({"interface-remove", "5", "-n", "0x10"});
  EXPECT_EQ(removed.exit_code, 0) << removed.err;
  EXPECT_EQ(removed.out, "OK\nNetwork component 16 is removed from security group 5.\n");
  auto refused = Group({"interface-list", "5", "--sortby", "Hostname"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby Hostname is not supported.\n");
  auto listed = Group({"interface-list", "5", "--sortby", "hostname"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  // Hostname order puts component 71 before 70, the reverse of ID order. The ID column holds the
  // component's ID, not the binding's 2 or 1. Alpha is public through port 1 but has no public
  // address, hence the "-".
  EXPECT_EQ(listed.out,
            "ID   Server ID   Hostname   Interface   IP address   \n"
            "71   8           alpha      public      -   \n"
            "70   9           beta       private     10.0.0.4   \n");
  EXPECT_EQ(Group({"interface-list", "5"}).out, "No interfaces are binded to security group 5.\n");
  EXPECT_EQ(Bodies()[0], R"({"parameters":[[16]]})");
}

}  // namespace
}  // namespace zt::testing
