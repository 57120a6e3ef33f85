#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <streambuf>

#include "platform/console.h"
#include "platform/noting_output_buffer.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

// The first write or flush of the standard output that failed: the C runtime's errno and the
// system's error beneath it (_doserrno), or the console's (GetLastError), whichever there is.
struct OutputFailure {
  int c_error = 0;
  unsigned long system_error = 0;
};

std::mutex output_failure_mutex;
std::optional<OutputFailure> output_failure;

void NoteOutputFailure(int c_error, unsigned long system_error) {
  std::lock_guard lock(output_failure_mutex);
  if (!output_failure) output_failure = OutputFailure{c_error, system_error};
}

// errno and _doserrno are cleared before each write and flush: the C runtime sets _doserrno
// only when the system refused, and a descriptor it knows to be closed fails without asking
// the system.
void ClearOutputErrors() {
  errno = 0;
  _doserrno = 0;
}
void NoteOutputErrors() { NoteOutputFailure(errno, _doserrno); }

// C's standard output under std::cout when it is no console, as the C++ library sets it up,
// noting why a write or a flush failed while errno and _doserrno still say it.
using OutputBuffer = NotingOutputBuffer<ClearOutputErrors, NoteOutputErrors>;

// A stream buffer over a console handle: UTF-8 in, WriteConsoleW out (the console's code
// page plays no part), with the colour sequences of our own output ("ESC [ n;m m") turned
// into text attributes. Other escape sequences pass through untouched. The trace writes
// into the standard error's buffer from the HTTP client's threads too: one lock guards it. A
// write that the console refuses fails the stream (as a failed write to a file does), so that
// a failure's report can go elsewhere rather than be lost.
class ConsoleBuffer : public std::streambuf {
 public:
  // `notes_failures`: the standard output's, whose refused writes StandardOutputTaken tells.
  explicit ConsoleBuffer(HANDLE console, bool notes_failures = false)
      : console_(console), notes_failures_(notes_failures) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(console_, &info)) default_attributes_ = info.wAttributes;
    attributes_ = default_attributes_;
  }

  HANDLE console() const { return console_; }

  // Writes the text at once, after what the stream left waiting.
  void WriteNow(std::string_view text) {
    std::lock_guard lock(mutex_);
    pending_.append(text);
    (void)Flush();
  }

 protected:
  int_type overflow(int_type c) override {
    std::lock_guard lock(mutex_);
    if (c != traits_type::eof()) pending_.push_back(static_cast<char>(c));
    if ((c == '\n' || pending_.size() >= 4096) && !Flush()) return traits_type::eof();
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::lock_guard lock(mutex_);
    pending_.append(s, static_cast<std::size_t>(n));
    return Flush() ? n : 0;
  }
  int sync() override {
    std::lock_guard lock(mutex_);
    return Flush() ? 0 : -1;
  }

 private:
  // False when the console refused the text. It goes in pieces, none ending between the two
  // halves of a surrogate pair: the console's buffer for one call is bounded.
  bool Write(std::string_view text) {
    constexpr std::size_t kPiece = 16384;
    std::wstring wide = Widen(text);
    std::size_t done = 0;
    while (done < wide.size()) {
      std::size_t size = std::min(kPiece, wide.size() - done);
      if (done + size < wide.size() && wide[done + size - 1] >= 0xD800 &&
          wide[done + size - 1] <= 0xDBFF) {
        --size;
      }
      DWORD written = 0;
      if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(size), &written,
                         nullptr) ||
          written == 0) {
        if (notes_failures_) NoteOutputFailure(0, GetLastError());
        return false;
      }
      done += written;
    }
    return true;
  }

  void Apply(std::string_view parameters) {
    static constexpr WORD kColours[8] = {
        0,
        FOREGROUND_RED,
        FOREGROUND_GREEN,
        FOREGROUND_RED | FOREGROUND_GREEN,
        FOREGROUND_BLUE,
        FOREGROUND_RED | FOREGROUND_BLUE,
        FOREGROUND_GREEN | FOREGROUND_BLUE,
        FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE,
    };
    constexpr WORD kForeground = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    std::size_t start = 0;
    while (start <= parameters.size()) {
      std::size_t end = parameters.find(';', start);
      if (end == std::string_view::npos) end = parameters.size();
      int code = 0;
      for (char c : parameters.substr(start, end - start)) code = code * 10 + (c - '0');
      if (code == 0) {
        attributes_ = default_attributes_;
      } else if (code == 1) {
        attributes_ |= FOREGROUND_INTENSITY;
      } else if (code == 22) {
        attributes_ &= static_cast<WORD>(~FOREGROUND_INTENSITY);
      } else if (code >= 30 && code <= 37) {
        attributes_ = static_cast<WORD>((attributes_ & ~kForeground) | kColours[code - 30]);
      } else if (code == 39) {
        attributes_ =
            static_cast<WORD>((attributes_ & ~kForeground) | (default_attributes_ & kForeground));
      }
      start = end + 1;
    }
    SetConsoleTextAttribute(console_, attributes_);
  }

  // Writes what is complete; an escape sequence or a UTF-8 character cut at the end of the
  // buffer waits for the rest. False when the console refused some of it.
  bool Flush() {
    std::string_view text = pending_;
    bool written = true;
    std::size_t done = 0;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] != '\x1b') {
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      if (j >= text.size()) break;
      if (text[j] != '[') {
        i = j;
        continue;
      }
      ++j;
      while (j < text.size() &&
             (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';'))
        ++j;
      if (j >= text.size()) break;
      if (text[j] != 'm') {
        i = j;
        continue;
      }
      written = Write(text.substr(done, i - done)) && written;
      Apply(text.substr(i + 2, j - i - 2));
      done = i = j + 1;
    }
    std::size_t end = i;
    // Keep back a trailing partial UTF-8 character.
    if (end == text.size()) {
      std::size_t back = 0;
      while (back < 3 && back < end - done &&
             (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) {
        ++back;
      }
      if (back < end - done) {
        unsigned char lead = static_cast<unsigned char>(text[end - 1 - back]);
        std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > back + 1) end -= back + 1;
      }
    }
    written = Write(text.substr(done, end - done)) && written;
    pending_.erase(0, end);
    return written;
  }

  HANDLE console_;
  bool notes_failures_;
  WORD default_attributes_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  WORD attributes_ = default_attributes_;
  std::mutex mutex_;
  std::string pending_;
};

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// The buffers of the standard output and error when they are a console, set up once at
// start-up, before any other thread runs.
ConsoleBuffer* output_buffer = nullptr;
ConsoleBuffer* error_buffer = nullptr;

}  // namespace

bool WriteToConsole(void* handle, std::string_view text) {
  if (!IsConsole(handle)) return false;
  for (ConsoleBuffer* buffer : {error_buffer, output_buffer}) {
    if (buffer != nullptr && buffer->console() == handle) {
      buffer->WriteNow(text);
      return true;
    }
  }
  ConsoleBuffer(handle).WriteNow(text);
  return true;
}

void PrepareStandardStreams() {
  // Bytes unchanged when redirected: no "\n" to "\r\n" translation by the C runtime.
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  // The console's code pages stay as they are: its text goes both ways as UTF-16
  // (WriteConsoleW here, ReadConsoleW in ReadStdinByte), and a page changed here would stay
  // changed for the console after this process, however it ended.
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(out)) {
    static ConsoleBuffer buffer(out, true);
    std::cout.flush();
    std::cout.rdbuf(&buffer);
    output_buffer = &buffer;
  } else {
    static OutputBuffer buffer(stdout);
    std::cout.rdbuf(&buffer);
  }
  if (IsConsole(err)) {
    static ConsoleBuffer buffer(err);
    std::cerr.rdbuf(&buffer);
    error_buffer = &buffer;
  }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return args;
}

std::ostream& StandardOutput() { return std::cout; }
std::ostream& StandardError() { return std::cerr; }
bool IsStandardOutput(const std::ostream& stream) { return &stream == &std::cout; }

// Through the stream, which turns text for the console when it is one.
void WriteStandardOutput(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A stream that failed flushes nothing more: what C's buffer may still hold is lost already.
void FlushStandardOutput() { std::cout.flush(); }

Status StandardOutputTaken() {
  FlushStandardOutput();
  std::lock_guard lock(output_failure_mutex);
  if (!output_failure) return {};
  const auto [c_error, system_error] = *output_failure;
  // A pipe whose reader has gone: ERROR_NO_DATA ("the pipe is being closed") or
  // ERROR_BROKEN_PIPE on Windows, ERROR_PIPE_NOT_CONNECTED ("no process is on the other end of
  // the pipe") under Wine.
  const bool reader_gone = c_error == EPIPE || system_error == ERROR_BROKEN_PIPE ||
                           system_error == ERROR_NO_DATA ||
                           system_error == ERROR_PIPE_NOT_CONNECTED;
  // The C library's words where it has its own, as for a file (platform/files.cpp).
  std::string cause = c_error != 0        ? std::strerror(c_error)
                      : system_error != 0 ? WindowsErrorText(system_error)
                                          : std::strerror(EIO);
  return Fail(std::move(cause), reader_gone ? kOutputReaderGone : ErrorKind::kIo,
              c_error != 0 ? c_error : static_cast<int>(system_error));
}

void WriteStandardError(std::string_view text) {
  if (WriteToConsole(GetStdHandle(STD_ERROR_HANDLE), text)) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zt::platform
