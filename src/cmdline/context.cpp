/*
 * Gives an action its parsed flags and arguments. The value getters go through Find, which turns a
 * flag name into the slot at the same index, and they return an empty, false or zero value when no
 * flag bears the name.
 */
#include "cmdline/context.h"

#include <utility>

#include "cmdline/app.h"

namespace zt::cmdline {

// Application, command and parent are kept as pointers and must outlive the context.
Context::Context(const App& app, const Command* command, const Context* parent,
                 std::vector<std::string> path)
    : app_(&app), command_(command), parent_(parent), path_(std::move(path)) {}

std::string Context::CommandName() const { return command_ ? command_->name : std::string(); }

std::string Context::FullName() const {
  std::string full;
  for (const auto& word : path_) {
    if (!full.empty()) full += ' ';
    full += word;
  }
  return full;
}

// The first flag with the name wins, so declared flags come before the parser's own.
const Context::Value* Context::Find(std::string_view name) const {
  for (std::size_t i = 0; i < flags_.size() && i < values_.size(); ++i) {
    if (flags_[i].HasName(name)) return &values_[i];
  }
  return nullptr;
}

bool Context::IsSet(std::string_view name) const {
  const Value* value = Find(name);
  return value && value->set;
}

// Each getter reads its own field without converting: an integer flag given as 5 yields "5" here
// and 5 from Int, but 0 from Float.
std::string Context::String(std::string_view name) const {
  const Value* value = Find(name);
  return value ? value->text : std::string();
}

bool Context::Bool(std::string_view name) const {
  const Value* value = Find(name);
  return value && value->boolean;
}

int Context::Int(std::string_view name) const {
  const Value* value = Find(name);
  return value ? static_cast<int>(value->integer) : 0;
}

std::int64_t Context::Int64(std::string_view name) const {
  const Value* value = Find(name);
  return value ? value->integer : 0;
}

double Context::Float(std::string_view name) const {
  const Value* value = Find(name);
  return value ? value->number : 0;
}

std::vector<std::string> Context::StringList(std::string_view name) const {
  const Value* value = Find(name);
  return value ? value->texts : std::vector<std::string>();
}

std::vector<int> Context::IntList(std::string_view name) const {
  const Value* value = Find(name);
  return value ? value->integers : std::vector<int>();
}

std::string Context::Arg(std::size_t index) const {
  return index < args_.size() ? args_[index] : std::string();
}

}  // namespace zt::cmdline
