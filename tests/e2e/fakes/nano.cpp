// Stands in for the text editor of "sk firewall edit". Records the file it was given and
// the text it found there in $FAKE_NANO_LOG (the path, a line end, the text), complains on
// standard error, then does what $FAKE_NANO says: "keep" the file, "empty" it, "remove" it,
// "write:<text>" in place of it, or "fail" (exit 1).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  std::string path = argv[1];
  std::stringstream found;
  found << std::ifstream(path).rdbuf();
  if (const char* log = std::getenv("FAKE_NANO_LOG")) {
    std::ofstream(log, std::ios::app) << path << "\n" << found.str();
  }
  std::fputs("nano: standard error is not for the user here\n", stderr);
  std::string action = std::getenv("FAKE_NANO") ? std::getenv("FAKE_NANO") : "keep";
  if (action == "fail") return 1;
  if (action == "remove") std::filesystem::remove(path);
  if (action == "empty") std::ofstream(path, std::ios::trunc).flush();
  if (action.rfind("write:", 0) == 0) std::ofstream(path, std::ios::trunc) << action.substr(6);
  return 0;
}
