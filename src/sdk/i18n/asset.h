// Embedded message catalogs addressed by their asset names. Each catalog set maps its own
// asset directory (the names callers use, such as "i18n/resources/de_DE.all.json") onto a
// directory of the embedded resources ("i18n/sdk/de_DE.all.json").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/i18n/translation_store.h"
#include "toolkit/error.h"

namespace zt::sdk::i18n {

class AssetTable {
 public:
  // Both directories end with "/".
  constexpr AssetTable(std::string_view asset_dir, std::string_view resource_dir)
      : asset_dir_(asset_dir), resource_dir_(resource_dir) {}

  // The decompressed JSON of the named catalog. Backslashes in the name count as "/".
  // "Asset <name> not found"; "Asset <name> can't read by error: Read \"<name>\": <cause>".
  Result<std::string> Asset(std::string_view name) const;
  // Every asset name of the set, sorted.
  std::vector<std::string> AssetNames() const;
  // Loads the named catalog into the store under the locale of its file name: from its
  // compiled table when there is one, else from its JSON.
  Status Load(std::string_view name, TranslationStore& store) const;

 private:
  // The resource name for an asset name, or "" when it lies outside the set.
  std::string ResourceName(std::string_view name) const;

  std::string_view asset_dir_;
  std::string_view resource_dir_;
};

// gzip-compressed bytes to the bytes they hold; `expected_size` is a hint.
Result<std::string> Gunzip(std::string_view compressed, std::size_t expected_size = 0);

}  // namespace zt::sdk::i18n
