// "plugin install" ended by a signal at a moment chosen at random: an update ends with the old
// plug-in or the new one, whose command runs, and a fresh install leaves nothing that refuses
// the next one. The moments come from a seed that is printed; ZT_TEST_SEED replays a series.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/pty.h"
#include "support/temp_dir.h"
#include "support/zt_runner.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

unsigned SeriesSeed() {
  const char* given = std::getenv("ZT_TEST_SEED");
  unsigned seed = given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                                   : std::random_device{}();
  std::cout << "ZT_TEST_SEED=" << seed << std::endl;
  ::testing::Test::RecordProperty("seed", std::to_string(seed));
  return seed;
}

// Where a round's moment is counted from: the run's start, the first change of the
// plug-in's directory (the installer's steps begin) or of the store's file (its record
// changes).
enum class From { kStart, kDirectory, kStore };
constexpr From kFroms[] = {From::kStart, From::kDirectory, From::kStore};
constexpr const char* kFromNames[] = {"start", "directory's change", "store's change"};

class InterruptedInstallTest : public ::testing::Test {
 protected:
  InterruptedInstallTest() { zt_.SetEnv("TMPDIR", tmp_.path()); }

  std::string PluginDir() const { return zt_.config_dir() + "/plugins/upd"; }
  std::string StoreFile() const { return zt_.config_dir() + "/plugins/config.json"; }

  // When the file or directory was last changed; none while there is none.
  static std::optional<fs::file_time_type> Stamp(const std::string& path) {
    std::error_code error;
    auto stamp = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
  }

  // When each of kFroms came in a run, and when it ended, from its start.
  struct Timing {
    std::array<microseconds, 3> from{};
    microseconds end{};
  };

  // `zt plugin install <fake> -f`, given the signal (0: none) `delay` after `from`.
  Timing InstallInterrupted(const std::string& fake, int signal, microseconds delay, From from) {
    const std::array<std::optional<fs::file_time_type>, 3> before = {
        std::nullopt, Stamp(PluginDir()), Stamp(StoreFile())};
    const std::array<std::string, 3> paths = {"", PluginDir(), StoreFile()};
    const auto started = std::chrono::steady_clock::now();
    auto since_start = [&] {
      return std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - started);
    };
    auto run = PtyProcess::Start(
        {ZtRunner::BinaryPath(), "plugin", "install", ZtRunner::FakePath(fake), "-f"},
        {{"ZANTREL_HOME", zt_.home()}, {"HOME", zt_.home()}, {"TMPDIR", tmp_.path()}});
    EXPECT_TRUE(run);
    if (!run) return {};
    // A whole run notes every moment, in the order they come; an interrupted one waits for
    // its own only.
    Timing timing;
    const std::size_t last = signal == 0 ? 2 : static_cast<std::size_t>(from);
    for (std::size_t i = 1; i <= last; ++i) {
      // The bound guards a hung test only.
      while (Stamp(paths[i]) == before[i] && since_start() < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(microseconds(50));
      }
      timing.from[i] = since_start();
    }
    if (signal != 0) {
      std::this_thread::sleep_for(delay);
      run->Signal(signal);
    }
    int code = run->Wait();
    timing.end = since_start();
    if (signal == 0) {
      EXPECT_EQ(code, 0) << run->output();
    }
    return timing;
  }

  // The slower of two whole runs, moment by moment.
  Timing Calibrate(const std::string& fake) {
    Timing first = InstallInterrupted(fake, 0, {}, From::kStart);
    Timing second = InstallInterrupted(fake, 0, {}, From::kStart);
    Timing slower;
    for (std::size_t i = 0; i < 3; ++i) slower.from[i] = std::max(first.from[i], second.from[i]);
    slower.end = std::max(first.end, second.end);
    return slower;
  }

  // Installs the fakes in turn, each ended by a signal that a seeded random chooses among
  // the given ones. The rounds take kFroms in turn; each kind's span, from its moment to the
  // run's end, is cut into as many slices as it has rounds, and each round's signal comes at
  // random in its own slice, so that every stretch is met however short.
  template <typename Check>
  void Rounds(const std::vector<std::string>& fakes, int rounds, const std::vector<int>& signals,
              const Timing& timing, Check check) {
    std::mt19937 random(SeriesSeed());
    for (int round = 0; round < rounds; ++round) {
      const int signal = signals[random() % signals.size()];
      const std::size_t kind = static_cast<std::size_t>(round) % 3;
      const int of_kind = (rounds - static_cast<int>(kind) + 2) / 3;
      const double at =
          (round / 3 + std::uniform_real_distribution<double>(0, 1)(random)) / of_kind;
      const microseconds delay{
          static_cast<long>(at * static_cast<double>((timing.end - timing.from[kind]).count()))};
      SCOPED_TRACE("round " + std::to_string(round) + ": signal " + std::to_string(signal) + " " +
                   std::to_string(delay.count()) + " us after the " + kFromNames[kind]);
      InstallInterrupted(fakes[round % fakes.size()], signal, delay, kFroms[kind]);
      check();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  ZtRunner zt_;
  TempDir tmp_;
};

TEST_F(InterruptedInstallTest, AnUpdateEndedBySignalKeepsAPluginWhoseCommandRuns) {
  InstallInterrupted("plugin_upd_1_0_0", 0, {}, From::kStart);
  const Timing timing = Calibrate("plugin_upd_1_1_0");
  Rounds({"plugin_upd_1_0_0", "plugin_upd_1_1_0"}, 60, {SIGINT, SIGTERM, SIGKILL}, timing, [&] {
    auto command = zt_.Run({"upd", "echo"});
    ASSERT_EQ(command.exit_code, 0) << command.out << command.err;
  });
}

TEST_F(InterruptedInstallTest, AFreshInstallEndedBySignalLeavesNoDirectoryThatRefusesTheNext) {
  const Timing timing = Calibrate("plugin_upd_1_0_0");
  ASSERT_EQ(zt_.Run({"plugin", "uninstall", "upd"}).exit_code, 0);
  Rounds({"plugin_upd_1_0_0"}, 40, {SIGINT, SIGTERM}, timing, [&] {
    auto again = zt_.Run({"plugin", "install", ZtRunner::FakePath("plugin_upd_1_0_0"), "-f"});
    ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
    ASSERT_EQ(zt_.Run({"plugin", "uninstall", "upd"}).exit_code, 0);
    ASSERT_FALSE(fs::exists(PluginDir()));
  });
}

}  // namespace
}  // namespace zt::testing
