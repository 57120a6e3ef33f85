#include <ostream>

#include "cmdline/app.h"

namespace zt::cmdline {

HelpTemplates DefaultHelpTemplates() { return {}; }

void DefaultHelpPrinter(std::ostream& out, const std::string& template_text,
                        const HelpSubject& subject) {
  out << template_text;
}

}  // namespace zt::cmdline
