// The names a download takes from the server, from any Content-Disposition value and any
// URL: once reduced to a plain name, it is one element inside the save directory (no
// separator, no NUL, not "." or ".."), and reducing it again changes nothing.
#include <string>

#include "fuzz_target.h"
#include "sdk/downloader/file_downloader.h"

namespace download_file_name_target {

using namespace zt::sdk::downloader;

namespace {

void CheckPlain(const std::string& name) {
  ZT_FUZZ_CHECK_MSG(name.find_first_of(std::string("/\\\0", 3)) == std::string::npos, name);
  ZT_FUZZ_CHECK_MSG(name != "." && name != "..", name);
  ZT_FUZZ_CHECK_MSG(PlainFileName(name) == name, name);
}

}  // namespace

ZT_FUZZ_TARGET(download_file_name) {
  CheckPlain(PlainFileName(FileNameFromContentDisposition(data)));
  CheckPlain(PlainFileName(FileNameFromUrl(data)));
  CheckPlain(PlainFileName(data));
}

}  // namespace download_file_name_target
