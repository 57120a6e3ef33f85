#include <windows.h>

#include "platform/system.h"
#include "platform/windows_text.h"

namespace zt::platform {

// The user's locale as Windows names it ("en-US"); the locale matcher reads both forms.
std::string DetectOsLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  int n = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  if (n <= 1) return "";
  return Narrow(std::wstring_view(name, static_cast<std::size_t>(n - 1)));
}

long LocalUtcOffsetSeconds(long long unix_seconds) {
  // 100-nanosecond ticks since 1601, the epoch of FILETIME.
  ULONGLONG ticks = static_cast<ULONGLONG>(unix_seconds + 11644473600LL) * 10000000ULL;
  FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc_time;
  SYSTEMTIME local_time;
  if (!FileTimeToSystemTime(&utc, &utc_time) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc_time, &local_time)) {
    return 0;
  }
  FILETIME local;
  if (!SystemTimeToFileTime(&local_time, &local)) return 0;
  ULONGLONG local_ticks =
      (static_cast<ULONGLONG>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
  return static_cast<long>((static_cast<long long>(local_ticks) - static_cast<long long>(ticks)) /
                           10000000LL);
}

}  // namespace zt::platform
