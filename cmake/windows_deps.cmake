# Libraries of the Windows build. Debian ships MinGW builds of zlib only; the JSON library is
# header-only (its headers are copied so that no other native header can be reached), and
# pugixml, RE2 and GoogleTest are compiled from Debian's sources with the cross toolchain.
set(ZT_NLOHMANN_JSON_INCLUDE "/usr/include" CACHE PATH "Directory that holds nlohmann/json.hpp")
set(ZT_PUGIXML_SOURCE_DIR "" CACHE PATH "Unpacked pugixml source (scripts/install-deps.sh --windows)")
set(ZT_RE2_SOURCE_DIR "" CACHE PATH "Unpacked RE2 source (scripts/install-deps.sh --windows)")
set(ZT_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")

set(zt_staged_include "${PROJECT_BINARY_DIR}/staged-include")
file(COPY "${ZT_NLOHMANN_JSON_INCLUDE}/nlohmann" DESTINATION "${zt_staged_include}")
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${zt_staged_include}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

if(NOT EXISTS "${ZT_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
  message(FATAL_ERROR "ZT_PUGIXML_SOURCE_DIR must name pugixml's unpacked source "
                      "(scripts/install-deps.sh --windows fetches it)")
endif()
add_library(pugixml STATIC "${ZT_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${ZT_PUGIXML_SOURCE_DIR}/src")
add_library(pugixml::pugixml ALIAS pugixml)

# RE2's Unicode and Perl class tables are generated from Debian's Unicode data, as its own
# build does (the Debian source ships without them).
if(NOT EXISTS "${ZT_RE2_SOURCE_DIR}/re2/re2.cc")
  message(FATAL_ERROR "ZT_RE2_SOURCE_DIR must name RE2's unpacked source "
                      "(scripts/install-deps.sh --windows fetches it)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ZT_PERL perl REQUIRED)
set(re2_generated "${PROJECT_BINARY_DIR}/re2-generated")
file(MAKE_DIRECTORY "${re2_generated}")
add_custom_command(OUTPUT "${re2_generated}/perl_groups.cc"
  COMMAND ${ZT_PERL} "${ZT_RE2_SOURCE_DIR}/re2/make_perl_groups.pl" > "${re2_generated}/perl_groups.cc"
  DEPENDS "${ZT_RE2_SOURCE_DIR}/re2/make_perl_groups.pl")
foreach(table unicode_casefold unicode_groups)
  add_custom_command(OUTPUT "${re2_generated}/${table}.cc"
    COMMAND Python3::Interpreter "${ZT_RE2_SOURCE_DIR}/re2/make_${table}.py" > "${re2_generated}/${table}.cc"
    WORKING_DIRECTORY "${ZT_RE2_SOURCE_DIR}/re2"
    DEPENDS "${ZT_RE2_SOURCE_DIR}/re2/make_${table}.py")
endforeach()
set(re2_sources "")
foreach(name bitstate compile dfa filtered_re2 mimics_pcre nfa onepass parse prefilter
             prefilter_tree prog re2 regexp set simplify stringpiece tostring)
  list(APPEND re2_sources "${ZT_RE2_SOURCE_DIR}/re2/${name}.cc")
endforeach()
add_library(re2 STATIC ${re2_sources} "${ZT_RE2_SOURCE_DIR}/util/rune.cc"
  "${ZT_RE2_SOURCE_DIR}/util/strutil.cc" "${re2_generated}/perl_groups.cc"
  "${re2_generated}/unicode_casefold.cc" "${re2_generated}/unicode_groups.cc")
target_include_directories(re2 SYSTEM PUBLIC "${ZT_RE2_SOURCE_DIR}")
target_compile_definitions(re2 PRIVATE UNICODE _UNICODE STRICT NOMINMAX)
target_compile_options(re2 PRIVATE -w)
set(ZT_RE2_INCLUDE_DIR "${ZT_RE2_SOURCE_DIR}")
set(ZT_RE2_LIBRARY re2)

# Build tools that run during the build (resource embedding, generated records) come from a
# native build of this tree, so nothing runs under Wine while building.
set(ZT_HOST_TOOLS_DIR "" CACHE PATH "Directory of the native zt_embed, zt_catalog_index and zt_gen_infra_records")
