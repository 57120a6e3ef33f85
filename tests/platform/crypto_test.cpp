// Runs on both builds: OpenSSL on Linux, CNG under Wine must give the same bytes.
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::platform {
namespace {

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

TEST(Crypto, DigestsMatchTheStandardVectors) {
  EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // RFC 4231, test case 2.
  EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(Hex(HmacSha256("", "")),
            "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Crypto, Sha1FedInPiecesEqualsTheWholeDigest) {
  auto digest = Digest::Start(DigestAlgorithm::kSha1);
  ASSERT_TRUE(digest.has_value());
  (*digest)->Update("a");
  (*digest)->Update("");
  (*digest)->Update("bc");
  EXPECT_EQ(Hex((*digest)->Finish().value()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Crypto, Base64RoundTripsAndRefusesMalformedText) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{std::string("\xff\xfe\x00", 3), "//4A"}}) {
    EXPECT_EQ(EncodeBase64(c.bytes), c.text);
    EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
  }
  for (std::string bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9", "Zm 9v"}) {
    EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace zt::platform
