/*
 * Turns the text of an order template into checked parameters and back. Reading copies the parsed
 * object's members into a new object, testing known keys against a table of kinds and rewriting
 * their whole numbers as signed integers on the way. Completing comes after reading, since it
 * takes a member's presence as enough and relies on nulls being gone. Writing serializes the
 * object as it is given.
 */
#include "infra_plugin/commands/hardware/order_template.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

enum class Kind { kText, kBoolean, kInteger, kTexts, kIntegers };

struct Member {
  std::string_view key;
  Kind kind;
};

// Keys not listed pass unchecked. A new entry is tested for its kind but becomes required only if
// CompleteOrderTemplate names it too.
constexpr Member kMembers[] = {
    {"billing", Kind::kText}, {"datacenter", Kind::kText},   {"domain", Kind::kText},
    {"extras", Kind::kTexts}, {"hostname", Kind::kText},     {"noPublic", Kind::kBoolean},
    {"osName", Kind::kText},  {"portSpeed", Kind::kInteger}, {"postInstallURL", Kind::kText},
    {"size", Kind::kText},    {"sshKeys", Kind::kIntegers},
};

// A JSON number that is a whole number in the range, as the integer it stands for.
bool ReadInteger(nlohmann::json& value, std::int64_t low, std::int64_t high) {
  if (value.is_number_integer()) {
    // A number parsed without a minus sign is held as unsigned, so 9223372036854775808 is compared
    // as unsigned; read as int64 it would turn negative and could pass. low is not tested here
    // because both calls give a negative one.
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) return false;
    } else {
      auto number = value.get<std::int64_t>();
      if (number < low || number > high) return false;
    }
    value = value.get<std::int64_t>();
    return true;
  }
  if (!value.is_number_float()) return false;
  double number = value.get<double>();
  // 1e3 and 1000.0 become 1000, while 1000.5 fails. The upper test is >= because the largest int64
  // rounds up to 2^63 as a double, and casting that back would overflow.
  if (std::trunc(number) != number || number < static_cast<double>(low) ||
      number >= static_cast<double>(high)) {
    return false;
  }
  value = static_cast<std::int64_t>(number);
  return true;
}

// More than a test: accepted integers, also those inside arrays, are rewritten in place, so value
// can't be const and has to be stored after this call.
bool Fits(nlohmann::json& value, Kind kind) {
  constexpr auto kInt64Low = std::numeric_limits<std::int64_t>::min();
  constexpr auto kInt64High = std::numeric_limits<std::int64_t>::max();
  switch (kind) {
    case Kind::kText:
      return value.is_string();
    case Kind::kBoolean:
      return value.is_boolean();
    case Kind::kInteger:
      return ReadInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case Kind::kTexts:
      if (!value.is_array()) return false;
      for (const auto& item : value) {
        if (!item.is_string()) return false;
      }
      return true;
    case Kind::kIntegers:
      if (!value.is_array()) return false;
      for (auto& item : value) {
        if (!ReadInteger(item, kInt64Low, kInt64High)) return false;
      }
      return true;
  }
  return false;
}

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::kText:
      return "a string";
    case Kind::kBoolean:
      return "a boolean";
    case Kind::kInteger:
      return "an integer";
    case Kind::kTexts:
      return "an array of strings";
    case Kind::kIntegers:
      return "an array of integers";
  }
  return "";
}

}  // namespace

Result<nlohmann::json> ReadOrderTemplate(std::string_view text) {
  auto parsed = toolkit::ParseJsonSorted(text);
  if (!parsed) return Fail(parsed.error());
  if (!parsed->is_object()) {
    return Fail("the template is " + std::string(parsed->type_name()) + ", not a JSON object",
                ErrorKind::kParse);
  }
  nlohmann::json parameters = nlohmann::json::object();
  for (auto& [key, value] : parsed->items()) {
    // Dropped before the kind test, so a null portSpeed is no kind error but counts as missing in
    // CompleteOrderTemplate.
    if (value.is_null()) continue;
    for (const auto& member : kMembers) {
      if (member.key == key && !Fits(value, member.kind)) {
        return Fail("the member \"" + key + "\" is " + std::string(value.type_name()) + ", not " +
                        std::string(KindName(member.kind)),
                    kMistypedTemplateMember);
      }
    }
    parameters[key] = std::move(value);
  }
  return parameters;
}

Status CompleteOrderTemplate(nlohmann::json& parameters) {
  if (!parameters.contains("billing")) parameters["billing"] = "hourly";
  // Tested in this order, so a template lacking both datacenter and size is told about datacenter.
  for (std::string_view key : {"portSpeed", "datacenter", "osName", "hostname", "domain", "size"}) {
    if (!parameters.contains(key)) {
      return Fail("the template has no member \"" + std::string(key) + "\"");
    }
  }
  return {};
}

Result<std::string> WriteOrderTemplate(const nlohmann::json& parameters) {
  return toolkit::WriteJson(parameters);
}

}  // namespace zt::infra_plugin::commands::hardware
