#include "infra_api/session/mask.h"

#include <gtest/gtest.h>

namespace zt::infra_api::session {
namespace {

TEST(DebugMask, HidesSecretMembersEvenInBrokenText) {
  struct Case {
    const char* name;
    std::string masked;
    std::string want;
  } cases[] = {
      {"json",
       MaskJsonText(
           R"({"apiKey":"k","user":{"password":"p","id":1},"keys":[{"authenticationKey":"a"}]})"),
       R"({"apiKey":"[PRIVATE DATA HIDDEN]","user":{"password":"[PRIVATE DATA HIDDEN]","id":1},"keys":[{"authenticationKey":"[PRIVATE DATA HIDDEN]"}]})"},
      {"json null stays", MaskJsonText(R"({"privateKey":null,"note":"n"})"),
       R"({"privateKey":null,"note":"n"})"},
      {"json cut short",
       MaskJsonText(R"({"hash":"h1", "id":5, "authToken" : {"x":"t"}, "presharedKey":"cut)"),
       R"({"hash":"[PRIVATE DATA HIDDEN]", "id":5, "authToken":"[PRIVATE DATA HIDDEN]", "presharedKey":"[PRIVATE DATA HIDDEN]")"},
      // A number beyond a double parses but cannot be written back: nothing of it shows.
      {"json that cannot be written", MaskJsonText(R"({"password":"S3cr3t","n":1e999})"),
       "[31 BYTES HIDDEN: THEY COULD NOT BE MASKED]"},
      {"json held in a string",
       MaskJsonText(R"({"note":"{\"authToken\":\"S3cr3t\",\"id\":2}","plain":"{x"})"),
       R"({"note":"{\"authToken\":\"[PRIVATE DATA HIDDEN]\",\"id\":2}","plain":"{x"})"},
      {"escaped name in broken text", MaskJsonText(R"({"authT\u006fken":"S3cr3t","id":1)"),
       R"({"authT\u006fken":"[PRIVATE DATA HIDDEN]","id":1)"},
      {"url user and password", MaskUrlUserInfo("https://admin:S3cr3t@api.zantrel.test/rest/v3"),
       "https://admin:[PRIVATE DATA HIDDEN]@api.zantrel.test/rest/v3"},
      {"url without password", MaskUrlUserInfo("https://api.zantrel.test/a@b?c=d:e@f"),
       "https://api.zantrel.test/a@b?c=d:e@f"},
      {"xml",
       MaskXmlText("<struct><member><name>apiKey</name><value>k</value></member>"
                   "<member><name>id</name><value><int>1</int></value></member></struct>"),
       "<struct><member><name>apiKey</name><value><string>[PRIVATE DATA "
       "HIDDEN]</string></value></member>"
       "<member><name>id</name><value><int>1</int></value></member></struct>"},
      {"xml cut short",
       MaskXmlText("<struct><member><name>securityCode</name><value>123</value></member>"
                   "<member><name>password</name><value><string>p"),
       "<struct><member><name>securityCode</name><value><string>[PRIVATE DATA "
       "HIDDEN]</string></value></member>"
       "<member><name>password</name><value><string>[PRIVATE DATA HIDDEN]</string></value>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.masked, c.want);
  }
}

}  // namespace
}  // namespace zt::infra_api::session
