/*
 * Writes a record as the members of an XML-RPC struct, walking the same RecordInfo tables as the
 * JSON codec. Fields of the topmost base come first, then those of each level below it, then the
 * members kept without a field. Related records and lists of records come back into
 * WriteXmlRpcRecordMembers, with one struct for each record. Absent fields are left out, while an
 * always-written list without a value becomes nil. When the writer masks secrets, fields and kept
 * members with a secret name get a fixed text for their value.
 */
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/members.h"
#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/record_codec_internal.h"
#include "infra_api/datatypes/types.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "toolkit/json_parser.h"

namespace zt::infra_api::datatypes {
namespace {

using codec_internal::Absent;
using codec_internal::At;
using codec_internal::Related;

// Opens and closes the struct of each record itself, since WriteXmlRpcRecordMembers writes members
// only. The list must not be nullptr; an empty one gives an empty array.
void WriteXmlRpcRecordList(XmlRpcWriter& writer, const RecordInfo& info, const void* list) {
  writer.BeginArray();
  void* items = const_cast<void*>(list);
  for (std::size_t i = 0, n = info.list_size(list); i < n; ++i) {
    writer.BeginStruct();
    WriteXmlRpcRecordMembers(writer, info, info.list_at(items, i));
    writer.EndStruct();
  }
  writer.EndArray();
}

// Runs between BeginMember and EndMember, so each case must write exactly one value. Optionals are
// taken without a test because WriteXmlRpcDeclaredMembers has already skipped absent fields.
void WriteXmlRpcField(XmlRpcWriter& writer, const FieldInfo& field, const void* record) {
  switch (field.kind) {
    case FieldKind::kText:
      writer.String(*At<Optional<String>>(record, field));
      break;
    case FieldKind::kInt:
      writer.Signed(*At<Optional<Int>>(record, field));
      break;
    case FieldKind::kUint:
      writer.Unsigned(*At<Optional<Uint>>(record, field));
      break;
    case FieldKind::kBool:
      writer.Bool(*At<std::optional<Bool>>(record, field));
      break;
    case FieldKind::kTime:
      writer.DateTime(*At<Optional<Time>>(record, field));
      break;
    case FieldKind::kDecimal:
      writer.Double(At<Optional<Float64>>(record, field)->value);
      break;
    case FieldKind::kBytes:
      writer.Base64(At<Optional<Bytes>>(record, field)->bytes);
      break;
    case FieldKind::kTextList:
      writer.BeginArray();
      for (const String& item : At<List<String>>(record, field)) writer.String(item);
      writer.EndArray();
      break;
    case FieldKind::kIntList:
      writer.BeginArray();
      for (Int item : At<List<Int>>(record, field)) writer.Signed(item);
      writer.EndArray();
      break;
    case FieldKind::kRecord:
      writer.BeginStruct();
      WriteXmlRpcRecordMembers(writer, *field.related, Related(record, field));
      writer.EndStruct();
      break;
    case FieldKind::kRecordList: {
      // Action 0 gives the items and changes nothing. They are not nullptr, as a list without
      // items counts as absent and does not get here.
      void* list = const_cast<char*>(&At<char>(record, field));
      WriteXmlRpcRecordList(writer, *field.related, field.related->list_field(list, 0));
      break;
    }
    case FieldKind::kRecordListAlways: {
      void* optional = const_cast<char*>(&At<char>(record, field));
      // Keeps the two cases apart as the JSON side does: an empty optional is nil, a list without
      // records an empty array.
      if (void* list = field.related->optional_list(optional, 0)) {
        WriteXmlRpcRecordList(writer, *field.related, list);
      } else {
        writer.Nil();
      }
      break;
    }
  }
}

// A member kept as its tree, as XML-RPC: texts stay texts (a time or bytes came as text).
void WriteXmlRpcJson(XmlRpcWriter& writer, const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object:
      writer.BeginStruct();
      // ordered_json holds members in the order they were added, so they go out in that order and
      // not sorted by key.
      for (const auto& member : *value.get_ptr<const nlohmann::ordered_json::object_t*>()) {
        writer.BeginMember(member.first);
        WriteXmlRpcJson(writer, member.second);
        writer.EndMember();
      }
      writer.EndStruct();
      break;
    case nlohmann::ordered_json::value_t::array:
      writer.BeginArray();
      for (const auto& element : value) WriteXmlRpcJson(writer, element);
      writer.EndArray();
      break;
    case nlohmann::ordered_json::value_t::string:
      writer.String(value.get_ref<const std::string&>());
      break;
    case nlohmann::ordered_json::value_t::boolean:
      writer.Bool(value.get<bool>());
      break;
    // nlohmann's parser gives 5 as unsigned and -5 as a signed integer, so both cases are needed.
    // Taking unsigned values as int64 would turn those above 2^63 - 1 negative.
    case nlohmann::ordered_json::value_t::number_integer:
      writer.Signed(value.get<std::int64_t>());
      break;
    case nlohmann::ordered_json::value_t::number_unsigned:
      writer.Unsigned(value.get<std::uint64_t>());
      break;
    case nlohmann::ordered_json::value_t::number_float:
      writer.Double(value.get<double>());
      break;
    // Null ends here, as would nlohmann's binary and discarded types.
    default:
      writer.Nil();
      break;
  }
}

// A member kept as received, as XML-RPC: its own XML where it came so, else by its tree.
void WriteXmlRpcKept(XmlRpcWriter& writer, const UndeclaredMembers& kept, std::size_t index) {
  // The form says which part of the member to use: the text as it stands, the text parsed once
  // more, or the tree.
  switch (kept.form(index)) {
    case UndeclaredMembers::Form::kXmlRpcText:
      // Already XML-RPC, so it is not escaped or wrapped again.
      writer.Verbatim(kept.text(index));
      return;
    case UndeclaredMembers::Form::kJsonText: {
      // Checked when it was read.
      Result<nlohmann::ordered_json> tree = toolkit::ParseJson(kept.text(index));
      if (!tree) {
        // This function returns nothing, so a failed parse is handed to the writer.
        writer.Fail(tree.error());
        return;
      }
      WriteXmlRpcJson(writer, *tree);
      return;
    }
    case UndeclaredMembers::Form::kTree:
      WriteXmlRpcJson(writer, *kept.tree(index));
      return;
  }
}

void WriteXmlRpcDeclaredMembers(XmlRpcWriter& writer, const RecordInfo& info, const void* record) {
  // Base fields first, each level read through to_base, as the offsets in a table count from its
  // own record type.
  if (info.base != nullptr) {
    WriteXmlRpcDeclaredMembers(writer, *info.base, info.to_base(const_cast<void*>(record)));
  }
  for (std::size_t i = 0; i < info.field_count; ++i) {
    const FieldInfo& field = info.fields[i];
    // Such a list is written in any case, and the same flag exempts it from the mask below.
    bool always = field.kind == FieldKind::kRecordListAlways;
    if (!always && Absent(field, record)) continue;
    writer.BeginMember(field.key);
    // The debug copy of a call hides credentials; an always-written list is never one.
    if (!always && writer.mask_secrets() && IsSecretMemberName(field.key)) {
      // Stands in for the whole value whatever its kind, so a masked relation or list becomes one
      // text. Absent fields were skipped before this, so the text appears only for a field that
      // has a value.
      writer.String("[PRIVATE DATA HIDDEN]");
    } else {
      WriteXmlRpcField(writer, field, record);
    }
    writer.EndMember();
  }
}

}  // namespace

// Writes members only: the caller has to begin the struct before the call and end it afterwards.
void WriteXmlRpcRecordMembers(XmlRpcWriter& writer, const RecordInfo& info, const void* record) {
  WriteXmlRpcDeclaredMembers(writer, info, record);
  const UndeclaredMembers* kept = info.undeclared(const_cast<void*>(record), false);
  for (std::size_t i = 0, n = kept != nullptr ? kept->size() : 0; i < n; ++i) {
    writer.BeginMember(kept->key(i));
    // A kept member has no FieldInfo, so its received key alone decides whether it is masked.
    if (writer.mask_secrets() && IsSecretMemberName(kept->key(i))) {
      writer.String("[PRIVATE DATA HIDDEN]");
    } else {
      WriteXmlRpcKept(writer, *kept, i);
    }
    writer.EndMember();
  }
}

}  // namespace zt::infra_api::datatypes
