#include "MessageBoxes.h"

#include <QApplication>

namespace MessageBoxes {

namespace {

TAnswerer &answerer()
{
    // A function-local static, set by SetAnswerer and shared by every call.
    static TAnswerer a;
    return a;
}

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    // With an answerer set, no box is shown: its answer for the icon and text is returned, and the
    // buttons and default are ignored.
    if (answerer())
        return answerer()(icon, text);
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
    // Messages carry names, paths and servers' words: shown as they are,
    // never as HTML.
    box.setTextFormat(Qt::PlainText);
    // NoButton leaves the default to Qt's own choice.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec returns the pressed button's value, cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text)
{
    return show(parent, QMessageBox::Question, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QMessageBox::StandardButton AskYesNo(QWidget *parent, const QString &text)
{
    return show(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
}

QMessageBox::StandardButton Ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, icon, text, buttons, defaultButton);
}

void ShowMessage(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

void ShowWarning(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Warning, text, QMessageBox::Ok);
}

void ShowError(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void SetAnswerer(TAnswerer a)
{
    // Passing an empty function brings back the real boxes.
    answerer() = std::move(a);
}

} // namespace MessageBoxes
