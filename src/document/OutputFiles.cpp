#include "document/OutputFiles.h"

#include "document/FileAccess.h"
#include "document/FileBatch.h"

#include <exception>

namespace tessaline {

void WriteOutputFiles(const std::function<std::optional<OutputFile>()>& next) {
    FileBatch batch;
    for (;;) {
        std::optional<OutputFile> file;
        try {
            file = next();
        } catch (...) {
            // What came before stays written, as if each file had been saved on its own; a
            // failure of that commit is the one reported.
            const std::exception_ptr failure = std::current_exception();
            batch.commit();
            std::rethrow_exception(failure);
        }
        if (!file)
            break;
        if (const auto* picture = std::get_if<QImage>(&file->Contents))
            SaveBitmap(batch, file->Path, *picture);
        else
            batch.add(file->Path, std::get<Bytes>(file->Contents));
    }
    batch.commit();
}

} // namespace tessaline
