/*
 * Maps the JSON of v1 and v2 accounts and account users onto resource structs, and turns those
 * into models. Constant tables pair a JSON key with a member's byte offset and a codec, and
 * DescribeByTable applies them under "metadata" or "entity", so that two nested JSON objects can
 * fill one struct. ToModel copies the embedded fields and then adds values that were decoded
 * outside them, so it is of use only after decoding.
 */
#include "api/resources/accounts.h"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "api/resources/member_codec.h"
#include "toolkit/json_record.h"

namespace zt::api::resources {

namespace {

// A v1 account ID, which the service sends as a JSON number or a JSON string; kept as the
// text of either.
bool ReadAccountGuid(toolkit::JsonReader& reader, void* member) {
  // The member arrives as an untyped pointer and is treated as a std::string, so this reader may
  // only be paired with members of that type.
  switch (reader.kind()) {
    case toolkit::JsonKind::kNull:
      // Null counts as success and leaves the member as it was.
      return true;
    // The number's JSON text is kept, so 12345 becomes "12345".
    case toolkit::JsonKind::kNumber:
      *static_cast<std::string*>(member) = reader.value().dump();
      return true;
    case toolkit::JsonKind::kString:
      *static_cast<std::string*>(member) = std::string(*reader.StringValue());
      return true;
    default:
      // Any other kind, such as an object or a boolean, is reported as a type error and the member
      // is not touched.
      return reader.WrongType("number or string");
  }
}

// Only reading is special. Writing uses the std::string writer and has no record of whether the ID
// came as a number or as text.
constexpr FieldCodec kAccountGuid{&ReadAccountGuid, &WriteMember<std::string>};

// The offsets count from the start of V1AccountResource and reach into its embedded fields, so the
// table is valid only with a pointer to that type.
constexpr TableField kV1AccountMetadata[] = {
    {"guid", offsetof(V1AccountResource, fields.Guid), &kAccountGuid},
    {"url", offsetof(V1AccountResource, MetadataUrl), kText},
    {"origin", offsetof(V1AccountResource, fields.Origin), kText},
    {"linked_accounts", offsetof(V1AccountResource, fields.LinkedAccounts),
     &kMemberCodec<std::vector<api::models::AccountSummary>>},
};

// "primary_owner" is an object of its own and is decoded beside the embedded fields; ToModel later
// takes the owner's ID from it.
constexpr TableField kV1AccountEntity[] = {
    {"name", offsetof(V1AccountResource, fields.Name), kText},
    {"state", offsetof(V1AccountResource, fields.State), kText},
    {"primary_owner", offsetof(V1AccountResource, PrimaryOwner), &kMemberCodec<AccountOwner>},
    {"country_code", offsetof(V1AccountResource, fields.CountryCode), kText},
};

// The JSON key "organizations_region" fills the member called Organizations.
constexpr TableField kV2AccountEntity[] = {
    {"name", offsetof(V2AccountResource, fields.Name), kText},
    {"type", offsetof(V2AccountResource, fields.Type), kText},
    {"state", offsetof(V2AccountResource, fields.State), kText},
    {"owner_userid", offsetof(V2AccountResource, fields.OwnerUserId), kText},
    {"country_code", offsetof(V2AccountResource, fields.CountryCode), kText},
    {"currency_code", offsetof(V2AccountResource, CurrencyCode), kText},
    {"organizations_region", offsetof(V2AccountResource, fields.Organizations),
     &kMemberCodec<std::vector<api::models::AccountOrganization>>},
};

// "guid" lands in the model's Id, not in its UserId, which ToModel sets from the e-mail address.
// Identity and linkages are kept on the resource, because ToModel has to pick values out of them.
constexpr TableField kAccountUserMetadata[] = {
    {"guid", offsetof(V1AccountUserResource, fields.Id), kText},
    {"url", offsetof(V1AccountUserResource, MetadataUrl), kText},
    {"identity", offsetof(V1AccountUserResource, Identity), &kMemberCodec<Identity>},
    {"linkages", offsetof(V1AccountUserResource, Linkages),
     &kMemberCodec<std::vector<std::map<std::string, std::string>>>},
};

constexpr TableField kAccountUserEntity[] = {
    {"account_id", offsetof(V1AccountUserResource, fields.AccountId), kText},
    {"first_name", offsetof(V1AccountUserResource, fields.FirstName), kText},
    {"last_name", offsetof(V1AccountUserResource, fields.LastName), kText},
    {"state", offsetof(V1AccountUserResource, fields.State), kText},
    {"email", offsetof(V1AccountUserResource, fields.Email), kText},
    {"phonenumber", offsetof(V1AccountUserResource, fields.Phonenumber), kText},
    {"role", offsetof(V1AccountUserResource, fields.Role), kText},
    {"photo", offsetof(V1AccountUserResource, fields.Photo), kText},
};

}  // namespace

void DescribeJson(toolkit::JsonFields& fields, AccountOwner& owner) {
  fields.Field("qeltid", &owner.QeltId).Field("url", &owner.Url);
}

// Both tables are applied to the same object, so members of one struct come from two different
// JSON objects.
void DescribeJson(toolkit::JsonFields& fields, V1AccountResource& resource) {
  DescribeByTable(fields, "metadata", kV1AccountMetadata, &resource);
  DescribeByTable(fields, "entity", kV1AccountEntity, &resource);
}

api::models::Account V1AccountResource::ToModel() const {
  api::models::Account account = fields;
  // The model holds the owner as a plain ID, so the nested owner object is flattened here and its
  // URL is left behind.
  account.OwnerUserId = PrimaryOwner.QeltId;
  return account;
}

void DescribeJson(toolkit::JsonFields& fields, V2AccountResource& resource) {
  // Unlike in v1, the metadata is a struct that describes itself; only the entity goes through a
  // table.
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kV2AccountEntity, &resource);
}

api::models::V2Account V2AccountResource::ToModel() const {
  api::models::V2Account account = fields;
  // The GUID was decoded into the metadata, so without this copy the model would not receive it.
  account.Guid = metadata.Guid;
  return account;
}

void DescribeJson(toolkit::JsonFields& fields, Identity& identity) {
  fields.Field("id", &identity.Id)
      .Field("realmid", &identity.RealmId)
      .Field("identifier", &identity.Identifier)
      .Field("username", &identity.Username);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountUserResource& resource) {
  DescribeByTable(fields, "metadata", kAccountUserMetadata, &resource);
  DescribeByTable(fields, "entity", kAccountUserEntity, &resource);
}

api::models::AccountUser V1AccountUserResource::ToModel() const {
  api::models::AccountUser user = fields;
  // The e-mail address serves as the user ID and replaces whatever the copied fields held there.
  user.UserId = fields.Email;
  user.QeltUniqueId = Identity.Id;
  // Looks for the first linkage whose origin is exactly "UAA". From {origin "X", id "1"} and
  // {origin "UAA", id "u7"} it takes "u7".
  for (const auto& linkage : Linkages) {
    auto origin = linkage.find("origin");
    if (origin != linkage.end() && origin->second == "UAA") {
      auto id = linkage.find("id");
      // The search ends at that linkage even when it has no "id"; UaaGuid then keeps the value
      // copied from the fields.
      if (id != linkage.end()) user.UaaGuid = id->second;
      break;
    }
  }
  return user;
}

void DescribeJson(toolkit::JsonFields& fields, AccountQueryResponse& response) {
  fields.Field("metadata", &response.metadata).Field("resources", &response.Resources);
}

void DescribeJson(toolkit::JsonFields& fields, AccountUserQueryResponse& response) {
  fields.Field("metadata", &response.metadata).Field("resources", &response.Resources);
}

}  // namespace zt::api::resources
