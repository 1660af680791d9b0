#include "CDDBAliasIndex.h"

#include "CDDBLocalFolder.h"
#include "CDDBParser.h"
#include "SafeFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

namespace CDDBAliasIndex {

namespace {

const QByteArray Magic = "TarvikCDDBAliases 1";
const QString CacheFolder = QStringLiteral("cddb");
// Far above the index of the largest local copy (a few aliases per entry).
constexpr qint64 MaxIndexBytes = qint64(64) << 20;

// The folder's state the index was made from: "." for the folder itself,
// then each category folder's name, with its modification time.
using TStamp = QList<QPair<QString, qint64>>;

// A folder changed this shortly before the index was made may change again
// within the same tick of the file system's clock, leaving its time as it
// was: such an index is made again at the next lookup, until the folder's
// times lie safely behind it.
constexpr qint64 RacyNanoseconds = 100'000'000;

qint64 Now()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 ModificationTime(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

TStamp StampOf(const QString &root, const QStringList &categories)
{
    TStamp stamp{{QStringLiteral("."), ModificationTime(root)}};
    for (const QString &category : categories)
        stamp.append({QFileInfo(category).fileName(), ModificationTime(category)});
    std::sort(stamp.begin(), stamp.end());
    return stamp;
}

QByteArray Encoded(const QString &s)
{
    return s.toUtf8().toPercentEncoding();
}

QString Decoded(const QByteArray &b)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(b));
}

QByteArray Serialise(const QString &root, qint64 built, const TStamp &stamp, const TAliasIndex &index)
{
    QByteArray out = Magic + '\n';
    out += "root " + Encoded(root) + '\n';
    out += "built " + QByteArray::number(built) + '\n';
    for (const auto &[name, time] : stamp)
        out += "stamp " + Encoded(name) + ' ' + QByteArray::number(time) + '\n';
    for (auto it = index.Files.cbegin(); it != index.Files.cend(); ++it)
        for (const QString &path : it.value())
            out += "alias " + Encoded(it.key()) + ' ' + Encoded(QDir(root).relativeFilePath(path)) + '\n';
    return out;
}

// The cached index when it is whole, made for this folder and this state.
bool Deserialise(const QByteArray &bytes, const QString &root, const TStamp &stamp, TAliasIndex &index)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines[0] != Magic || !bytes.endsWith('\n'))
        return false;
    TStamp cached;
    bool rootMatches = false;
    qint64 built = -1;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) { // the last piece is the empty one after the final '\n'
        const QList<QByteArray> f = lines[i].split(' ');
        if (f.size() == 2 && f[0] == "root") {
            rootMatches = Decoded(f[1]) == root;
        } else if (f.size() == 2 && f[0] == "built") {
            bool ok = false;
            built = f[1].toLongLong(&ok);
            if (!ok)
                return false;
        } else if (f.size() == 3 && f[0] == "stamp") {
            bool ok = false;
            cached.append({Decoded(f[1]), f[2].toLongLong(&ok)});
            if (!ok)
                return false;
        } else if (f.size() == 3 && f[0] == "alias") {
            const QString path = Decoded(f[2]);
            // an entry outside the folder is no entry of it
            if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
                return false;
            index.Files[Decoded(f[1])].append(root + QLatin1Char('/') + path);
        } else {
            return false;
        }
    }
    const bool settled = std::all_of(stamp.begin(), stamp.end(), [built](const auto &s) {
        return s.second < built - RacyNanoseconds;
    });
    return rootMatches && cached == stamp && settled;
}

TAliasIndex Build(const QStringList &categories)
{
    TAliasIndex index;
    for (const QString &category : categories) {
        QDirIterator files(category, QDir::Files | QDir::Hidden);
        while (files.hasNext()) {
            const QString path = QFileInfo(files.next()).absoluteFilePath();
            QByteArray bytes;
            if (SafeFiles::ReadRegularFile(path, MaxEntryFileSize, bytes) != SafeFiles::TReadStatus::Ok)
                continue;
            const QString name = files.fileName();
            for (const QString &id : ListedIds(bytes))
                // A file named by the identifier is found by its name.
                if (id != name || !IsValidDiscId(id))
                    index.Files[id].append(path);
        }
    }
    return index;
}

} // namespace

QString CacheFileName(const QString &root)
{
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(root), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') + CacheFolder
           + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".aliases");
}

QStringList ListedIds(const QByteArray &entryBytes)
{
    QStringList ids;
    for (QByteArray line : entryBytes.split('\n')) {
        if (!line.startsWith("DISCID="))
            continue;
        line = line.mid(7).trimmed();
        for (const QByteArray &id : line.split(',')) {
            const QString text = QString::fromLatin1(id.trimmed()).toLower();
            if (!text.isEmpty() && !ids.contains(text))
                ids << text;
        }
    }
    return ids;
}

TAliasIndex Load(const QString &folder, const QStringList &categories)
{
    const QString root = QFileInfo(folder).absoluteFilePath();
    const qint64 built = Now();
    const TStamp stamp = StampOf(root, categories);
    const QString cacheFile = CacheFileName(root);
    TAliasIndex index;
    QByteArray bytes;
    // A cache entry that is a link is never followed.
    if (!SafeFiles::Inspect(cacheFile).IsLink
        && SafeFiles::ReadRegularFile(cacheFile, MaxIndexBytes, bytes) == SafeFiles::TReadStatus::Ok
        && Deserialise(bytes, root, stamp, index))
        return index;

    index = Build(categories);
    const QFileInfo cache(cacheFile);
    QString error;
    SafeFiles::WriteFileInFolder(cache.dir().absolutePath().chopped(CacheFolder.size() + 1), CacheFolder,
                                 cache.fileName(), Serialise(root, built, stamp, index), error);
    return index;
}

} // namespace CDDBAliasIndex
