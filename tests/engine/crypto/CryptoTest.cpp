// MD5, AES-128-CBC with PKCS7 and Base64 against published vectors, and the inputs each must refuse.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"

namespace {

using engine::AesCbc;
using engine::Base64;

// Compares the digest, cipher and text encoding with fixed vectors, and checks that malformed
// input is refused. The hex helpers turn written-out vectors into the raw bytes the functions
// take. Decrypt and Decode return an optional, so a refusal is distinct from a valid empty result.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    // The bound i + 1 skips an odd last digit: "abc" gives the single byte AB.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// FitToBlock cuts or pads without complaint, so the text must be exactly 32 digits for the block
// to be the one written.
AesCbc::Block BlockFromHex(const std::string& hex) { return AesCbc::FitToBlock(FromHex(hex)); }

TEST(Md5Test, RfcVectorsInLowercaseHex) {
    EXPECT_EQ(engine::Md5::HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::Md5::HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(engine::Md5::HexDigest("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(engine::Md5::HexDigest(std::string("a\0b", 3)), engine::Md5::HexDigest(std::string("a\0b", 3)));
    // Differing from the digest of "a" shows that hashing does not stop at the zero byte.
    EXPECT_NE(engine::Md5::HexDigest(std::string("a\0b", 3)), engine::Md5::HexDigest("a"));
}

TEST(AesCbcTest, NistVectorThenAFullPaddingBlock) {
    // SP 800-38A F.2.1, first block.
    const AesCbc::Block key = BlockFromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const AesCbc::Block iv = BlockFromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = AesCbc::Encrypt(plain, key, iv);
    ASSERT_EQ(cipher.size(), 32u) << "a whole block of padding follows a whole block of text";
    EXPECT_EQ(cipher.substr(0, 16), FromHex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(AesCbc::Decrypt(cipher, key, iv), plain);
}

TEST(AesCbcTest, RoundTripsAnyLengthAndRefusesBrokenCipherText) {
    const AesCbc::Block key = AesCbc::FitToBlock("short");
    const AesCbc::Block iv = AesCbc::FitToBlock("1234567890123456");
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        const std::string plain(length, 'x');
        const std::string cipher = AesCbc::Encrypt(plain, key, iv);
        // Padding adds 1 to 16 bytes: lengths 0 and 15 give 16, 16 and 17 give 32, and 1000 gives
        // 1008.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(AesCbc::Decrypt(cipher, key, iv), plain);
    }
    const std::string cipher = AesCbc::Encrypt("hello lawn", key, iv);
    // Even empty text encrypts to one block, so empty cipher text cannot be genuine.
    EXPECT_FALSE(AesCbc::Decrypt("", key, iv));
    EXPECT_FALSE(AesCbc::Decrypt(cipher.substr(0, 15), key, iv));
    // A wrong key can by chance yield valid padding, roughly once in 256, so this result belongs
    // to these fixed values; changing the key or the text may change it.
    EXPECT_FALSE(AesCbc::Decrypt(cipher, AesCbc::FitToBlock("other key"), iv)) << "the padding shows the wrong key";
}

TEST(AesCbcTest, KeyTextIsCutAfterSixteenBytesOrFilledWithZeros) {
    const AesCbc::Block cut = AesCbc::FitToBlock("0123456789abcdefXYZ");
    EXPECT_EQ(std::string(cut.begin(), cut.end()), "0123456789abcdef");
    const AesCbc::Block filled = AesCbc::FitToBlock("abc");
    EXPECT_EQ(std::string(filled.begin(), filled.end()), std::string("abc") + std::string(13, '\0'));
}

TEST(Base64Test, RfcVectorsBothWays) {
    // Lengths 1, 2 and 3 cover two, one and no padding signs. The last row brings in + and / and a
    // leading zero byte, hence its explicit length.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [bytes, text] : vectors) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
}

TEST(Base64Test, RefusesEverythingButOneSpellingOfTheBytes) {
    // The last two have correct length and padding but set bits that belong to no byte: h is 33,
    // binary 100001, where only the top two bits count, so "Zg==" is the accepted spelling.
    for (const char* text : {"Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm9*", "Zm=v", "Zm9vY", "====", "Zh==", "Zm9="}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text));
    }
}

TEST(SecureRandomTest, GivesLowercaseHexOfTheLengthAskedAndDiffersBetweenDraws) {
    const std::string first = engine::SecureRandom::HexBytes(16);
    // Two digits per byte, so 16 bytes give 32 characters.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(first, engine::SecureRandom::HexBytes(16));
    EXPECT_EQ(engine::SecureRandom::HexBytes(0), "");
}

}  // namespace
