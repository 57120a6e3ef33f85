// Templates (help texts, messages with fields) from any text: parsing never fails other
// than with a parse error, rendering is the same every time, and a text without "{{"
// renders as itself.
#include "toolkit/template.h"

#include "fuzz_target.h"

namespace template_target {

using namespace zt::toolkit;

ZT_FUZZ_TARGET(template) {
  FormatArg::Map fields;
  fields["Name"] = FormatArg("zt");
  fields["Count"] = FormatArg(3);
  fields["List"] = FormatArg(FormatArg::List{FormatArg("a"), FormatArg(2.5), FormatArg(true)});
  FormatArg::Map inner;
  inner["Key"] = FormatArg("value");
  fields["Inner"] = FormatArg(inner);
  FormatArg root(fields);

  for (MissingField missing : {MissingField::kNoValue, MissingField::kKeepAction}) {
    TemplateOptions options;
    options.missing_field = missing;
    auto parsed = Template::Parse(data, options);
    if (!parsed) {
      ZT_FUZZ_CHECK(parsed.error().Is(zt::ErrorKind::kParse));
      continue;
    }
    auto first = parsed->Execute(root);
    auto second = parsed->Execute(root);
    ZT_FUZZ_CHECK(first.has_value() == second.has_value());
    if (first && second) ZT_FUZZ_CHECK(*first == *second);
    if (data.find("{{") == std::string_view::npos) {
      ZT_FUZZ_CHECK(first.has_value() && *first == data);
    }
  }
}

}  // namespace template_target
