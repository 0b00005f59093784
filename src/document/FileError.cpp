#include "document/FileError.h"

#include "document/PathNames.h"
#include "formats/Error.h"

namespace tessaline {

void ThrowFileError(const QString& what, const QString& path, const QString& reason) {
    throw Error((what + QStringLiteral(" \"") + FileNameOf(path) + QStringLiteral("\": ") + reason)
                    .toStdString());
}

} // namespace tessaline
