/*
 * Exercises a text template engine whose syntax follows Go's text/template: actions in double
 * braces, fields, blocks, functions, pipes and whitespace trimming. Data is passed as a FormatArg
 * tree, and most cases go through the Render helper, either from the parameterised tables or
 * directly. Malformed text fails in Template::Parse, while values that do not suit an action fail
 * later, in execution, and both give an error instead of output. The last tests combine rendering
 * with column alignment and with a second rendering pass to build help text.
 */
#include "toolkit/template.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/column_align.h"

namespace zt::toolkit {
namespace {

using Map = FormatArg::Map;

// Returns the rendered text, or "<error>" after recording a failure, so that a broken template
// also fails the caller's comparison instead of reading a missing value. Missing fields print as
// <no value> unless the caller picks another mode.
std::string Render(std::string_view text, const FormatArg& data,
                   MissingField missing = MissingField::kNoValue) {
  TemplateOptions options;
  options.missing_field = missing;
  auto result = RenderTemplate(text, data, std::move(options));
  EXPECT_TRUE(result.has_value()) << result.error().message();
  return result.value_or("<error>");
}

struct TemplateCase {
  const char* text;
  FormatArg data;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a parameter; without it a
// failing case would be listed as raw bytes. It therefore has to stay in the same namespace as
// TemplateCase.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TemplateTable : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTable, Renders) {
  EXPECT_EQ(Render(GetParam().text, GetParam().data), GetParam().expected);
}

// Shared data for the tables. Besides ordinary values it holds the present but empty ones (null,
// empty string, empty list) that conditions treat as false.
const FormatArg kPerson = Map{{"Name", "Ann"},
                              {"Count", 5},
                              {"Big", 1000000.0},
                              {"On", true},
                              {"Nil", nullptr},
                              {"Empty", ""},
                              {"Names", FormatArg::ListOf("a", "b")},
                              {"None", FormatArg::ListOf()},
                              {"Inner", Map{{"Leaf", "deep"}}}};

INSTANTIATE_TEST_SUITE_P(
    Fields, TemplateTable,
    testing::Values(TemplateCase{"Hello {{.Name}}!", kPerson, "Hello Ann!"},
                    TemplateCase{"{{ .Count }} {{.Big}} {{.On}}", kPerson, "5 1e+06 true"},
                    TemplateCase{"{{.Inner.Leaf}}|{{.Inner}}", kPerson, "deep|map[Leaf:deep]"},
                    TemplateCase{"{{.Missing}}|{{.Nil}}|{{.Inner.Missing}}|{{.Missing.Leaf}}",
                                 kPerson, "<no value>|<no value>|<no value>|<no value>"},
                    TemplateCase{"{{.}}", FormatArg("plain"), "plain"},
                    TemplateCase{"{{.Names}}", kPerson, "[a b]"},
                    TemplateCase{"{{with .Inner}}{{$.Name}}/{{.Leaf}}{{end}}", kPerson,
                                 "Ann/deep"}));

// Missing fields, empty strings and empty lists count as false, so they select the else branch or
// print nothing. Ranging over a map sets the dot to its values, not its keys.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TemplateTable,
    testing::Values(
        TemplateCase{"{{range .Names}}{{.}} {{end}}", kPerson, "a b "},
        TemplateCase{"{{range .None}}x{{else}}none{{end}}", kPerson, "none"},
        TemplateCase{"{{range .Missing}}x{{end}}.", kPerson, "."},
        TemplateCase{"{{range .Inner}}{{.}}{{end}}", kPerson, "deep"},
        TemplateCase{"{{with .Empty}}, {{.}}{{end}}|{{with .Name}}, {{.}}{{end}}", kPerson,
                     "|, Ann"},
        TemplateCase{"{{with .Missing}}x{{else}}y{{end}}", kPerson, "y"},
        TemplateCase{"{{if .None}}yes{{else}}no{{end}}{{if .Count}}!{{end}}", kPerson, "no!"},
        TemplateCase{"{{if .Missing}}a{{else if .Empty}}b{{else if .On}}c{{else}}d{{end}}", kPerson,
                     "c"},
        TemplateCase{
            "{{if not .On}}a{{else}}b{{end}}{{if and .On .Name}}c{{end}}{{if eq .Count 5}}d{{end}}",
            kPerson, "bcd"}));

// A dash with a space next to it is a trim marker and eats blanks and line breaks on that side,
// whereas {{-2}} is the number -2. Backquoted text keeps its backslashes. print puts a space
// between neighbours only when neither is a string, so 1 2 "x" becomes "1 2x".
INSTANTIATE_TEST_SUITE_P(
    LiteralsFunctionsAndTrimming, TemplateTable,
    testing::Values(
        TemplateCase{"a{{ \"\\t\" }}b{{\"\\n\"}}", kPerson, "a\tb\n"},
        TemplateCase{"{{`raw\\n`}} {{3}} {{-2}} {{1.5}} {{true}}", kPerson, "raw\\n 3 -2 1.5 true"},
        TemplateCase{"{{join .Names \", \"}}|{{join .None \"-\"}}", kPerson, "a, b|"},
        TemplateCase{"{{.Names | len}} {{len .Name}} {{print 1 2 \"x\"}}", kPerson, "2 3 1 2x"},
        TemplateCase{"{{join (.Names) \"+\"}}", kPerson, "a+b"},
        TemplateCase{"a  {{- .Name -}}  \n b", kPerson, "aAnnb"},
        TemplateCase{"a {{- /* note */ -}} b|{{/* x */}}", kPerson, "ab|"},
        TemplateCase{"{{.Count}}-{{- 3}}", kPerson, "5-3"}));

// In this mode an action that meets a missing field is written back as it stood, inner blanks and
// function call included, so a later pass can fill it. Blocks are not kept: range and if treat the
// missing field as empty.
TEST(TemplateTest, KeepsMissingFieldsAsWrittenInTranslationMode) {
  const FormatArg data = Map{{"Count", 5}};
  EXPECT_EQ(
      Render("Please enter a number between 1 to {{.Count}}.", data, MissingField::kKeepAction),
      "Please enter a number between 1 to 5.");
  EXPECT_EQ(
      Render("{{.Path}} and {{ .A.B }} and {{join .L \", \"}}", data, MissingField::kKeepAction),
      "{{.Path}} and {{ .A.B }} and {{join .L \", \"}}");
  EXPECT_EQ(
      Render("{{range .Missing}}x{{end}}|{{if .Missing}}x{{end}}", data, MissingField::kKeepAction),
      "|");
}

TEST(TemplateTest, ParsesOnceAndExecutesMany) {
  auto tmpl = Template::Parse("[{{.Name}}]");
  ASSERT_TRUE(tmpl.has_value());
  EXPECT_EQ(tmpl->Execute(Map{{"Name", "a"}}).value(), "[a]");
  EXPECT_EQ(tmpl->Execute(Map{{"Name", "b"}}).value(), "[b]");
  // A default-constructed Template acts as an empty one and renders to nothing.
  EXPECT_EQ(Template().Execute(FormatArg()).value(), "");
  std::string out = "x";
  // ExecuteTo adds to the string it is given, so the "x" stays in front.
  ASSERT_TRUE(tmpl->ExecuteTo(out, Map{{"Name", "c"}}).has_value());
  EXPECT_EQ(out, "x[c]");
}

TEST(TemplateTest, RejectsMalformedTemplates) {
  // Besides unclosed or stray parts, the list holds variables, define and an unknown function
  // name, all refused while parsing. An else if belongs to if and is not accepted under range.
  for (const char* text :
       {"{{.Name", "{{if .X}}open", "{{end}}", "{{else}}", "{{nosuch .X}}", "{{\"open}}",
        "{{$x := 1}}", "{{}}", "{{define \"x\"}}{{end}}", "{{range .X}}{{else if .Y}}{{end}}"}) {
    auto tmpl = Template::Parse(text);
    ASSERT_FALSE(tmpl.has_value()) << text;
    EXPECT_TRUE(tmpl.error().Is(ErrorKind::kParse));
    // rfind with start position 0 can match only at the front, so this tests that the message
    // begins with the template name and line.
    EXPECT_EQ(tmpl.error().message().rfind("template: template:1: ", 0), 0u)
        << tmpl.error().message();
  }
}

// These texts parse, since the types of the values are known only when data arrives. The first has
// literal text before the failing action, yet out must stay empty, so partial output may not leak
// to the caller.
TEST(TemplateTest, FailsWholeWhenAValueCannotBeUsed) {
  const FormatArg data = Map{{"Text", "s"}, {"Number", 3}};
  for (const char* text : {"before {{.Text.Field}}", "{{range .Number}}x{{end}}",
                           "{{join .Text \",\"}}", "{{.Text .Number}}"}) {
    auto tmpl = Template::Parse(text);
    ASSERT_TRUE(tmpl.has_value()) << text;
    std::string out;
    auto status = tmpl->ExecuteTo(out, data);
    EXPECT_FALSE(status.has_value()) << text;
    EXPECT_EQ(out, "") << text;
  }
}

TEST(TemplateTest, CallsFunctionsGivenInTheOptions) {
  TemplateOptions options;
  options.functions["upper"] = [](std::span<const FormatArg> args) -> Result<FormatArg> {
    std::string text = args[0].string_value();
    // toupper is undefined for negative values other than EOF, so the char is made unsigned first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return FormatArg(text);
  };
  EXPECT_EQ(RenderTemplate("{{upper .}}", FormatArg("ab"), options).value(), "AB");
}

TEST(TemplateTest, PrintsRecordsAsTheirTextAndReachesTheirFields) {
  // A record carries both fields and a text of its own: {{.}} prints the text, while {{.Name}} and
  // {{.Usage}} reach into the fields.
  const FormatArg flag =
      FormatArg::Record(Map{{"Name", "force"}, {"Usage", "Force it"}}, "--force, -f\tForce it");
  const FormatArg command = Map{{"VisibleFlags", FormatArg::ListOf(flag)}};
  EXPECT_EQ(Render("{{with .VisibleFlags}}OPTIONS:\n{{range .}}   {{.}}\n{{end}}{{end}}", command),
            "OPTIONS:\n   --force, -f\tForce it\n");
  EXPECT_EQ(Render("{{range .VisibleFlags}}<dt>{{.Name}}</dt><dd>{{.Usage}}</dd>{{end}}", command),
            "<dt>force</dt><dd>Force it</dd>");
}

// The plug-in's application help: the command list is rendered, then aligned in columns.
TEST(TemplateTest, RendersAndAlignsTheCommandListOfTheHelp) {
  const std::string text =
      "COMMANDS:\n   {{range .VisibleCommands}}{{.Name}}{{with .ShortName}}, {{.}}{{end}}"
      "{{ \"\\t\" }} {{.Description}}\n   {{end}}\n" +
      std::string("Enter '{{.Name}} help [command]' for more information about a command.");
  // The empty ShortName makes with skip its body, so "init" gets no comma.
  const FormatArg app =
      Map{{"Name", "zt sk"},
          {"VisibleCommands",
           FormatArg::ListOf(Map{{"Name", "init"},
                                 {"ShortName", ""},
                                 {"Description", "Initialize the configuration settings"}},
                             Map{{"Name", "block"},
                                 {"ShortName", "b"},
                                 {"Description", "Gen1 infrastructure Block Storage"}})}};
  // The tab emitted after the names ends a column. The widest name, "block, b", is followed by two
  // spaces of padding plus the one the template writes after the tab, and "init" is filled up to
  // match. The line of three blanks is the end of the range body after the last command.
  EXPECT_EQ(AlignColumns(Render(text, app)),
            "COMMANDS:\n"
            "   init       Initialize the configuration settings\n"
            "   block, b   Gen1 infrastructure Block Storage\n"
            "   \n"
            "Enter 'zt sk help [command]' for more information about a command.");
}

// A translated sentence whose field holds template text becomes part of the help template.
TEST(TemplateTest, FillsATranslatedSentenceThatIsItselfATemplate) {
  // Text inserted by the first pass is not scanned again, so {{.Name}} comes out literally and is
  // filled only when the sentence is rendered as a template below.
  const std::string sentence =
      Render("Enter '{{.CmdHelp}}' for more information about a command.",
             Map{{"CmdHelp", "{{.Name}} help [command]"}}, MissingField::kKeepAction);
  EXPECT_EQ(Render(sentence, Map{{"Name", "zt"}}),
            "Enter 'zt help [command]' for more information about a command.");
}

}  // namespace
}  // namespace zt::toolkit
