// Host tool: turns the checked-in tables of infrastructure API services into C++.
//
//   zt_gen_infra_services RECORDS_TABLE OUTDIR RECORD_OUTPUTS SERVICE_OUTPUTS SERVICE_TABLE...
//
// writes, under OUTDIR, the files that the list SERVICE_OUTPUTS names (the records' headers
// it includes are those of RECORD_OUTPUTS, see infra_records_reader.h), one line each:
//   group GROUP HEADER REGISTRY   one per service table, in the order of the tables: the
//                                 group's service types (declaring only the records they
//                                 name) and, for the tests, its operations callable with
//                                 sample arguments
//   service NAME SOURCE...        after its group, one per service of the table: the
//                                 service's operations, spread evenly over the sources named
//   index PATH                    the tests' registry of every group
//
// Service table: a line "Name" starts a service (the API service "Skarneth_Name"; its object
// record, when there is one, is the record Name); each indented line is one operation:
//   Operation kind kind... -> result   parameters in order, each kind as in the records
//                                      table, or "order" (an untyped order, completed by
//                                      SetComplexType before it is sent); the result may
//                                      also be "none", or "float" (a plain double, read
//                                      from a JSON number only)
//   Operation                          a property getter: no parameters, the result is the
//                                      field Operation-without-"Get" of the service's record
//                                      or of its bases (a missing field is refused)
// A "!" after a parameter kind marks a credential that the debug log hides; after the
// result (or a getter's name), a result that the debug log hides.
#include "infra_records_reader.h"

namespace {

using namespace zt::tools;

struct Operation {
  std::string name;
  std::vector<std::string> parameters;  // kinds
  std::vector<bool> secret;
  std::string result;
  bool hidden = false;
  bool getter = false;
  int line = 0;
};

struct Service {
  std::string name;
  std::string group;
  std::vector<Operation> operations;
};

bool IsListKind(const std::string& kind) { return kind.rfind("[]", 0) == 0; }
std::string ItemOf(const std::string& kind) { return IsListKind(kind) ? kind.substr(2) : kind; }
bool IsRecord(const std::string& kind) {
  std::string item = ItemOf(kind);
  return !kScalars.count(item) && item != "none" && item != "order" && item != "float";
}

std::string Method(const std::string& operation) {
  std::string method = operation;
  method[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(method[0])));
  return method;
}

// "User_Customer" -> "UserCustomer", for the service's getter function.
std::string Joined(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c != '_') out += c;
  }
  return out;
}

const Field* FindField(const std::map<std::string, Record>& records, const std::string& record,
                       const std::string& field) {
  for (std::string name = record; !name.empty();) {
    auto found = records.find(name);
    if (found == records.end()) return nullptr;
    for (const Field& f : found->second.fields) {
      if (f.name == field) return &f;
    }
    name = found->second.base;
  }
  return nullptr;
}

std::vector<Service> ReadServices(const std::string& path, const std::string& group,
                                  const std::map<std::string, Record>& records) {
  std::ifstream in(path);
  if (!in) Die(path, 0, "cannot read the table");
  std::vector<Service> services;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string content = line.substr(0, line.find('#'));
    if (Trim(content).empty()) continue;
    std::vector<std::string> words = Words(content);
    if (content[0] != ' ' && content[0] != '\t') {
      if (words.size() != 1) Die(path, number, "a service line is one name");
      services.push_back({words[0], group, {}});
      continue;
    }
    if (services.empty()) Die(path, number, "an operation before any service");
    Service& service = services.back();
    Operation op;
    op.name = words[0];
    op.line = number;
    if (!std::isupper(static_cast<unsigned char>(op.name[0]))) {
      Die(path, number, "operation names begin with a capital letter");
    }
    for (const Operation& other : service.operations) {
      if (other.name == op.name) Die(path, number, "operation " + op.name + " given twice");
    }
    if (words.size() == 1 || (words.size() == 2 && words[1] == "!")) {
      op.getter = true;
      op.hidden = words.size() == 2;
      if (op.name.rfind("Get", 0) != 0 || op.name.size() < 4) {
        Die(path, number, "a property getter's name begins with Get");
      }
      const Field* field = FindField(records, service.name, op.name.substr(3));
      if (field == nullptr) {
        Die(path, number, "the record " + service.name + " has no field " + op.name.substr(3));
      }
      op.result = field->kind;
    } else {
      if (words.size() < 3 || words[words.size() - 2] != "->") {
        Die(path, number, "an operation line is \"Name kinds... -> result\" or a getter's name");
      }
      for (std::size_t i = 1; i + 2 < words.size(); ++i) {
        std::string kind = words[i];
        bool secret = !kind.empty() && kind.back() == '!';
        if (secret) kind.pop_back();
        op.parameters.push_back(kind);
        op.secret.push_back(secret);
      }
      op.result = words.back();
      if (!op.result.empty() && op.result.back() == '!') {
        op.hidden = true;
        op.result.pop_back();
      }
    }
    auto known = [&](const std::string& kind, bool result) {
      std::string item = ItemOf(kind);
      if (kind == "none" || kind == "float") return result;
      if (kind == "order") return !result;
      if (IsListKind(kind)) return item == "text" || item == "int" || records.count(item) > 0;
      return kScalars.count(item) > 0 || records.count(item) > 0;
    };
    for (const std::string& kind : op.parameters) {
      if (!known(kind, false)) Die(path, number, "unknown parameter kind " + kind);
    }
    if (!known(op.result, true)) Die(path, number, "unknown result kind " + op.result);
    service.operations.push_back(op);
  }
  return services;
}

std::string ScalarCpp(const std::string& kind) {
  if (kind == "text") return "std::string";
  if (kind == "int") return "std::int64_t";
  if (kind == "uint") return "std::uint64_t";
  if (kind == "bool") return "bool";
  if (kind == "time") return "datatypes::Time";
  if (kind == "decimal") return "datatypes::Float64";
  if (kind == "float") return "double";
  if (kind == "bytes") return "datatypes::Bytes";
  return "datatypes::" + kind;
}

std::string ResultCpp(const std::string& kind) {
  if (IsListKind(kind)) return "std::vector<" + ScalarCpp(ItemOf(kind)) + ">";
  return ScalarCpp(kind);
}

std::string ReturnCpp(const Operation& op) {
  return op.result == "none" ? "Status" : "Result<" + ResultCpp(op.result) + ">";
}

std::string ParameterCpp(const std::string& kind) {
  if (kind == "order") return "const datatypes::Value&";
  if (IsListKind(kind)) return "ListArg<" + ScalarCpp(ItemOf(kind)) + ">";
  if (IsRecord(kind)) return "RecordArg<datatypes::" + kind + ">";
  return "const std::optional<" + ScalarCpp(kind) + ">&";
}

std::string Signature(const Operation& op, const std::string& owner) {
  std::ostringstream out;
  out << ReturnCpp(op) << " " << owner << op.name << "(";
  for (std::size_t i = 0; i < op.parameters.size(); ++i) {
    out << (i ? ", " : "") << ParameterCpp(op.parameters[i]) << " arg" << i + 1;
  }
  out << ") const";
  return out.str();
}

std::set<std::string> RecordsNamed(const std::vector<Service>& services) {
  std::set<std::string> names;
  for (const Service& service : services) {
    for (const Operation& op : service.operations) {
      for (const std::string& kind : op.parameters) {
        if (IsRecord(kind)) names.insert(ItemOf(kind));
      }
      if (IsRecord(op.result)) names.insert(ItemOf(op.result));
    }
  }
  return names;
}

std::string Banner(const std::string& group) {
  return "// Generated by zt_gen_infra_services from tools/infra_" + group +
         ".table; do not edit.\n";
}

// The files to write of one service table.
struct GroupOutputs {
  std::string group;
  std::string header;
  std::string registry;
  std::map<std::string, std::vector<std::string>> sources;  // by service
};

struct ServiceOutputs {
  std::vector<GroupOutputs> groups;
  std::string index;
};

ServiceOutputs ReadServiceOutputs(const std::string& path) {
  ServiceOutputs outputs;
  for (const OutputLine& line : ReadOutputs(path)) {
    if (line.role == "group" && line.words.size() == 3) {
      outputs.groups.push_back({line.words[0], line.words[1], line.words[2], {}});
    } else if (line.role == "service" && line.words.size() >= 2 && !outputs.groups.empty()) {
      outputs.groups.back().sources[line.words[0]].assign(line.words.begin() + 1, line.words.end());
    } else if (line.role == "index" && line.words.size() == 1) {
      outputs.index = line.words[0];
    } else {
      Die(path, line.line,
          "an output line is \"group GROUP HEADER REGISTRY\", \"service NAME SOURCE...\" after "
          "its group, or \"index PATH\"");
    }
  }
  if (outputs.index.empty()) Die(path, 0, "the registry's index is not named");
  return outputs;
}

std::string GroupHeader(const std::string& group, const std::vector<Service>& services) {
  std::ostringstream out;
  out << Banner(group) << "#pragma once\n\n#include <cstdint>\n#include <optional>\n"
      << "#include <string>\n#include <vector>\n\n#include \"infra_api/services/service.h\"\n"
      << "#include \"toolkit/error.h\"\n\nnamespace zt::infra_api::datatypes {\n";
  for (const std::string& name : RecordsNamed(services)) out << "struct " << name << ";\n";
  out << "}  // namespace zt::infra_api::datatypes\n\nnamespace zt::infra_api::services {\n";
  for (const Service& service : services) {
    out << "\n// The API service \"Skarneth_" << service.name << "\".\nclass " << service.name
        << " : public Service<" << service.name << "> {\n public:\n  using Service::Service;\n\n";
    for (const Operation& op : service.operations) out << "  " << Signature(op, "") << ";\n";
    out << "};\n\n"
        << service.name << " Get" << Joined(service.name)
        << "Service(session::Session& session);\n";
  }
  out << "\n}  // namespace zt::infra_api::services\n";
  return out.str();
}

std::string Argument(const Operation& op, std::size_t i) {
  const std::string& kind = op.parameters[i];
  std::string arg = "arg" + std::to_string(i + 1);
  std::string value;
  if (kind == "order") {
    value = arg;
  } else if (IsListKind(kind) && IsRecord(kind)) {
    // An absent list goes out as null, an empty one as [].
    value = "(" + arg + ".list ? datatypes::Value::RecordList(datatypes::" + ItemOf(kind) +
            "::kInfo, " + arg + ".list) : datatypes::Value())";
  } else if (IsListKind(kind)) {
    value = "datatypes::Value(" + arg + ".list)";
  } else if (IsRecord(kind)) {
    value = "datatypes::Value::Record(datatypes::" + kind + "::kInfo, " + arg + ".record)";
  } else {
    value = "datatypes::Value(" + arg + ")";
  }
  if (op.secret[i]) value += ".Secret()";
  return value;
}

std::string OperationBody(const Service& service, const Operation& op) {
  std::ostringstream out;
  out << "\n" << Signature(op, service.name + "::") << " {\n";
  for (std::size_t i = 0; i < op.parameters.size(); ++i) {
    if (op.parameters[i] == "order") {
      // An order is completed before it is sent; one that cannot be is not sent.
      out << "  if (Status order = datatypes::SetComplexType(arg" << i + 1
          << "); !order) return Fail(order.error());\n";
    }
  }
  std::string args = "{}";
  if (!op.parameters.empty()) {
    args = "{";
    for (std::size_t i = 0; i < op.parameters.size(); ++i) {
      args += (i ? ", " : "") + Argument(op, i);
    }
    args += "}";
  }
  std::string trace = op.hidden ? ", session::ResultTrace::kHidden" : "";
  // The service's name is written into each call, not kept in a constant of the file: the
  // parts of one service are compiled in one unit.
  std::string call = "(*Session, Options, \"Skarneth_" + service.name + "\", \"" + Method(op.name) +
                     "\", " + args + trace + ")";
  if (op.result == "none") {
    out << "  return CallNone" << call << ";\n}\n";
  } else {
    out << "  return Fetch<" << ResultCpp(op.result) << ">" << call << ";\n}\n";
  }
  return out.str();
}

std::string ServiceSource(const Service& service, const GroupOutputs& group,
                          const RecordOutputs& records, std::size_t begin, std::size_t end,
                          bool first) {
  std::ostringstream out;
  out << Banner(service.group) << "#include \"" << group.header << "\"\n\n";
  for (const std::string& name : RecordsNamed({service})) {
    out << "#include \"" << records.headers.at(name) << "\"\n";
  }
  out << "\nnamespace zt::infra_api::services {\n";
  if (first) {
    out << "\n"
        << service.name << " Get" << Joined(service.name)
        << "Service(session::Session& session) { return " << service.name << "(session); }\n";
  }
  for (std::size_t i = begin; i < end; ++i) out << OperationBody(service, service.operations[i]);
  out << "\n}  // namespace zt::infra_api::services\n";
  return out.str();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The sample of a parameter; texts name their place ("text2"), so that a test can tell them.
std::string SampleArgument(const std::string& kind, std::size_t index) {
  std::string text = "\"text" + std::to_string(index + 1) + "\"";
  if (kind == "order") return "datatypes::Value(&order)";
  if (IsListKind(kind)) {
    std::string item = ItemOf(kind);
    if (item == "text") return "std::vector<std::string>{" + text + "}";
    if (item == "int") return "std::vector<std::int64_t>{7}";
    return "std::vector<datatypes::" + item + ">(1)";
  }
  if (kind == "text") return "std::string(" + text + ")";
  if (kind == "int") return "std::int64_t{7}";
  if (kind == "uint") return "std::uint64_t{8}";
  if (kind == "bool") return "true";
  if (kind == "time") return "SampleTime()";
  if (kind == "decimal") return "datatypes::Float64(2.5)";
  if (kind == "bytes") return "datatypes::Bytes{\"sample\"}";
  return "datatypes::" + kind + "{}";
}

std::string Registry(const GroupOutputs& outputs, const std::vector<Service>& services,
                     const std::map<std::string, Record>& records, const RecordOutputs& headers) {
  const std::string& group = outputs.group;
  std::ostringstream out;
  out << Banner(group) << "#include <nlohmann/json.hpp>\n\n"
      << "#include \"" << headers.all << "\"\n"
      << "#include \"" << outputs.header << "\"\n"
      << "#include \"infra_api/services/operation_registry.h\"\n"
      << "#include \"toolkit/json_record.h\"\n\n"
      // The helpers are named apart per group: the test build compiles the groups in one unit.
      << "namespace zt::infra_api::services::testing {\nnamespace " << group << "_samples {\n"
      << "[[maybe_unused]] datatypes::Time SampleTime() { return toolkit::TimeFromCivil({2017, 11, "
         "5, 14, 3, 0, 0}, 0); }\n"
      << "template <class T>\nResult<std::string> Written(const Result<T>& result) {\n"
      << "  if (!result) return Fail(result.error());\n"
      << "  return toolkit::EncodeJson(*result);\n}\n"
      << "[[maybe_unused]] Result<std::string> Written(const Status& status) {\n"
      << "  if (!status) return Fail(status.error());\n  return std::string();\n}\n"
      << "}  // namespace " << group << "_samples\n\nvoid Append"
      << static_cast<char>(std::toupper(group[0])) << group.substr(1)
      << "Operations(std::vector<OperationCase>& cases) {\n  using namespace " << group
      << "_samples;\n";
  for (const Service& service : services) {
    for (const Operation& op : service.operations) {
      out << "  cases.push_back({" << Quoted(service.name) << ", " << Quoted(op.name) << ", "
          << Quoted(Method(op.name)) << ", {";
      for (std::size_t i = 0; i < op.parameters.size(); ++i) {
        out << (i ? ", " : "") << Quoted(op.parameters[i]);
      }
      out << "}, " << Quoted(op.result) << ", {";
      for (std::size_t i = 0; i < op.secret.size(); ++i) {
        out << (i ? ", " : "") << (op.secret[i] ? "true" : "false");
      }
      const Field* id = IsRecord(op.result) ? FindField(records, ItemOf(op.result), "Id") : nullptr;
      out << "}, " << (op.hidden ? "true" : "false") << ", " << (op.getter ? "true" : "false")
          << ", " << (id ? "true" : "false") << ", "
          << (id && id->kind == "text" ? "true" : "false")
          << ",\n                   [](session::Session& session, sk::Options& options) {\n"
          << "                     " << service.name << " service(session);\n"
          << "                     service.Options = options;\n";
      bool has_order = false;
      for (const std::string& kind : op.parameters) has_order = has_order || kind == "order";
      if (has_order) out << "                     datatypes::Container_Product_Order order;\n";
      out << "                     auto result = service." << op.name << "(";
      for (std::size_t i = 0; i < op.parameters.size(); ++i) {
        out << (i ? ", " : "") << SampleArgument(op.parameters[i], i);
      }
      out << ");\n                     options = service.Options;\n"
          << "                     return Written(result);\n                   }});\n";
    }
  }
  out << "}\n\n}  // namespace zt::infra_api::services::testing\n";
  return out.str();
}

std::string RegistryIndex(const std::vector<std::string>& groups) {
  std::ostringstream out;
  out << "// Generated by zt_gen_infra_services from the service tables; do not edit.\n"
      << "#include \"infra_api/services/operation_registry.h\"\n\n"
      << "namespace zt::infra_api::services::testing {\n\n";
  std::vector<std::string> names;
  for (const std::string& group : groups) {
    names.push_back("Append" + std::string(1, static_cast<char>(std::toupper(group[0]))) +
                    group.substr(1) + "Operations");
    out << "void " << names.back() << "(std::vector<OperationCase>& cases);\n";
  }
  out << "\nconst std::vector<OperationCase>& AllOperations() {\n"
      << "  static const std::vector<OperationCase> cases = [] {\n"
      << "    std::vector<OperationCase> all;\n";
  for (const std::string& name : names) out << "    " << name << "(all);\n";
  out << "    return all;\n  }();\n  return cases;\n}\n\n"
      << "}  // namespace zt::infra_api::services::testing\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: zt_gen_infra_services RECORDS_TABLE OUTDIR RECORD_OUTPUTS "
                 "SERVICE_OUTPUTS SERVICE_TABLE...\n";
    return 2;
  }
  auto records = ReadTable(argv[1]);
  Check(argv[1], records);
  std::string dir = std::string(argv[2]) + "/";
  RecordOutputs headers = ReadRecordOutputs(argv[3], records);
  std::string list = argv[4];
  ServiceOutputs outputs = ReadServiceOutputs(list);
  if (outputs.groups.size() != static_cast<std::size_t>(argc - 5))
    Die(list, 0, "the groups named are not one per service table");
  std::vector<std::string> groups;
  std::set<std::string> seen;
  for (int i = 5; i < argc; ++i) {
    std::string path = argv[i];
    const GroupOutputs& group = outputs.groups[static_cast<std::size_t>(i - 5)];
    groups.push_back(group.group);
    auto services = ReadServices(path, group.group, records);
    for (const Service& service : services) {
      if (!seen.insert(service.name).second)
        Die(path, 0, "service " + service.name + " given twice");
      if (!group.sources.count(service.name))
        Die(list, 0, "no source is named for the service " + service.name);
    }
    for (const auto& [name, sources] : group.sources) {
      bool known = std::any_of(services.begin(), services.end(),
                               [&](const Service& service) { return service.name == name; });
      if (!known) Die(list, 0, path + " has no service " + name);
    }
    WriteIfChanged(dir + group.header, GroupHeader(group.group, services));
    WriteIfChanged(dir + group.registry, Registry(group, services, records, headers));
    for (const Service& service : services) {
      const std::vector<std::string>& sources = group.sources.at(service.name);
      std::size_t count = service.operations.size();
      std::size_t parts = sources.size();
      for (std::size_t part = 0; part < parts; ++part) {
        std::size_t begin = count * part / parts;
        std::size_t end = count * (part + 1) / parts;
        WriteIfChanged(dir + sources[part],
                       ServiceSource(service, group, headers, begin, end, part == 0));
      }
    }
  }
  WriteIfChanged(dir + outputs.index, RegistryIndex(groups));
  return 0;
}
