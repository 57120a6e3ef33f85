#include "infra_api/session/mask.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "support/planted_secrets.h"

namespace zt::infra_api::session {
namespace {

#define HIDDEN "[PRIVATE DATA HIDDEN]"

TEST(DebugMask, HidesSecretMembersAndWhatDoesNotParse) {
  struct Case {
    const char* name;
    std::string masked;
    std::string want;
  } cases[] = {
      {"json",
       MaskJsonText(
           R"({"apiKey":"k","user":{"password":"p","id":1},"keys":[{"authenticationKey":"a"}]})"),
       R"({"apiKey":")" HIDDEN R"(","user":{"password":")" HIDDEN R"(","id":1},"keys":")" HIDDEN
       R"("})"},
      {"json null and empty stay", MaskJsonText(R"({"privateKey":null,"sshKeys":[],"note":"n"})"),
       R"({"privateKey":null,"sshKeys":[],"note":"n"})"},
      // Text that does not parse is not guessed at.
      {"json cut short",
       MaskJsonText(R"({"hash":"h1", "id":5, "authToken" : {"x":"t"}, "presharedKey":"cut)"),
       "[66 BYTES HIDDEN: THEY COULD NOT BE MASKED]"},
      // A number beyond a double parses but cannot be written back: nothing of it shows.
      {"json that cannot be written", MaskJsonText(R"({"password":"S3cr3t","n":1e999})"),
       "[31 BYTES HIDDEN: THEY COULD NOT BE MASKED]"},
      {"empty body", MaskJsonText(""), ""},
      {"json held in a string",
       MaskJsonText(R"({"note":"{\"authToken\":\"S3cr3t\",\"id\":2}","plain":"{x"})"),
       R"({"note":"{\"authToken\":\")" HIDDEN R"(\",\"id\":2}","plain":"{x"})"},
      {"url in a reply", MaskJsonText(R"({"uri":"https://u:S3cr3t@h.zantrel.test/x","id":3})"),
       R"({"uri":"https://u:)" HIDDEN R"(@h.zantrel.test/x","id":3})"},
      {"escaped names", MaskJsonText(R"({"authT\u006fken":"S3cr3t","client_s\u0065cret":"s"})"),
       R"({"authToken":")" HIDDEN R"(","client_secret":")" HIDDEN R"("})"},
      {"url user and password", MaskText("https://admin:S3cr3t@api.zantrel.test/rest/v3"),
       "https://admin:" HIDDEN "@api.zantrel.test/rest/v3"},
      {"url without password", MaskText("https://api.zantrel.test/a@b?c=d:e@f"),
       "https://api.zantrel.test/a@b?c=d:e@f"},
      {"xml",
       MaskXmlText("<struct><member><name>apiKey</name><value>k</value></member>"
                   "<member><name>id</name><value><int>1</int></value></member></struct>"),
       "<struct><member><name>apiKey</name><value><string>" HIDDEN "</string></value></member>"
       "<member><name>id</name><value><int>1</int></value></member></struct>"},
      // Names are read as a reader joins them, and shown as they came.
      {"xml names written with entities and comments",
       MaskXmlText("<struct><member><name>pass&#119;ord</name><value>p</value></member>"
                   "<member><name>auth<!-- -->Token</name><value>t</value></member>"
                   "<member><name>hash</name><value><nil/></value></member></struct>"),
       "<struct><member><name>pass&#119;ord</name><value><string>" HIDDEN
       "</string></value></member>"
       "<member><name>auth<!-- -->Token</name><value><string>" HIDDEN "</string></value>"
       "</member><member><name>hash</name><value><nil/></value></member></struct>"},
      {"xml as it went over the wire",
       MaskXmlText("<?xml version=\"1.0\"?>\r\n<methodResponse>\n <params><param><value><struct>"
                   "<member><name>id</name><value><int>5</int></value></member><!-- n -->"
                   "<member><name>note</name><value>a &amp; b<![CDATA[<c>]]></value></member>"
                   "</struct></value></param></params>\n</methodResponse>\n"),
       "<?xml version=\"1.0\"?>\r\n<methodResponse>\n <params><param><value><struct>"
       "<member><name>id</name><value><int>5</int></value></member><!-- n -->"
       "<member><name>note</name><value>a &amp; b<![CDATA[<c>]]></value></member>"
       "</struct></value></param></params>\n</methodResponse>\n"},
      // A text split by a comment, an instruction or CDATA is masked as a reader joins it.
      {"xml text split by comments, instructions and cdata",
       MaskXmlText(
           "<struct><member><name>note</name><value><string>{\"pass<!-- -->word\":\"S1\"}"
           " token=<?pi x?>S2 {\"key\":\"<![CDATA[S]]><![CDATA[3]]>\"}</string></value></member>"
           "<member><name>id</name><value><int>5</int></value></member></struct>"),
       "<struct><member><name>note</name><value><string>{\"password\":\"" HIDDEN "\"} token=" HIDDEN
       " {\"key\":\"" HIDDEN "\"}</string></value></member>"
       "<member><name>id</name><value><int>5</int></value></member></struct>"},
      {"xml names held in values",
       MaskXmlText(
           "<array><data><value><struct><member><name>value</name><value><string>S1</string>"
           "</value></member><member><name>name</name><value><string>rootPassword</string>"
           "</value></member></struct></value><value><struct><member><name>Key</name><value>"
           "adminPassword</value></member><member><name>Value</name><value>S2</value></member>"
           "</struct></value><value><struct><member><name>name</name><value>region</value>"
           "</member><member><name>value</name><value>us-south</value></member></struct>"
           "</value></data></array>"),
       "<array><data><value><struct><member><name>value</name><value><string>" HIDDEN "</string>"
       "</value></member><member><name>name</name><value><string>rootPassword</string>"
       "</value></member></struct></value><value><struct><member><name>Key</"
       "name><value><string>" HIDDEN
       "</string></value></member><member><name>Value</name><value><string>" HIDDEN
       "</string></value></member></struct></value><value><struct><member><name>name</name>"
       "<value>region</value></member><member><name>value</name><value>us-south</value></member>"
       "</struct></value></data></array>"},
      {"xml element and attribute names",
       MaskXmlText(
           "<params><param><value><password>S1</password></value></param><param><value>"
           "<string password=\"S2\" id='7' note=\"token=S3\">x</string></value></param></params>"),
       "<params><param><value><password>" HIDDEN "</password></value></param><param><value>"
       "<string password=\"" HIDDEN "\" id='7' note=\"token=" HIDDEN
       "\">x</string></value></param></params>"},
      {"xml endpoint urls show",
       MaskXmlText(
           "<struct><member><name>token_endpoint</name><value>https://iam.zantrel.test/t</value>"
           "</member><member><name>tokenUrl</name><value>https://u:S@iam.zantrel.test</value>"
           "</member></struct>"),
       "<struct><member><name>token_endpoint</name><value>https://iam.zantrel.test/t</value>"
       "</member><member><name>tokenUrl</name><value><string>" HIDDEN "</string></value>"
       "</member></struct>"},
      // What this reader does not read whole is not shown.
      {"xml with a document type", MaskXmlText("<!DOCTYPE a><a>token=S</a>"),
       "[26 BYTES HIDDEN: THEY COULD NOT BE MASKED]"},
      {"json names held in values and endpoints",
       MaskJsonText(
           R"({"a":[{"name":"rootPassword","value":"S1"},{"Value":"S2","Key":"X-Auth-Token"},)"
           R"({"name":"zone","value":"dal09"}],"authorization_endpoint":"https://login.zantrel.test",)"
           R"("token_endpoint":"https://u:p@iam.zantrel.test","otp":"S3"})"),
       R"({"a":[{"name":"rootPassword","value":")" HIDDEN R"("},{"Value":")" HIDDEN
       R"(","Key":")" HIDDEN
       R"("},{"name":"zone","value":"dal09"}],"authorization_endpoint":"https://login.zantrel.test",)"
       R"("token_endpoint":")" HIDDEN R"(","otp":")" HIDDEN R"("})"},
      {"xml string holding json and a url",
       MaskXmlText("<array><data><value><string>{\"token\":\"S3cr3t\"}</string></value>"
                   "<value><string>https://u:S3cr3t@h/x</string></value></data></array>"),
       "<array><data><value><string>{\"token\":\"" HIDDEN "\"}</string></value>"
       "<value><string>https://u:" HIDDEN "@h/x</string></value></data></array>"},
      // A connection string names the members of a cluster after its user part.
      {"urls before lists of hosts",
       MaskJsonText(R"({"uri":"db://admin:S1@h1.example.test:1,h2.example.test:2/app?x=1",)"
                    R"("queue":"q://u:S2@[::1]:5671,[::2]:5671/v","id":3})"),
       R"({"uri":"db://admin:)" HIDDEN R"(@h1.example.test:1,h2.example.test:2/app?x=1",)"
       R"("queue":"q://u:)" HIDDEN R"(@[::1]:5671,[::2]:5671/v","id":3})"},
      // Before hosts the host reading refuses, a password that begins with digits too.
      {"urls before hosts the host reading refuses",
       MaskJsonText(R"({"uri":"db://admin:12/S1@h1.example.test:1;h2.example.test:2/app",)"
                    R"("queue":"q://u:5671#S2@[::1]:5671,,[::2]:5671/v","id":3})"),
       R"({"uri":"db://admin:)" HIDDEN R"(@h1.example.test:1;h2.example.test:2/app",)"
       R"("queue":"q://u:)" HIDDEN R"(@[::1]:5671,,[::2]:5671/v","id":3})"},
      {"xml url before hosts the host reading refuses",
       MaskXmlText("<struct><member><name>uri</name><value><string>"
                   "db://admin:12?S1@h1:1,:2/app</string></value></member></struct>"),
       "<struct><member><name>uri</name><value><string>db://admin:" HIDDEN
       "@h1:1,:2/app</string></value></member></struct>"},
      // A token as the user name alone before such hosts is hidden as before one host.
      {"tokens before hosts the host reading refuses",
       MaskJsonText(R"({"uri":"db://S1@h1.example.test:1;h2.example.test:2/app",)"
                    R"("queue":"amqps://S2@[::1]:5671,:5672/v","id":3})"),
       R"({"uri":"db://)" HIDDEN R"(@h1.example.test:1;h2.example.test:2/app",)"
       R"("queue":"amqps://)" HIDDEN R"(@[::1]:5671,:5672/v","id":3})"},
      {"xml token before hosts the host reading refuses",
       MaskXmlText("<struct><member><name>uri</name><value><string>"
                   "redis://S1@h1:1,h2:2,/0</string></value></member></struct>"),
       "<struct><member><name>uri</name><value><string>redis://" HIDDEN
       "@h1:1,h2:2,/0</string></value></member></struct>"},
      {"text of a token before hosts the host reading refuses",
       MaskText("GET https://S1@h1;h2/app db://S2@h1:1,,h2:2/app db://h1;h2/a@b"),
       "GET https://" HIDDEN "@h1;h2/app db://" HIDDEN "@h1:1,,h2:2/app db://h1;h2/a@b"},
      // A key as the user name with an empty password is hidden whole, as a token alone is,
      // and so is a token before ports alone; hosts alone after an address in brackets show.
      {"json keys with an empty password",
       MaskJsonText(R"({"uri":"https://S1:@h.example.test/v1",)"
                    R"("queue":"redis://S2:@h1:1,h2:2/0","local":"db://S3@:1,:2/app","id":3})"),
       R"({"uri":"https://)" HIDDEN R"(@h.example.test/v1",)"
       R"("queue":"redis://)" HIDDEN R"(@h1:1,h2:2/0","local":"db://)" HIDDEN
       R"(@:1,:2/app","id":3})"},
      {"xml key with an empty password",
       MaskXmlText("<struct><member><name>uri</name><value><string>"
                   "db://S1:@h1;h2/app</string></value></member></struct>"),
       "<struct><member><name>uri</name><value><string>db://" HIDDEN
       "@h1;h2/app</string></value></member></struct>"},
      {"text of keys with an empty password",
       MaskText("GET https://S1:@h1;h2/app db://S2:@h1.example.test/app "
                "db://[::1];[::2]/users/ann@mail.example.test"),
       "GET https://" HIDDEN "@h1;h2/app db://" HIDDEN "@h1.example.test/app "
       "db://[::1];[::2]/users/ann@mail.example.test"},
      // An HTTP client ends an http(s) URL's authority at its first "/", "?" or "#": an "@"
      // after it holds no password.
      {"json endpoints with an at in their paths",
       MaskJsonText(R"({"url":"https://h.example.test:8443/users/ann@mail.example.test/keys",)"
                    R"("next":"http://127.0.0.1:8080/users/u@example.test?x=1","id":3})"),
       R"({"url":"https://h.example.test:8443/users/ann@mail.example.test/keys",)"
       R"("next":"http://127.0.0.1:8080/users/u@example.test?x=1","id":3})"},
      {"xml endpoints with an at in their paths",
       MaskXmlText(
           "<struct><member><name>url</name><value><string>"
           "https://h.example.test:8443/v1/@scope/pkg</string></value></member>"
           "<member><name>note</name><value>see http://h.example.test:80/a?email=x@y.test#top"
           "</value></member></struct>"),
       "<struct><member><name>url</name><value><string>"
       "https://h.example.test:8443/v1/@scope/pkg</string></value></member>"
       "<member><name>note</name><value>see http://h.example.test:80/a?email=x@y.test#top"
       "</value></member></struct>"},
      {"text of a request with an at in its path",
       MaskText("REQUEST: GET https://api.zt.localhost:8443/v2/users/ann@example.test/spaces"),
       "REQUEST: GET https://api.zt.localhost:8443/v2/users/ann@example.test/spaces"},
      // The record readers take the KELVIN SIGN for k and the LONG S for s.
      {"json names the readers fold",
       MaskJsonText("{\"pa\\u017f\\u017fword\":\"S1\",\"api\u212Aey\":\"S2\",\"id\":3}"),
       "{\"pa\u017F\u017Fword\":\"" HIDDEN "\",\"api\u212Aey\":\"" HIDDEN "\",\"id\":3}"},
      {"xml names the readers fold",
       MaskXmlText("<struct><member><name>pa&#383;&#383;word</name><value>S1</value></member>"
                   "<member><name>api\u212Aey</name><value>S2</value></member></struct>"),
       "<struct><member><name>pa&#383;&#383;word</name><value><string>" HIDDEN
       "</string></value></member><member><name>api\u212Aey</name><value><string>" HIDDEN
       "</string></value></member></struct>"},
      {"xml cut short",
       MaskXmlText("<struct><member><name>securityCode</name><value>123</value></member>"
                   "<member><name>password</name><value><string>p"),
       "[113 BYTES HIDDEN: THEY COULD NOT BE MASKED]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.masked, c.want);
  }
}

// ---- The rule, by property: a secret planted under a generated secret name, at any depth,
// in JSON held in strings or in a URL, never shows, and a body cut short shows nothing.

using zt::testing::kSecretStart;
using zt::testing::SecretPlanter;

std::string JsonPlant(SecretPlanter& plant) {
  const std::string secret = plant.JsonString(plant.Secret());
  switch (plant.Pick(3)) {
    case 0:
      return "{\"uri\":" +
             plant.JsonString("https://vis-user:" + plant.Secret() + "@h.zantrel.test/x") + "}";
    case 1:
      return "{" + plant.JsonString(plant.SecretName("_-. "), true) + ":[" + secret + "]}";
    default:
      return "{\"id\":1," + plant.JsonString(plant.SecretName("_-. "), true) + plant.JsonSpace() +
             ":" + plant.JsonSpace() + secret + "}";
  }
}

std::string JsonDocument(SecretPlanter& plant) {
  std::string text = JsonPlant(plant);
  for (int depth = plant.Pick(5); depth > 0; --depth) {
    switch (plant.Pick(3)) {
      case 0:
        text = "{\"id\":5,\"child\":" + text + "}";
        break;
      case 1:
        text = "[1," + text + ",\"x\"]";
        break;
      default:
        text = "{\"note\":" + plant.JsonString(text) + "}";
        break;
    }
  }
  return "{\"name\":\"vis-name\",\"doc\":" + text + "}";
}

// Text as XML writes it, a double quote either way.
std::string XmlText(SecretPlanter& plant, std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"' && plant.OneIn(2))
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// A name with some letters as character references and a comment inside now and then.
std::string XmlName(SecretPlanter& plant) {
  std::string out;
  for (char c : plant.SecretName("_-.")) {
    if (plant.OneIn(5)) {
      char reference[8];
      std::snprintf(reference, sizeof reference, "&#%d;", static_cast<unsigned char>(c));
      out += reference;
    } else {
      out += c;
    }
    if (plant.OneIn(12)) out += "<!---->";
  }
  return out;
}

std::string XmlMember(std::string_view name, std::string_view value) {
  return "<member><name>" + std::string(name) + "</name><value>" + std::string(value) +
         "</value></member>";
}

// Text split into pieces, each as text or as CDATA, with comments and instructions between.
std::string SplitXmlText(SecretPlanter& plant, std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t size = std::min(text.size() - at, static_cast<std::size_t>(1 + plant.Pick(6)));
    std::string_view piece = text.substr(at, size);
    at += size;
    if (plant.OneIn(3) && piece.find("]]>") == std::string_view::npos) {
      out += "<![CDATA[" + std::string(piece) + "]]>";
    } else {
      out += XmlText(plant, piece);
    }
    if (plant.OneIn(3)) out += plant.OneIn(2) ? "<!-- -->" : "<?note x?>";
  }
  return out;
}

std::string XmlPlant(SecretPlanter& plant) {
  const std::string secret = plant.Secret();
  switch (plant.Pick(8)) {
    case 4: {
      std::string json =
          "{\"id\":1," + plant.JsonString(plant.SecretName("_-"), true) + ":\"" + secret + "\"}";
      return XmlMember("note", "<string>" + SplitXmlText(plant, json) + "</string>");
    }
    case 5: {
      static constexpr std::array<std::string_view, 4> kNaming = {"name", "key", "Name", "Key"};
      std::string name =
          XmlMember(plant.Any(kNaming), "<string>" + plant.SecretName("_-") + "</string>");
      std::string value = XmlMember(plant.OneIn(2) ? "value" : "Value",
                                    plant.OneIn(2) ? secret : "<string>" + secret + "</string>");
      return "<member><name>entry</name><value><struct>" +
             (plant.OneIn(2) ? name + value : value + name) + "</struct></value></member>";
    }
    case 6: {
      std::string name = plant.SecretName("_-.");
      return "<member><name>entry</name><value><" + name + ">" + secret + "</" + name +
             "></value></member>";
    }
    case 7:
      return XmlMember("entry",
                       "<string " + plant.SecretName("_-.") + "=\"" + secret + "\">x</string>");
    case 0:
      return XmlMember(XmlName(plant), plant.OneIn(2) ? secret : "<string>" + secret + "</string>");
    case 1:
      return XmlMember(XmlName(plant), "<array><data><value><string>" + secret +
                                           "</string></value></data></array>");
    case 2:
      return XmlMember("uri", "<string>https://vis-user:" + secret + "@h.zantrel.test/x</string>");
    default: {
      std::string json =
          "{\"id\":1," + plant.JsonString(plant.SecretName("_-"), true) + ":\"" + secret + "\"}";
      for (int depth = plant.Pick(3); depth > 0; --depth)
        json = "{\"note\":" + plant.JsonString(json) + "}";
      return XmlMember("note", "<string>" + XmlText(plant, json) + "</string>");
    }
  }
}

std::string XmlDocument(SecretPlanter& plant) {
  std::string value = "<struct>" + XmlPlant(plant) + "</struct>";
  for (int depth = plant.Pick(4); depth > 0; --depth) {
    value = plant.OneIn(2) ? "<struct>" + XmlMember("id", "<int>5</int>") +
                                 XmlMember("child", value) + "</struct>"
                           : "<array><data><value>" + value + "</value></data></array>";
  }
  return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><struct>" +
         XmlMember("name", "<string>vis-name</string>") + XmlMember("doc", value) +
         "</struct></value></param></params></methodResponse>";
}

// XML as a reader of the trace reads it: comments, instructions and CDATA marks left out.
std::string AsRead(std::string_view xml) {
  std::string out;
  for (std::size_t i = 0; i < xml.size();) {
    std::string_view rest = xml.substr(i);
    std::size_t skip = 0;
    if (rest.starts_with("<!--"))
      skip = rest.find("-->") + 3;
    else if (rest.starts_with("<?"))
      skip = rest.find("?>") + 2;
    else if (rest.starts_with("<![CDATA["))
      skip = 9;
    else if (rest.starts_with("]]>"))
      skip = 3;
    if (skip == 0 || skip > rest.size()) {
      out.push_back(xml[i++]);
    } else {
      i += skip;
    }
  }
  return out;
}

// Without a secret, a message shows as it came, byte for byte.
TEST(DebugMaskProperty, AMessageWithoutSecretsShowsAsItCame) {
  SecretPlanter plant(1701);
  static constexpr std::array<std::string_view, 4> kNames = {"id", "hostname", "note",
                                                             "datacenter"};
  for (int round = 0; round < 2000; ++round) {
    std::string members;
    for (int count = 1 + plant.Pick(4); count > 0; --count) {
      std::string text = "vis-" + std::to_string(plant.Pick(100)) + " a<b & \"c\"\r\nd";
      members += XmlMember(
          plant.Any(kNames),
          plant.OneIn(2) ? "<int>5</int>" : "<string>" + SplitXmlText(plant, text) + "</string>");
      if (plant.OneIn(3)) members += "\n  <!-- member -->\r\n";
    }
    std::string xml =
        std::string(plant.OneIn(2) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "") +
        "<methodResponse><params><param><value><struct " + (plant.OneIn(2) ? "a='1'" : "") + ">" +
        members + "</struct></value></param></params></methodResponse>\n";
    ASSERT_EQ(MaskXmlText(xml), xml);
  }
}

TEST(DebugMaskProperty, APlantedSecretNeverShows) {
  SecretPlanter plant(57);
  int failures = 0;
  for (int round = 0; round < 6000 && failures < 5; ++round) {
    bool xml = plant.OneIn(2);
    std::string text = xml ? XmlDocument(plant) : JsonDocument(plant);
    bool cut = plant.OneIn(4);
    if (cut) {
      std::size_t from = text.find(kSecretStart) + kSecretStart.size();
      text.resize(from +
                  static_cast<std::size_t>(plant.Pick(static_cast<int>(text.size() - from))));
    }
    std::string masked = xml ? MaskXmlText(text) : MaskJsonText(text);
    bool leaked = (xml ? AsRead(masked) : masked).find(kSecretStart) != std::string::npos;
    bool shown_right =
        cut ? masked == HiddenWhole(text.size()) : masked.find("vis-name") != std::string::npos;
    if (!leaked && shown_right) continue;
    ++failures;
    ADD_FAILURE() << (leaked ? "leaked" : "shown wrong") << (cut ? " (cut)" : "")
                  << "\n  in:  " << text << "\n  out: " << masked;
  }
}

}  // namespace
}  // namespace zt::infra_api::session
