// What the record readers and writers share: the classes their overloads take, and the
// kinds of value the overloads are chosen by.
#pragma once

#include <concepts>

namespace zt::toolkit {

class JsonReader;
class JsonBuilder;
class JsonFields;

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

template <class T>
concept JsonRecord = requires(JsonFields& fields, T& record) {
  DescribeJson(fields, record);
};

}  // namespace zt::toolkit
