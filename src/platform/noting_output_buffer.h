// C's standard output under a C++ stream, telling each write or flush that failed while the
// C library's error still says why: the console files of both systems set their standard
// output on it.
#pragma once

#include <ext/stdio_sync_filebuf.h>
#include <ios>

namespace zt::platform {

// `Before` runs ahead of each write and flush (to clear what names a cause where the library
// sets it only on some failures), `Failed` after each one that failed.
template <void (*Before)(), void (*Failed)()>
class NotingOutputBuffer final : public __gnu_cxx::stdio_sync_filebuf<char> {
 public:
  using stdio_sync_filebuf::stdio_sync_filebuf;

 protected:
  int_type overflow(int_type c) override {
    Before();
    int_type result = stdio_sync_filebuf::overflow(c);
    if (traits_type::eq_int_type(result, traits_type::eof())) Failed();
    return result;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    Before();
    std::streamsize written = stdio_sync_filebuf::xsputn(s, n);
    if (written < n) Failed();
    return written;
  }
  int sync() override {
    Before();
    int result = stdio_sync_filebuf::sync();
    if (result != 0) Failed();
    return result;
  }
};

}  // namespace zt::platform
