// The security questions the login offers, by their text in the plug-in's language, with
// the ids the logins send.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zt::infra_plugin::client {

// Translated question text to id (101 to 107 and 121 to 123); made once per process, in
// ascending byte order of the texts.
const std::map<std::string, std::int64_t>& SecurityQuestions();

}  // namespace zt::infra_plugin::client
