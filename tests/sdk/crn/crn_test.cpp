/*
 * Pins down the text and JSON forms of a CRN, a colon-separated name of ten segments whose
 * seventh, the scope, splits at a slash into two fields. Parse turns text into a CRN and String
 * prints it back, while Holder and LazyHolder carry one as a JSON field. The plain CRN is checked
 * against literal results first, and LazyCRN is then compared with it on the same input. An unset
 * CRN prints as nine colons, a form that Parse refuses but the JSON reader accepts.
 */
#include "sdk/crn/crn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/json_record.h"

namespace zt::sdk::crn {
namespace {

// Ten segments that fill eleven fields, because "a/acct-1" gives both the scope type "a" and the
// scope "acct-1".
const std::string kServiceID =
    "crn:v1:zantrel:public:iam-identity:us-south:a/acct-1:inst-1:serviceid:ServiceId-9";

TEST(CRNTest, ParsesTextIntoItsElevenFields) {
  auto crn = Parse(kServiceID);
  ASSERT_TRUE(crn.has_value()) << crn.error().message();
  EXPECT_EQ(*crn, (CRN{"crn", "v1", "zantrel", "public", "iam-identity", "us-south", "a", "acct-1",
                       "inst-1", "serviceid", "ServiceId-9"}));
  EXPECT_EQ(crn->ScopeSegment(), "a/acct-1");
}

TEST(CRNTest, ParseRefusesMalformedText) {
  struct Case {
    std::string text;
    std::string error;  // empty: parses
  };
  // Apart from the empty text, which parses, a text needs exactly nine colons and a first segment
  // of exactly "crn", in lower case with no space before it. The scope may be empty, but otherwise
  // it needs exactly one slash: "a/" passes, while "a" and "a/b/c" fail with the scope's own
  // error.
  const std::vector<Case> cases = {
      {"", ""},
      {"crn:::::::::", ""},
      {"crn:v1:zantrel:public:svc:us-south:/:::", ""},
      {"crn:v1:zantrel:public:svc:us-south:a/:::", ""},
      {"crn:v1:zantrel:public:svc:us-south:/x:::", ""},
      {"crn::::::::", "malformed CRN"},                                  // nine segments
      {"crn::::::::::", "malformed CRN"},                                // eleven segments
      {"crn:v1:zantrel:public:svc:us-south:a/b:::x:", "malformed CRN"},  // eleven, long
      {"CRN:::::::::", "malformed CRN"},
      {" crn:::::::::", "malformed CRN"},
      {":::::::::", "malformed CRN"},  // the empty CRN's text form
      {"crn:v1:zantrel:public:svc:us-south:a:::", "malformed scope in CRN"},
      {"crn:v1:zantrel:public:svc:us-south:a/b/c:::", "malformed scope in CRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto crn = Parse(c.text);
    if (c.error.empty()) {
      EXPECT_TRUE(crn.has_value()) << crn.error().message();
    } else {
      // Stops the test here if the text did parse, because the next line may ask for the error
      // only when there is one.
      ASSERT_FALSE(crn.has_value());
      EXPECT_EQ(crn.error().message(), c.error);
    }
  }
  // Ties the named errors to the messages in the table: "crn" is a single segment, and the second
  // text has all ten but a scope "a" without a slash.
  EXPECT_EQ(Parse("crn").error().message(), ErrMalformedCRN().message());
  EXPECT_EQ(Parse("crn:v1:z:p:s:r:a:::").error().message(), ErrMalformedScope().message());
}

TEST(CRNTest, StringGivesBackWhatWasParsed) {
  struct Case {
    std::string text;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {kServiceID, kServiceID},
      {"crn:::::::::", "crn:::::::::"},
      {"crn:v1:zantrel:public:svc:us-south:a/:::", "crn:v1:zantrel:public:svc:us-south:a/:::"},
      {"crn:v1:zantrel:public:svc:us-south:/s1:::", "crn:v1:zantrel:public:svc:us-south:/s1:::"},
      // A scope of "/" alone is two empty halves, which print as an empty segment.
      {"crn:v1:zantrel:public:svc:us-south:/:::", "crn:v1:zantrel:public:svc:us-south::::"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto crn = Parse(c.text);
    ASSERT_TRUE(crn.has_value());
    EXPECT_EQ(crn->String(), c.printed);
  }
  // A default CRN has an empty scheme too, so its text is the nine separators without "crn".
  EXPECT_EQ(CRN{}.String(), ":::::::::");
  EXPECT_EQ(CRN{}.ScopeSegment(), "");
}

struct Holder {
  CRN Target;
  std::string Name;
};

// Takes the holder by non-const reference and hands out pointers to its fields, so one description
// can serve both writing and reading.
void DescribeJson(toolkit::JsonFields& fields, Holder& holder) {
  fields.Field("target", &holder.Target, toolkit::JsonEmpty::kOmit)
      .Field("name", &holder.Name, toolkit::JsonEmpty::kOmit);
}

TEST(CRNJsonTest, IsWrittenAsItsTextAlsoWhenEmpty) {
  Holder holder;
  // Both fields are marked kOmit, but only the empty name is left out; an unset CRN is still
  // written, as nine colons.
  EXPECT_EQ(toolkit::EncodeJson(holder).value(), R"({"target":":::::::::"})");
  holder.Target = Parse(kServiceID).value();
  EXPECT_EQ(toolkit::EncodeJson(holder).value(), R"({"target":")" + kServiceID + R"("})");
}

TEST(CRNJsonTest, ReadsTextNullAndTheEmptyForm) {
  struct Case {
    std::string json;
    std::optional<CRN> read;  // nullopt: the read fails
    std::string error;
  };
  const CRN service_id = Parse(kServiceID).value();
  const std::vector<Case> cases = {
      {R"({"target":")" + kServiceID + R"("})", service_id, ""},
      {R"({"target":""})", CRN{}, ""},
      {R"({"target":null})", CRN{}, ""},
      {R"({"target":":::::::::"})", CRN{}, ""},  // what an unset CRN is written as
      {R"({"target":"crn:v1"})", std::nullopt, "malformed CRN"},
      {R"({"target":"::::::::::"})", std::nullopt, "malformed CRN"},
      {R"({"target":"crn:v1:z:p:s:r:a:::"})", std::nullopt, "malformed scope in CRN"},
      {R"({"target":7})", std::nullopt, "string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The target starts out filled, so the cases that expect an empty CRN prove that "" and null
    // clear the old value rather than leave it.
    Holder holder{service_id, ""};
    auto read = toolkit::DecodeJson(c.json, &holder);
    if (c.read) {
      ASSERT_TRUE(read.has_value()) << read.error().message();
      EXPECT_EQ(holder.Target, *c.read);
    } else {
      ASSERT_FALSE(read.has_value());
      // Looks for the expected text anywhere in the message, so wording around it does not matter;
      // for the number 7 it is enough that "string" is mentioned.
      EXPECT_NE(read.error().message().find(c.error), std::string::npos) << read.error().message();
    }
  }
}

TEST(CRNJsonTest, RoundTripsEveryParsedAndTheUnsetCRN) {
  // The last two are wrapped in std::string because a braced list in a range-for needs elements of
  // one type.
  for (const std::string& text : {kServiceID, std::string("crn:::::::::"), std::string()}) {
    SCOPED_TRACE(text);
    Holder holder{Parse(text).value(), "n"};
    Holder back;
    ASSERT_TRUE(toolkit::DecodeJson(toolkit::EncodeJson(holder).value(), &back).has_value());
    EXPECT_EQ(back.Target, holder.Target);
  }
}

// The lazy CRN gives what Parse gives, field by field, for every text Parse takes, and
// Parse's error for every other.
TEST(LazyCRNTest, AgreesWithParse) {
  const std::vector<std::string> texts = {
      kServiceID,
      "",
      "crn:::::::::",
      "crn:v1:zantrel:public:svc:us-south:/:::",
      "crn:v1:zantrel:public:svc:us-south:a/:::",
      "crn:v1:zantrel:public:svc:us-south:/x:::",
      "crn:v1:zantrel:public:globalcatalog::::deployment:zantrel-us-south",
      "crn::::::::",
      "crn::::::::::",
      "crn:v1:zantrel:public:svc:us-south:a/b:::x:",
      "crn:v1:zantrel:public:svc:us-south:a/b:::",
      "CRN:::::::::",
      ":::::::::",
      "crn:v1:zantrel:public:svc:us-south:a:::",
      "crn:v1:zantrel:public:svc:us-south:a/b/c:::",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    auto parsed = Parse(text);
    auto lazy = LazyCRN::FromText(text);
    ASSERT_EQ(lazy.has_value(), parsed.has_value());
    // Assigned over another CRN: a text refused leaves that one.
    LazyCRN assigned = LazyCRN::FromText(kServiceID).value();
    // Assign reports through a pointer: null when the text was taken, otherwise the error.
    const Error* refused = assigned.Assign(text);
    if (!parsed) {
      EXPECT_EQ(lazy.error().message(), parsed.error().message());
      ASSERT_NE(refused, nullptr);
      EXPECT_EQ(refused->message(), parsed.error().message());
      EXPECT_EQ(assigned, LazyCRN::FromText(kServiceID).value());
      // Neither result holds a value for a refused text, so the comparisons below must not be
      // reached.
      continue;
    }
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(assigned, *lazy);
    EXPECT_EQ(lazy->Parsed(), *parsed);
    EXPECT_EQ(*lazy, *parsed);
    // CRN is filled by position, so the accessors must be listed in the order of its fields; a
    // swapped pair would show up with the service ID, whose segments all differ.
    const CRN segments{std::string(lazy->Scheme()),          std::string(lazy->Version()),
                       std::string(lazy->CName()),           std::string(lazy->CType()),
                       std::string(lazy->ServiceName()),     std::string(lazy->Region()),
                       std::string(lazy->ScopeType()),       std::string(lazy->Scope()),
                       std::string(lazy->ServiceInstance()), std::string(lazy->ResourceType()),
                       std::string(lazy->Resource())};
    EXPECT_EQ(segments, *parsed);
    // The printed form is not always the text that was read: a scope of "/" prints as an empty
    // segment, and the lazy CRN has to do the same.
    EXPECT_EQ(lazy->String(), parsed->String());
    EXPECT_EQ(lazy->ScopeSegment(), parsed->ScopeSegment());
  }
  EXPECT_EQ(LazyCRN().String(), ":::::::::");
  // A LazyCRN built from an already parsed CRN equals one built from the text.
  EXPECT_EQ(LazyCRN(Parse(kServiceID).value()), LazyCRN::FromText(kServiceID).value());
}

struct LazyHolder {
  LazyCRN Target;
};

void DescribeJson(toolkit::JsonFields& fields, LazyHolder& holder) {
  fields.Field("target", &holder.Target, toolkit::JsonEmpty::kOmit);
}

// Read and written as a CRN is: the same texts accepted, the same errors, the same output.
TEST(LazyCRNTest, ReadsAndWritesJsonAsACRNDoes) {
  for (const std::string& json :
       {R"({"target":")" + kServiceID + R"("})", std::string(R"({"target":""})"),
        std::string(R"({"target":null})"), std::string(R"({"target":":::::::::"})"),
        std::string(R"({"target":"crn:v1:zantrel:public:svc:us-south:/:::"})"),
        std::string(R"({"target":"crn:v1"})"), std::string(R"({"target":"crn:v1:z:p:s:r:a:::"})"),
        std::string(R"({"target":7})")}) {
    SCOPED_TRACE(json);
    Holder eager;
    LazyHolder lazy;
    auto eager_read = toolkit::DecodeJson(json, &eager);
    auto lazy_read = toolkit::DecodeJson(json, &lazy);
    ASSERT_EQ(lazy_read.has_value(), eager_read.has_value());
    if (!eager_read) {
      // The whole messages are compared here, not just a part, so the lazy field must fail with
      // exactly the wording of the plain one.
      EXPECT_EQ(lazy_read.error().message(), eager_read.error().message());
      continue;
    }
    EXPECT_EQ(lazy.Target, eager.Target);
    // LazyHolder has no name field, yet the outputs can match: none of these texts sets a name, so
    // Holder leaves its empty one out.
    EXPECT_EQ(toolkit::EncodeJson(lazy).value(), toolkit::EncodeJson(eager).value());
  }
}

}  // namespace
}  // namespace zt::sdk::crn
