#pragma once
// The log of unexpected errors: one line per error, the date in the locale's
// short format, a space, the long time, ":" and the message.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ExceptionLog {

QString FormatLogLine(const QDateTime &when, const QLocale &locale, const QString &message);

// "Tarvik.log" in the per-user data folder (a program folder under /usr is
// not writable).
QString LogFilePath();

// The size the log grows to before it is started afresh.
constexpr qint64 MaxLogBytes = 1024 * 1024;

// Appends one line to the log, creating the file and its folder when needed.
// Only a regular file (or a link to one) is written to; anything else in
// the log's place (a pipe, a device, a folder) is left alone, without
// waiting for it. A line that would take the log past MaxLogBytes first
// renames it to the same name with ".1" (replacing an older one) and starts
// a new log. Returns false when the log cannot be written; the error is
// still shown.
bool AppendLogLine(const QString &path, const QString &line);

} // namespace ExceptionLog
