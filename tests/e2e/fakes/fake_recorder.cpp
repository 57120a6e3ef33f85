// Stands in for an outside program (the Cloud Foundry tool, the analytics collector,
// an installer). Appends one JSON line with its arguments and environment to
// $FAKE_RECORD_FILE, prints $FAKE_STDOUT and exits with $FAKE_EXIT_CODE.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
  nlohmann::json record;
  record["args"] = nlohmann::json::array();
  for (int i = 1; i < argc; ++i) record["args"].push_back(argv[i]);
  record["program"] = argv[0];
  record["env"] = nlohmann::json::object();
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    auto eq = entry.find('=');
    if (eq != std::string::npos) record["env"][entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  if (const char* file = std::getenv("FAKE_RECORD_FILE")) {
    std::ofstream out(file, std::ios::app);
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
  if (const char* text = std::getenv("FAKE_STDOUT")) std::fputs(text, stdout);
  if (const char* text = std::getenv("FAKE_STDERR")) std::fputs(text, stderr);
  const char* code = std::getenv("FAKE_EXIT_CODE");
  return code != nullptr ? std::atoi(code) : 0;
}
