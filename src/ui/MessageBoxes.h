#pragma once

#include <QString>

class QWidget;

namespace tessaline {

// The program's modal boxes. Information and error boxes offer Yes only; a confirmation
// offers Yes and No and goes on only on Yes (closing it counts as No); the size warning
// offers Yes and No but stops only on No (closing it counts as Yes); the plain box has OK.
// Every box shows its text as plain characters. Yes is the default button (Enter), except in
// a question that throws work away or replaces what cannot be had back, whose default is No.
void ShowInformationBox(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const QString& text);
void ShowWarningBox(QWidget* parent, const QString& text); // Yes only
enum class DefaultAnswer { Yes, No };
bool AskConfirmation(QWidget* parent, const QString& text,
                     DefaultAnswer preset = DefaultAnswer::Yes);
bool AskSizeWarning(QWidget* parent, const QString& text);
void ShowPlainBox(QWidget* parent, const QString& text);
// A report, one item a line: an information box with Yes. A long one shows its first lines
// and the whole of it under "Show Details...", so that the box stays on the screen.
void ShowReportBox(QWidget* parent, const QString& text);
// The conflicts of a mod pack: "Apply the Others" (true) or "Cancel", the default, which
// Escape and closing the box also mean. Laid out as a report.
bool AskToApplyOthers(QWidget* parent, const QString& text);

} // namespace tessaline
