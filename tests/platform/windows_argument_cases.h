// Arguments that Windows command-line quoting must carry exactly, with the quoted form;
// checked as text on Linux and through a real child process under Wine.
#pragma once

#include <string>
#include <vector>

namespace zt::testing {

struct WindowsArgumentCase {
  std::string argument;
  std::string quoted;
};

inline const std::vector<WindowsArgumentCase>& WindowsArgumentCases() {
  static const std::vector<WindowsArgumentCase> cases = {
      {"plain", "plain"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir\\", "C:\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
      {"back\\slash", "back\\slash"},
      {"\\\\server\\share name", "\"\\\\server\\share name\""},
      {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", "\"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\""},
      {"--flag=\"x y\"\\", "\"--flag=\\\"x y\\\"\\\\\""},
  };
  return cases;
}

}  // namespace zt::testing
