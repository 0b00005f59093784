#pragma once

#include <QString>

namespace tessaline::cli {

// Results go to stdout, messages to stderr, all as UTF-8: the section's own texts mix
// English and French ("Erreur de décompression").
void PrintResult(const QString& line);      // one line, newline added
void PrintMessage(const QString& line);     // one line, newline added
void PrintResultText(const QString& text);  // as it stands
void PrintMessageText(const QString& text); // as it stands

} // namespace tessaline::cli
