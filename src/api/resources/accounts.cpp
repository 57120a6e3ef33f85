#include "api/resources/accounts.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_record.h"

namespace zt::api::resources {

bool ReadJsonValue(toolkit::JsonReader& reader, AccountGuid* out) {
  switch (reader.kind()) {
    case toolkit::JsonKind::kNull:
      return true;
    case toolkit::JsonKind::kNumber:
      out->text = reader.value().dump();
      return true;
    case toolkit::JsonKind::kString:
      out->text = std::string(*reader.StringValue());
      return true;
    default:
      return reader.WrongType("number or string");
  }
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const AccountGuid& value) {
  builder.String(value.text);
}

void DescribeJson(toolkit::JsonFields& fields, AccountOwner& owner) {
  fields.Field("qeltid", &owner.QeltId).Field("url", &owner.Url);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountMetadata& metadata) {
  fields.Field("guid", &metadata.Guid)
      .Field("url", &metadata.Url)
      .Field("origin", &metadata.Origin)
      .Field("linked_accounts", &metadata.LinkedAccounts);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("state", &entity.State)
      .Field("primary_owner", &entity.PrimaryOwner)
      .Field("country_code", &entity.CountryCode);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountResource& resource) {
  fields.Field("metadata", &resource.metadata).Field("entity", &resource.entity);
}

models::Account V1AccountResource::ToModel() const {
  return models::Account{metadata.Guid.text,          entity.Name,        entity.State,
                         entity.PrimaryOwner.QeltId, entity.CountryCode, metadata.Origin,
                         metadata.LinkedAccounts};
}

void DescribeJson(toolkit::JsonFields& fields, V2AccountEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("type", &entity.Type)
      .Field("state", &entity.State)
      .Field("owner_userid", &entity.OwnerUserId)
      .Field("country_code", &entity.CountryCode)
      .Field("currency_code", &entity.CurrencyCode)
      .Field("organizations_region", &entity.Organizations);
}

void DescribeJson(toolkit::JsonFields& fields, V2AccountResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::V2Account V2AccountResource::ToModel() const {
  return models::V2Account{metadata.Guid,      entity.Name,        entity.Type,
                           entity.State,       entity.OwnerUserId, entity.CountryCode,
                           entity.Organizations};
}

void DescribeJson(toolkit::JsonFields& fields, Identity& identity) {
  fields.Field("id", &identity.Id)
      .Field("realmid", &identity.RealmId)
      .Field("identifier", &identity.Identifier)
      .Field("username", &identity.Username);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountUserMetadata& metadata) {
  fields.Field("guid", &metadata.Guid)
      .Field("url", &metadata.Url)
      .Field("identity", &metadata.Identity)
      .Field("linkages", &metadata.Linkages);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountUserEntity& entity) {
  fields.Field("account_id", &entity.AccountId)
      .Field("first_name", &entity.FirstName)
      .Field("last_name", &entity.LastName)
      .Field("state", &entity.State)
      .Field("email", &entity.Email)
      .Field("phonenumber", &entity.PhoneNumber)
      .Field("role", &entity.Role)
      .Field("photo", &entity.Photo);
}

void DescribeJson(toolkit::JsonFields& fields, V1AccountUserResource& resource) {
  fields.Field("metadata", &resource.metadata).Field("entity", &resource.entity);
}

models::AccountUser V1AccountUserResource::ToModel() const {
  models::AccountUser user;
  user.UserId = entity.Email;
  user.FirstName = entity.FirstName;
  user.LastName = entity.LastName;
  user.State = entity.State;
  user.QeltUniqueId = metadata.Identity.Id;
  user.Email = entity.Email;
  user.Phonenumber = entity.PhoneNumber;
  user.Id = metadata.Guid;
  for (const auto& linkage : metadata.Linkages) {
    auto origin = linkage.find("origin");
    if (origin != linkage.end() && origin->second == "UAA") {
      auto id = linkage.find("id");
      if (id != linkage.end()) user.UaaGuid = id->second;
      break;
    }
  }
  user.AccountId = entity.AccountId;
  user.Role = entity.Role;
  user.Photo = entity.Photo;
  return user;
}

void DescribeJson(toolkit::JsonFields& fields, AccountQueryResponse& response) {
  fields.Field("metadata", &response.metadata).Field("resources", &response.Resources);
}

void DescribeJson(toolkit::JsonFields& fields, AccountUserQueryResponse& response) {
  fields.Field("metadata", &response.metadata).Field("resources", &response.Resources);
}

}  // namespace zt::api::resources
