/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the handling of
 * whitespace, padding and malformed text around them.
 */
#include "foundation/Base64.h"

#include <openssl/evp.h>

#include "foundation/NumberFormat.h"

namespace bramble::Base64 {
namespace {

int Convert(int (*codec)(unsigned char*, const unsigned char*, int), std::string_view input, std::string& output) {
    return codec(reinterpret_cast<unsigned char*>(output.data()), reinterpret_cast<const unsigned char*>(input.data()),
                 static_cast<int>(input.size()));
}

}  // namespace

std::string Encode(std::string_view bytes) {
    // Every started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
    // NUL. For 4 bytes that makes 8 + 1, and the resize then cuts the text to the 8 reported.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(Convert(EVP_EncodeBlock, bytes, text));
    return text;
}

std::string Decode(std::string_view text) {
    std::string compact(text);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const int padding = compact.ends_with("==") ? 2 : static_cast<int>(compact.ends_with('='));
    // Padding may stand only at the very end. With neither character present the search gives
    // npos, which passes.
    const bool wellFormed = compact.size() % 4 == 0 && compact.find_first_of("=-") >= compact.size() - padding;

    std::string bytes(compact.size() / 4 * 3, '\0');
    if (!wellFormed || Convert(EVP_DecodeBlock, compact, bytes) != std::ssize(bytes)) {
        throw FormatError("The text is not valid Base64");
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" yields 3, of which the last 2 are
    // dropped.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace bramble::Base64
