// Runs on both builds: OpenSSL on Linux, CNG under Wine must give the same bytes.
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::platform {
namespace {

// Writes every byte as two lowercase digits, high half first, so raw digests compare with printed
// vectors: 0xba gives indexes 11 and 10, hence "ba". The loop variable is unsigned because char
// may be signed; a byte of 0x80 or more would then turn negative and index before the table.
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
  // Empty input is still hashed: the padding alone fills the one block.
  EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // Two blocks, the padding in the second.
  EXPECT_EQ(Hex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// RFC 4231's cases (the truncated case 5 left out), keys of one block and one byte more (the
// longer one hashed first), and an empty key and text.
TEST(Crypto, HmacSha256MatchesTheStandardVectors) {
  struct Case {
    std::string key;
    std::string text;
    std::string mac;
  };
  // SHA-256 works on 64-byte blocks, so HMAC replaces this 131-byte key with its 32-byte digest
  // first.
  const std::string long_key(131, '\xaa');
  // Keys written as plain literals hold no zero byte; one that did would be cut short there when
  // converted to a string.
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14"
       "\x15\x16\x17\x18\x19",
       std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {long_key, "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {long_key,
       "This is a test using a larger than block-size key and a larger than block-size data. The "
       "key needs to be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      {std::string(64, 'k'), "block edge",
       "4e834b490188d0856842e8c106ec7740bd4c2a8bb97af32e614547bddfb8dede"},
      {std::string(65, 'k'), "block edge",
       "217ffaf2d315a7c0449cf4de56ad9006dd5274e17ce12800945702c0261370ee"},
      {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  // The two "block edge" cases share a text, so only the expected mac in a failure tells them
  // apart.
  for (const Case& c : cases) EXPECT_EQ(Hex(HmacSha256(c.key, c.text)), c.mac) << c.text;
}

// The pieces join to "abc", and the empty one in the middle must leave the running state as it
// was.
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
  // Lengths 0 to 3 cover both paddings and none. The last case gives its length because its zero
  // byte would otherwise end the string; its bits split into 63, 63, 56 and 0, which spell "//4A".
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{std::string("\xff\xfe\x00", 3), "//4A"}}) {
    EXPECT_EQ(EncodeBase64(c.bytes), c.text);
    EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
  }
  // In order: a length that is no multiple of four, a single digit (6 bits, less than a byte), a
  // digit after the padding, a foreign character after a good group, padding in front, and a
  // space. Nothing is returned for the good part.
  for (std::string bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9", "Zm 9v"}) {
    EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace zt::platform
