#include "ExceptionLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ExceptionLog {

namespace {

// The locale's long time format names the time zone; the log line has only
// hours, minutes and seconds, as the desktop's own long time shows them.
QString longTimeWithoutZone(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

} // namespace

QString FormatLogLine(const QDateTime &when, const QLocale &locale, const QString &message)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), longTimeWithoutZone(locale)) + QLatin1Char(':') + message;
}

QString LogFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/Tarvik.log");
}

bool AppendLogLine(const QString &path, const QString &line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    // Opened without waiting: a pipe or device put in the log's place must
    // not hold the program at its first error. Only a regular file is
    // written to.
    const auto openLog = [&name] {
        return ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    };
    int fd = openLog();
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    if (st.st_size > 0 && st.st_size + bytes.size() > MaxLogBytes) {
        // The log is kept small: the full one becomes the previous log,
        // replacing an older one, and a new log begins.
        ::close(fd);
        const QByteArray previous = QFile::encodeName(path + QStringLiteral(".1"));
        if (::rename(name.constData(), previous.constData()) != 0)
            return false;
        fd = openLog();
        if (fd < 0)
            return false;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
    }
    // The descriptor is blocking again: a regular file never waits, and a
    // short write is reported.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    const bool closed = ::close(fd) == 0;
    return written == bytes.size() && closed;
}

} // namespace ExceptionLog
