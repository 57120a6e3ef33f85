// Host tool: turns the checked-in table of infrastructure API records into C++.
//
//   zt_gen_infra_records TABLE OUTDIR CHUNKS
//
// writes OUTDIR/infra_api/datatypes/records/NAME.h (one record each),
// OUTDIR/infra_api/datatypes/records.h (all of them) and
// OUTDIR/infra_api/datatypes/records_NN.cpp (their field tables for the one record codec,
// record_codec.h, and their special members), the records spread over CHUNKS sources so
// that the build stays parallel as the table grows.
//
// Table: a line "Name" or "Name : Base" starts a record; each indented line below it is a
// field, "FieldName kind [always]". Kinds: text, int, uint, bool, time, decimal, bytes, a
// record name (a relation), or "[]" and one of text, int or a record name (a list).
// "always" (lists only) writes the list also when absent (null) or empty ([]).
// '#' starts a comment.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Field {
  std::string name;
  std::string kind;  // as in the table
  bool always = false;
  int line = 0;
};

struct Record {
  std::string name;
  std::string base;  // empty: Entity
  std::vector<Field> fields;
  int line = 0;
};

const std::set<std::string> kScalars = {"text", "int", "uint", "bool", "time", "decimal", "bytes"};

[[noreturn]] void Die(const std::string& where, int line, const std::string& what) {
  std::cerr << where << ":" << line << ": " << what << "\n";
  std::exit(1);
}

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Key(const std::string& name) {
  std::string key = name;
  key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  return key;
}

std::string ScalarType(const std::string& kind) {
  if (kind == "text") return "String";
  if (kind == "int") return "Int";
  if (kind == "uint") return "Uint";
  if (kind == "bool") return "Bool";
  if (kind == "time") return "Time";
  if (kind == "decimal") return "Float64";
  if (kind == "bytes") return "Bytes";
  return "";
}

std::string CppType(const Field& field) {
  if (field.kind.rfind("[]", 0) == 0) {
    std::string item = field.kind.substr(2);
    // Record types qualified: a field may bear the name of a record (Hardware, Tag).
    std::string type = item == "text"  ? "std::string"
                       : item == "int" ? "std::int64_t"
                                       : "::zt::infra_api::datatypes::" + item;
    std::string list = "std::vector<" + type + ">";
    return field.always ? "std::optional<" + list + ">" : list;
  }
  std::string scalar = ScalarType(field.kind);
  if (!scalar.empty()) return "std::optional<::zt::infra_api::datatypes::" + scalar + ">";
  return "Ref<::zt::infra_api::datatypes::" + field.kind + ">";
}

std::map<std::string, Record> ReadTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) Die(path, 0, "cannot read the table");
  std::map<std::string, Record> records;
  Record* current = nullptr;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string content = line.substr(0, line.find('#'));
    if (Trim(content).empty()) continue;
    std::vector<std::string> words = Words(content);
    bool indented = content[0] == ' ' || content[0] == '\t';
    if (!indented) {
      Record record;
      record.name = words[0];
      record.line = number;
      if (words.size() == 3 && words[1] == ":") {
        record.base = words[2];
      } else if (words.size() != 1) {
        Die(path, number, "a record line is \"Name\" or \"Name : Base\"");
      }
      if (records.count(record.name)) Die(path, number, "record " + record.name + " given twice");
      current = &(records[record.name] = record);
      continue;
    }
    if (current == nullptr) Die(path, number, "a field before any record");
    if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "always")) {
      Die(path, number, "a field line is \"FieldName kind [always]\"");
    }
    Field field{words[0], words[1], words.size() == 3, number};
    if (!std::isupper(static_cast<unsigned char>(field.name[0]))) {
      Die(path, number, "field names begin with a capital letter");
    }
    if (field.always && field.kind.rfind("[]", 0) != 0) Die(path, number, "only lists are always written");
    current->fields.push_back(field);
  }
  return records;
}

void Check(const std::string& path, std::map<std::string, Record>& records) {
  for (auto& [name, record] : records) {
    if (!record.base.empty() && !records.count(record.base)) {
      Die(path, record.line, name + " extends the unknown record " + record.base);
    }
    std::sort(record.fields.begin(), record.fields.end(),
              [](const Field& a, const Field& b) { return a.name < b.name; });
    std::set<std::string> own;
    for (const Field& field : record.fields) {
      if (!own.insert(field.name).second) Die(path, field.line, "field " + field.name + " given twice");
      std::string item = field.kind.rfind("[]", 0) == 0 ? field.kind.substr(2) : field.kind;
      bool known = kScalars.count(item) || records.count(item);
      if (field.kind.rfind("[]", 0) == 0 && item != "text" && item != "int" && !records.count(item)) {
        known = false;
      }
      if (!known) Die(path, field.line, "unknown kind " + field.kind);
    }
  }
  // No record redefines a field of its ancestors, and no base chain loops.
  for (auto& [name, record] : records) {
    std::set<std::string> seen = {name};
    for (std::string base = record.base; !base.empty(); base = records[base].base) {
      if (!seen.insert(base).second) Die(path, record.line, name + ": its bases form a loop");
      for (const Field& field : record.fields) {
        for (const Field& inherited : records[base].fields) {
          if (inherited.name == field.name) {
            Die(path, field.line, name + "." + field.name + " redefines a field of " + base);
          }
        }
      }
    }
  }
}

// Records with every base before the records built on it.
std::vector<const Record*> InBaseOrder(const std::map<std::string, Record>& records) {
  std::vector<const Record*> order;
  std::set<std::string> placed;
  std::function<void(const Record&)> place = [&](const Record& record) {
    if (placed.count(record.name)) return;
    if (!record.base.empty()) place(records.at(record.base));
    placed.insert(record.name);
    order.push_back(&record);
  };
  for (const auto& [name, record] : records) place(record);
  return order;
}

void WriteIfChanged(const std::string& path, const std::string& text) {
  std::ifstream old(path, std::ios::binary);
  if (old) {
    std::stringstream existing;
    existing << old.rdbuf();
    if (existing.str() == text) return;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) Die(path, 0, "cannot write");
}

bool IsList(const Field& field) { return field.kind.rfind("[]", 0) == 0; }
std::string Item(const Field& field) { return IsList(field) ? field.kind.substr(2) : field.kind; }
bool IsRecordKind(const std::string& item) { return !kScalars.count(item) && item != "text" && item != "int"; }

std::string FieldKindName(const Field& field) {
  std::string item = Item(field);
  if (IsList(field)) {
    if (item == "text") return "kTextList";
    if (item == "int") return "kIntList";
    return field.always ? "kRecordListAlways" : "kRecordList";
  }
  if (item == "text") return "kText";
  if (item == "int") return "kInt";
  if (item == "uint") return "kUint";
  if (item == "bool") return "kBool";
  if (item == "time") return "kTime";
  if (item == "decimal") return "kDecimal";
  if (item == "bytes") return "kBytes";
  return "kRecord";
}

// The records that some field lists always (written also when absent or empty).
std::set<std::string>& AlwaysListed() {
  static std::set<std::string> names;
  return names;
}

const char* kBanner = "// Generated by zt_gen_infra_records from the records table; do not edit.\n";

// One header per record: the record's members, its base complete and the records it
// relates to declared only, so that a source pays for the records it names and no more.
std::string RecordHeader(const Record& record) {
  std::ostringstream out;
  out << kBanner << "#pragma once\n\n#include <optional>\n#include <string>\n"
      << "#include <string_view>\n#include <vector>\n\n"
      << "#include \"infra_api/datatypes/record_codec.h\"\n"
      << "#include \"infra_api/datatypes/types.h\"\n";
  if (!record.base.empty()) out << "#include \"infra_api/datatypes/records/" << record.base << ".h\"\n";
  out << "\nnamespace zt::infra_api::datatypes {\n\n";
  std::set<std::string> related;
  for (const Field& field : record.fields) {
    if (IsRecordKind(Item(field)) && Item(field) != record.name) related.insert(Item(field));
  }
  for (const std::string& name : related) out << "struct " << name << ";\n";
  if (!related.empty()) out << "\n";
  const std::string& n = record.name;
  out << "struct " << n << " : " << (record.base.empty() ? "Entity" : record.base) << " {\n"
      << "  static constexpr std::string_view kRecordName = \"" << n << "\";\n"
      << "  static constexpr std::string_view kApiTypeName = \"Skarneth_" << n << "\";\n"
      << "  static const RecordInfo kInfo;\n";
  // Making, copying and destroying are made once, in the record's own source: inline, they
  // would pull every related record's members into every source that copies one.
  out << "  " << n << "();\n  " << n << "(const " << n << "&);\n  " << n << "(" << n
      << "&&) noexcept;\n  " << n << "& operator=(const " << n << "&);\n  " << n
      << "& operator=(" << n << "&&) noexcept;\n  ~" << n << "();\n";
  for (const Field& field : record.fields) {
    out << "  " << CppType(field) << " " << field.name << ";\n";
  }
  out << "};\n\n}  // namespace zt::infra_api::datatypes\n";
  return out.str();
}

std::string Umbrella(const std::vector<const Record*>& order) {
  std::ostringstream out;
  out << kBanner << "// Every record; a source that needs a few includes their own headers.\n"
      << "#pragma once\n\n";
  for (const Record* record : order) {
    out << "#include \"infra_api/datatypes/records/" << record->name << ".h\"\n";
  }
  return out.str();
}

// The records' tables and their special members and list functions.
std::string Source(const std::vector<const Record*>& records) {
  std::set<std::string> headers;
  for (const Record* record : records) {
    headers.insert(record->name);
    for (const Field& field : record->fields) {
      if (IsRecordKind(Item(field))) headers.insert(Item(field));
    }
  }
  std::ostringstream out;
  out << kBanner
      << "// Field offsets of records that extend others: GCC lays single inheritance out\n"
         "// plainly and computes them at compile time.\n"
         "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n"
         "#include <cstddef>\n\n";
  for (const std::string& name : headers) {
    out << "#include \"infra_api/datatypes/records/" << name << ".h\"\n";
  }
  out << "\nnamespace zt::infra_api::datatypes {\n";
  for (const Record* record : records) {
    const std::string& n = record->name;
    out << "\n" << n << "::" << n << "() = default;\n" << n << "::" << n << "(const " << n << "&) = default;\n" << n << "::" << n << "("
        << n << "&&) noexcept = default;\n" << n << "& " << n << "::operator=(const " << n
        << "&) = default;\n" << n << "& " << n << "::operator=(" << n
        << "&&) noexcept = default;\n" << n << "::~" << n << "() = default;\n";
    out << "namespace {\n";
    if (!record->fields.empty()) {
      out << "constexpr FieldInfo k" << n << "Fields[] = {\n";
      for (const Field& field : record->fields) {
        std::string item = Item(field);
        out << "    {\"" << Key(field.name) << "\", FieldKind::" << FieldKindName(field) << ", offsetof("
            << n << ", " << field.name << "), "
            << (IsRecordKind(item) ? "&" + item + "::kInfo" : std::string("nullptr")) << "},\n";
      }
      out << "};\n";
    }
    std::string base = record->base;
    if (!base.empty()) {
      out << "void* " << n << "ToBase(void* r) { return static_cast<" << base << "*>(static_cast<"
          << n << "*>(r)); }\n";
    }
    out << "void* " << n << "Make() { return new " << n << "(); }\n"
        << "void " << n << "Destroy(void* r) { delete static_cast<" << n << "*>(r); }\n"
        << "std::size_t " << n << "Size(const void* l) { return static_cast<const std::vector<" << n
        << ">*>(l)->size(); }\n"
        << "void* " << n << "At(void* l, std::size_t i) { return &(*static_cast<std::vector<" << n
        << ">*>(l))[i]; }\n"
        << "void " << n << "Resize(void* l, std::size_t s) { static_cast<std::vector<" << n
        << ">*>(l)->resize(s); }\n";
    if (AlwaysListed().count(n)) {
      out << "void* " << n << "OptionalList(void* o, int action) {\n"
          << "  auto* list = static_cast<std::optional<std::vector<" << n << ">>*>(o);\n"
          << "  if (action == 1) list->emplace();\n"
          << "  if (action == 2) list->reset();\n"
          << "  return list->has_value() ? &**list : nullptr;\n}\n";
    }
    out << "}  // namespace\n";
    out << "constinit const RecordInfo " << n << "::kInfo = {\"" << n << "\", "
        << (base.empty() ? std::string("nullptr") : "&" + base + "::kInfo") << ", "
        << (record->fields.empty() ? std::string("nullptr") : "k" + n + "Fields") << ", "
        << record->fields.size() << ", " << (base.empty() ? std::string("nullptr") : n + "ToBase")
        << ", " << n << "Make, " << n << "Destroy, " << n << "Size, " << n << "At, " << n
        << "Resize, " << (AlwaysListed().count(n) ? n + "OptionalList" : std::string("nullptr"))
        << "};\n";
  }
  out << "\n}  // namespace zt::infra_api::datatypes\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: zt_gen_infra_records TABLE OUTDIR CHUNKS\n";
    return 2;
  }
  std::string table = argv[1];
  std::string dir = std::string(argv[2]) + "/infra_api/datatypes";
  int chunks = std::max(1, std::atoi(argv[3]));
  auto records = ReadTable(table);
  Check(table, records);
  auto order = InBaseOrder(records);
  for (const auto& [name, record] : records) {
    for (const Field& field : record.fields) {
      if (field.always) AlwaysListed().insert(Item(field));
    }
  }
  WriteIfChanged(dir + "/records.h", Umbrella(order));
  for (const Record* record : order) {
    WriteIfChanged(dir + "/records/" + record->name + ".h", RecordHeader(*record));
  }
  // Chunks of about equal field counts, records in name order.
  std::size_t total = 0;
  for (const auto& [name, record] : records) total += record.fields.size() + 1;
  std::vector<std::vector<const Record*>> parts(static_cast<std::size_t>(chunks));
  std::size_t done = 0;
  for (const auto& [name, record] : records) {
    std::size_t part = std::min<std::size_t>(parts.size() - 1, done * parts.size() / total);
    parts[part].push_back(&record);
    done += record.fields.size() + 1;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string suffix = (i < 10 ? "0" : "") + std::to_string(i);
    WriteIfChanged(dir + "/records_" + suffix + ".cpp", Source(parts[i]));
  }
  return 0;
}
