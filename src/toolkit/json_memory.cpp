#include "toolkit/json_memory.h"

#include <nlohmann/json.hpp>

namespace zt::toolkit {

std::uint64_t JsonTreeBytes(const nlohmann::ordered_json& value) {
  // A kept tree's blocks are of their exact size: a copy's, or the parser's own objects.
  constexpr std::uint64_t kMember = sizeof(nlohmann::ordered_json::object_t::value_type);
  constexpr std::uint64_t kElement = sizeof(nlohmann::ordered_json);
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
      const auto& object = value.get_ref<const nlohmann::ordered_json::object_t&>();
      std::uint64_t bytes = kJsonContainerBytes + JsonBlockBytes(kMember * object.size());
      for (const auto& [key, member] : object) {
        bytes += JsonTextBytes(key.size()) + JsonTreeBytes(member);
      }
      return bytes;
    }
    case nlohmann::ordered_json::value_t::array: {
      const auto& array = value.get_ref<const nlohmann::ordered_json::array_t&>();
      std::uint64_t bytes = kJsonContainerBytes + JsonBlockBytes(kElement * array.size());
      for (const auto& element : array) bytes += JsonTreeBytes(element);
      return bytes;
    }
    case nlohmann::ordered_json::value_t::string:
      return kJsonStringBytes +
             JsonTextBytes(value.get_ref<const nlohmann::ordered_json::string_t&>().size());
    case nlohmann::ordered_json::value_t::binary:
      return kJsonContainerBytes;
    default:
      return 0;
  }
}

}  // namespace zt::toolkit
