// Text templates: the subset of the double-brace template language that help texts and
// message catalogs use.
//
//   {{.Name}} {{.A.B}} {{.}}                      fields of the data (maps), the current value
//   {{$}} {{$.Name}}                              the root value and its fields
//   {{"\t"}} {{`raw`}} {{3}} {{true}}             literals
//   {{if .X}}..{{else if .Y}}..{{else}}..{{end}}  kept when the value is not empty
//   {{with .X}}..{{else}}..{{end}}                like if, and the value becomes {{.}}
//   {{range .X}}..{{else}}..{{end}}               once per element of a list (or map value)
//   {{join .Names ", "}} {{.Names | len}}          functions: join len not and or eq ne print
//   {{- trims blanks before; -}} trims after; {{/* comment */}}
//
// Values print in their natural text form (FormatValue); an absent field and null print as
// "<no value>" unless the options keep the action as it was written (the translation mode).
//
// Parse once, execute many:
//   auto tmpl = Template::Parse("Hello {{.Name}}");            // Result<Template>
//   auto text = tmpl->Execute(FormatArg::Map{{"Name", "Ann"}});  // Result<std::string>
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/error.h"
#include "toolkit/format_arg.h"

namespace zt::toolkit {

// What a field that the data lacks gives.
enum class MissingField {
  kNoValue,     // prints "<no value>" (help texts)
  kKeepAction,  // the whole action stays as written, "{{.Field}}" (translated messages)
};

using TemplateFunction = std::function<Result<FormatArg>(std::span<const FormatArg> args)>;

struct TemplateOptions {
  MissingField missing_field = MissingField::kNoValue;
  // Extra functions, added to (or replacing) the built-ins join, len, not, and, or, eq, ne,
  // print. They must be known when the template is parsed.
  std::map<std::string, TemplateFunction, std::less<>> functions;
  std::string name = "template";  // shown in error messages
};

class Template {
 public:
  Template();  // the empty template: renders nothing

  // Fails with ErrorKind::kParse on malformed text ("template: NAME:LINE: ...").
  static Result<Template> Parse(std::string_view text, TemplateOptions options = {});

  // Renders with `data` as the current value and the root. Fails with ErrorKind::kParse when
  // a value cannot be used as asked (a field of a text, a range over a number, a bad function
  // argument); nothing partial is returned.
  Result<std::string> Execute(const FormatArg& data) const;
  // Appends the rendering to `out` only on success.
  Status ExecuteTo(std::string& out, const FormatArg& data) const;

  struct Impl;

 private:
  explicit Template(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

// Parse and execute in one step.
Result<std::string> RenderTemplate(std::string_view text, const FormatArg& data,
                                   TemplateOptions options = {});

}  // namespace zt::toolkit
