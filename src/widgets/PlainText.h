#pragma once
// Text from outside (file names, paths, server replies, entry fields,
// language-module strings) is shown as plain text everywhere. A label
// left to guess its format (Qt::AutoText) renders anything that looks like
// HTML, and an <img src=...> in it makes Qt read that file: a device or a
// pipe would eat the memory or block the program for ever.

#include <QString>

class QCoreApplication;
class QWidget;

namespace PlainText {

// Every label in root (itself included) that would guess its format shows
// its text as plain text. A label set to Qt::RichText on purpose keeps it:
// the program writes such text itself and escapes what it puts in from
// outside (QString::toHtmlEscaped). Windows call it once they are built.
void MakeLabelsPlain(QWidget *root);

// A tool tip's text as Qt shows it literally: unchanged unless it would be
// taken for HTML, then escaped.
QString ToolTipText(const QString &text);

// Tool tips of every widget in the application show their text literally
// (ToolTipText): a tool tip, too, renders what looks like HTML.
void InstallPlainToolTips(QCoreApplication *app);

} // namespace PlainText
