#pragma once

#include <QFont>

namespace tessaline {

// The face every page and the about box are laid out for: 11 pixels whatever the screen's
// DPI, in a narrow sans (Liberation Sans Narrow from fonts-liberation, or a face of the same
// metrics), so that each caption fits the width its control was designed with.
QFont CaptionFont(const QFont& base);

} // namespace tessaline
