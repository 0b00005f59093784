/*
 * Folds equal neighbouring boxes into one part with a count: A, A, B reads "A x2 | B", while A, B,
 * A stays three parts.
 */
#include "RecordingInterface.h"

namespace tessaline::hostile {

std::string RecordingInterface::summary() const {
    QStringList parts;
    for (qsizetype i = 0; i < boxes_.size();) {
        qsizetype repeats = 1;
        while (i + repeats < boxes_.size() && boxes_[i + repeats] == boxes_[i])
            ++repeats;
        parts.append(repeats == 1 ? boxes_[i] : boxes_[i] + QStringLiteral(" x%1").arg(repeats));
        i += repeats;
    }
    return parts.join(QStringLiteral(" | ")).toStdString();
}

} // namespace tessaline::hostile
