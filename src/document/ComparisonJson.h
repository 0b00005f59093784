#pragma once

#include "image/SectionComparison.h"

#include <QJsonDocument>
#include <QString>

namespace tessaline {

// The comparison of two sections as one JSON document ("format": "tessaline-diff",
// "version": 1), the same facts as ComparisonLines. Its schema is docs/diff-json.md; change
// the version with any change that a reader of the old one would misread.
QJsonDocument ComparisonJson(const SectionComparison& comparison, const QString& nameA,
                             const QString& nameB);

} // namespace tessaline
