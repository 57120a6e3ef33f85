/*
 * Checks the SHA-1 helpers by hashing files written to a temporary directory. CheckSha1 compares
 * text exactly, so upper-case digits or a leading space make a correct digest fail.
 */
#include "runtime/process/checksum.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace zt::runtime::process {
namespace {

struct Sha1Case {
  std::string content;
  std::string checksum;
  bool matches;
};

TEST(CheckSha1, ComparesLowerCaseHexExactly) {
  // FIPS 180 test vectors; the million-byte one spans many read pieces.
  const std::string abc = "a9993e364706816aba3e25717850c26c9cd0d89d";
  const std::string million = "34aa973cd4c4daa4f61eeb2bdbad27316534016f";
  const Sha1Case cases[] = {
      {"abc", abc, true},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D", false},
      {"abc", " " + abc, false},
      {"abd", abc, false},
      {std::string(1000000, 'a'), million, true},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", true},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    // The cases share one file name, so the last case matches only if Write drops the million
    // bytes left by the case before it.
    std::string path = dir.Write("file", c.content);
    EXPECT_EQ(CheckSha1(path, c.checksum), c.matches) << c.checksum;
  }
}

TEST(CheckSha1, MissingFileNeverMatches) {
  testing::TempDir dir;
  // This is the digest of empty input, so a missing file read as empty would wrongly match.
  EXPECT_FALSE(CheckSha1(dir.Path("missing"), "da39a3ee5e6b4b0d3255bfef95601890afd80709"));
  auto digest = CalculateFileSha1(dir.Path("missing"));
  ASSERT_FALSE(digest);
  EXPECT_EQ(digest.error().kind(), ErrorKind::kNotFound);
}

}  // namespace
}  // namespace zt::runtime::process
