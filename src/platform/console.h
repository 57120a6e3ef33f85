// The process's standard streams and command line, as the rest of the program expects
// them on every system: UTF-8 text in and out, and arguments as UTF-8.
#pragma once

#include <string>
#include <vector>

namespace zt::platform {

// Called once at start-up, before anything is written. POSIX: nothing to do. Windows:
// the streams pass bytes unchanged (no line-end translation); on a console, text is
// written as UTF-16 and the ANSI colour sequences become console text attributes.
void PrepareStandardStreams();

// The program's arguments (the first is the program), as UTF-8. Windows reads them from
// the wide-character command line; POSIX takes argv as it is.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace zt::platform
