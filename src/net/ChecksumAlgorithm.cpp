/*
 * Hashes a time stamp's decimal text, with the client salt appended, into an upper-case
 * hexadecimal digest.
 */
#include "net/ChecksumAlgorithm.h"

#include "foundation/Constants.h"
#include "foundation/Digest.h"
#include "foundation/StringUtils.h"

namespace bramble {

std::string ChecksumAlgorithm::Checksum(std::int64_t timestamp) {
    return StringUtils::ToUpper(Digest::ToHex(Digest::Md5(std::to_string(timestamp) + Constants::CLIENT_SALT)));
}

}  // namespace bramble
