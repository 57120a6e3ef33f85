# Cross-builds zt.exe for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# flavour, which has std::thread and the same GCC release as the native build).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zt_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zt_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zt_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${zt_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${zt_mingw})
# Libraries and headers come from the cross root only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
