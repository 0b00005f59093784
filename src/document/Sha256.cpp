/*
 * Hashes in one libcrypto call into a buffer of the largest digest size, then cuts it to the
 * length reported; a failed call throws Error.
 */
#include "document/Sha256.h"

#include "formats/Error.h"

#include <openssl/evp.h>

namespace tessaline {

QByteArray Sha256(ByteView bytes) {
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()),
                   &length, EVP_sha256(), nullptr) != 1)
        throw Error("Cannot compute a SHA-256");
    digest.truncate(static_cast<qsizetype>(length));
    return digest;
}

} // namespace tessaline
