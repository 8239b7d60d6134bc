/*
 * Pins the exact output of the storage encryption: AES text as Base64, MD5 digests, texts that
 * carry their own check digits, and the strict Base64 reader underneath. Fixed vectors are checked
 * in both directions, so a change to key handling, padding or encoding that would make stored data
 * unreadable fails here. Bad input must produce a blank or absent result and a log line, not an
 * exception. The last test goes one layer up, where the storage settings decide whether file data
 * is encrypted at all.
 */
#include "framework/storage/Encryption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/storage/FileUtilities.h"
#include "framework/storage/StorageSettings.h"

namespace wf {
namespace {

// Vectors made once with the openssl command line, e.g.
//   K=61626364656600000000000000000000   # "abcdef", zero-filled to 16 bytes
//   printf 'Hello, Whiskerfall!' | openssl enc -aes-128-cbc -K $K -iv $K -base64 -A
//   printf 'Hello, Whiskerfall!' | openssl md5
TEST(Encryption, MatchesOpensslVectors) {
    // The same key and text must give the same cipher text each time, which fixed vectors rely on.
    // The 19-byte greeting is padded to 32 bytes, hence 44 Base64 characters; the empty text fills
    // one block of 16, hence 24.
    struct Case {
        std::string key, plain, cipher;
    };
    for (const auto& [key, plain, cipher] : std::vector<Case>{
             {"abcdef", "Hello, Whiskerfall!", "2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA="},
             // A 20-character key is cut to its first 16 bytes.
             {"abcdefghijklmnopqrst", "Hello, Whiskerfall!", "c/mLdVSdqfPK79229dF2ISYDuvkIgl/imz4UwqIe9+4="},
             {"abcdefghijklmnop", "Hello, Whiskerfall!", "c/mLdVSdqfPK79229dF2ISYDuvkIgl/imz4UwqIe9+4="},
             // PKCS#7 pads an empty text to a whole block.
             {"abcdef", "", "MihUM+Sa+2Q8l1GqKGE5WQ=="},
         }) {
        EXPECT_EQ(Encryption::Encrypt(plain, key), cipher) << key;
        EXPECT_EQ(Encryption::Decrypt(cipher, key), plain) << key;
        EXPECT_EQ(Encryption::DecryptNetworkMessage(cipher, key), plain) << key;
    }
}

TEST(Encryption, KeyIsCutOrZeroFilledToSixteenBytes) {
    const auto shortKey = Encryption::GetRijndaelManaged("abcdef");
    const auto longKey = Encryption::GetRijndaelManaged("abcdefghijklmnopqrst");
    // Six characters are followed by ten zero bytes. The zeros are built by count because a string
    // literal would end at the first of them.
    EXPECT_EQ(std::string(shortKey.begin(), shortKey.end()), std::string("abcdef") + std::string(10, '\0'));
    EXPECT_EQ(std::string(longKey.begin(), longKey.end()), "abcdefghijklmnop");
}

TEST(Encryption, Md5IsThirtyTwoUpperCaseDigits) {
    EXPECT_EQ(Encryption::GetMD5Hash("Hello, Whiskerfall!"), "84E031386549FA77D0ECC2B4F8ADB839");
    // The accented letter is two bytes in UTF-8, and the digest is taken over those bytes.
    EXPECT_EQ(Encryption::GetMD5Hash("h\xc3\xa9llo"), "BE50E8478CF24FF3595BC7307FB91B50");
    // The byte overload must agree with the text overload on the same content.
    EXPECT_EQ(Encryption::GetMD5Hash(std::vector<uint8_t>{'H', 'e', 'l', 'l', 'o', ',', ' ', 'W', 'h', 'i', 's', 'k',
                                                          'e', 'r', 'f', 'a', 'l', 'l', '!'}),
              "84E031386549FA77D0ECC2B4F8ADB839");
}

TEST(Encryption, ChecksumTextsAreCheckedExactly) {
    // The text is 12 characters long; with a comma and 32 digits it makes 45 bytes, padded to 48,
    // which is 64 Base64 characters.
    const std::string good = "kOGD1XvhJxJ+KNQcIikpkuoWg35G7/eOUvpHxiC9RlhxcH8PA0rv87wjCFymF8Gd";
    EXPECT_EQ(Encryption::EncryptWithChecksum("{\"coins\":50}", "abcdef"), good);
    struct Case {
        std::string cipher;
        std::optional<std::string> expected;
    };
    for (const auto& [cipher, expected] : std::vector<Case>{
             {good, "{\"coins\":50}"},
             {"IOUt92eR2n84avRxDsa/Qg==", std::nullopt},  // ",abc": the comma comes first
             {"O/kInoJz85weezfGD4WDXZSDSA2o+ozuUXzVHc8YVmlSmuwYqAj8Rmd56LG/cBlg", std::nullopt},  // wrong digits
             {"2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA=", std::nullopt},  // no comma at all
             {"not base64!", std::nullopt},
         }) {
        // Starts with a value so that a refused text is seen to clear the result, not merely leave
        // it alone.
        std::optional<std::string> result = "left over";
        EXPECT_EQ(Encryption::DecryptWithChecksum(cipher, "abcdef", result), expected.has_value()) << cipher;
        EXPECT_EQ(result, expected) << cipher;
    }
}

// The callback tells how far decoding got: a lone false means that the Base64 was unreadable,
// while true followed by false means that the bytes were read but did not decrypt.
TEST(Encryption, FailuresLogAndYieldBlankText) {
    // The errors are expected here, so they are kept off stderr and caught by the sink instead.
    Log::SetEchoToStderr(false);
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    struct Case {
        std::string text;
        std::vector<bool> told;  // what the result callback hears, in order
    };
    for (const auto& [text, told] : std::vector<Case>{
             {"not base64!", {false}},
             {"abc", {false}},                              // length not a multiple of four
             {"QUJD", {true, false}},                        // Base64, but not a whole cipher block
             {"2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA=", {true, false}},  // wrong key: bad padding
         }) {
        std::vector<bool> heard;
        lines.clear();
        EXPECT_EQ(Encryption::Decrypt(text, "zzzzzz", [&](bool ok) { heard.push_back(ok); }), "") << text;
        EXPECT_EQ(heard, told) << text;
        // One failure gives exactly one log line, even when the callback is told twice.
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].rfind("Decode Exception: ", 0), 0u) << lines[0];
    }
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
}

TEST(Encryption, Base64IsStrict) {
    EXPECT_EQ(Encryption::ToBase64({'a'}), "YQ==");
    EXPECT_EQ(Encryption::ToBase64({'a', 'b'}), "YWI=");
    EXPECT_EQ(Encryption::ToBase64({'a', 'b', 'c'}), "YWJj");
    // Spaces and line breaks between the characters are skipped.
    EXPECT_EQ(Encryption::FromBase64("YW Jj\n"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // Refused in turn: a length that is not a multiple of four, too much padding, data after the
    // padding, a letter behind an equals sign, and a character outside the alphabet.
    for (const char* bad : {"YQ=", "Y===", "YQ==YQ==", "YQ=a", "YW*j"}) EXPECT_FALSE(Encryption::FromBase64(bad)) << bad;
}

TEST(FileUtilitiesCoding, EncodesWithTheConfiguredKeyAndLeavesUndecodableTextAlone) {
    Log::SetEchoToStderr(false);
    // These settings are shared by the whole process, hence the reload at the end.
    StorageSettings::SetEncryptGame(true);
    StorageSettings::SetEncryptGameKey("abcdef");
    EXPECT_EQ(FileUtilities::EncodeData("Hello, Whiskerfall!"), "2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA=");
    EXPECT_EQ(FileUtilities::DecodeData("2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA="), "Hello, Whiskerfall!");
    // Text that cannot be decoded comes back as it was, so files written without encryption stay
    // readable while it is on.
    EXPECT_EQ(FileUtilities::DecodeData("plain {text}"), "plain {text}");
    StorageSettings::SetEncryptGame(false);
    EXPECT_EQ(FileUtilities::EncodeData("Hello"), "Hello");
    // With encryption off, even valid cipher text is passed through without being decoded.
    EXPECT_EQ(FileUtilities::DecodeData("2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA="),
              "2QxM5qhXDuR1RgWrgvKPBp0NrsRCv2mWYM8JNN7+SYA=");
    StorageSettings::Reload();
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace wf
