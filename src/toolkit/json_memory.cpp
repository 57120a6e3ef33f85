#include "toolkit/json_memory.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zt::toolkit {

// A text of fewer than 16 characters is kept inside its std::string (JsonTextBytes), as
// libstdc++'s string does (but for its old copy-on-write one): beside its pointer and its
// length, the object holds 15 characters and their end. clang 16 cannot make this library's
// strings in a constant expression, so the lengths themselves are checked by a test
// (json_memory_test.cpp); here, that the object has that room.
#if !defined(__GLIBCXX__) || !_GLIBCXX_USE_CXX11_ABI
#error "JsonTextBytes counts the short texts that libstdc++'s string holds inside"
#endif
static_assert(sizeof(std::string) == sizeof(char*) + sizeof(std::size_t) + 16,
              "JsonTextBytes counts short texts as held inside");

std::uint64_t JsonTreeBytes(const nlohmann::ordered_json& value) {
  // A kept tree's blocks are of their exact size: a copy's, or the parser's own objects.
  constexpr std::uint64_t kMember = sizeof(nlohmann::ordered_json::object_t::value_type);
  constexpr std::uint64_t kElement = sizeof(nlohmann::ordered_json);
  constexpr std::uint64_t kContainer = JsonTreeCounts<>::kContainer;
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
      const auto& object = value.get_ref<const nlohmann::ordered_json::object_t&>();
      std::uint64_t bytes = kContainer + JsonBlockBytes(kMember * object.size());
      for (const auto& [key, member] : object) {
        bytes += JsonTextBytes(key.size()) + JsonTreeBytes(member);
      }
      return bytes;
    }
    case nlohmann::ordered_json::value_t::array: {
      const auto& array = value.get_ref<const nlohmann::ordered_json::array_t&>();
      std::uint64_t bytes = kContainer + JsonBlockBytes(kElement * array.size());
      for (const auto& element : array) bytes += JsonTreeBytes(element);
      return bytes;
    }
    case nlohmann::ordered_json::value_t::string:
      return JsonTreeCounts<>::kString +
             JsonTextBytes(value.get_ref<const nlohmann::ordered_json::string_t&>().size());
    case nlohmann::ordered_json::value_t::binary:
      return kContainer;
    default:
      return 0;
  }
}

}  // namespace zt::toolkit
