# What differs between the systems lives in one file per system, "<name>_posix.cpp" and
# "<name>_windows.cpp"; a build compiles the files of its own system only. The libcurl
# transport is POSIX-only too (Windows builds carry HTTP over WinHTTP).
function(zt_keep_this_system list_name)
  set(kept ${${list_name}})
  if(WIN32)
    list(FILTER kept EXCLUDE REGEX "(_posix\\.cpp|/sdk/http/curl_transport\\.cpp)$")
  else()
    list(FILTER kept EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${list_name} ${kept} PARENT_SCOPE)
endfunction()

# A folder's sources compile as one unit: most of a small source's compile is parsing the
# headers it shares with its neighbours. The groups follow the files' folders, so a new file
# joins its folder's unit by itself; a file with options of its own (COMPILE_OPTIONS,
# COMPILE_DEFINITIONS) stays a unit of its own. ZT_UNITY_BUILD=OFF compiles every file alone,
# for a developer who edits one file and rebuilds it often.
# The Windows build groups its folders the same way, the *_windows.cpp files with their
# neighbours: a unit shares one file-local namespace, so the helpers two of them need live
# once in the folder (platform/windows_text.h); the Windows headers come without the min and
# max macros and their rarely used parts (NOMINMAX, WIN32_LEAN_AND_MEAN, for the whole
# Windows build), and the files that include them come last in their unit (see below).
option(ZT_UNITY_BUILD "Compile the sources of each folder as one unit" ON)
if(WIN32)
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
endif()
function(zt_unity_by_folder target)
  if(NOT ZT_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  # A unit includes its files in the target's order: the files that see the Windows headers
  # come after the portable ones of their folder, whose names the headers' macros would
  # otherwise rename (ReplaceFile becoming ReplaceFileW, and so on).
  if(WIN32)
    set(portable ${sources})
    list(FILTER portable EXCLUDE REGEX "_windows\\.cpp$")
    set(windows ${sources})
    list(FILTER windows INCLUDE REGEX "_windows\\.cpp$")
    set(sources ${portable} ${windows})
    set_property(TARGET ${target} PROPERTY SOURCES ${sources})
  endif()
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_dir}" OUTPUT_VARIABLE path)
    cmake_path(GET path PARENT_PATH folder)
    # The group names the unit's file: the folder below the tree, "/" made "_"; the binary
    # tree's generated folders are named apart from the source tree's.
    string(REPLACE "${PROJECT_BINARY_DIR}/" "build_" group "${folder}")
    string(REPLACE "${PROJECT_SOURCE_DIR}/" "" group "${group}")
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" group "${group}")
    set_property(SOURCE "${path}" PROPERTY UNITY_GROUP "${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A unit includes its sources, so GCC reads a class of one of them whose member has a type
  # of that file's anonymous namespace as if it came from a header, where that would be wrong.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Groups a target's sources once its directory has added them all (generated ones too).
function(zt_unity_by_folder_later target)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zt_unity_by_folder [[${target}]])")
endfunction()

# One static library per source layer: every .cpp below the given directories.
# Globbing keeps new files out of the build scripts; CONFIGURE_DEPENDS re-globs on build.
function(zt_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  zt_keep_this_system(sources)
  if(NOT sources)
    # A layer not yet written still links as an (empty) library.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    # Written only when it changes, so a new configure relinks nothing.
    file(CONFIGURE OUTPUT "${placeholder}" CONTENT "// ${name} has no sources yet.\n")
    set(sources "${placeholder}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zt_unity_by_folder_later(${name})
endfunction()

# Tests build records with designated initializers that leave the other members at their
# defaults on purpose; the warning about the members left out stays on for the sources.
function(zt_test_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  endif()
endfunction()

# Test code is about two thirds of a cold build; compiled without optimisation and debug
# information it takes about half the time. The code under test keeps the build type's
# flags. ZT_TEST_DEBUG=ON keeps them for the test code too (for a debugger).
function(zt_light_test_code target)
  if(NOT ZT_TEST_DEBUG AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -O0 -g0)
  endif()
endfunction()

# One test executable per layer: every *_test.cpp below the given test directories, and the
# sources of the fixtures their families share (*_platform.cpp, *_fixture.cpp, *_support.cpp
# beside the header of that name), which keep the JSON parser out of the shared headers.
function(zt_test_suite name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    set(tests_dir "${PROJECT_SOURCE_DIR}/tests/${dir}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${tests_dir}/*_test.cpp" "${tests_dir}/*_platform.cpp"
         "${tests_dir}/*_fixture.cpp" "${tests_dir}/*_support.cpp")
    # The support library's own sources (support/) and the stand-ins' programs stay apart.
    list(FILTER found EXCLUDE REGEX "/(support|fakes)/[^/]*$")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  zt_test_warnings(${name})
  zt_light_test_code(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zt_test_support GTest::gmock GTest::gtest_main)
  zt_unity_by_folder_later(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZT_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests")
endfunction()
