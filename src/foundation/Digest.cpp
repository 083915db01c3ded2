#include "foundation/Digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace bramble::Digest {
namespace {

std::string Compute(const EVP_MD* algorithm, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, algorithm, nullptr) != 1) {
        throw std::runtime_error("The digest is not available");
    }
    return {digest, digest + length};
}

}  // namespace

std::string Md5(std::string_view bytes) { return Compute(EVP_md5(), bytes); }

std::string Sha256(std::string_view bytes) { return Compute(EVP_sha256(), bytes); }

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return text;
}

}  // namespace bramble::Digest
