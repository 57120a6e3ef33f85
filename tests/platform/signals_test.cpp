// The interrupt watch catches what would end or stop the process and leaves the rest as it
// found it: an ignored signal stays ignored (a run under nohup), and the handler that was in place
// before is back when the watch ends (a caller's own, or a bounded child's guard).
#include "platform/signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "platform/signal_chain.h"
#include "platform/signal_pipe_end.h"
#include "support/pty.h"
#include "support/scarce_resources.h"

namespace zt::platform {
namespace {

std::atomic<int> g_signals_test_own_calls{0};
void SignalsTestOwnHandler(int) { g_signals_test_own_calls.fetch_add(1); }

struct sigaction SetSignalAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, &previous);
  return previous;
}

void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST(InterruptWatchTest, LeavesAnIgnoredSignalAloneAndPutsBackTheHandlerItFound) {
  struct sigaction hang_up = SetSignalAction(SIGHUP, SIG_IGN);
  struct sigaction user = SetSignalAction(SIGUSR1, SignalsTestOwnHandler);
  std::mutex lock;
  std::vector<int> caught;
  {
    auto watch = InterruptWatch::Start([&](int signal) {
      std::lock_guard guard(lock);
      caught.push_back(signal);
    });
    ASSERT_TRUE(watch) << watch.error().message();
    // Each is handled before raise returns, so the watch hears them in this order.
    ::raise(SIGHUP);
    ::raise(SIGUSR1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard guard(lock);
        if (!caught.empty()) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(caught, std::vector<int>{SIGUSR1});
  EXPECT_EQ(g_signals_test_own_calls.load(), 0);
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(HandlerOf(SIGUSR1), &SignalsTestOwnHandler);
  ::sigaction(SIGHUP, &hang_up, nullptr);
  ::sigaction(SIGUSR1, &user, nullptr);
}

// A stop is caught only where it would stop the process: ignored on entry (a shell without
// job control), it stays ignored; a handler found comes back when the watch ends.
TEST(InterruptWatchTest, CatchesAStopOnlyWhereItWouldStopAndPutsBackWhatItFound) {
  for (void (*found)(int) : {SIG_DFL, SIG_IGN, &SignalsTestOwnHandler}) {
    struct sigaction before = SetSignalAction(SIGTSTP, found);
    {
      auto watch = InterruptWatch::Start(nullptr);
      ASSERT_TRUE(watch) << watch.error().message();
      (*watch)->CatchStops([] {}, [] {});
      void (*during)(int) = HandlerOf(SIGTSTP);
      if (found == SIG_IGN) {
        EXPECT_EQ(during, SIG_IGN);
      } else {
        EXPECT_NE(during, found);
        EXPECT_NE(during, SIG_IGN);
      }
    }
    EXPECT_EQ(HandlerOf(SIGTSTP), found);
    ::sigaction(SIGTSTP, &before, nullptr);
  }
}

constexpr char kStopChildVariable[] = "ZT_TEST_STOP_CONTINUED_CHILD";

// The child side of the test below: the continue comes before the watch takes its stop, as
// the shell's `fg` comes where zt, the parent in the same group, stopped at once.
TEST(InterruptWatchChild, StopContinuedBeforeTheWatchTakesIt) {
  if (std::getenv(kStopChildVariable) == nullptr) GTEST_SKIP() << "runs only under the pty test";
  std::atomic<bool> continued{false};
  {
    auto watch = InterruptWatch::Start(nullptr);
    if (!watch) std::_Exit(3);
    (*watch)->CatchStops([] { ::kill(::getpid(), SIGCONT); }, [&] { continued.store(true); });
    ::kill(::getpid(), SIGTSTP);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!continued.load() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::printf(
      "%s\n%s\n", continued.load() ? "CONTINUED" : "NOT-CONTINUED",
      HandlerOf(SIGCONT) == SIG_DFL ? "CONTINUE-ACTION:AS-FOUND" : "CONTINUE-ACTION:CHANGED");
  std::fflush(stdout);
  std::_Exit(0);
}

// A stop that a continue follows before the watch takes it is not taken: the process goes
// on, where it would otherwise stop after the only continue there is. SIGCONT's action is
// back once the watch ends.
TEST(InterruptWatchTest, AStopContinuedBeforeItIsTakenIsNotTaken) {
  auto job = zt::testing::PtyProcess::StartJob(
      {zt::testing::SelfExecutablePath(),
       "--gtest_filter=InterruptWatchChild.StopContinuedBeforeTheWatchTakesIt"},
      {{kStopChildVariable, "1"}}, zt::testing::ShellOnStop::kLeavesTheMode);
  ASSERT_TRUE(job);
  const bool ended = job->ReadUntil("JOB:EXITED:", std::chrono::seconds(10));
  EXPECT_EQ(job->output().find("JOB:STOPPED"), std::string::npos) << job->output();
  if (!ended) {
    job->Write("fg\n");
    ASSERT_TRUE(job->ReadUntil("JOB:EXITED:")) << job->output();
  }
  EXPECT_NE(job->output().find("CONTINUED\r\nCONTINUE-ACTION:AS-FOUND"), std::string::npos)
      << job->output();
  EXPECT_EQ(job->Wait(), 0);
}

std::set<int> OpenPipes() {
  std::set<int> pipes;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return pipes;
  while (dirent* entry = ::readdir(folder)) {
    char target[64] = {};
    std::string link = std::string("/proc/self/fd/") + entry->d_name;
    if (::readlink(link.c_str(), target, sizeof target - 1) > 0 &&
        std::string(target).rfind("pipe:", 0) == 0) {
      pipes.insert(std::stoi(entry->d_name));
    }
  }
  ::closedir(folder);
  return pipes;
}

// The self-pipe is close-on-exec from the moment it is made, and a handler never blocks on its
// write end when the pipe is full.
TEST(InterruptWatchTest, MakesItsPipeCloseOnExecWithANonBlockingWriteEnd) {
  std::set<int> before = OpenPipes();
  auto watch = InterruptWatch::Start(nullptr);
  ASSERT_TRUE(watch) << watch.error().message();
  std::vector<int> made;
  for (int fd : OpenPipes()) {
    if (!before.contains(fd)) made.push_back(fd);
  }
  ASSERT_EQ(made.size(), 2u);
  for (int fd : made) {
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
    int flags = ::fcntl(fd, F_GETFL);
    if ((flags & O_ACCMODE) == O_WRONLY) {
      EXPECT_TRUE(flags & O_NONBLOCK) << fd;
    }
  }
}

// A watch that cannot be made, for want of a descriptor for its pipe or of room for its
// thread's stack, fails saying why, and leaves every signal's action as it found it, the
// stop's too.
TEST(InterruptWatchTest, AWatchThatCannotBeMadeFailsSayingWhyWithTheActionsAsFound) {
  struct Case {
    const char* name;
    bool (*starve)();
    const char* why;
  };
  const Case cases[] = {
      {"no descriptor for the pipe", zt::testing::LeaveNoFreeDescriptor, "Too many open files"},
      {"no room for the thread", zt::testing::LeaveNoRoomForAThreadStack,
       "Resource temporarily unavailable"},
  };
  // A child of its own: a forked one could reuse the stack of a thread that earlier tests ended.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          SetSignalAction(SIGUSR1, SignalsTestOwnHandler);
          SetSignalAction(SIGINT, SIG_DFL);
          SetSignalAction(SIGTSTP, SignalsTestOwnHandler);
          if (!c.starve()) ::_exit(3);
          auto watch = InterruptWatch::Start(nullptr);
          if (watch) ::_exit(4);
          std::fprintf(stderr, "[%s]\n", watch.error().message().c_str());
          bool as_found = HandlerOf(SIGUSR1) == &SignalsTestOwnHandler &&
                          HandlerOf(SIGINT) == SIG_DFL &&
                          HandlerOf(SIGTSTP) == &SignalsTestOwnHandler;
          ::_exit(as_found ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), std::string("\\[") + c.why + "\\]");
  }
}

// The owner of the pipe gives its number up only once no handler still holds the write end.
TEST(SignalPipeEndTest, WithdrawWaitsForAHandlerThatHoldsTheEnd) {
  SignalPipeEnd end;
  end.Open(42);
  std::atomic<bool> holding{false};
  std::atomic<bool> release{false};
  std::atomic<int> written{-1};
  std::thread handler([&] {
    end.WriteWith([&](int fd) {
      holding.store(true);
      while (!release.load()) std::this_thread::yield();
      written.store(fd);
    });
  });
  while (!holding.load()) std::this_thread::yield();
  std::atomic<bool> withdrawn{false};
  std::thread owner([&] {
    end.Withdraw();
    withdrawn.store(true);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(withdrawn.load());
  release.store(true);
  handler.join();
  owner.join();
  EXPECT_TRUE(withdrawn.load());
  EXPECT_EQ(written.load(), 42);
  bool called = false;
  end.WriteWith([&](int) { called = true; });
  EXPECT_FALSE(called);
}

// An interrupt that comes during a hold, from another thread too, meets the handler that was
// in place only when the hold ends, once; an ignored one stays ignored throughout.
TEST(InterruptHoldTest, AnInterruptDuringTheHoldMeetsWhatWasThereWhenItEnds) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    g_signals_test_own_calls.store(0);
    struct sigaction previous = SetSignalAction(signal, SignalsTestOwnHandler);
    if (IgnoredOnEntry(signal)) {
      // Ignored when this binary started (a script's background job): the hold leaves it to
      // what is there, as it does every signal ignored on entry.
      {
        InterruptHold hold;
        EXPECT_EQ(HandlerOf(signal), &SignalsTestOwnHandler);
      }
      ::sigaction(signal, &previous, nullptr);
      continue;
    }
    {
      InterruptHold hold;
      std::thread([signal] { ::kill(::getpid(), signal); }).join();
      ::raise(signal);
      EXPECT_EQ(g_signals_test_own_calls.load(), 0);
    }
    EXPECT_EQ(g_signals_test_own_calls.load(), 1);
    EXPECT_EQ(HandlerOf(signal), &SignalsTestOwnHandler);
    SetSignalAction(signal, SIG_IGN);
    {
      InterruptHold hold;
      EXPECT_EQ(HandlerOf(signal), SIG_IGN);
      ::raise(signal);
    }
    EXPECT_EQ(HandlerOf(signal), SIG_IGN);
    ::sigaction(signal, &previous, nullptr);
  }
}

std::atomic<int> g_chained_calls{0};
void ChainedHandler(int, siginfo_t*, void*) { g_chained_calls.fetch_add(1); }

// What the handler that hands its signal on met beneath its link.
std::atomic<int> g_handed_to{-1};
void HandingOnHandler(int signal, siginfo_t* info, void* context) {
  g_handed_to.store(
      static_cast<int>(signal_chain::HandOn(HandingOnHandler, signal, info, context)));
}

void* CurrentHandler(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<void*>(current.sa_sigaction)
                                              : reinterpret_cast<void*>(current.sa_handler);
}

// A handler that hands its signal on reaches what its link replaced: this program's own
// handler, another's, or nothing where the signal was ignored; and each link's putting back,
// in whatever order, leaves the action found once the last goes.
TEST(SignalChainTest, AHandlerHandsItsSignalToWhatItsLinkReplaced) {
  using signal_chain::HandedTo;
  struct Case {
    const char* name;
    void (*found)(int);
    bool own_beneath;  // a link of the chain's between the found action and the handler
    HandedTo handed_to;
    int own_calls;
    int chained_calls;
  };
  const Case cases[] = {
      {"another's handler", SignalsTestOwnHandler, false, HandedTo::kOther, 1, 0},
      {"an ignored signal", SIG_IGN, false, HandedTo::kIgnored, 0, 0},
      {"one of the chain's own", SignalsTestOwnHandler, true, HandedTo::kOwn, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_signals_test_own_calls.store(0);
    g_chained_calls.store(0);
    struct sigaction before = SetSignalAction(SIGUSR2, c.found);
    signal_chain::Link beneath;
    if (c.own_beneath) beneath = signal_chain::Install(SIGUSR2, ChainedHandler);
    signal_chain::Link handing = signal_chain::Install(SIGUSR2, HandingOnHandler);
    ASSERT_TRUE(handing);
    ::raise(SIGUSR2);
    EXPECT_EQ(g_handed_to.load(), static_cast<int>(c.handed_to));
    EXPECT_EQ(g_signals_test_own_calls.load(), c.own_calls);
    EXPECT_EQ(g_chained_calls.load(), c.chained_calls);
    signal_chain::PutBack(handing);
    signal_chain::PutBack(beneath);
    EXPECT_EQ(HandlerOf(SIGUSR2), c.found);
    ::sigaction(SIGUSR2, &before, nullptr);
  }
}

TEST(SignalChainTest, LinksPutBackOutOfOrderLeaveTheActionFound) {
  struct sigaction before = SetSignalAction(SIGUSR2, SignalsTestOwnHandler);
  g_signals_test_own_calls.store(0);
  g_chained_calls.store(0);
  signal_chain::Link first = signal_chain::Install(SIGUSR2, ChainedHandler);
  signal_chain::Link second = signal_chain::Install(SIGUSR2, HandingOnHandler);
  signal_chain::PutBack(first);
  EXPECT_FALSE(first);
  // The later link stays in place, and now replaces what the first had found.
  EXPECT_EQ(CurrentHandler(SIGUSR2), reinterpret_cast<void*>(&HandingOnHandler));
  ::raise(SIGUSR2);
  EXPECT_EQ(g_handed_to.load(), static_cast<int>(signal_chain::HandedTo::kOther));
  EXPECT_EQ(g_signals_test_own_calls.load(), 1);
  EXPECT_EQ(g_chained_calls.load(), 0);
  signal_chain::PutBack(second);
  EXPECT_EQ(HandlerOf(SIGUSR2), &SignalsTestOwnHandler);
  ::sigaction(SIGUSR2, &before, nullptr);
}

// A chain holds eight links at once, and refuses a ninth without changing anything; the eight
// put back in any order leave the action found.
TEST(SignalChainTest, EightLinksAtOncePutBackInAnyOrder) {
  struct sigaction before = SetSignalAction(SIGUSR2, SignalsTestOwnHandler);
  std::vector<signal_chain::Link> links;
  for (int i = 0; i < 7; ++i) links.push_back(signal_chain::Install(SIGUSR2, ChainedHandler));
  links.push_back(signal_chain::Install(SIGUSR2, HandingOnHandler));
  for (const auto& link : links) ASSERT_TRUE(link);
  EXPECT_FALSE(signal_chain::Install(SIGUSR2, ChainedHandler));
  EXPECT_EQ(CurrentHandler(SIGUSR2), reinterpret_cast<void*>(&HandingOnHandler));
  g_chained_calls.store(0);
  ::raise(SIGUSR2);
  EXPECT_EQ(g_handed_to.load(), static_cast<int>(signal_chain::HandedTo::kOwn));
  EXPECT_EQ(g_chained_calls.load(), 1);
  for (int at : {3, 0, 6, 1, 7, 5, 2, 4}) signal_chain::PutBack(links[static_cast<size_t>(at)]);
  EXPECT_EQ(HandlerOf(SIGUSR2), &SignalsTestOwnHandler);
  ::sigaction(SIGUSR2, &before, nullptr);
}

// Beneath the handler, the default action ends the process as it would have without it.
TEST(SignalChainTest, TheDefaultActionFoundEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetSignalAction(SIGUSR2, SIG_DFL);
        (void)signal_chain::Install(SIGUSR2, HandingOnHandler);
        ::raise(SIGUSR2);
        ::_exit(0);
      },
      ::testing::KilledBySignal(SIGUSR2), "");
}

// A child of the death test that would crash leaves no core file behind.
void NoCoreFile() {
  struct rlimit none {};
  ::setrlimit(RLIMIT_CORE, &none);
}

// What the system leaves with SA_SIGINFO set is still the action it is: the default that a
// one-shot handler falls back to ends the process, and an ignore carrying the flag is told
// as ignored and ignores (neither is the address of a handler to call).
TEST(SignalChainTest, AHandOnOverTheDefaultOrIgnoreWithDetailsTakesThatAction) {
  struct Case {
    const char* name;
    void (*leave)();
    std::function<bool(int)> ends;
  };
  const Case cases[] = {
      {"the default after a one-shot handler",
       [] {
         struct sigaction one_shot {};
         one_shot.sa_sigaction = ChainedHandler;
         one_shot.sa_flags = SA_SIGINFO | SA_RESETHAND;
         sigemptyset(&one_shot.sa_mask);
         ::sigaction(SIGUSR2, &one_shot, nullptr);
         ::raise(SIGUSR2);
       },
       ::testing::KilledBySignal(SIGUSR2)},
      {"SIG_IGN with SA_SIGINFO",
       [] {
         struct sigaction ignored {};
         ignored.sa_handler = SIG_IGN;
         ignored.sa_flags = SA_SIGINFO;
         sigemptyset(&ignored.sa_mask);
         ::sigaction(SIGUSR2, &ignored, nullptr);
       },
       ::testing::ExitedWithCode(0)},
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          NoCoreFile();
          c.leave();
          struct sigaction left {};
          ::sigaction(SIGUSR2, nullptr, &left);
          if ((left.sa_flags & SA_SIGINFO) == 0) ::_exit(3);
          const bool ignored = left.sa_handler == SIG_IGN;
          if (signal_chain::IgnoredNow(SIGUSR2) != ignored) ::_exit(4);
          (void)signal_chain::Install(SIGUSR2, HandingOnHandler);
          ::raise(SIGUSR2);
          ::_exit(g_handed_to.load() == static_cast<int>(signal_chain::HandedTo::kIgnored) ? 0 : 5);
        },
        c.ends, "");
  }
}

// One handler linked twice, back to back or with the link between them put back, hands its
// signal on below its own links, to the handler found there, once.
TEST(SignalChainTest, AHandlerLinkedTwiceHandsOnBelowItsOwnLinks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool link_between : {false, true}) {
    SCOPED_TRACE(link_between ? "with the link between put back" : "back to back");
    EXPECT_EXIT(
        {
          NoCoreFile();
          SetSignalAction(SIGUSR2, SignalsTestOwnHandler);
          (void)signal_chain::Install(SIGUSR2, HandingOnHandler);
          signal_chain::Link between;
          if (link_between) between = signal_chain::Install(SIGUSR2, ChainedHandler);
          (void)signal_chain::Install(SIGUSR2, HandingOnHandler);
          signal_chain::PutBack(between);
          ::raise(SIGUSR2);
          const bool once = g_signals_test_own_calls.load() == 1 && g_chained_calls.load() == 0 &&
                            g_handed_to.load() == static_cast<int>(signal_chain::HandedTo::kOther);
          ::_exit(once ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A bounded capture while the interrupts are passed on to a plug-in's process (the capture's
// guard over the passing-on): a SIGTERM sent to this process ends the capture's child and goes
// on to the passing-on, which keeps it for the plug-in's process; the process goes on.
TEST(SignalChainTest, TheCapturesGuardHandsASignalOnToThePassingOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SwallowInterruptsForever();
        std::atomic<int> exit_code{-1};
        std::thread capture([&] {
          auto captured = RunCaptured({"/bin/sh", {"-c", "exec sleep 30"}, {}, ""},
                                      {std::chrono::seconds(20), 0});
          exit_code.store(captured ? captured->exit_code : -2);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGTERM);
        capture.join();
        ::_exit(exit_code.load() == 128 + SIGKILL ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

#ifdef __linux__
// A built-in plug-in's process, named by its parent: the name stops with it (what it starts
// has another parent), and a name that is not its parent's (the parent has gone) ends it. A
// value that is no process number names nobody: it neither ends the child nor wraps around to
// one that does (4294967297 is 1 in 32 bits).
TEST(EndWithParentTest, ThePartedParentEndsTheChildAndItsNameGoesNoFurther) {
  struct Case {
    std::string named;
    bool ends;
  };
  const Case cases[] = {
      {std::to_string(::getpid()), false},
      {"1", true},
      {"4294967297", false},
      {"18446744073709551617", false},
      {"99999999999999999999999", false},
      {"-1", false},
      {"+1", false},
      {"1x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const std::string& named = c.named;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      struct sigaction action {};
      action.sa_handler = SIG_DFL;
      ::sigaction(SIGTERM, &action, nullptr);
      ::setenv("ZT_PARENT_PROCESS_ID", named.c_str(), 1);
      EndWithParent();
      ::_exit(std::getenv("ZT_PARENT_PROCESS_ID") == nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.ends) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
  }
}
#endif

}  // namespace
}  // namespace zt::platform
