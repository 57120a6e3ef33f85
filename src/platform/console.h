// The process's standard streams and command line, as the rest of the program expects
// them on every system: UTF-8 text in and out, and arguments as UTF-8.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::platform {

// The reader of the pipe that is the standard output has gone: what it did not read it did
// not want, as with `ls | head`.
inline constexpr ErrorKind kOutputReaderGone{"platform.output reader gone"};

// Called once at start-up, before anything is written. POSIX: a standard descriptor the
// process was started without gets /dev/null opened the other way (read-only for the output
// and the error, write-only for the input), so that no file or socket the run opens takes
// its number and the stream's text with it, while the stream still fails as a closed one
// does (EBADF). Windows: the streams pass bytes unchanged (no line-end translation); on a
// console, text is written as UTF-16 and the ANSI colour sequences become console text
// attributes. The console's code pages are left as they are.
void PrepareStandardStreams();

// The program's arguments (the first is the program), as UTF-8. Windows reads them from
// the wide-character command line; POSIX takes argv as it is.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The standard output and error as C++ streams, made on first use. POSIX: over C's stdout
// and stderr with no buffer of their own, as the standard streams are, but without their
// start-up cost (every process built them, with the locale they need, before main); the
// error stream flushes the output stream first and itself after every write. Windows: the
// standard streams, as PrepareStandardStreams set them up.
std::ostream& StandardOutput();
std::ostream& StandardError();
// True when the stream is StandardOutput(); asking does not make it.
bool IsStandardOutput(const std::ostream& stream);
// Writes the text to the standard output as it is, through no C++ stream, for a run that
// writes nothing else.
void WriteStandardOutput(std::string_view text);
// Flushes the standard output (its stream, when made, and C's).
void FlushStandardOutput();
// Flushes the standard output and tells whether it took all that it was given: else the
// first write or flush that failed, named as the system names its cause ("No space left on
// device", "Bad file descriptor"), of the kind kOutputReaderGone when a pipe's reader had
// gone (EPIPE, where SIGPIPE is ignored; on Windows ERROR_NO_DATA, ERROR_BROKEN_PIPE or
// ERROR_PIPE_NOT_CONNECTED), else ErrorKind::kIo.
Status StandardOutputTaken();
// Writes the text to the standard error at once, through no C++ stream, from any thread (the
// trace and the debug log). On a Windows console it is written as the rest of the console's
// text (as UTF-16, the colour sequences as attributes); to a file or a pipe its bytes go
// unchanged.
void WriteStandardError(std::string_view text);

}  // namespace zt::platform
