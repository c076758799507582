#include "framework/toolkit/CryptoDigests.h"
#include "framework/toolkit/CryptoHelpers.h"
#include "framework/toolkit/KeyDerivation.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using framework::CryptoHelpers;
using framework::TextBytes;
using framework::ToHex;

namespace {

const std::string kTwoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

// The published examples of the secure hash standard.
TEST(CryptoDigestsTest, Sha1AndSha256MatchTheStandardsExamples) {
    struct Case {
        std::string message;
        const char* sha1;
        const char* sha256;
    };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {kTwoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 16));
        EXPECT_EQ(ToHex(framework::Sha1(TextBytes(c.message))), c.sha1);
        EXPECT_EQ(ToHex(framework::Sha256(TextBytes(c.message))), c.sha256);
        EXPECT_EQ(CryptoHelpers::Sha256Hex(c.message), c.sha256);
    }
}

// RFC 4231 test cases 1, 2 and 6 (a key longer than the hash block), and an empty key and message
// (from Python: hmac.new(b"", b"", hashlib.sha256).hexdigest()).
TEST(CryptoDigestsTest, HmacSha256MatchesTheRfcTestCases) {
    struct Case {
        std::string key;
        std::string message;
        const char* mac;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(CryptoHelpers::HmacSha256Hex(c.message, c.key), c.mac);
    }
    // The arguments are (message, key), not the other way round.
    EXPECT_NE(CryptoHelpers::HmacSha256Hex("Jefe", "what do ya want for nothing?"), cases[1].mac);
}

TEST(CryptoDigestsTest, DigestsAreStableAndSeeEveryByte) {
    EXPECT_EQ(CryptoHelpers::Sha256Hex("slime"), CryptoHelpers::Sha256Hex("slime"));
    EXPECT_NE(CryptoHelpers::Sha256Hex("slime"), CryptoHelpers::Sha256Hex("slimE"));
    EXPECT_NE(CryptoHelpers::Sha256Hex(std::string("a\0b", 3)),
              CryptoHelpers::Sha256Hex(std::string("a\0c", 3)));
    // UTF-8 text is hashed as its bytes: "é" is c3 a9 (python3: hashlib.sha256("é".encode()).hexdigest()).
    EXPECT_EQ(CryptoHelpers::Sha256Hex("\xc3\xa9"),
              "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
}

// Key derivation vectors computed independently with Python's hashlib:
//   d = b"password" + b"saltsalt"
//   for _ in range(100): d = hashlib.sha1(d).digest()
//   d[:16].hex()  ->  18bdc3eebbc968d9ef6289881d0bf99e      (d.hex(): ...99e12896f81)
//   the same over "päss".encode() + bytes([1, 2, 3])  ->  aa4c40c795be4f24fe433ec7bde634b9
TEST(KeyDerivationTest, Pbkdf1Sha1MatchesAnIndependentComputation) {
    const std::vector<std::uint8_t> salt8 = {'s', 'a', 'l', 't', 's', 'a', 'l', 't'};
    EXPECT_EQ(ToHex(framework::Pbkdf1Sha1(TextBytes("password"), salt8, 100, 16)),
              "18bdc3eebbc968d9ef6289881d0bf99e");
    EXPECT_EQ(ToHex(framework::Pbkdf1Sha1(TextBytes("password"), salt8, 100, 20)),
              "18bdc3eebbc968d9ef6289881d0bf99e12896f81");
    const std::vector<std::uint8_t> salt3 = {1, 2, 3};
    EXPECT_EQ(ToHex(framework::Pbkdf1Sha1(TextBytes("p\xc3\xa4ss"), salt3, 100, 16)),
              "aa4c40c795be4f24fe433ec7bde634b9");
    // One iteration is a single SHA-1 of password and salt.
    EXPECT_EQ(ToHex(framework::Pbkdf1Sha1(TextBytes("ab"), std::vector<std::uint8_t>{'c'}, 1, 20)),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(KeyDerivationTest, BadCountsAndLengthsAreRefused) {
    EXPECT_THROW((void)framework::Pbkdf1Sha1(TextBytes("p"), {}, 0, 16), engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)framework::Pbkdf1Sha1(TextBytes("p"), {}, 100, 21), engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)framework::Pbkdf1Sha1(TextBytes("p"), {}, 100, 0), engine::ArgumentOutOfRangeError);
}

TEST(CryptoHelpersTest, RandomStringsHaveTheLengthAskedAndUseOnlyTheAlphabet) {
    EXPECT_EQ(CryptoHelpers::RandomString(0), "");
    EXPECT_EQ(CryptoHelpers::RandomString(-5), "");
    for (int length : {1, 7, 64, 1000}) {
        const std::string s = CryptoHelpers::RandomString(length);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(length));
        EXPECT_EQ(s.find_first_not_of(CryptoHelpers::kRandomAlphabet), std::string::npos) << s;
    }
    EXPECT_NE(CryptoHelpers::RandomString(32), CryptoHelpers::RandomString(32));
}

TEST(CryptoHelpersTest, RandomCharactersAreSpreadEvenlyOverTheAlphabet) {
    const std::string s = CryptoHelpers::RandomString(62 * 2000);
    std::vector<int> counts(CryptoHelpers::kRandomAlphabet.size(), 0);
    for (char c : s)
        ++counts[CryptoHelpers::kRandomAlphabet.find(c)];
    // Expected 2000 each; a biased draw (a plain modulo of a byte) gives the first 8 characters
    // about 2500.
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i], 2000, 250) << CryptoHelpers::kRandomAlphabet[i];
}

} // namespace
