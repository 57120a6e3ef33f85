// "zt sk security" SSH keys and SSL certificates through the built zt against the fake
// infrastructure API: each command's requests and output, its exit codes, the files it reads
// and writes, and that no private key reaches a trace or a loose file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/infra_replies.h"
#include "support/temp_dir.h"

namespace zt::testing {
namespace sk_security_test {

namespace fs = std::filesystem;

std::vector<std::string> Args(std::vector<std::string> words) {
  words.insert(words.begin(), {"sk", "security"});
  return words;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

unsigned ModeOf(const std::string& path) {
  return static_cast<unsigned>(fs::status(path).permissions()) & 0777u;
}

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

class SkSecurityTest : public InfraRepliesEndToEnd {
 protected:
  TempDir files_;
};

TEST_F(SkSecurityTest, HelpListsTheTenCommandsKeysFirst) {
  auto result = zt_.Run({"sk", "help", "security"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(at, result.out.find("   help") - at),
            "COMMANDS:\n"
            "   sshkey-add      Add a new SSH key\n"
            "   sshkey-edit     Edit an SSH key\n"
            "   sshkey-list     List SSH keys on your account\n"
            "   sshkey-print    Prints out an SSH key to the screen\n"
            "   sshkey-remove   Permanently removes an SSH key\n"
            "   cert-add        Add and upload SSL certificate details\n"
            "   cert-edit       Edit SSL certificate\n"
            "   cert-download   Download SSL certificate and key files\n"
            "   cert-list       List SSL certificates on your account\n"
            "   cert-remove     Remove SSL certificate\n");
  auto add = zt_.Run(Args({"sshkey-add", "-h"}));
  EXPECT_NE(add.out.find("The id_rsa.pub file to import for this key"), std::string::npos)
      << add.out;
  EXPECT_NE(add.out.find("EXAMPLE:\n   zt sk security sshkey-add "), std::string::npos) << add.out;
}

TEST_F(SkSecurityTest, SshKeyAddSendsTheKeyLabelAndNoteAsGiven) {
  std::string file = files_.Write("id.pub", "ssh-rsa AAAA zt@example\n");
  struct Case {
    std::vector<std::string> args;
    std::string reply;
    std::string body;
    std::string out;
  } cases[] = {
      {{"sshkey-add", "work", "-k", "ssh-rsa AAAA", "--note", "laptop"},
       R"({"id":7,"fingerprint":"aa:bb"})",
       R"({"parameters":[{"key":"ssh-rsa AAAA","label":"work","notes":"laptop"}]})",
       "OK\nSSH key was added: aa:bb\n"},
      // The file's final line feed stays; no note is an empty one.
      {{"sshkey-add", "work", "--in-file", file}, R"({"id":7})",
       R"({"parameters":[{"key":"ssh-rsa AAAA zt@example\n","label":"work","notes":""}]})",
       "OK\nSSH key was added: -\n"},
      {{"sshkey-add", "100%", "--key", ""}, R"({"fingerprint":"%d"})",
       R"({"parameters":[{"key":"","label":"100%","notes":""}]})", "OK\nSSH key was added: %d\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    api_.ClearCalls();
    Reply("POST Skarneth_Security_Ssh_Key", {{200, c.reply}});
    auto result = zt_.Run(Args(c.args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(Wire(), std::vector<std::string>{"POST Skarneth_Security_Ssh_Key.json " + c.body});
  }
}

TEST_F(SkSecurityTest, RefusalsComeBeforeAnyCall) {
  fs::create_directory(files_.Path("dir"));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"sshkey-add"}, 1, "Incorrect Usage: This command requires one argument.\n"},
      {{"sshkey-add", "a", "b", "-k", "x"}, 1, "Incorrect Usage: This command requires one argument.\n"},
      {{"sshkey-add", "a"}, 1, "Incorrect Usage: either [-k] or [-f|--in-file] is required.\n"},
      {{"sshkey-add", "a", "-k", "x", "-f", "y"}, 1,
       "Incorrect Usage: [-k] is not allowed with [-f|--in-file].\n"},
      {{"sshkey-add", "a", "-f", files_.Path("missing.pub")}, 2,
       "Failed to read SSH key from file: " + files_.Path("missing.pub") + ".\nopen " +
           files_.Path("missing.pub") + ": No such file or directory\n"},
      {{"sshkey-add", "a", "-f", files_.Path("dir")}, 2,
       "Failed to read SSH key from file: " + files_.Path("dir") + ".\nread " + files_.Path("dir") +
           ": Is a directory\n"},
      {{"sshkey-edit", "5"}, 1,
       "Incorrect Usage: either [--label] or [--note] must be specified to edit SSH key.\n"},
      {{"sshkey-edit", "abc", "--label", "x"}, 1,
       "Incorrect Usage: The SSH Key ID has to be a positive integer.\n"},
      {{"sshkey-print", "1.5"}, 1, "Incorrect Usage: The SSH Key ID has to be a positive integer.\n"},
      {{"sshkey-remove", "99999999999999999999", "-f"}, 1,
       "Incorrect Usage: The SSH Key ID has to be a positive integer.\n"},
      {{"cert-add", "--key", "k.pem"}, 1, "Incorrect Usage: [--crt] certificate file is required.\n"},
      {{"cert-add"}, 1, "Incorrect Usage: [--crt] certificate file is required.\n"},
      {{"cert-add", "--crt", "c.pem"}, 1, "Incorrect Usage: [--key] private key file is required.\n"},
      {{"cert-add", "--crt", files_.Path("missing.crt"), "--key", "k"}, 2,
       "Failed to read certificate file: " + files_.Path("missing.crt") + ".\nopen " +
           files_.Path("missing.crt") + ": No such file or directory\n"},
      {{"cert-edit", "abc"}, 1, "Incorrect Usage: The SSL certificate ID has to be a positive integer.\n"},
      {{"cert-edit"}, 1, "Incorrect Usage: This command requires one argument.\n"},
      {{"cert-download", "1.5"}, 1,
       "Incorrect Usage: The SSL certificate ID has to be a positive integer.\n"},
      {{"cert-remove", "x1"}, 1, "Incorrect Usage: The SSL certificate ID has to be a positive integer.\n"},
      {{"cert-list", "--status", "VALID"}, 1,
       "Incorrect Usage: [--status] must be either all, valid or expired.\n"},
      {{"cert-list", "--sortby", "notes"}, 1, "Incorrect Usage: --sortby notes is not supported.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    auto result = zt_.Run(Args(c.args), "y\n");
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkSecurityTest, SshKeyEditSendsOnlyTheFieldsGiven) {
  Reply("PUT Skarneth_Security_Ssh_Key/-5", {{200, "false"}});
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"--label", "new", "--note", "n"}, R"({"parameters":[{"label":"new","notes":"n"}]})"},
      {{"--note", "n"}, R"({"parameters":[{"notes":"n"}]})"},
      // An empty label counts as given and changes nothing: the edit still goes.
      {{"--label", ""}, R"({"parameters":[{}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    api_.ClearCalls();
    // "--" ends the flags, so that the negative id is an argument.
    std::vector<std::string> args = {"sshkey-edit"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    args.insert(args.end(), {"--", "-5"});
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nSSH key -5 was updated.\n");
    EXPECT_EQ(Wire(), std::vector<std::string>{"PUT Skarneth_Security_Ssh_Key/-5.json " + c.body});
  }
}

TEST_F(SkSecurityTest, SshKeyListSortsAfterTheListingAndChecksTheKeyThen) {
  Reply("GET Skarneth_Account/getSshKeys",
        {{200, R"([{"id":3,"label":"b","fingerprint":"f3"},{"id":1,"label":"c","notes":"x"},)"
               R"({"id":2,"label":"a"}])"}});
  auto by_label = zt_.Run(Args({"sshkey-list", "--sortby", "label"}));
  EXPECT_EQ(by_label.exit_code, 0) << by_label.err;
  EXPECT_EQ(by_label.out,
            "ID   label   fingerprint   note   \n"
            "2    a       -             -   \n"
            "3    b       f3            -   \n"
            "1    c       -             x   \n");
  auto by_id = zt_.Run(Args({"sshkey-list", "--sortby", "ID"}));
  EXPECT_EQ(by_id.out.substr(by_id.out.find('\n') + 1, 2), "1 ");
  EXPECT_EQ(Wire().back(), "GET Skarneth_Account/getSshKeys.json");

  api_.ClearCalls();
  auto notes = zt_.Run(Args({"sshkey-list", "--sortby", "notes"}));
  EXPECT_EQ(notes.exit_code, 1);
  EXPECT_EQ(notes.err, "Incorrect Usage: --sortby notes is not supported.\n");
  EXPECT_EQ(notes.out, "");
  EXPECT_EQ(api_.Calls().size(), 1u);

  Reply("GET Skarneth_Account/getSshKeys", {{500, R"({"error":"down","code":"Skarneth_Exception"})"}});
  auto failed = zt_.Run(Args({"sshkey-list", "--sortby", "notes"}));
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(failed.err.starts_with("Failed to list SSH keys on your account.\nSkarneth_Exception: down"))
      << failed.err;
}

TEST_F(SkSecurityTest, SshKeyPrintWritesThePublicKeyAndShowsTheRest) {
  Reply("GET Skarneth_Security_Ssh_Key/9",
        {{200, R"({"id":9,"label":"work","key":"ssh-rsa AAAA\n","fingerprint":"aa"})"},
         {200, R"({"id":9})"}});
  std::string file = files_.Path("work.pub");
  auto written = zt_.Run(Args({"sshkey-print", "9", "-f", file}));
  EXPECT_EQ(written.exit_code, 0) << written.err;
  EXPECT_EQ(written.out,
            "Name    Value   \n"
            "ID      9   \n"
            "Label   work   \n"
            "Notes   -   \n");
  EXPECT_EQ(Slurp(file), "ssh-rsa AAAA\n");
  EXPECT_EQ(ModeOf(file) & ~0644u, 0u);  // 0644 less the umask
  EXPECT_EQ(ModeOf(file) & 0600u, 0600u);
  EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Security_Ssh_Key/9.json"});

  auto without_key = zt_.Run(Args({"sshkey-print", "9", "--out-file", file}));
  EXPECT_EQ(without_key.exit_code, 0) << without_key.err;
  EXPECT_EQ(Slurp(file), "-");

  auto no_directory = zt_.Run(Args({"sshkey-print", "9", "-f", files_.Path("missing/k.pub")}));
  EXPECT_EQ(no_directory.exit_code, 1);
  EXPECT_TRUE(no_directory.err.starts_with("Failed to write SSH key to file: " +
                                           files_.Path("missing/k.pub") + ".\nopen "))
      << no_directory.err;
  EXPECT_EQ(no_directory.out, "");

  Reply("GET Skarneth_Security_Ssh_Key/9",
        {{404, R"({"error":"Unable to find object with id of '9'.","code":"Skarneth_Exception_ObjectNotFound"})"}});
  auto missing = zt_.Run(Args({"sshkey-print", "9"}));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(missing.err.starts_with("Failed to get SSH Key 9.\nSkarneth_Exception_ObjectNotFound"))
      << missing.err;
}

TEST_F(SkSecurityTest, RemovalsAskUnlessForced) {
  Reply("DELETE Skarneth_Security_Ssh_Key/5", {{200, "true"}});
  Reply("DELETE Skarneth_Security_Certificate/5", {{200, "false"}});
  struct Case {
    std::string command;
    std::vector<std::string> flags;
    std::string input;
    int code;
    std::string out_end;  // what the output ends with
    std::string err;
    bool removed;
  } cases[] = {
      {"sshkey-remove", {}, "y\n", 0, "OK\nSSH key 5 was removed.\n", "", true},
      {"sshkey-remove", {"-f"}, "", 0, "OK\nSSH key 5 was removed.\n", "", true},
      {"sshkey-remove", {"--force=false"}, "", 0, "OK\nSSH key 5 was removed.\n", "", true},
      {"sshkey-remove", {}, "no\n", 0, "Aborted.\n", "", false},
      {"sshkey-remove", {}, "\n", 0, "Aborted.\n", "", false},
      {"sshkey-remove", {}, "maybe\n", 1, "", "input must be 'y', 'n', 'yes' or 'no'\n", false},
      {"sshkey-remove", {}, "", 1, "", "Could not read from input: ", false},
      {"cert-remove", {}, "yes\n", 0, "OK\nSSL certificate 5 was removed.\n", "", true},
      {"cert-remove", {}, "n\n", 0, "Aborted.\n", "", false},
      {"cert-remove", {}, "maybe\n", 1, "", "input must be 'y', 'n', 'yes' or 'no'\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.input);
    api_.ClearCalls();
    std::vector<std::string> args = {c.command, "5"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args), c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    EXPECT_TRUE(result.out.ends_with(c.out_end)) << result.out;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    if (c.flags.empty()) {
      EXPECT_NE(result.out.find("This will remove "), std::string::npos) << result.out;
      EXPECT_NE(result.out.find(": 5 and cannot be undone. Continue?"), std::string::npos);
    }
    EXPECT_EQ(api_.Calls().size(), c.removed ? 1u : 0u);
  }
}

TEST_F(SkSecurityTest, CertAddSendsTheFilesUnchangedAndNotesWhenGiven) {
  std::string crt = files_.Write("c.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n");
  std::string key = files_.Write("k.pem", "-----BEGIN PRIVATE KEY-----\nsecret-key-bytes\n");
  std::string csr = files_.Write("r.pem", "");
  struct Case {
    std::vector<std::string> extra;
    std::string reply;
    std::string name;
    std::string out;
  } cases[] = {
      {{}, R"({"id":1,"commonName":"example.com"})", "files only",
       "SSL certificate for example.com was added."},
      {{"--notes", "", "--csr", csr}, "{}", "empty notes and request", "SSL certificate for - was added."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearCalls();
    Reply("POST Skarneth_Security_Certificate", {{200, c.reply}});
    std::vector<std::string> args = {"cert-add", "ignored", "--crt", crt, "--key", key};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\n" + c.out + "\n");
    auto calls = api_.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& sent = calls[0].parameters[0];
    EXPECT_EQ(sent["certificate"], "-----BEGIN CERTIFICATE-----\nMIIB\n");
    EXPECT_EQ(sent["privateKey"], "-----BEGIN PRIVATE KEY-----\nsecret-key-bytes\n");
    EXPECT_EQ(sent.contains("notes"), !c.extra.empty());
    if (!c.extra.empty()) {
      EXPECT_EQ(sent["notes"], "");
      EXPECT_EQ(sent["certificateSigningRequest"], "");
    }
    EXPECT_FALSE(sent.contains("intermediateCertificate"));
  }
  auto empty_icc = zt_.Run(Args({"cert-add", "--crt", crt, "--key", key, "--icc", ""}));
  EXPECT_EQ(empty_icc.exit_code, 2);
  EXPECT_EQ(empty_icc.err,
            "Failed to read intermediate certificate file: .\nopen : No such file or directory\n");
}

TEST_F(SkSecurityTest, CertEditSendsTheIdAndOnlyThePartsGiven) {
  std::string key = files_.Write("k.pem", "new key");
  Reply("PUT Skarneth_Security_Certificate/7", {{200, "true"}});
  auto bare = zt_.Run(Args({"cert-edit", "007"}));
  EXPECT_EQ(bare.exit_code, 0) << bare.err;
  EXPECT_EQ(bare.out, "OK\nSSL certificate 7 was updated.\n");
  auto with_key = zt_.Run(Args({"cert-edit", "7", "--key", key, "--notes", "n"}));
  EXPECT_EQ(with_key.exit_code, 0) << with_key.err;
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        R"(PUT Skarneth_Security_Certificate/7.json {"parameters":[{"id":7}]})",
                        R"(PUT Skarneth_Security_Certificate/7.json {"parameters":[{"id":7,"notes":"n","privateKey":"new key"}]})"}));
}

TEST_F(SkSecurityTest, CertListAsksTheListOfTheStatusAndSorts) {
  const std::string list =
      R"([{"id":2,"commonName":"b.example.com","validityDays":30},)"
      R"({"id":1,"commonName":"a.example.com","validityDays":90,"notes":"old"},{"id":3}])";
  Reply("GET Skarneth_Account/getSecurityCertificates", {{200, list}});
  Reply("GET Skarneth_Account/getValidSecurityCertificates", {{200, list}});
  Reply("GET Skarneth_Account/getExpiredSecurityCertificates", {{200, "[]"}});
  auto all = zt_.Run(Args({"cert-list", "--sortby", "common_name"}));
  EXPECT_EQ(all.exit_code, 0) << all.err;
  EXPECT_EQ(all.out,
            "ID   common_name     days_until_expire   note   \n"
            "1    a.example.com   90                  old   \n"
            "2    b.example.com   30                  -   \n"
            "3    -               -                   -   \n");
  auto valid = zt_.Run(Args({"cert-list", "--status", "valid", "--sortby", "days_until_expire"}));
  EXPECT_EQ(valid.out.substr(valid.out.find('\n') + 1, 2), "2 ") << valid.out;
  auto expired = zt_.Run(Args({"cert-list", "--status", "expired"}));
  EXPECT_EQ(expired.out, "ID   common_name   days_until_expire   note   \n");
  zt_.Run(Args({"cert-list", "--status", "all"}));
  const std::string mask = "?objectMask=mask[id,commonName,validityDays,notes]";
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        "GET Skarneth_Account/getSecurityCertificates.json" + mask,
                        "GET Skarneth_Account/getValidSecurityCertificates.json" + mask,
                        "GET Skarneth_Account/getExpiredSecurityCertificates.json" + mask,
                        "GET Skarneth_Account/getSecurityCertificates.json" + mask}));
}

class CertDownloadTest : public SkSecurityTest {
 protected:
  CertDownloadTest() : here_(files_.path()) {}
  ScopedWorkingDirectory here_;
};

TEST_F(CertDownloadTest, WritesEachPartByteForByteAndTheKeyForTheOwnerOnly) {
  Reply("GET Skarneth_Security_Certificate/5",
        {{200, R"({"id":5,"commonName":"example.com","certificate":"CRT\r\n",)"
               R"("privateKey":"KEY\n"})"},
         {200, R"({"id":5,"commonName":"example.com","certificate":"CRT2",)"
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
       "Failed to write certificate to file: ../example.com.crt.\nthe common name is not a plain file name\n"
       "Failed to write private key to file: ../example.com.key.\nthe common name is not a plain file name\n"},
      {R"({"certificate":"C","privateKey":"K","certificateSigningRequest":"R"})",
       "Failed to write certificate to file: .crt.\nthe certificate has no common name\n"
       "Failed to write private key to file: .key.\nthe certificate has no common name\n"
       "Failed to write certificate signing request to file: .csr.\nthe certificate has no common name\n"},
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
  Reply("GET Skarneth_Security_Certificate/5",
        {{200, R"({"id":5,"commonName":"t","certificate":"CRT","privateKey":"PRIVATE-KEY-BYTES"})"}});
  zt_.SetEnv("ZANTREL_TRACE", "true");
  for (const auto& args : {Args({"cert-add", "--crt", crt, "--key", key}), Args({"cert-download", "5"})}) {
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

}  // namespace sk_security_test
}  // namespace zt::testing
