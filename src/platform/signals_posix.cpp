#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/env.h"
#include "platform/signal_chain.h"
#include "platform/signal_mask_posix.h"
#include "platform/signal_pipe_end.h"
#include "platform/signals.h"

namespace zt::platform::signal_chain {
namespace {

constexpr int kLinksPerSignal = 8;

// What an action calls. SIG_DFL and SIG_IGN are read before the flags: the system leaves
// SA_SIGINFO set on the default that a one-shot handler (SA_RESETHAND) falls back to, and
// SIG_IGN may carry it too; neither is a handler's address.
std::uintptr_t CallOf(const struct sigaction& action) {
  if (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN) {
    return reinterpret_cast<std::uintptr_t>(action.sa_handler);
  }
  return (action.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<std::uintptr_t>(action.sa_sigaction)
                                             : reinterpret_cast<std::uintptr_t>(action.sa_handler);
}

// One link of a chain. What HandOn reads of it, from a handler on any thread, is atomic;
// what is put back with it is read and written under g_chain_lock only.
struct LinkSlot {
  std::atomic<int> id{0};
  std::atomic<std::uintptr_t> replaced_call{0};
  std::atomic<int> replaced_flags{0};
  std::atomic<bool> replaced_own{false};
  struct sigaction replaced {};
  std::atomic<std::uintptr_t> installed_call{0};
  std::atomic<int> installed_flags{0};

  void TakeFrom(LinkSlot& other) {
    id.store(other.id.load(std::memory_order_relaxed), std::memory_order_relaxed);
    TakeReplacedFrom(other);
    installed_call.store(other.installed_call.load(std::memory_order_relaxed),
                         std::memory_order_relaxed);
    installed_flags.store(other.installed_flags.load(std::memory_order_relaxed),
                          std::memory_order_relaxed);
  }
  void TakeReplacedFrom(LinkSlot& other) {
    replaced_call.store(other.replaced_call.load(std::memory_order_relaxed),
                        std::memory_order_relaxed);
    replaced_flags.store(other.replaced_flags.load(std::memory_order_relaxed),
                         std::memory_order_relaxed);
    replaced_own.store(other.replaced_own.load(std::memory_order_relaxed),
                       std::memory_order_relaxed);
    replaced = other.replaced;
  }
};

// A signal's links, the lowest first. Most signals have one at a time, so the others take
// their room only once a second is made; both are kept for good, so that a handler may read
// them at any time.
struct Chain {
  std::atomic<int> length{0};
  LinkSlot first;
  std::atomic<LinkSlot*> more{nullptr};  // the links after the first

  // The link at the position, which the chain's length reaches.
  LinkSlot& At(int position) {
    return position == 0 ? first : more.load(std::memory_order_relaxed)[position - 1];
  }
  // From a handler: none where the links after the first are not made.
  const LinkSlot* Find(int position) const {
    if (position == 0) return &first;
    const LinkSlot* rest = more.load(std::memory_order_acquire);
    return rest != nullptr ? rest + (position - 1) : nullptr;
  }
};

// Made on a signal's first link; a run that sets no action touches none of them.
std::atomic<Chain*> g_chains[NSIG];
std::mutex g_chain_lock;
int g_last_id = 0;  // under g_chain_lock
// Odd while a chain changes: HandOn reads again until it finds the same even number before
// and after its reading.
std::atomic<unsigned> g_chain_version{0};

// A change of the chains. No handler runs on this thread meanwhile (every signal is blocked
// here), so a HandOn that waits for the change never waits for itself.
class Changing {
 public:
  Changing() {
    // Every bit set, as sigfillset sets them (the system leaves its own alone), without one
    // more symbol for a run to bind.
    sigset_t all;
    std::memset(&all, 0xff, sizeof all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous_mask_);
    lock_ = std::unique_lock(g_chain_lock);
    g_chain_version.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
  }
  ~Changing() {
    g_chain_version.fetch_add(1, std::memory_order_release);
    lock_.unlock();
    ::pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  }
  Changing(const Changing&) = delete;
  Changing& operator=(const Changing&) = delete;

 private:
  sigset_t previous_mask_;
  std::unique_lock<std::mutex> lock_;
};

Link Push(int signal, const struct sigaction& action) {
  if (signal <= 0 || signal >= NSIG) return {};
  Changing changing;
  Chain* made = g_chains[signal].load(std::memory_order_relaxed);
  if (made == nullptr) {
    made = new (std::nothrow) Chain;
    if (made == nullptr) return {};
    g_chains[signal].store(made, std::memory_order_release);
  }
  Chain& chain = *made;
  const int length = chain.length.load(std::memory_order_relaxed);
  if (length == kLinksPerSignal) return {};
  if (length > 0 && chain.more.load(std::memory_order_relaxed) == nullptr) {
    LinkSlot* rest = new (std::nothrow) LinkSlot[kLinksPerSignal - 1];
    if (rest == nullptr) return {};
    chain.more.store(rest, std::memory_order_release);
  }
  struct sigaction replaced {};
  if (::sigaction(signal, &action, &replaced) != 0) return {};
  LinkSlot& slot = chain.At(length);
  const std::uintptr_t replaced_call = CallOf(replaced);
  // Ours where it is what the link beneath installed (not one set by hand since).
  const bool own =
      length > 0 &&
      chain.At(length - 1).installed_call.load(std::memory_order_relaxed) == replaced_call;
  slot.replaced = replaced;
  slot.replaced_call.store(replaced_call, std::memory_order_relaxed);
  slot.replaced_flags.store(replaced.sa_flags, std::memory_order_relaxed);
  slot.replaced_own.store(own, std::memory_order_relaxed);
  slot.installed_call.store(CallOf(action), std::memory_order_relaxed);
  slot.installed_flags.store(action.sa_flags, std::memory_order_relaxed);
  slot.id.store(++g_last_id, std::memory_order_relaxed);
  chain.length.store(length + 1, std::memory_order_relaxed);
  return {signal, g_last_id};
}

}  // namespace

Link Install(int signal, Handler handler) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  return Push(signal, action);
}

Link InstallDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  return Push(signal, action);
}

void PutBack(Link& link) {
  if (!link) return;
  Changing changing;
  Chain& chain = *g_chains[link.signal].load(std::memory_order_relaxed);
  const int length = chain.length.load(std::memory_order_relaxed);
  int at = 0;
  while (at < length && chain.At(at).id.load(std::memory_order_relaxed) != link.id) ++at;
  if (at < length) {
    if (at == length - 1) {
      ::sigaction(link.signal, &chain.At(at).replaced, nullptr);
    } else {
      // The link above now replaces what this one replaced; the action in place stays.
      chain.At(at + 1).TakeReplacedFrom(chain.At(at));
      for (int i = at; i < length - 1; ++i) chain.At(i).TakeFrom(chain.At(i + 1));
    }
    chain.At(length - 1).id.store(0, std::memory_order_relaxed);
    chain.length.store(length - 1, std::memory_order_relaxed);
  }
  link = {};
}

bool IgnoredNow(int signal) {
  struct sigaction current {};
  // Whatever the flags: SIG_IGN may carry SA_SIGINFO.
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

HandedTo HandOn(Handler self, int signal, siginfo_t* info, void* context) {
  bool found = false;
  std::uintptr_t call = 0;
  int flags = 0;
  bool own = false;
  const auto self_call = reinterpret_cast<std::uintptr_t>(self);
  const Chain* made =
      signal > 0 && signal < NSIG ? g_chains[signal].load(std::memory_order_acquire) : nullptr;
  if (made != nullptr) {
    const Chain& chain = *made;
    while (true) {
      const unsigned before = g_chain_version.load(std::memory_order_acquire);
      if ((before & 1) != 0) continue;  // another thread is changing a chain
      found = false;
      const int length = chain.length.load(std::memory_order_relaxed);
      // The latest link that installed the handler.
      int at = (length < kLinksPerSignal ? length : kLinksPerSignal) - 1;
      for (; at >= 0; --at) {
        const LinkSlot* link = chain.Find(at);
        if (link == nullptr || link->installed_call.load(std::memory_order_relaxed) != self_call) {
          continue;
        }
        found = true;
        call = link->replaced_call.load(std::memory_order_relaxed);
        flags = link->replaced_flags.load(std::memory_order_relaxed);
        own = link->replaced_own.load(std::memory_order_relaxed);
        break;
      }
      // The handler linked twice (back to back, or with the link between put back) would
      // call itself for ever: it goes on down to the first action that is not its own, the
      // default where there is none.
      while (found && call == self_call) {
        const LinkSlot* beneath = at > 0 ? chain.Find(--at) : nullptr;
        if (beneath == nullptr) {
          call = reinterpret_cast<std::uintptr_t>(SIG_DFL);
          flags = 0;
          own = false;
        } else if (beneath->installed_call.load(std::memory_order_relaxed) == self_call) {
          call = beneath->replaced_call.load(std::memory_order_relaxed);
          flags = beneath->replaced_flags.load(std::memory_order_relaxed);
          own = beneath->replaced_own.load(std::memory_order_relaxed);
        } else {
          // Set over that link by hand: what that link installed is next.
          call = beneath->installed_call.load(std::memory_order_relaxed);
          flags = beneath->installed_flags.load(std::memory_order_relaxed);
          own = true;
        }
      }
      std::atomic_thread_fence(std::memory_order_acquire);
      if (g_chain_version.load(std::memory_order_relaxed) == before) break;
    }
  }
  if (!found) {
    ::raise(signal);
    return HandedTo::kRaisedAgain;
  }
  if (call == reinterpret_cast<std::uintptr_t>(SIG_IGN)) return HandedTo::kIgnored;
  if (call == reinterpret_cast<std::uintptr_t>(SIG_DFL)) {
    // For good: the process ends by it, as it would have without the handler.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    ::sigaction(signal, &defaults, nullptr);
    ::raise(signal);
    return HandedTo::kDefault;
  }
  if ((flags & SA_SIGINFO) != 0) {
    reinterpret_cast<Handler>(call)(signal, info, context);
  } else {
    reinterpret_cast<void (*)(int)>(call)(signal);
  }
  return own ? HandedTo::kOwn : HandedTo::kOther;
}

}  // namespace zt::platform::signal_chain

namespace zt::platform {
namespace {

// The signals that this program catches or ignores at times: the interrupts, and SIGPIPE,
// which a library may ignore for its sockets. It leaves every other one as it found it (a
// watch puts back what it found), so a child finds those as they were on entry anyway.
constexpr std::array<int, 5> kRecordedSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// One bit per signal ignored on entry: one query for each, no allocation.
std::uint32_t TakeSignalsFoundOnEntry() {
  std::uint32_t ignored = 0;
  for (int signal : kRecordedSignals) {
    struct sigaction found {};
    if (::sigaction(signal, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) {
      ignored |= std::uint32_t{1} << signal;
    }
  }
  return ignored;
}

std::uint32_t SignalsIgnoredOnEntry() {
  static const std::uint32_t ignored = TakeSignalsFoundOnEntry();
  return ignored;
}

// Before main, in every program that links this file.
[[maybe_unused]] const std::uint32_t g_taken_before_main = SignalsIgnoredOnEntry();

// Self-pipe: the handler only writes the signal number; a thread runs the callback. The write
// end is non-blocking, so a handler never waits on a full pipe.
SignalPipeEnd g_pipe_write;

// The ending signals caught by every watch: a watch tells from it whether one came since it
// started (lock-free, so a handler may add to it).
std::atomic<unsigned> g_endings{0};

void Handler(int signal, siginfo_t*, void*) {
  int saved = errno;
  if (signal != SIGTSTP) g_endings.fetch_add(1, std::memory_order_relaxed);
  unsigned char byte = static_cast<unsigned char>(signal);
  g_pipe_write.WriteWith([&](int fd) { (void)!::write(fd, &byte, 1); });
  errno = saved;
}

// Every signal whose default action ends the process and that the terminal, a user's kill or
// the system's limits can send. The faults that a program raises on itself (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are left to their course, and SIGKILL and SIGSTOP
// cannot be caught.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGINT,  SIGTERM, SIGQUIT, SIGHUP,  SIGPIPE,   SIGALRM,
                              SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
#ifdef SIGPOLL
  signals.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

}  // namespace

void RecordSignalsFoundOnEntry() { (void)SignalsIgnoredOnEntry(); }

bool IgnoredOnEntry(int signal) {
  if (signal <= 0 || signal >= 32) return false;
  return (SignalsIgnoredOnEntry() >> signal & 1) != 0;
}

std::span<const int> RecordedSignals() { return kRecordedSignals; }

namespace {

// What the watch, the hold and the end by a child's signal leave alone, from the record and
// from the action they find (the watch and the hold put it back at their end): a signal
// ignored when the program started, even where a handler has since been set over it, or one
// ignored now.
bool IgnoredOnEntryOrNow(int signal) {
  return IgnoredOnEntry(signal) || signal_chain::IgnoredNow(signal);
}

}  // namespace

namespace {

// The continues that the process has had while a watch caught stops, and their count when the
// latest stop was caught: one after it continues a stop that the watch has not taken yet
// (zt, the parent, stops at once, and the shell's `fg` may come first).
std::atomic<unsigned> g_continues{0};
std::atomic<unsigned> g_continues_at_stop{0};

void ContinueHandler(int, siginfo_t*, void*) {
  g_continues.fetch_add(1, std::memory_order_relaxed);
}

void StopHandler(int signal, siginfo_t* info, void* context) {
  g_continues_at_stop.store(g_continues.load(std::memory_order_relaxed), std::memory_order_relaxed);
  Handler(signal, info, context);
}

}  // namespace

struct InterruptWatch::State {
  std::function<void(int)> callback;
  unsigned endings_at_start = 0;
  std::thread thread;
  int pipe_fds[2] = {-1, -1};
  bool pipe_open_to_handlers = false;  // g_pipe_write holds the write end
  // The signals caught; what each replaced comes back at the end.
  std::vector<signal_chain::Link> caught;
  // Guards what follows and the stop's default action, which a stop puts in place and back
  // while the watch may be ending: once `ending`, the actions found are back and stay so.
  std::mutex lock;
  bool ending = false;
  std::function<void()> before_stop;
  std::function<void()> after_continue;

  // Takes a stop that the handler caught: the process stops as by default, between the hooks.
  void TakeStop() {
    std::function<void()> before;
    std::function<void()> after;
    {
      std::lock_guard guard(lock);
      before = before_stop;
      after = after_continue;
    }
    if (before) before();
    signal_chain::Link stopping;
    {
      std::lock_guard guard(lock);
      if (!ending) stopping = signal_chain::InstallDefault(SIGTSTP);
    }
    // Raised on this thread with SIGTSTP blocked here, the stop waits until it is unblocked:
    // the whole process stops then until it is continued, or goes on at once where the system
    // discards the stop (an orphaned process group, which nothing would ever continue). A
    // continue that came since the stop was caught drops it, as the system drops a stop that
    // waits when a continue comes: else the process would stop after the only continue there
    // is. Since a stop raised drops a continue that waits for a thread, the blocking takes one
    // that waits first, here. Never SIGSTOP, which the system would not discard in an orphaned
    // group.
    {
      const SignalHeldHere stop(SIGTSTP);
      ::raise(SIGTSTP);
      if (stop.held() && g_continues.load(std::memory_order_relaxed) !=
                             g_continues_at_stop.load(std::memory_order_relaxed)) {
        const timespec now{};
        (void)::sigtimedwait(&stop.only(), nullptr, &now);
      }
    }
    {
      // Back to what is beneath: the watch's catching, or what it found where it has ended.
      std::lock_guard guard(lock);
      signal_chain::PutBack(stopping);
    }
    if (after) after();
  }
};

InterruptWatch::InterruptWatch() : state_(new State) {}

// The watch is owned before anything is made, and each step records what it changes before
// it changes it: on every way out, a failed step's return or a throw, the destructor puts
// back exactly what was done.
Result<std::unique_ptr<InterruptWatch>> InterruptWatch::Start(std::function<void(int)> callback) {
  std::unique_ptr<InterruptWatch> watch(new InterruptWatch());
  State* state = watch->state_;
  state->callback = std::move(callback);
  state->endings_at_start = g_endings.load(std::memory_order_relaxed);
  // Close-on-exec from the start: a child started by another thread meanwhile inherits nothing.
  if (::pipe2(state->pipe_fds, O_CLOEXEC) != 0) return Fail(std::strerror(errno), ErrorKind::kIo);
  int flags = ::fcntl(state->pipe_fds[1], F_GETFL);
  if (flags < 0 || ::fcntl(state->pipe_fds[1], F_SETFL, flags | O_NONBLOCK) != 0) {
    return Fail(std::strerror(errno), ErrorKind::kIo);
  }
  int read_fd = state->pipe_fds[0];
  // The thread first, the handlers after it: a thread that cannot start leaves every signal's
  // action as it was found.
  try {
    state->thread = std::thread([read_fd, state] {
      unsigned char byte;
      while (true) {
        auto n = ::read(read_fd, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (byte == 0) return;  // shutdown marker
        if (byte == SIGTSTP) {
          // Caught only by CatchStops.
          state->TakeStop();
        } else if (state->callback) {
          state->callback(byte);
        }
      }
    });
  } catch (const std::system_error& error) {
    return Fail(error.code().message(), ErrorKind::kIo);
  }
  g_pipe_write.Open(state->pipe_fds[1]);
  state->pipe_open_to_handlers = true;
  for (int signal : EndingSignals()) {
    // An ignored signal ends nothing, and stays ignored (as under nohup).
    if (IgnoredOnEntryOrNow(signal)) continue;
    if (signal_chain::Link link = signal_chain::Install(signal, Handler)) {
      state->caught.push_back(link);
    }
  }
  return watch;
}

void InterruptWatch::CatchStops(std::function<void()> before_stop,
                                std::function<void()> after_continue) {
  std::lock_guard guard(state_->lock);
  if (state_->pipe_fds[1] < 0 || state_->ending) return;
  state_->before_stop = std::move(before_stop);
  state_->after_continue = std::move(after_continue);
  // A stop ignored on entry stays ignored (a shell without job control).
  if (signal_chain::IgnoredNow(SIGTSTP)) return;
  // The continues first, so that none that follows a caught stop goes uncounted. A child
  // starts with SIGCONT at its default all the same: exec resets a caught action.
  if (!signal_chain::IgnoredNow(SIGCONT)) {
    if (signal_chain::Link link = signal_chain::Install(SIGCONT, ContinueHandler)) {
      state_->caught.push_back(link);
    }
  }
  if (signal_chain::Link link = signal_chain::Install(SIGTSTP, StopHandler)) {
    state_->caught.push_back(link);
  }
}

bool InterruptWatch::Interrupted() const {
  return g_endings.load(std::memory_order_relaxed) != state_->endings_at_start;
}

InterruptWatch::~InterruptWatch() {
  {
    std::lock_guard guard(state_->lock);
    state_->ending = true;
    // Latest first, as they were made.
    for (auto it = state_->caught.rbegin(); it != state_->caught.rend(); ++it) {
      signal_chain::PutBack(*it);
    }
  }
  if (state_->pipe_fds[1] >= 0) {
    unsigned char stop = 0;
    // The thread drains the pipe, so a full one takes the marker soon.
    while (::write(state_->pipe_fds[1], &stop, 1) < 0 && (errno == EAGAIN || errno == EINTR)) {
      std::this_thread::yield();
    }
  }
  if (state_->thread.joinable()) state_->thread.join();
  // A handler running on another thread may still hold the write end: its number is given up
  // only once none does.
  if (state_->pipe_open_to_handlers) g_pipe_write.Withdraw();
  if (state_->pipe_fds[0] >= 0) ::close(state_->pipe_fds[0]);
  if (state_->pipe_fds[1] >= 0) ::close(state_->pipe_fds[1]);
  delete state_;
}

namespace {

// The interrupts that a process waiting for its child on the console passes on. Which of
// them another process sent to this one alone, and which the terminal sent to its whole
// foreground group, this process and the child alike, the signal's origin tells: the
// terminal's (Ctrl-C, Ctrl-\, the hang-up) come from the kernel, SI_KERNEL on Linux; a kill,
// timeout's or a process manager's, comes from a process, SI_USER (sigqueue: SI_QUEUE). A
// process that signals the whole group reaches the child itself as well; this process
// cannot tell that from a signal sent to it alone, and passes that one on too.
constexpr std::array<int, 4> kPassedSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The child: none yet (0), its process id, or gone (-1).
std::atomic<pid_t> g_pass_to{0};
// One bit per signal to be passed on, once the child is named.
std::atomic<std::uint32_t> g_waiting{0};
// Whether interrupts are passed on, and the signal that ended the child they went to (0: none,
// or it exited).
std::atomic<bool> g_passing{false};
std::atomic<int> g_child_ended_by{0};

bool SentByAProcess(const siginfo_t& info) {
#ifdef SI_TKILL
  if (info.si_code == SI_TKILL) return true;
#endif
  return info.si_code == SI_USER || info.si_code == SI_QUEUE;
}

// Whoever finds the child named (the handler, or the call that names it) sends what waits,
// each once. A child that was stopped would take them only once continued, so it is
// continued, as a shell continues a stopped job that it signals.
void SendWaitingSignals() {
  pid_t child = g_pass_to.load();
  if (child <= 0) return;
  std::uint32_t waiting = g_waiting.exchange(0);
  if (waiting == 0) return;
  for (int signal : kPassedSignals) {
    if ((waiting >> signal & 1) != 0) ::kill(child, signal);
  }
  ::kill(child, SIGCONT);
}

// Every one that a process sends is passed on: a second TERM from a user who waited long
// enough is as meant as the first. But not one that the child sent itself: a wrapper that
// relays a TERM to its parent would get it back at once, again and again. A sender in this
// process's group (a launcher that started it without a group of its own) is another.
void PassingHandler(int signal, siginfo_t* info, void*) {
  int saved = errno;
  const pid_t child = g_pass_to.load();
  if (info != nullptr && SentByAProcess(*info) && child >= 0 && info->si_pid != child) {
    g_waiting.fetch_or(std::uint32_t{1} << signal);
    SendWaitingSignals();
  }
  errno = saved;
}

}  // namespace

void SwallowInterruptsForever() {
  g_passing.store(true);
  for (int signal : kPassedSignals) {
    // Never put back: the process ends as its child ends.
    if (!IgnoredOnEntry(signal)) (void)signal_chain::Install(signal, PassingHandler);
  }
}

void PassInterruptsTo(int process_id) {
  g_pass_to.store(process_id > 0 ? process_id : -1);
  SendWaitingSignals();
}

void PassedToChildEnded(int ended_by_signal) {
  g_pass_to.store(-1);
  if (g_passing.load()) g_child_ended_by.store(ended_by_signal);
}

void EndAsTheChildEnded(int exit_code) {
  const int signal = g_child_ended_by.load();
  if (signal <= 0 || exit_code != 128 + signal) return;
  // One found ignored cannot end it: the record's, or another left as found.
  if (IgnoredOnEntryOrNow(signal)) return;
  std::fflush(nullptr);
  // The fault was the child's: no core file of this process's own.
  struct rlimit core {};
  if (::getrlimit(RLIMIT_CORE, &core) == 0) {
    core.rlim_cur = 0;
    ::setrlimit(RLIMIT_CORE, &core);
  }
#ifdef __linux__
  // Also where the cores go to a program, which the limit does not stop.
  ::prctl(PR_SET_DUMPABLE, 0);
#endif
  (void)signal_chain::InstallDefault(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

namespace {

// Names the parent to a built-in plug-in's process; read once, at its start.
constexpr char kParentVariable[] = "ZT_PARENT_PROCESS_ID";

}  // namespace

Environment WithParentNamed(Environment environment) {
  return WithVariable(std::move(environment), kParentVariable, std::to_string(::getpid()));
}

void EndWithParent() {
#ifdef __linux__
  std::optional<std::string> named = GetEnv(kParentVariable);
  if (!named) return;
  // Only this process is named by it: what it starts in turn (a zt of its own among them) has
  // another parent.
  ::unsetenv(kParentVariable);
  // A value that is no process number (too large for one among them) names no parent.
  pid_t parent = 0;
  const char* end = named->data() + named->size();
  auto [stop, error] = std::from_chars(named->data(), end, parent);
  if (error != std::errc{} || stop != end || parent <= 0) return;
  // One that ignores both still ends: it must never read the console that its parent left.
  int signal = !IgnoredOnEntry(SIGTERM) ? SIGTERM : !IgnoredOnEntry(SIGHUP) ? SIGHUP : SIGKILL;
  if (::prctl(PR_SET_PDEATHSIG, signal) != 0) return;
  // The parent may have gone before the signal was asked for: its children then have another.
  if (::getppid() != parent) ::raise(signal);
#endif
}

namespace {

constexpr std::array<int, 4> kHeldSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Which of them came during a hold; set from a handler, on whatever thread took the signal.
std::array<std::atomic<bool>, kHeldSignals.size()> g_held_came{};

void HoldingHandler(int signal, siginfo_t*, void*) {
  for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
    if (kHeldSignals[i] == signal) g_held_came[i].store(true);
  }
}

}  // namespace

// The actions found, each back before a signal that came is raised again: it then meets what
// would have met it, the default end of the process included, on this thread at once.
struct InterruptHold::State {
  std::array<signal_chain::Link, kHeldSignals.size()> holding;
};

InterruptHold::InterruptHold() : state_(new State) {
  for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
    if (IgnoredOnEntryOrNow(kHeldSignals[i])) continue;
    state_->holding[i] = signal_chain::Install(kHeldSignals[i], HoldingHandler);
  }
}

InterruptHold::~InterruptHold() {
  std::array<bool, kHeldSignals.size()> held{};
  for (std::size_t i = kHeldSignals.size(); i-- > 0;) {
    held[i] = static_cast<bool>(state_->holding[i]);
    signal_chain::PutBack(state_->holding[i]);
  }
  for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
    if (held[i] && g_held_came[i].exchange(false)) ::raise(kHeldSignals[i]);
  }
  delete state_;
}

}  // namespace zt::platform
#endif
