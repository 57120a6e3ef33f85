// FormatArg: the small dynamic value that printf-style formatting and templates work on.
//
// It holds nothing (an absent value), null, a truth value, a signed or unsigned integer, a
// double, a text, a list or a map from text to value (kept in ascending byte order of its
// keys, which is also the order in which a map prints). Lists and maps are shared and
// immutable, so copies are cheap. A "record" is a map that also carries its own text form: it
// prints as that text (a flag printing as its help line) while its fields stay reachable.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace zt::toolkit {

class FormatArg {
 public:
  enum class Kind { kNothing, kNull, kBool, kInt, kUint, kDouble, kString, kList, kMap };
  using List = std::vector<FormatArg>;
  using Map = std::map<std::string, FormatArg, std::less<>>;

  FormatArg() = default;  // nothing
  FormatArg(std::nullptr_t) : value_(nullptr) {}
  FormatArg(bool value) : value_(value) {}
  template <typename T>
  requires std::integral<T> &&
      (!std::same_as<T, bool>)&&(!std::same_as<T, char>)&&(!std::same_as<T, char8_t>)&&(
          !std::same_as<T, char16_t>)&&(!std::same_as<T, char32_t>)&&(!std::same_as<T, wchar_t>)
          FormatArg(T value) {
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  FormatArg(double value) : value_(value) {}
  FormatArg(float value) : value_(static_cast<double>(value)) {}
  FormatArg(const char* text) : value_(std::string(text == nullptr ? "" : text)) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(std::string text) : value_(std::move(text)) {}
  FormatArg(List items);
  FormatArg(Map fields);
  template <typename T>
  requires(!std::same_as<T, FormatArg>) && std::constructible_from<FormatArg, const T&> FormatArg(
                                               const std::vector<T>& items)
      : FormatArg(ConvertList(items)) {}
  template <typename T>
  requires(!std::same_as<T, FormatArg>) && std::constructible_from<FormatArg, const T&> FormatArg(
                                               const std::map<std::string, T>& fields)
      : FormatArg(ConvertMap(fields)) {}
  // An absent optional is null (it prints as "<nil>").
  template <typename T>
  requires std::constructible_from<FormatArg, const T&> FormatArg(const std::optional<T>& value) {
    if (value) {
      *this = FormatArg(*value);
    } else {
      value_ = nullptr;
    }
  }
  // Pointers other than texts would silently turn into truth values.
  template <typename T>
  requires(!std::same_as<std::remove_cv_t<T>, char>) FormatArg(T*)
  = delete;
  FormatArg(char) = delete;  // a character is neither a number nor a text here: be explicit

  // A map that prints as `text`.
  static FormatArg Record(Map fields, std::string text);
  template <typename... Items>
  static FormatArg ListOf(Items&&... items) {
    return FormatArg(List{FormatArg(std::forward<Items>(items))...});
  }

  Kind kind() const;
  bool is_nothing() const { return kind() == Kind::kNothing; }
  bool is_null() const { return kind() == Kind::kNull; }
  bool is_string() const { return kind() == Kind::kString; }
  bool is_list() const { return kind() == Kind::kList; }
  bool is_map() const { return kind() == Kind::kMap; }
  bool is_record() const;
  bool is_number() const;

  // Accessors; each requires the matching kind (a record answers string_value() with its text).
  bool bool_value() const { return std::get<bool>(value_); }
  std::int64_t int_value() const { return std::get<std::int64_t>(value_); }
  std::uint64_t uint_value() const { return std::get<std::uint64_t>(value_); }
  double double_value() const { return std::get<double>(value_); }
  const std::string& string_value() const;
  const List& list() const;
  const Map& map() const;

  // The member `name` of a map, or nullptr (also for anything that is not a map).
  const FormatArg* Find(std::string_view name) const;

  // Emptiness as templates judge it: nothing, null, false, 0, and an empty text, list or map
  // are false; everything else (a record included) is true.
  bool IsTrue() const;

  // The type name that %T prints: "bool", "int", "uint", "float64", "string",
  // "[]interface {}", "map[string]interface {}", "<nil>" for null and nothing.
  std::string_view TypeName() const;

  friend bool operator==(const FormatArg& a, const FormatArg& b);

 private:
  struct MapValue {
    Map fields;
    std::optional<std::string> text;
  };
  template <typename T>
  static List ConvertList(const std::vector<T>& items) {
    List list;
    list.reserve(items.size());
    for (const T& item : items) list.emplace_back(item);
    return list;
  }
  template <typename T>
  static Map ConvertMap(const std::map<std::string, T>& fields) {
    Map map;
    for (const auto& [key, value] : fields) map.emplace(key, FormatArg(value));
    return map;
  }

  std::variant<std::monostate, std::nullptr_t, bool, std::int64_t, std::uint64_t, double,
               std::string, std::shared_ptr<const List>, std::shared_ptr<const MapValue>>
      value_;
};

}  // namespace zt::toolkit
