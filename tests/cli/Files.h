#pragma once

#include "formats/Bytes.h"

#include <QString>

namespace tessaline::clitest {

// Whole files, for what the tool reads and writes; a failure throws.
Bytes ReadBytes(const QString& path);
void WriteBytes(const QString& path, ByteView bytes);

} // namespace tessaline::clitest
