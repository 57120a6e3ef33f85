// Plug-in management against a local repository: downloading and checking a plug-in binary
// of 10 and 100 MB (time, and the downloading process's peak memory, which should not grow
// with the file), and a whole "zt plugin repo-plugins" over 1,000 plug-ins of 10 versions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "commands/plugin/installation/plugin_downloader.h"
#include "runtime/process/checksum.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace {

namespace fs = std::filesystem;

// A plain HTTP repository on 127.0.0.1 that streams files from disk and answers the listing.
class LocalRepository {
 public:
  // The handlers are registered and the port is bound before the thread starts, so port_ is set
  // once the constructor returns and BaseURL can be used at once.
  LocalRepository() {
    // Only digits match, and they select the file that AddBinary wrote: /bin/100 serves
    // binary-100.
    server_.Get(R"(/bin/(\d+))", [this](const httplib::Request& request, httplib::Response& reply) {
      std::string path = dir_ + "/binary-" + request.matches[1].str();
      auto size = fs::file_size(path);
      // The total size is given up front and the library then asks for the body piece by piece.
      // The lambda copies the path because it runs after this handler has returned and its locals
      // are gone.
      reply.set_content_provider(size, "application/octet-stream",
                                 [path](size_t offset, size_t length, httplib::DataSink& sink) {
                                   // Each call opens the file anew and seeks to the requested
                                   // offset, so no state is kept between calls. At most 64 KB is
                                   // read at a time, which makes 160 calls for the 10 MB file and
                                   // keeps the server from holding a whole binary in memory.
                                   std::ifstream in(path, std::ios::binary);
                                   in.seekg(static_cast<std::streamoff>(offset));
                                   std::string chunk(std::min<size_t>(length, 1 << 16), '\0');
                                   in.read(chunk.data(),
                                           static_cast<std::streamsize>(chunk.size()));
                                   // Sends the number of bytes really read, which the stream
                                   // reports, and not the size of the buffer.
                                   sink.write(chunk.data(), static_cast<size_t>(in.gcount()));
                                   return true;
                                 });
    });
    server_.Get("/zt/list", [this](const httplib::Request&, httplib::Response& reply) {
      reply.set_content(listing_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The order matters: stop() makes the listening call return, without which join() would wait
  // forever, and the directory goes last, once the server thread no longer reads from it.
  ~LocalRepository() {
    server_.stop();
    thread_.join();
    fs::remove_all(dir_);
  }

  // A file of `megabytes` MB of varied bytes, served at URL(megabytes); its SHA-1.
  std::string AddBinary(int megabytes) {
    std::string path = dir_ + "/binary-" + std::to_string(megabytes);
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (int i = 0; i < megabytes; ++i) {
      // Shifts the pattern for each megabyte, so the blocks begin with 0, 131, 11 and so on and no
      // two neighbouring blocks are alike.
      for (size_t j = 0; j < block.size(); ++j) block[j] = static_cast<char>((i * 131 + j) % 251);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    // Flushes what is still buffered; without it the checksum below could be taken over a file
    // that lacks its end.
    out.close();
    return zt::runtime::process::Sha1Hex(*zt::runtime::process::CalculateFileSha1(path));
  }
  std::string URL(int megabytes) const { return BaseURL() + "/bin/" + std::to_string(megabytes); }
  std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The server thread reads this string without a lock, so set it while no request is running, as
  // the benchmark does before it starts the shell.
  void SetListing(std::string listing) { listing_ = std::move(listing); }
  const std::string& dir() const { return dir_; }

 private:
  // mkdtemp replaces the six X characters in the buffer itself, so the pattern must be a writable
  // string of its own. The initialiser runs before the constructor's body.
  std::string dir_ = [] {
    std::string pattern = (fs::temp_directory_path() / "zt-plugin-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::string listing_;
};

// Created by the first benchmark that needs it and shared by all later ones; its destructor stops
// the server and removes the files when the program exits.
LocalRepository& Repository() {
  static LocalRepository repository;
  return repository;
}

// Downloads and checks the binary in a child process; its peak resident memory in kB.
long DownloadInChild(const std::string& url, const std::string& checksum, const std::string& dir) {
  // A separate process has its own resource usage, so the peak of one download can be read apart
  // from this process, which also runs the server.
  pid_t child = ::fork();
  if (child == 0) {
    zt::sdk::terminal::StringInput input("");
    std::ostringstream output;
    auto ui = zt::sdk::terminal::NewUI(input, output);
    // The process id keeps the directories of different children apart.
    std::string save_dir = dir + "/download-" + std::to_string(::getpid());
    fs::create_directories(save_dir);
    zt::sdk::downloader::FileDownloader files;
    files.SaveDir = save_dir;
    zt::commands::plugin::installation::PluginDownloader downloader(*ui, files);
    bool ok = downloader.DownloadWithChecksum(url, checksum).has_value();
    fs::remove_all(save_dir);
    // Leaves without running static destructors. A normal exit would run the repository's
    // destructor in the child, which would delete the directory the parent still serves from and
    // join a thread that fork did not copy.
    std::_Exit(ok ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // A child killed by a signal counts as a failure just like one with a non-zero exit code; -1
  // cannot be confused with a real peak.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void BM_DownloadWithChecksum(benchmark::State& state) {
  int megabytes = static_cast<int>(state.range(0));
  // Done before the loop, so writing and hashing the file are not timed. The framework may call
  // this function several times to settle the iteration count; each call writes the same bytes
  // again.
  std::string checksum = Repository().AddBinary(megabytes);
  long peak = 0;
  for (auto _ : state) {
    peak = DownloadInChild(Repository().URL(megabytes), checksum, Repository().dir());
    if (peak < 0) state.SkipWithError("download failed");
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
  // The cast comes first so that the whole product is computed in 64 bits: at 100 MB a pass, 21
  // iterations already exceed a 32-bit int.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * megabytes * (1 << 20));
}
// The download runs in a child process, so this thread's CPU time would show almost none of it;
// wall time is what counts here.
BENCHMARK(BM_DownloadWithChecksum)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 plug-ins of 10 versions each, with a binary for this platform and the others.
std::string LargeListing() {
  nlohmann::json plugins = nlohmann::json::array();
  for (int p = 0; p < 1000; ++p) {
    nlohmann::json versions = nlohmann::json::array();
    for (int v = 0; v < 10; ++v) {
      // Plug-in 8, for example, gets versions 1.0.1 to 1.9.1, because 8 % 7 is 1.
      std::string version = "1." + std::to_string(v) + "." + std::to_string(p % 7);
      versions.push_back({{"version", version},
                          {"updated", "2017-10-01T10:00:00Z"},
                          {"min_cli_version", v == 9 ? "9.0.0" : "0.5.0"},
                          {"binaries",
                           {{{"platform", "linux64"},
                             {"url", "http://x/" + version},
                             {"checksum", std::string(40, 'a')}},
                            {{"platform", "win64"},
                             {"url", "http://x/" + version},
                             {"checksum", std::string(40, 'b')}}}}});
    }
    // The additional braces around the author make a list of one object; with one pair fewer,
    // nlohmann would build a plain object.
    plugins.push_back({{"name", "plugin-" + std::to_string(p)},
                       {"description", "Plug-in number " + std::to_string(p)},
                       {"created", "2017-10-01T10:00:00Z"},
                       {"authors", {{{"name", "Zantrel"}, {"contact", "cli@zt.localhost"}}}},
                       {"versions", versions},
                       {"tags", {"tools"}}});
  }
  return nlohmann::json{{"plugins", plugins}}.dump();
}

int RunZt(const std::vector<std::string>& args, const std::string& home) {
  std::vector<std::string> words = {std::string(ZT_BINARY_DIR) + "/zt"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must not be changed or resized from here
  // until the process has been spawned.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string zantrel_home = "ZANTREL_HOME=" + home;
  std::string home_env = "HOME=" + home;
  std::string path = "PATH=/usr/bin:/bin";
  // This replaces the whole environment, so the shell sees only these three variables and works in
  // the given home, not in that of the user who runs the benchmark.
  std::vector<char*> env = {zantrel_home.data(), home_env.data(), path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; error messages still reach the benchmark's own error
  // stream.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
    ::waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  // When the spawn fails, status keeps its initial -1, which does not read as a normal exit, so
  // the function returns -1 for that case too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_RepoPluginsOf1000Plugins(benchmark::State& state) {
  Repository().SetListing(LargeListing());
  std::string home = Repository().dir() + "/home";
  fs::create_directories(home + "/.zantrel");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the shell first reads it.
  std::ofstream(home + "/.zantrel/config.json")
      << nlohmann::json{{"PluginRepos", {{{"Name", "Zantrel"}, {"URL", Repository().BaseURL()}}}}}
             .dump();
  for (auto _ : state) {
    if (RunZt({"plugin", "repo-plugins", "-r", "Zantrel"}, home) != 0) {
      state.SkipWithError("repo-plugins failed");
    }
  }
}
BENCHMARK(BM_RepoPluginsOf1000Plugins)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
