#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_sync_filebuf.h>
#include <ostream>

#include "platform/console.h"
#include "platform/noting_output_buffer.h"

namespace zt::platform {
namespace {

std::atomic<std::ostream*> g_output{nullptr};
// The errno of the first write or flush of the standard output that failed; 0 while none has.
std::atomic<int> g_output_error{0};

void NoteOutputFailure() {
  int none = 0;
  g_output_error.compare_exchange_strong(none, errno != 0 ? errno : EIO);
}

void NothingBefore() {}

// C's standard output under the C++ stream, noting why a write or a flush failed while errno
// still says it.
using OutputBuffer = NotingOutputBuffer<NothingBefore, NoteOutputFailure>;

}  // namespace

void PrepareStandardStreams() {
  // One call asks after the three, waiting for nothing: a closed one comes back POLLNVAL.
  pollfd descriptors[] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  if (::poll(descriptors, 3, 0) < 0) return;
  for (const pollfd& descriptor : descriptors) {
    if ((descriptor.revents & POLLNVAL) == 0) continue;
    const int fd = descriptor.fd;
    // The lowest free number is this one. Not closed on exec: a child finds it as this run
    // does.
    const int null_fd = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (null_fd >= 0 && null_fd != fd) {
      ::dup2(null_fd, fd);
      ::close(null_fd);
    }
  }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

// Never destroyed: a stream may still be written to while other statics are torn down.
std::ostream& StandardOutput() {
  static std::ostream* out = [] {
    auto* stream = new std::ostream(new OutputBuffer(stdout));
    g_output.store(stream);
    return stream;
  }();
  return *out;
}

std::ostream& StandardError() {
  static std::ostream* err = [] {
    auto* stream = new std::ostream(new __gnu_cxx::stdio_sync_filebuf<char>(stderr));
    stream->setf(std::ios_base::unitbuf);
    stream->tie(&StandardOutput());
    return stream;
  }();
  return *err;
}

bool IsStandardOutput(const std::ostream& stream) { return &stream == g_output.load(); }

void WriteStandardOutput(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) < text.size()) NoteOutputFailure();
}

// The stream holds no bytes of its own: C's buffer is the one to flush.
void FlushStandardOutput() {
  if (std::fflush(stdout) != 0) NoteOutputFailure();
}

Status StandardOutputTaken() {
  FlushStandardOutput();
  int error = g_output_error.load();
  if (error == 0) return {};
  return Fail(std::strerror(error), error == EPIPE ? kOutputReaderGone : ErrorKind::kIo, error);
}

// C's standard error keeps no buffer: the text goes out in this call.
void WriteStandardError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace zt::platform
