// The embedded message catalogs, compiled at build time into tables sorted by id, so that
// setting up a locale costs a lookup instead of decompressing and parsing its JSON. The
// tables are generated from the same files that are embedded for Asset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zt::sdk::i18n {

// Offsets into the catalog's text block; offsets rather than pointers keep the tables
// free of load-time relocations.
struct CompiledEntry {
  std::uint32_t id_offset;
  std::uint32_t id_size;
  std::uint32_t translation_offset;
  std::uint32_t translation_size;
};

struct CompiledCatalog {
  std::string_view name;  // resource name, e.g. "i18n/core/en_US.all.json"
  const char* text;
  const CompiledEntry* entries;  // sorted by id in byte order, one per id
  std::size_t size;

  std::string_view Id(std::size_t i) const {
    return {text + entries[i].id_offset, entries[i].id_size};
  }
  std::string_view Translation(std::size_t i) const {
    return {text + entries[i].translation_offset, entries[i].translation_size};
  }
};

// Every compiled catalog, sorted by name.
std::span<const CompiledCatalog> CompiledCatalogs();
// nullptr when the resource is not a compiled catalog.
const CompiledCatalog* FindCompiledCatalog(std::string_view name);

}  // namespace zt::sdk::i18n
