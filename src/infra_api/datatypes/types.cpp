#include "infra_api/datatypes/types.h"

#include <nlohmann/json.hpp>

#include "infra_api/datatypes/record_codec.h"
#include "platform/crypto.h"
#include "toolkit/number.h"

namespace zt::infra_api::datatypes {

void DescribeJson(toolkit::JsonFields&, Entity&) {}

namespace {

struct FreeCell {
  FreeCell* next;
};
// 64 KiB of cells at a time.
constexpr std::size_t kCellsPerBlock = 2048;

thread_local FreeCell* free_cells = nullptr;
thread_local char* block_next = nullptr;
thread_local char* block_end = nullptr;

}  // namespace

void* TakeValueCell() {
  if (FreeCell* cell = free_cells) {
    free_cells = cell->next;
    return cell;
  }
  if (block_next == block_end) {
    block_next = static_cast<char*>(::operator new(kValueCellSize * kCellsPerBlock));
    block_end = block_next + kValueCellSize * kCellsPerBlock;
  }
  void* cell = block_next;
  block_next += kValueCellSize;
  return cell;
}

void GiveValueCell(void* cell) noexcept {
  auto* given = static_cast<FreeCell*>(cell);
  given->next = free_cells;
  free_cells = given;
}

UndeclaredMembers::UndeclaredMembers(const UndeclaredMembers& other)
    : members_(other.members_ ? new nlohmann::ordered_json(*other.members_) : nullptr) {}

UndeclaredMembers& UndeclaredMembers::operator=(const UndeclaredMembers& other) {
  if (this != &other) *this = UndeclaredMembers(other);
  return *this;
}

UndeclaredMembers::~UndeclaredMembers() { delete members_; }

void UndeclaredMembers::Drop() noexcept {
  delete members_;
  members_ = nullptr;
}

void UndeclaredMembers::Set(const std::string& key, const nlohmann::ordered_json& value) {
  if (members_ == nullptr) members_ = new nlohmann::ordered_json(nlohmann::ordered_json::object());
  (*members_)[key] = value;
}

std::string Time::String() const { return toolkit::FormatRFC3339(*this); }

bool ReadJsonValue(toolkit::JsonReader& reader, Time* out) {
  if (reader.IsNull()) return true;
  auto text = reader.StringValue();
  if (!text) return reader.WrongType("time");
  auto parsed = toolkit::ParseRFC3339(*text);
  if (!parsed) {
    reader.Fail(parsed.error());
    return false;
  }
  *out = *parsed;
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const Time& value) {
  builder.String(value.String());
}

bool ReadJsonValue(toolkit::JsonReader& reader, Float64* out) {
  const nlohmann::ordered_json& value = reader.value();
  if (value.is_number()) {
    out->value = value.get<double>();
    return true;
  }
  if (value.is_string()) {
    auto parsed = toolkit::ParseFloat(value.get_ref<const std::string&>());
    if (!parsed) {
      reader.Fail(parsed.error());
      return false;
    }
    out->value = *parsed;
    return true;
  }
  // null included: a decimal is never null in a reply.
  reader.Fail(Error("malformed data", ErrorKind::kParse));
  return false;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const Float64& value) {
  builder.Double(value.value);
}

bool ReadJsonValue(toolkit::JsonReader& reader, Bytes* out) {
  if (reader.IsNull()) return true;
  auto text = reader.StringValue();
  if (!text) return reader.WrongType("base64 text");
  auto decoded = DecodeBase64(*text);
  if (!decoded) {
    reader.Fail(decoded.error());
    return false;
  }
  out->bytes = std::move(*decoded);
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const Bytes& value) {
  builder.String(EncodeBase64(value.bytes));
}

std::string EncodeBase64(std::string_view bytes) {
  return platform::EncodeBase64(bytes);
}

Result<std::string> DecodeBase64(std::string_view text) {
  auto failure = [&] {
    return Fail("illegal base64 data in \"" + std::string(text.substr(0, 40)) + "\"",
                ErrorKind::kParse);
  };
  if (text.size() % 4 != 0) return failure();
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '/' || c == '=';
    if (!ok) return failure();
  }
  auto decoded = platform::DecodeBase64(text);
  if (!decoded) return failure();
  return std::move(*decoded);
}

}  // namespace zt::infra_api::datatypes
