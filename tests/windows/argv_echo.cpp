// Test program of the Windows tests: writes each argument it got (after its own name) as
// "<length>:<argument>" lines, then what came on standard input when ZT_ECHO_STDIN is set,
// sleeps ZT_ECHO_SLEEP_MS milliseconds when set, then writes its arguments' lines to the file
// ZT_ECHO_DONE_FILE names too, when set, and exits with ZT_ECHO_EXIT_CODE (default 0).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/env.h"

int main(int argc, char** argv) {
  zt::platform::PrepareStandardStreams();
  auto args = zt::platform::CommandLineArguments(argc, argv);
  std::string lines;
  for (std::size_t i = 1; i < args.size(); ++i) {
    lines += std::to_string(args[i].size()) + ':' + args[i] + '\n';
  }
  std::cout << lines;
  if (zt::platform::GetEnv("ZT_ECHO_STDIN")) {
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::cout << "stdin:" << input << '\n';
  }
  std::cerr << "to stderr\n";
  std::cout.flush();
  if (auto sleep = zt::platform::GetEnv("ZT_ECHO_SLEEP_MS")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep->c_str())));
  }
  if (auto done = zt::platform::GetEnv("ZT_ECHO_DONE_FILE")) {
    std::ofstream(*done, std::ios::binary) << lines;
  }
  return std::atoi(zt::platform::GetEnvOrEmpty("ZT_ECHO_EXIT_CODE").c_str());
}
