#include "document/OutputFiles.h"

#include "document/ExportFolder.h"
#include "document/FileAccess.h"
#include "document/FileBatch.h"
#include "document/Interruption.h"
#include "document/PathNames.h"
#include "formats/Error.h"

#include <exception>
#include <utility>
#include <vector>

namespace tessaline {

namespace {

// The batch of an export and the entries its record gets for the files handed to it.
class RecordedBatch {
public:
    explicit RecordedBatch(ExportFolder& folder) : folder_(folder), batch_(folder.durability()) {}

    // A file that cannot be written commits the ones before it, which are then recorded.
    void add(const QString& path, const Bytes& bytes) {
        try {
            batch_.add(path, bytes);
        } catch (const Interrupted&) {
            throw;
        } catch (const Error&) {
            if (const std::size_t replaced = batch_.committedCount(); replaced > 0)
                writeRecordOf(replaced);
            throw;
        }
        written_.emplace_back(FileNameOf(path), ExportRecord::EntryOf(bytes));
    }

    // The files and the record last. After a failure the record is written again for the
    // files that were replaced, so that the next export knows them for its own.
    void commit() {
        const std::size_t count = batch_.pendingCount();
        // An export that wrote nothing leaves the record as it was.
        if (count == 0)
            return;
        try {
            batch_.add(folder_.path() + ExportRecord::FileName, recordOf(count).toJson());
            batch_.commit();
        } catch (const Interrupted&) {
            throw;
        } catch (const Error&) {
            if (const std::size_t replaced = std::min(batch_.committedCount(), count); replaced > 0)
                writeRecordOf(replaced);
            throw;
        }
        folder_.record() = recordOf(count);
        written_.clear();
    }

private:
    ExportRecord recordOf(std::size_t files) const {
        ExportRecord record = folder_.record();
        for (std::size_t i = 0; i < files; ++i)
            record.set(written_[i].first, written_[i].second);
        return record;
    }

    void writeRecordOf(std::size_t files) noexcept {
        try {
            const ExportRecord record = recordOf(files);
            WriteFileAtomically(folder_.path() + ExportRecord::FileName, record.toJson(),
                                LinkRule::Replace);
            folder_.record() = record;
        } catch (...) {
            // The export's own failure is the one reported.
        }
    }

    ExportFolder& folder_;
    FileBatch batch_;
    std::vector<std::pair<QString, ExportRecord::Entry>> written_;
};

Bytes ContentsOf(OutputFile& file) {
    if (const auto* picture = std::get_if<QImage>(&file.Contents))
        return EncodeBitmap(*picture);
    return std::move(std::get<Bytes>(file.Contents));
}

} // namespace

void WriteOutputFiles(ExportFolder& folder, std::size_t planned,
                      const std::function<std::optional<OutputFile>()>& next) {
    RecordedBatch batch(folder);
    try {
        for (;;) {
            std::optional<OutputFile> file;
            Bytes contents;
            try {
                file = next();
                if (file)
                    contents = ContentsOf(*file);
            } catch (...) {
                // What came before stays written, as if each file had been saved on its own; a
                // failure of that commit is the one reported.
                const std::exception_ptr failure = std::current_exception();
                batch.commit();
                std::rethrow_exception(failure);
            }
            if (!file)
                break;
            batch.add(file->Path, contents);
        }
        batch.commit();
    } catch (const Interrupted& interrupted) {
        throw Interrupted(interrupted.reason(), 0, planned);
    }
}

} // namespace tessaline
