#pragma once

#include "formats/Bytes.h"

#include <QByteArray>

namespace tessaline {

// The SHA-256 of the bytes, its 32 bytes as they are (not hexadecimal). Taken with libcrypto,
// which hashes a 64 MiB firmware image in about 60 ms where QCryptographicHash takes 700.
QByteArray Sha256(ByteView bytes);

} // namespace tessaline
