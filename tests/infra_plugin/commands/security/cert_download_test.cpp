// "zt sk security cert-download" through the built zt: the files it writes where it
// stands, their modes, its failures, and that no private key reaches a trace.
#include <gtest/gtest.h>

#include <filesystem>

#include "infra_plugin/commands/security/security_fixture.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

// Runs the test's zt in a directory of its own: cert-download writes where it stands.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& dir) : old_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~ScopedWorkingDirectory() { fs::current_path(old_); }

 private:
  fs::path old_;
};

class CertDownloadTest : public SkSecurityTest {
 protected:
  CertDownloadTest() : here_(files_.path()) {}
  ScopedWorkingDirectory here_;
};

TEST_F(CertDownloadTest, WritesEachPartByteForByteAndTheKeyForTheOwnerOnly) {
  Reply(
      "GET Skarneth_Security_Certificate/5",
      {{200, R"({"id":5,"commonName":"example.com","certificate":"CRT\r\n",)"
             R"("privateKey":"KEY\n"})"},
       {200,
        R"({"id":5,"commonName":"example.com","certificate":"CRT2",)"
        R"("privateKey":"KEY2","intermediateCertificate":"","certificateSigningRequest":"CSR"})"}});
  // An old key file that anyone may read is replaced by one only its owner may.
  std::string old_key = files_.Write("example.com.key", "an older and longer key");
  fs::permissions(old_key, fs::perms(0644));
  auto two = zt_.Run(Args({"cert-download", "5"}));
  EXPECT_EQ(two.exit_code, 0) << two.err;
  EXPECT_EQ(two.out, "OK\nSSL certificate files are downloaded.\n");
  EXPECT_EQ(Slurp(files_.Path("example.com.crt")), "CRT\r\n");
  EXPECT_EQ(Slurp(files_.Path("example.com.key")), "KEY\n");
  EXPECT_FALSE(fs::exists(files_.Path("example.com.icc")));
  EXPECT_FALSE(fs::exists(files_.Path("example.com.csr")));
  EXPECT_EQ(ModeOf(files_.Path("example.com.key")), 0600u);
  EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Security_Certificate/5.json"});

  // An old key file left readable to all, and a link planted under the name.
  ASSERT_TRUE(fs::remove(files_.Path("example.com.key")));
  std::string planted = files_.Write("planted", "not yours");
  fs::permissions(planted, fs::perms(0644));
  fs::create_symlink(planted, files_.Path("example.com.key"));
  fs::permissions(files_.Path("example.com.crt"), fs::perms(0666));
  auto four = zt_.Run(Args({"cert-download", "5"}));
  EXPECT_EQ(four.exit_code, 0) << four.err;
  EXPECT_EQ(Slurp(files_.Path("example.com.crt")), "CRT2");
  EXPECT_EQ(Slurp(files_.Path("example.com.key")), "KEY2");
  EXPECT_EQ(Slurp(files_.Path("example.com.icc")), "");
  EXPECT_EQ(Slurp(files_.Path("example.com.csr")), "CSR");
  EXPECT_FALSE(fs::is_symlink(files_.Path("example.com.key")));
  EXPECT_EQ(ModeOf(files_.Path("example.com.key")), 0600u);
  EXPECT_EQ(Slurp(planted), "not yours");
  EXPECT_EQ(ModeOf(planted), 0644u);
  // The old certificate's looser mode is not kept: 0644 less the umask.
  EXPECT_EQ(ModeOf(files_.Path("example.com.crt")) & 0022u, 0u);
}

TEST_F(CertDownloadTest, EveryFailedFileIsToldAndTheOthersStayWritten) {
  struct Case {
    std::string reply;
    std::string err;
  } cases[] = {
      {R"({"commonName":"../example.com","certificate":"C","privateKey":"K"})",
       "Failed to write certificate to file: ../example.com.crt.\nthe common name is not a plain "
       "file name\n"
       "Failed to write private key to file: ../example.com.key.\nthe common name is not a plain "
       "file name\n"},
      {R"({"certificate":"C","privateKey":"K","certificateSigningRequest":"R"})",
       "Failed to write certificate to file: .crt.\nthe certificate has no common name\n"
       "Failed to write private key to file: .key.\nthe certificate has no common name\n"
       "Failed to write certificate signing request to file: .csr.\nthe certificate has no common "
       "name\n"},
      {R"({"commonName":"site","certificate":"C","certificateSigningRequest":"R"})",
       "Failed to write private key to file: site.key.\nthe reply holds no private key\n"
       "Failed to write certificate signing request to file: site.csr.\nrename site.csr: "},
  };
  fs::create_directory(files_.Path("site.csr"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Reply("GET Skarneth_Security_Certificate/5", {{200, c.reply}});
    auto result = zt_.Run(Args({"cert-download", "5"}));
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(Slurp(files_.Path("site.crt")), "C");
  EXPECT_FALSE(fs::exists(files_.Path("site.key")));
  EXPECT_FALSE(fs::exists(files_.Path("../example.com.crt")));
  // Nothing but what was asked for and the written certificate: no temporary is left.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(files_.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"site.crt", "site.csr"}));
}

TEST_F(CertDownloadTest, TracesShowNoPrivateKey) {
  std::string key = files_.Write("k.pem", "PRIVATE-KEY-BYTES");
  std::string crt = files_.Write("c.pem", "CRT");
  Reply("POST Skarneth_Security_Certificate",
        {{200, R"({"id":5,"commonName":"t","privateKey":"PRIVATE-KEY-BYTES"})"}});
  Reply(
      "GET Skarneth_Security_Certificate/5",
      {{200, R"({"id":5,"commonName":"t","certificate":"CRT","privateKey":"PRIVATE-KEY-BYTES"})"}});
  zt_.SetEnv("ZANTREL_TRACE", "true");
  for (const auto& args :
       {Args({"cert-add", "--crt", crt, "--key", key}), Args({"cert-download", "5"})}) {
    SCOPED_TRACE(args[2]);
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The bodies are traced, the key's member with its value hidden.
    EXPECT_NE(result.err.find("\"privateKey\""), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("PRIVATE-KEY-BYTES"), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find("PRIVATE-KEY-BYTES"), std::string::npos) << result.err;
  }
  EXPECT_EQ(Slurp(files_.Path("t.key")), "PRIVATE-KEY-BYTES");
}

}  // namespace
}  // namespace zt::testing
