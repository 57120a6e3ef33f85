// The reader of the records table, shared by the generators of the records and of the
// service bindings (see gen_infra_records.cpp for the table's form). Host tools only.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zt::tools {

// Turns a text table of records and their fields into a map by record name, checks it, and offers
// the helpers that map kinds to C++ types and write output files. ReadTable checks the form of
// each line, while Check needs the whole map, since a kind or a base may name a record given
// further down. Check has to pass before InBaseOrder walks the bases or CppType is trusted to name
// a real type. ReadRecordOutputs then matches a list of output paths against the same map. Errors
// in the input end the process through Die.
struct Field {
  std::string name;
  std::string kind;  // as in the table
  // Set by a third word on the field line; ReadTable accepts it for lists alone, and CppType then
  // picks an optional vector instead of List.
  bool always = false;
  // Kept with the field because Check sorts the fields, after which their position no longer tells
  // where they stood.
  int line = 0;
};

// The fields stand in table order until Check sorts them by name.
struct Record {
  std::string name;
  std::string base;  // empty: Entity
  std::vector<Field> fields;
  int line = 0;
};

// Keep in step with ScalarType: a kind listed here without a branch there would pass Check, and
// CppType would then take it for a record.
inline const std::set<std::string> kScalars = {"text", "int",     "uint", "bool",
                                               "time", "decimal", "bytes"};

[[noreturn]] inline void Die(const std::string& where, int line, const std::string& what) {
  std::cerr << where << ":" << line << ": " << what << "\n";
  std::exit(1);
}

// Text that is all blanks gives an empty string, which ReadTable uses to skip a line; "\r" is
// included so that lines ending in CRLF read the same.
inline std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Lowers the first letter alone, so "HostName" gives "hostName" and "ID" gives "iD". The name must
// not be empty.
inline std::string Key(const std::string& name) {
  std::string key = name;
  key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  return key;
}

// The empty result means "not a scalar" and is what sends CppType on to its record case.
inline std::string ScalarType(const std::string& kind) {
  if (kind == "text") return "String";
  if (kind == "int") return "Int";
  if (kind == "uint") return "Uint";
  if (kind == "bool") return "Bool";
  if (kind == "time") return "Time";
  if (kind == "decimal") return "Float64";
  if (kind == "bytes") return "Bytes";
  return "";
}

// For example "time" gives an optional Time, "[]text" a List of std::string, "[]text always" an
// optional std::vector of std::string, and a record kind a Ref to that record. An unknown kind is
// not noticed here but comes out as a Ref, so Check must have run.
inline std::string CppType(const Field& field) {
  if (field.kind.rfind("[]", 0) == 0) {
    std::string item = field.kind.substr(2);
    // Record types qualified: a field may bear the name of a record (Hardware, Tag).
    std::string type = item == "text"  ? "std::string"
                       : item == "int" ? "std::int64_t"
                                       : "::zt::infra_api::datatypes::" + item;
    if (field.always) return "std::optional<std::vector<" + type + ">>";
    return "::zt::infra_api::datatypes::List<" + type + ">";
  }
  std::string scalar = ScalarType(field.kind);
  if (!scalar.empty()) return "std::optional<::zt::infra_api::datatypes::" + scalar + ">";
  return "Ref<::zt::infra_api::datatypes::" + field.kind + ">";
}

inline std::map<std::string, Record> ReadTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) Die(path, 0, "cannot read the table");
  std::map<std::string, Record> records;
  Record* current = nullptr;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line.
    std::string content = line.substr(0, line.find('#'));
    if (Trim(content).empty()) continue;
    std::vector<std::string> words = Words(content);
    // The blank test above ensures that content[0] and words[0] exist. Indentation alone tells a
    // field line from a record line.
    bool indented = content[0] == ' ' || content[0] == '\t';
    if (!indented) {
      Record record;
      record.name = words[0];
      record.line = number;
      // The colon must be a word of its own: "A : B" makes three words, while "A: B" makes two and
      // is refused.
      if (words.size() == 3 && words[1] == ":") {
        record.base = words[2];
      } else if (words.size() != 1) {
        Die(path, number, "a record line is \"Name\" or \"Name : Base\"");
      }
      if (records.count(record.name)) Die(path, number, "record " + record.name + " given twice");
      // Points into the map, not at the local record. Later insertions do not move the elements of
      // a std::map, so the pointer stays good while fields are added.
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
    if (field.always && field.kind.rfind("[]", 0) != 0)
      Die(path, number, "only lists are always written");
    current->fields.push_back(field);
  }
  return records;
}

// Changes the records as well as checking them: the fields are left sorted by name.
inline void Check(const std::string& path, std::map<std::string, Record>& records) {
  for (auto& [name, record] : records) {
    if (!record.base.empty() && !records.count(record.base)) {
      Die(path, record.line, name + " extends the unknown record " + record.base);
    }
    std::sort(record.fields.begin(), record.fields.end(),
              [](const Field& a, const Field& b) { return a.name < b.name; });
    std::set<std::string> own;
    for (const Field& field : record.fields) {
      if (!own.insert(field.name).second)
        Die(path, field.line, "field " + field.name + " given twice");
      std::string item = field.kind.rfind("[]", 0) == 0 ? field.kind.substr(2) : field.kind;
      bool known = kScalars.count(item) || records.count(item);
      // Lists are narrower than single fields: "[]time" is refused although "time" is a known
      // kind, because CppType has list items for text, int and records only.
      if (field.kind.rfind("[]", 0) == 0 && item != "text" && item != "int" &&
          !records.count(item)) {
        known = false;
      }
      if (!known) Die(path, field.line, "unknown kind " + field.kind);
    }
  }
  // No record redefines a field of its ancestors, and no base chain loops.
  for (auto& [name, record] : records) {
    std::set<std::string> seen = {name};
    // Every base is known from the first pass, so records[base] finds an entry and adds none. Seen
    // starts with the record itself: with A : B and B : A, the walk from A inserts B, then meets A
    // again and stops.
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
inline std::vector<const Record*> InBaseOrder(const std::map<std::string, Record>& records) {
  // The pointers refer into the caller's map, which must outlive the result.
  std::vector<const Record*> order;
  std::set<std::string> placed;
  // Places the base first, by recursion, then the record. With A : C, B and C in the map, A pulls
  // in C, giving C, A, B; the later visit to C returns at once. A record is marked only after its
  // base, so a loop would recurse without end; Check rules that out.
  std::function<void(const Record&)> place = [&](const Record& record) {
    if (placed.count(record.name)) return;
    if (!record.base.empty()) place(records.at(record.base));
    placed.insert(record.name);
    order.push_back(&record);
  };
  for (const auto& [name, record] : records) place(record);
  return order;
}

// Writes the file, and its directories, unless it already holds the text (so that what
// includes it is not rebuilt).
inline void WriteIfChanged(const std::string& path, const std::string& text) {
  std::error_code error;
  // The error code keeps this from throwing; a directory that could not be made shows up below,
  // when the file fails to open.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // Binary on both sides, so the comparison is byte for byte and no line ends are translated.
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

// The files a generator writes, as the build names them (src/CMakeLists.txt): one line
// each, "ROLE [NAME] PATH", PATH relative to the output directory; it is also the name by
// which the generated sources include that file. The generators name no file themselves.
struct OutputLine {
  std::string role;
  std::vector<std::string> words;  // after the role
  int line = 0;
};

// Splits lines without judging them: roles and word counts are left to the caller. Blank lines are
// skipped but still counted, and '#' has no special meaning here.
inline std::vector<OutputLine> ReadOutputs(const std::string& path) {
  std::ifstream in(path);
  if (!in) Die(path, 0, "cannot read the list of outputs");
  std::vector<OutputLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::vector<std::string> words = Words(text);
    if (words.empty()) continue;
    std::string role = words[0];
    words.erase(words.begin());
    lines.push_back({role, words, number});
  }
  return lines;
}

// The records' files: "all PATH" (every record), "record NAME PATH" (one per record of the
// table, no more, no fewer) and "source PATH" (the sources the records are spread over).
struct RecordOutputs {
  std::string all;
  std::map<std::string, std::string> headers;
  std::vector<std::string> sources;
};

inline RecordOutputs ReadRecordOutputs(const std::string& path,
                                       const std::map<std::string, Record>& records) {
  RecordOutputs outputs;
  for (const OutputLine& line : ReadOutputs(path)) {
    if (line.role == "all" && line.words.size() == 1) {
      outputs.all = line.words[0];
    } else if (line.role == "record" && line.words.size() == 2) {
      if (!records.count(line.words[0]))
        Die(path, line.line, "the table has no record " + line.words[0]);
      outputs.headers[line.words[0]] = line.words[1];
    } else if (line.role == "source" && line.words.size() == 1) {
      outputs.sources.push_back(line.words[0]);
    } else {
      Die(path, line.line,
          "an output line is \"all PATH\", \"record NAME PATH\" or \"source PATH\"");
    }
  }
  // The loop above refuses names outside the table and this one finds those left out, so the keys
  // of headers end up equal to the record names.
  for (const auto& [name, record] : records) {
    if (!outputs.headers.count(name)) Die(path, 0, "no header is named for the record " + name);
  }
  if (outputs.all.empty() || outputs.sources.empty())
    Die(path, 0, "the records' header and sources are not named");
  return outputs;
}

inline bool IsList(const Field& field) { return field.kind.rfind("[]", 0) == 0; }
// "[]Tag" gives "Tag"; a kind that is no list comes back unchanged.
inline std::string Item(const Field& field) {
  return IsList(field) ? field.kind.substr(2) : field.kind;
}
// Expects the result of Item, since a kind still bearing "[]" would count as a record. It tests
// only that the item is no scalar and relies on Check for the record's existence.
inline bool IsRecordKind(const std::string& item) {
  return !kScalars.count(item) && item != "text" && item != "int";
}

}  // namespace zt::tools
