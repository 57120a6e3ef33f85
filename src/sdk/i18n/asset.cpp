/*
 * Turns an asset name into a message catalog embedded in the program. The name is first mapped to
 * a resource name; loading then prefers the compiled table of that resource and otherwise gunzips
 * the embedded JSON and hands it to the store to parse. Failures come back as results, worded with
 * the asset name the caller used.
 */
#include "sdk/i18n/asset.h"

#include <zlib.h>

#include <algorithm>

#include "resources/embedded.h"
#include "toolkit/format.h"

namespace zt::sdk::i18n {

Result<std::string> Gunzip(std::string_view compressed, std::size_t expected_size) {
  z_stream stream{};
  // 16 + MAX_WBITS: the gzip wrapper only.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Fail("gzip: cannot initialise zlib");
  // Without a size hint the first guess is four times the input plus 64: 100 compressed bytes
  // start with 464, which doubles to 928 if it fills up. The 64 keeps the buffer non-empty for
  // empty input, as doubling zero would never make room.
  std::string out(expected_size > 0 ? expected_size : compressed.size() * 4 + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string failure;
  while (true) {
    if (stream.total_out == out.size()) out.resize(out.size() * 2);
    // Set anew each round, because the resize above may move the buffer.
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    if (result == Z_OK || (result == Z_BUF_ERROR && stream.avail_out == 0)) continue;
    // No progress with room left: the data ended before the stream did.
    failure = result == Z_BUF_ERROR
                  ? "unexpected EOF"
                  : "gzip: " + std::string(stream.msg ? stream.msg : "invalid data");
    break;
  }
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (!failure.empty()) return Fail(failure, ErrorKind::kIo);
  return out;
}

std::string AssetTable::ResourceName(std::string_view name) const {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (!std::string_view(path).starts_with(asset_dir_)) return "";
  // Only the directory is swapped: in the SDK's set "i18n\resources\de_DE.all.json" gives
  // "i18n/sdk/de_DE.all.json".
  return std::string(resource_dir_) + path.substr(asset_dir_.size());
}

Result<std::string> AssetTable::Asset(std::string_view name) const {
  std::string resource = ResourceName(name);
  const auto* file = resource.empty() ? nullptr : resources::FindEmbeddedFile(resource);
  if (file == nullptr)
    return Fail(toolkit::Sprintf("Asset %s not found", name), ErrorKind::kNotFound);
  auto bytes =
      Gunzip(std::string_view(reinterpret_cast<const char*>(file->gzip_data), file->gzip_size),
             file->size);
  if (!bytes) {
    std::string inner = toolkit::Sprintf("Read %q: %v", name, bytes.error().message());
    return Fail(toolkit::Sprintf("Asset %s can't read by error: %v", name, inner), ErrorKind::kIo);
  }
  return bytes;
}

std::vector<std::string> AssetTable::AssetNames() const {
  std::vector<std::string> names;
  for (const auto& file : resources::EmbeddedFiles()) {
    if (file.name.starts_with(resource_dir_)) {
      names.push_back(std::string(asset_dir_) +
                      std::string(file.name.substr(resource_dir_.size())));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

Status AssetTable::Load(std::string_view name, TranslationStore& store) const {
  std::string resource = ResourceName(name);
  if (const auto* compiled = resource.empty() ? nullptr : FindCompiledCatalog(resource)) {
    store.AddCompiled(resource, *compiled);
    return {};
  }
  // A name outside the set skips the compiled lookup and fails here as not found, so AddJson gets
  // a real resource name.
  auto json = Asset(name);
  if (!json) return Fail(json.error());
  return store.AddJson(resource, *json);
}

}  // namespace zt::sdk::i18n
