# Libraries of the Windows build. Debian ships MinGW builds of zlib only; the JSON library is
# header-only (its headers are copied so that no other native header can be reached), and
# pugixml and GoogleTest are compiled from Debian's sources with the cross toolchain.
set(ZT_NLOHMANN_JSON_INCLUDE "/usr/include" CACHE PATH "Directory that holds nlohmann/json.hpp")
set(ZT_PUGIXML_SOURCE_DIR "" CACHE PATH "Unpacked pugixml source (scripts/install-deps.sh --windows)")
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

# Build tools that run during the build (resource embedding, generated records) come from a
# native build of this tree, so nothing runs under Wine while building.
set(ZT_HOST_TOOLS_DIR "" CACHE PATH "Directory of the native zt_embed, zt_catalog_index and zt_gen_infra_records")
