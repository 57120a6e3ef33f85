#include <atomic>
#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <ostream>

#include "platform/console.h"

namespace zt::platform {
namespace {

std::atomic<std::ostream*> g_output{nullptr};

// Never destroyed: a stream may still be written to while other statics are torn down.
std::ostream* NewStream(std::FILE* file) {
  return new std::ostream(new __gnu_cxx::stdio_sync_filebuf<char>(file));
}

}  // namespace

void PrepareStandardStreams() {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::ostream& StandardOutput() {
  static std::ostream* out = [] {
    std::ostream* stream = NewStream(stdout);
    g_output.store(stream);
    return stream;
  }();
  return *out;
}

std::ostream& StandardError() {
  static std::ostream* err = [] {
    std::ostream* stream = NewStream(stderr);
    stream->setf(std::ios_base::unitbuf);
    stream->tie(&StandardOutput());
    return stream;
  }();
  return *err;
}

bool IsStandardOutput(const std::ostream& stream) { return &stream == g_output.load(); }

void WriteStandardOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// The stream holds no bytes of its own: C's buffer is the one to flush.
void FlushStandardOutput() { std::fflush(stdout); }

// C's standard error keeps no buffer: the text goes out in this call.
void WriteStandardError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace zt::platform
