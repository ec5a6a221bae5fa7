// Answers to the modal dialogs a window's key opens, set up before the key is pressed: the
// dialog runs its own event loop, in which the answer comes.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace console {

// Runs `answer` on the next modal dialog, once it is open.
inline void OnNextDialog(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll->deleteLater();
            poll->stop();
            answer(dialog);
        }
    });
    poll->start(5);
}

// The file dialog is answered with `path`, then `then` answers the next dialog, if any.
inline void ChooseFile(const QString& path, std::function<void(QWidget*)> then = {}) {
    OnNextDialog([path, then](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        if (then)
            OnNextDialog(then);
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    });
}

} // namespace console
