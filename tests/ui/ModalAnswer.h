#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace tessaline::uitest {

// What a test saw of one modal window before answering it.
struct SeenModal {
    QString className;
    QString title;
    QString text;                                     // a message box's text
    std::vector<QMessageBox::StandardButton> buttons; // a message box's buttons
    Qt::TextFormat textFormat = Qt::AutoText;         // how a message box reads its text
};

// Answers the modal windows the code under test opens, one scripted answer each, in order:
// it watches QApplication::activeModalWidget() from a timer, so it works with real boxes and
// dialogs that run their own event loop. A modal window without an answer left is rejected
// (and noted), so a test never hangs on it.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswers(std::vector<Answer> answers);
    ~ModalAnswers() override;

    const std::vector<SeenModal>& seen() const { return seen_; }
    int unanswered() const { return unanswered_; }

    // Common answers.
    static Answer Click(QMessageBox::StandardButton button);
    static Answer PressEscape(); // the Escape key
    static Answer PressEnter();  // the Return key: the default button
    static Answer CloseWindow(); // the title bar's close button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    std::deque<Answer> answers_;
    std::vector<SeenModal> seen_;
    QPointer<QWidget> lastAnswered_;
    QTimer timer_;
    int unanswered_ = 0;
};

} // namespace tessaline::uitest
