/*
 * Fetches a plug-in listing with one GET and decodes it into nested records. The plugins method
 * builds the URL, and the JSON decoder then walks the DescribeJson overloads from the list down to
 * authors, versions and binaries. Timestamps go through their own read and write functions, since
 * they may be null. A failure in the request or in the decoding ends the call with an error
 * instead of a partial list.
 */
#include "api/repositories/plugin_list_repository.h"

#include <algorithm>

#include "sdk/rest/client.h"

namespace zt::api::repositories {
namespace {

namespace rest = sdk::rest;

class PluginRepositoryImpl final : public PluginRepository {
 public:
  explicit PluginRepositoryImpl(rest::Client& client) : client_(client) {}

  Result<std::vector<ZantrelPlugin>> Plugins(std::string_view repository_url) override {
    ZantrelPluginsJson list;
    // The target writes into the local list by reference, so the list has to stay alive until the
    // request below has finished.
    auto decode = rest::ResultTarget::Json([&list](const nlohmann::ordered_json& value) {
      return toolkit::DecodeJsonValue(value, &list);
    });
    auto response = client_.Do(rest::GetRequest(PluginListURL(repository_url)), decode);
    if (!response) return Fail(response.error());
    // The move is spelled out because a member of a local is not moved implicitly on return;
    // without it the whole vector would be copied.
    return std::move(list.ZantrelPlugins);
  }

 private:
  rest::Client& client_;
};

}  // namespace

bool ReadJsonValue(toolkit::JsonReader& reader, ListingTime* out) {
  // Null clears a value that the target may already hold, and counts as a successful read.
  if (reader.IsNull()) {
    out->value.reset();
    return true;
  }
  auto text = reader.StringValue();
  if (!text) return reader.WrongType("RFC 3339 time");
  auto time = toolkit::ParseRFC3339(*text);
  // The parser's own message is handed to the reader, and the target keeps its previous value.
  if (!time) {
    reader.Fail(time.error());
    return false;
  }
  out->value = *time;
  return true;
}

// Mirrors the reader: an absent time is written as null, which reads back as absent.
void WriteJsonValue(toolkit::JsonBuilder& builder, const ListingTime& value) {
  if (value.value) {
    builder.String(toolkit::FormatRFC3339Nano(*value.value));
  } else {
    builder.Null();
  }
}

// Compares the two lists pairwise, so letter case matters, and an empty list on either side gives
// false.
bool ZantrelPlugin::HasTag(const std::vector<std::string>& tags) const {
  return std::any_of(Tags.begin(), Tags.end(), [&tags](const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  });
}

void DescribeJson(toolkit::JsonFields& fields, Author& author) {
  fields.Field("name", &author.Name)
      .Field("homepage", &author.Homepage)
      .Field("contact", &author.Contact);
}

void DescribeJson(toolkit::JsonFields& fields, Binary& binary) {
  fields.Field("platform", &binary.Platform)
      .Field("url", &binary.Url)
      .Field("checksum", &binary.Checksum);
}

void DescribeJson(toolkit::JsonFields& fields, ZantrelPluginApiVersion& version) {
  fields.Field("hostname", &version.Hostname).Field("min", &version.Min).Field("max", &version.Max);
}

void DescribeJson(toolkit::JsonFields& fields, ZantrelPluginVersion& version) {
  fields.Field("version", &version.Version)
      .Field("updated", &version.Updated)
      .Field("doc_url", &version.DocUrl)
      .Field("min_cli_version", &version.MinCLIVersion)
      .Field("binaries", &version.Binaries)
      .Field("api_versions", &version.ApiVersions);
}

// The names here are the keys of the listing. Authors, versions and the two times are handled by
// the functions above for their types, so a new nested record needs an overload of its own.
void DescribeJson(toolkit::JsonFields& fields, ZantrelPlugin& plugin) {
  fields.Field("name", &plugin.Name)
      .Field("description", &plugin.Description)
      .Field("created", &plugin.Created)
      .Field("updated", &plugin.Updated)
      .Field("company", &plugin.Company)
      .Field("homepage", &plugin.Homepage)
      .Field("authors", &plugin.Authors)
      .Field("versions", &plugin.Versions)
      .Field("tags", &plugin.Tags);
}

void DescribeJson(toolkit::JsonFields& fields, ZantrelPluginsJson& list) {
  fields.Field("plugins", &list.ZantrelPlugins);
}

std::unique_ptr<PluginRepository> NewPluginRepository(rest::Client& client) {
  return std::make_unique<PluginRepositoryImpl>(client);
}

std::string PluginListURL(std::string_view repository_url) {
  // Both "host/r" and "host/r/" give "host/r/zt/list". An empty URL gives "/zt/list"; the
  // emptiness test must come first because back() on an empty string is undefined.
  std::string url(repository_url);
  if (!url.empty() && url.back() == '/') return url + "zt/list";
  return url + "/zt/list";
}

}  // namespace zt::api::repositories
