#pragma once
// Text encryption for files and network messages: AES-128-CBC with PKCS#7 padding, Base64 text,
// MD5 checksums. The key string's first 16 UTF-8 bytes (zero-filled) serve as both key and IV, so
// texts written by earlier builds and by the server side stay readable.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class Encryption {
public:
    using Bytes = std::vector<uint8_t>;

    // The 16-byte AES key (also the IV): the key's UTF-8 bytes, cut or zero-filled to 16.
    static std::array<uint8_t, 16> GetRijndaelManaged(std::string_view secretKey);

    // Base64 of the AES encryption of the text's UTF-8 bytes.
    static std::string Encrypt(std::string_view plainText, std::string_view key);
    static std::string Encrypt(const Bytes& plainBytes, std::string_view key);
    static std::string EncryptNetworkMessage(std::string_view plainText, std::string_view key);

    // The plain text, or "" with the warning "Decode Exception: ..." when anything fails. result
    // (if given) hears true once the Base64 decoding succeeded and false on any failure.
    static std::string Decrypt(std::string_view encryptedText, std::string_view key,
                               const std::function<void(bool)>& result = {});
    // As Decrypt, without a callback; failures are logged as errors.
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view key);

    // MD5 as 32 upper-case hex digits.
    static std::string GetMD5Hash(std::string_view plainText);
    static std::string GetMD5Hash(const Bytes& plainBytes);

    // Encrypts "<MD5 of text>,<text>".
    static std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
    // True and result set when the text decrypts and its checksum matches; else false, result empty.
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                    std::optional<std::string>& result);

    // Strict Base64 (padding required, whitespace ignored); nullopt for text that is not Base64.
    static std::string ToBase64(const Bytes& bytes);
    static std::optional<Bytes> FromBase64(std::string_view text);

private:
    // Decrypts raw cipher bytes; nullopt with why on failure (bad length, bad padding).
    static std::optional<Bytes> DecryptBytes(const Bytes& cipher, std::string_view key, std::string& why);
    static std::string DecryptImpl(std::string_view encryptedText, std::string_view key,
                                   const std::function<void(bool)>& result, std::string& why);
};

}  // namespace wf
