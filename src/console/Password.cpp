// The password dialog: its fixed layout and the check of the typed code.
#include "console/Password.h"

#include "console/AccessCodes.h"
#include "console/WindowFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace console {

// The dialog has a fixed size of 328 by 119 with an 11-pixel font, and every control is placed at
// absolute coordinates, so those numbers must stay in step with one another.
TfrmPassword::TfrmPassword(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Enter password"));
    QFont font;
    font.setFamilies(WindowFontFamilies());
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(328, 119);

    auto* label = new QLabel(QStringLiteral("Enter password to access additional settings"), this);
    label->move(16, 16);
    edPassword = new QLineEdit(this);
    edPassword->setGeometry(104, 40, 121, 21);
    edPassword->setEchoMode(QLineEdit::Password);
    // Sets the character that stands in for each typed character of the hidden password.
    edPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    btnCheck = new QPushButton(QStringLiteral("Check"), this);
    btnCheck->setGeometry(48, 80, 75, 25);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(200, 80, 75, 25);
    // Enter presses "Check" whichever control has the focus.
    btnCancel->setAutoDefault(false);
    btnCheck->setAutoDefault(false);
    btnCheck->setDefault(true);
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog may be shown more than once, so the previous attempt's text is cleared on every show
// and the focus is put in the field, letting typing start at once.
void TfrmPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edPassword->clear();
    edPassword->setFocus();
}

// The typed text is compared with three codes, and a match closes the dialog with its own result,
// Ok, Yes or Retry, which the caller reads from exec(). On a mismatch the error box appears and
// the dialog stays open with the wrong text still in the field.
void TfrmPassword::btnCheckClick() {
    const std::string typed = edPassword->text().toStdString();
    if (typed == kOkCode)
        done(Ok);
    else if (typed == kDeveloperCode)
        done(Yes);
    else if (typed == kRetryCode)
        done(Retry);
    else
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Wrong password!!!"));
}

} // namespace console
