/*
 * Encrypts text or bytes with AES-128 in CBC mode through OpenSSL, writes the result as Base64 and
 * reads it back, and makes MD5 digests. Decrypting runs the encrypting path backwards: Base64,
 * cipher, text. The inner steps pass a reason up in why, which stays empty on success and is
 * logged by the outer methods. The checksum pair puts a digest in front of the text before
 * encrypting and compares it after decrypting. Both directions must derive the key in the same
 * way, or existing data can no longer be read.
 */
#include "framework/storage/Encryption.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace wf {
namespace {

constexpr char kBase64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64Chars: 'b' gives 27 and '0' gives 52. Characters outside the alphabet give
// -1, '=' among them, so the caller has to deal with padding first.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Writes the high half of each byte first, so 0x3F becomes "3F". The bytes must be unsigned, since
// a negative value would index outside kHex.
std::string HexUpper(const unsigned char* data, size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kHex[data[i] >> 4]);
        out.push_back(kHex[data[i] & 0xF]);
    }
    return out;
}

}  // namespace

std::array<uint8_t, 16> Encryption::GetRijndaelManaged(std::string_view secretKey) {
    // Starts as zeros, so a short key is filled up at the end: "abc" gives three bytes and 13
    // zeros. Bytes of a longer key after the sixteenth are ignored.
    std::array<uint8_t, 16> key{};
    for (size_t i = 0; i < key.size() && i < secretKey.size(); ++i) key[i] = static_cast<uint8_t>(secretKey[i]);
    return key;
}

std::string Encryption::Encrypt(std::string_view plainText, std::string_view key) {
    return Encrypt(Bytes(plainText.begin(), plainText.end()), key);
}

std::string Encryption::Encrypt(const Bytes& plainBytes, std::string_view key) {
    const auto k = GetRijndaelManaged(key);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become
    // 32.
    Bytes out(plainBytes.size() + 16);
    int len1 = 0;
    int len2 = 0;
    // The key bytes also serve as the initial vector, so decrypting has to pass them in both
    // places too.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k.data(), k.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &len1, plainBytes.data(), static_cast<int>(plainBytes.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + len1, &len2) != 1) {
        Log::Error("Encrypt: the cipher could not be set up");
        return {};
    }
    out.resize(static_cast<size_t>(len1 + len2));
    return ToBase64(out);
}

std::string Encryption::EncryptNetworkMessage(std::string_view plainText, std::string_view key) {
    return Encrypt(plainText, key);
}

std::optional<Encryption::Bytes> Encryption::DecryptBytes(const Bytes& cipher, std::string_view key,
                                                          std::string& why) {
    // Padding makes even an empty text one full block long, so empty input cannot be a result of
    // Encrypt.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        why = "the encrypted data has a length that is not a whole number of blocks";
        return std::nullopt;
    }
    const auto k = GetRijndaelManaged(key);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    Bytes out(cipher.size() + 16);
    int len1 = 0;
    int len2 = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k.data(), k.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &len1, cipher.data(), static_cast<int>(cipher.size())) != 1) {
        why = "the cipher could not be set up";
        return std::nullopt;
    }
    // The last block is held back until here, where its padding is checked; a wrong key or damaged
    // data usually shows up at this step.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len1, &len2) != 1) {
        why = "padding is invalid and cannot be removed";
        return std::nullopt;
    }
    // Cuts off the padding and the spare room: for 20 bytes of text, the update gives 16 and the
    // final step 4.
    out.resize(static_cast<size_t>(len1 + len2));
    return out;
}

std::string Encryption::DecryptImpl(std::string_view encryptedText, std::string_view key,
                                    const std::function<void(bool)>& result, std::string& why) {
    auto cipher = FromBase64(encryptedText);
    if (!cipher) {
        why = "the input is not a valid Base64 text";
        return {};
    }
    if (result) result(true);
    auto plain = DecryptBytes(*cipher, key, why);
    if (!plain) return {};
    return std::string(plain->begin(), plain->end());
}

std::string Encryption::Decrypt(std::string_view encryptedText, std::string_view key,
                                const std::function<void(bool)>& result) {
    std::string why;
    std::string plain = DecryptImpl(encryptedText, key, result, why);
    // An empty text can be a correct result, so failure is read from why and not from plain.
    if (!why.empty()) {
        Log::Warning("Decode Exception: " + why);
        if (result) result(false);
        return {};
    }
    return plain;
}

std::string Encryption::DecryptNetworkMessage(std::string_view encryptedText, std::string_view key) {
    std::string why;
    std::string plain = DecryptImpl(encryptedText, key, {}, why);
    // Unlike in Decrypt, a failure is logged as an error, and there is no callback to tell.
    if (!why.empty()) {
        Log::Error("Decode Exception:" + why);
        return {};
    }
    return plain;
}

std::string Encryption::GetMD5Hash(std::string_view plainText) {
    return GetMD5Hash(Bytes(plainText.begin(), plainText.end()));
}

std::string Encryption::GetMD5Hash(const Bytes& plainBytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(plainBytes.data(), plainBytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        Log::Error("GetMD5Hash: MD5 is not available");
        return {};
    }
    // MD5 fills 16 bytes of the buffer, which gives 32 characters.
    return HexUpper(digest, size);
}

std::string Encryption::EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    // The layout is digest, comma, text; DecryptWithChecksum relies on this order.
    std::string text = GetMD5Hash(plainText);
    text += ',';
    text += plainText;
    return Encrypt(text, key);
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                     std::optional<std::string>& result) {
    // Cleared first, so that every return of false leaves it without a value.
    result.reset();
    const std::string text = Decrypt(encryptedText, key);
    // The digest holds no comma, so the first one is the separator and later ones belong to the
    // text: "a,b" comes back whole.
    const size_t comma = text.find(',');
    // A failed decryption gives an empty text, which has no comma and ends here.
    if (comma == std::string::npos || comma == 0) return false;
    std::string body = text.substr(comma + 1);
    // The comparison is case-sensitive and relies on GetMD5Hash writing upper case.
    if (text.compare(0, comma, GetMD5Hash(body)) != 0) return false;
    result = std::move(body);
    return true;
}

std::string Encryption::ToBase64(const Bytes& bytes) {
    std::string out;
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap round for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kBase64Chars[(v >> 18) & 63];
        out += kBase64Chars[(v >> 12) & 63];
        out += kBase64Chars[(v >> 6) & 63];
        out += kBase64Chars[v & 63];
    }
    // One or two bytes left over are filled with zero bits and marked by '=': "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        const uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kBase64Chars[(v >> 18) & 63];
        out += kBase64Chars[(v >> 12) & 63];
        out += rest == 2 ? kBase64Chars[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Encryption::Bytes> Encryption::FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // Counted without white space, so wrapped lines are accepted. An empty text passes and gives
    // empty bytes, not a failure.
    if (clean.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int pad = 0;
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = clean[i + j];
            if (c == '=') {
                // Padding only at the very end, at most two characters, nothing after it.
                if (!last || j < 2) return std::nullopt;
                ++pad;
                // Shifts as a real digit would, so the bytes keep their places: "TQ==" makes v
                // 0x4D0000, whose top byte is "M".
                v <<= 6;
                continue;
            }
            // Refuses a digit after padding, as in "TQ=A".
            if (pad > 0) return std::nullopt;
            const int value = Base64Value(c);
            if (value < 0) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(value);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        // Each '=' stands for one byte fewer: one leaves two bytes of the group, two leave one.
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

}  // namespace wf
