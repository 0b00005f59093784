/*
 * Plays the user for code that blocks in a modal window: a 5 ms timer keeps firing inside the
 * window's own event loop, and each tick looks for a modal window not yet handled. Such a window
 * is recorded first and then given the next answer. The widget is remembered until it hides, so
 * one window never uses up two answers. The object has to be created before the call that opens
 * the window.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace tessaline::uitest {

ModalAnswers::ModalAnswers(std::vector<Answer> answers) : answers_(answers.begin(), answers.end()) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::poll);
    timer_.start(5);
}

ModalAnswers::~ModalAnswers() {
    timer_.stop();
}

void ModalAnswers::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == lastAnswered_ || !modal->isVisible())
        return;
    // A dialog kept for reuse (the colour dialog) opens again as the same widget; once it
    // has been hidden it counts as a new modal window.
    lastAnswered_ = modal;
    modal->installEventFilter(this);

    SeenModal seen{modal->metaObject()->className(), modal->windowTitle(), {}, {}};
    // Other kinds of window keep an empty text and no buttons in the record.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        seen.textFormat = box->textFormat();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.push_back(box->standardButton(button));
    }
    seen_.push_back(seen);

    if (answers_.empty()) {
        ++unanswered_;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // The answer leaves the queue before it runs, because it may open another modal window whose
    // event loop calls poll() again; that call must find the next answer, not this one.
    const Answer answer = answers_.front();
    answers_.pop_front();
    answer(modal);
}

bool ModalAnswers::eventFilter(QObject* watched, QEvent* event) {
    // Hiding is the signal rather than destruction, since a reused dialog is never destroyed
    // between two openings.
    if (event->type() == QEvent::Hide && watched == lastAnswered_) {
        watched->removeEventFilter(this);
        lastAnswered_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

ModalAnswers::Answer ModalAnswers::Click(QMessageBox::StandardButton which) {
    return [which](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QAbstractButton* button = box != nullptr ? box->button(which) : nullptr;
        // A missing button fails the test but still closes the window, so the code waiting on it
        // can return.
        if (button == nullptr) {
            ADD_FAILURE_AT(__FILE__, __LINE__)
                << "no such button on " << modal->metaObject()->className();
            modal->close();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

ModalAnswers::Answer ModalAnswers::PressEscape() {
    return [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); };
}

ModalAnswers::Answer ModalAnswers::PressEnter() {
    return [](QWidget* modal) {
        QWidget* focused = modal->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : modal, Qt::Key_Return);
    };
}

ModalAnswers::Answer ModalAnswers::CloseWindow() {
    return [](QWidget* modal) { modal->close(); };
}

} // namespace tessaline::uitest
