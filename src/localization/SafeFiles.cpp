#include "SafeFiles.h"

#include "uResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFiles {

namespace {

QString SystemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Closes a descriptor when it goes out of scope.
class TFd {
public:
    explicit TFd(int fd = -1)
        : FFd(fd)
    {
    }
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int get() const { return FFd; }
    bool ok() const { return FFd >= 0; }
    int release()
    {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

// A pipe would make open() wait for a writer and a terminal would become
// the process's own: neither may happen while looking at a file.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

TFileKind KindOf(const struct stat &st)
{
    if (S_ISREG(st.st_mode))
        return TFileKind::Regular;
    if (S_ISDIR(st.st_mode))
        return TFileKind::Directory;
    if (S_ISBLK(st.st_mode))
        return TFileKind::BlockDevice;
    return TFileKind::Other;
}

} // namespace

TFileInfo Inspect(const QString &path)
{
    TFileInfo info;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::lstat(name.constData(), &st) != 0)
        return info;
    info.IsLink = S_ISLNK(st.st_mode);
    if (info.IsLink && ::stat(name.constData(), &st) != 0)
        return info;
    info.Kind = KindOf(st);
    info.Size = qint64(st.st_size);
    return info;
}

TReadStatus ReadRegularFile(const QString &path, qint64 maxSize, QByteArray &bytes, QString *systemError)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    TFd fd(name.isEmpty() ? -1 : ::open(name.constData(), ReadFlags));
    if (!fd.ok()) {
        const int err = name.isEmpty() ? ENOENT : errno;
        if (systemError)
            *systemError = SystemText(err);
        return err == ENOENT ? TReadStatus::Missing : TReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        if (systemError)
            *systemError = SystemText(errno);
        return TReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return TReadStatus::NotRegular;
    if (qint64(st.st_size) > maxSize)
        return TReadStatus::TooLarge;
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // nothing to read now from a file that said it had something:
            // what arrived is all there is
            if (errno == EAGAIN)
                break;
            if (systemError)
                *systemError = SystemText(errno);
            bytes.clear();
            return TReadStatus::Failed;
        }
        got += n;
    }
    bytes.truncate(got);
    return TReadStatus::Ok;
}

bool IsRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    TFd fd(name.isEmpty() ? -1 : ::open(name.constData(), ReadFlags));
    struct stat st {};
    return fd.ok() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

namespace {

qint64 MilliSeconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Writes bytes into a new file in the folder dirFd and gives it the name
// fileName, replacing the file `old` describes (null when there is none).
// 0, or the system's error; on an error the new file is gone again.
int ReplaceInFolder(int dirFd, const QByteArray &fileName, const QByteArray &bytes, const struct stat *old)
{
    // A new file beside the old one, which then takes its name: rename
    // replaces whatever the name is at that moment and never writes
    // through it.
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempName = fileName + ".tarvik-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::openat(dirFd, tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      old ? (old->st_mode & 07777) : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return errno;
    TFd temp(fd);
    auto discard = [&](int err) {
        ::unlinkat(dirFd, tempName.constData(), 0);
        return err;
    };
    if (old)
        ::fchmod(temp.get(), old->st_mode & 07777);
    // Straight to the descriptor: a short write or an error shows at once,
    // where a buffer would lose its tail when the disk fills and still
    // look written.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(temp.get(), bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return discard(errno);
        }
        written += n;
    }
    if (::fsync(temp.get()) != 0)
        return discard(errno);
    // Readers that remember a file by its size and modification time to the
    // millisecond (QSettings does) must see a file replaced within the same
    // millisecond as changed.
    struct stat now {};
    if (old && ::fstat(temp.get(), &now) == 0 && MilliSeconds(now.st_mtim) <= MilliSeconds(old->st_mtim)) {
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        const qint64 later = MilliSeconds(old->st_mtim) + 1;
        times[1].tv_sec = time_t(later / 1000);
        times[1].tv_nsec = long(later % 1000) * 1000000;
        ::futimens(temp.get(), times);
    }
    const int closed = ::close(temp.release());
    if (closed != 0 && errno != EINTR)
        return discard(errno);
    if (::renameat(dirFd, tempName.constData(), dirFd, fileName.constData()) != 0)
        return discard(errno);
    return 0;
}

} // namespace

QString UnwritableTargetReason(const QString &path)
{
    if (path.isEmpty())
        return Str(9610);
    const TFileInfo f = Inspect(path);
    switch (f.Kind) {
    case TFileKind::Missing: return f.IsLink ? Str(9705) : QString();
    case TFileKind::Regular: return {};
    case TFileKind::Directory: return Str(9720);
    default: return Str(9725);
    }
}

bool WriteFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (const QString why = UnwritableTargetReason(path); !why.isEmpty())
        return fail(why);
    // A link to a regular file stays a link: the file it leads to is the
    // one replaced.
    QString target = QFileInfo(path).absoluteFilePath();
    if (Inspect(path).IsLink)
        target = QFileInfo(path).canonicalFilePath();
    const QFileInfo where(target);
    TFd dirFd(::open(QFile::encodeName(where.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.ok())
        return fail(SystemText(errno));
    const QByteArray fileName = QFile::encodeName(where.fileName());
    struct stat old {};
    const bool exists = ::fstatat(dirFd.get(), fileName.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    // what changed since the look above is refused all the same
    if (exists && !S_ISREG(old.st_mode))
        return fail(Str(9725));
    if (const int err = ReplaceInFolder(dirFd.get(), fileName, bytes, exists ? &old : nullptr))
        return fail(SystemText(err));
    return true;
}

bool WriteFileInFolder(const QString &root, const QString &folder, const QString &name, const QByteArray &bytes,
                       QString &error)
{
    const QString shown = QDir::cleanPath(root + QLatin1Char('/') + folder + QLatin1Char('/') + name);
    auto fail = [&](const QString &why) {
        error = Str(9925).arg(shown, why);
        return false;
    };
    if (!IsPlainName(folder) || !IsPlainName(name))
        return fail(Str(9930));
    if (!QDir().mkpath(root))
        return fail(Str(9935).arg(root));

    TFd rootFd(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd.ok())
        return fail(SystemText(errno));
    const QByteArray folderName = QFile::encodeName(folder);
    if (::mkdirat(rootFd.get(), folderName.constData(), 0777) != 0 && errno != EEXIST)
        return fail(SystemText(errno));
    // O_NOFOLLOW: a category folder that is a link would lead the file out.
    TFd dirFd(::openat(rootFd.get(), folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dirFd.ok()) {
        if (errno == ELOOP || errno == ENOTDIR)
            return fail(Str(9940).arg(QDir::cleanPath(root + QLatin1Char('/') + folder)));
        return fail(SystemText(errno));
    }

    const QByteArray fileName = QFile::encodeName(name);
    struct stat old {};
    const bool exists = ::fstatat(dirFd.get(), fileName.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fail(Str(9945));

    if (const int err = ReplaceInFolder(dirFd.get(), fileName, bytes, exists ? &old : nullptr))
        return fail(SystemText(err));
    return true;
}

} // namespace SafeFiles
