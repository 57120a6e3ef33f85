/*
 * Builds the table that turns a security question's translated text into its id.
 */
#include "infra_plugin/client/security_questions.h"

#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::client {

const std::map<std::string, std::int64_t>& SecurityQuestions() {
  using i18n::T;
  // T runs while the static is made, so the texts keep the language of the first call. Questions
  // translated to the same text would share one entry.
  static const std::map<std::string, std::int64_t> questions = {
      {T("Who is your favorite artist?"), 101},
      {T("Who is your favorite actor?"), 102},
      {T("Who is your favorite teacher?"), 103},
      {T("What is your favorite movie?"), 104},
      {T("What is your favorite band?"), 105},
      {T("Name of your first boyfriend or girlfriend?"), 106},
      {T("Last 4 digits of your SSN or other id number?"), 107},
      {T("The name of your High School?"), 121},
      {T("The year you were married?"), 122},
      {T("Your favorite color?"), 123},
  };
  return questions;
}

}  // namespace zt::infra_plugin::client
