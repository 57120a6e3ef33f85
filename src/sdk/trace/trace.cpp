#include "sdk/trace/trace.h"

#include <mutex>

#include "platform/output_file.h"
#include "platform/terminal.h"
#include "sdk/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/printable.h"
#include "toolkit/text.h"

namespace zt::sdk::trace {
namespace {

// Trace files hold whole request and response bodies: readable by the owner only.
constexpr unsigned kTraceFileMode = 0600;

class LoggerImpl : public PrinterCloser {
 public:
  LoggerImpl(std::unique_ptr<platform::OutputFile> output, bool terminal)
      : output_(std::move(output)), terminal_(terminal) {}

  void Print(std::string_view text) override {
    // Our colours are marks until printed (sdk/terminal/color.h): a file gets them resolved.
    std::string line = terminal_ ? ForTerminal(text) : terminal::ResolveColorMarks(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    // HTTP exchanges are traced from the client's own threads too: one write per call,
    // under the lock, so that no two texts interleave. Write failures are ignored.
    std::lock_guard lock(mutex_);
    (void)output_->Write(line);
  }

  Status Close() override {
    std::lock_guard lock(mutex_);
    return output_->Close();
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<platform::OutputFile> output_;
  bool terminal_;
};

std::shared_ptr<LoggerImpl> NewStandardErrorLogger() {
  return std::make_shared<LoggerImpl>(platform::OutputFile::StandardError(),
                                      platform::IsTerminal(platform::Stream::kStderr));
}

struct GlobalSlot {
  std::mutex mutex;
  std::shared_ptr<Printer> printer = std::make_shared<NullLogger>();
};

GlobalSlot& Slot() {
  static GlobalSlot* slot = new GlobalSlot();  // never destroyed: traced to the very end
  return *slot;
}

}  // namespace

// A traced body shown on a terminal could drive it (clear the screen, retitle the window):
// there it is escaped as the console escapes server text, our colours kept, the line ends of
// HTTP dumps shown as plain line feeds. A trace file keeps every byte.
std::string ForTerminal(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines.push_back(text[i]);
  }
  return terminal::EscapeControlCharactersKeepingColors(lines);
}

std::shared_ptr<Printer> NewLogger(std::string_view value) {
  std::string lower = toolkit::ToLowerASCII(value);
  if (lower.empty() || lower == "false") return std::make_shared<NullLogger>();
  if (lower == "true") return NewStandardErrorLogger();
  return NewFileLogger(value);
}

std::shared_ptr<PrinterCloser> NewFileLogger(std::string_view path) {
  auto file = platform::OutputFile::OpenForAppend(path, kTraceFileMode);
  if (file) return std::make_shared<LoggerImpl>(std::move(*file), false);
  auto logger = NewStandardErrorLogger();
  logger->Print(i18n::T("An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n",
                        {{"Path", std::string(path)}, {"Error", file.error().message()}}));
  return logger;
}

std::shared_ptr<Printer> GlobalTracePrinter() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.printer;
}

void SetGlobalTracePrinter(std::shared_ptr<Printer> printer) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.printer = printer ? std::move(printer) : std::make_shared<NullLogger>();
}

}  // namespace zt::sdk::trace
