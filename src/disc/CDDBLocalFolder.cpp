/*
 * Works on a local CDDB folder laid out as category folders holding one file per disc identifier.
 * Category and identifier names are validated before they form paths. Loading keeps at most
 * EntryTableSize entries with a sorted artist list. Lookup tries the file named by the identifier
 * first and then the CDDBAliasIndex candidates. Writing uses the line end found in the folder's
 * existing files. CategoryFolders, in directory listing order, is shared by loading, lookup and
 * line-end detection, and entries are read through SafeFiles::ReadRegularFile with
 * MaxEntryFileSize.
 */
#include "CDDBLocalFolder.h"

#include "CDDBAliasIndex.h"
#include "CDDBParser.h"
#include "SafeFiles.h"
#include "uResource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

QString CategoryOfPath(const QString &path)
{
    // The name of the containing directory: "/cddb/rock/1234abcd" gives "rock".
    return QFileInfo(path).dir().dirName();
}

bool IsValidCategory(const QString &category)
{
    // Anchored, so the whole name must consist of these characters: "rock" passes, while "" or
    // "../x" fail.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    return re.match(category).hasMatch();
}

bool IsValidDiscId(const QString &discId)
{
    // Exactly eight hexadecimal digits in either letter case; "1234ABCD" passes, "1234abc" fails.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{8}")));
    return re.match(discId).hasMatch();
}

bool LocalCopyFileName(const QString &root, const QString &category, const QString &discId, QString &fileName,
                       QString &error)
{
    if (!IsValidCategory(category)) {
        error = Str(9855).arg(category);
        return false;
    }
    if (!IsValidDiscId(discId)) {
        error = Str(9860).arg(discId);
        return false;
    }
    // root is joined without a separator, so it must already end with "/": "/cddb/", "rock" and
    // "1234abcd" give "/cddb/rock/1234abcd".
    fileName = root + category + QLatin1Char('/') + discId;
    return true;
}

namespace {

// Category folders in listing order (not sorted: a local copy of the whole
// database holds a handful of folders but hundreds of thousands of files).
QStringList CategoryFolders(const QString &root)
{
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext())
        folders << it.next();
    return folders;
}

// Regular files only: a pipe or device node among the entries would block.
constexpr QDir::Filters EntryFileFilter = QDir::Files | QDir::Hidden;

// disc is left untouched unless the file reads, parses and lists discId.
bool ReadIfListed(const QString &path, const QString &discId, TCDDBDisc &disc)
{
    QByteArray bytes;
    if (SafeFiles::ReadRegularFile(path, MaxEntryFileSize, bytes) != SafeFiles::TReadStatus::Ok)
        return false;
    const TCDDBDisc parsed = ParseEntry(SplitEntryLines(DecodeEntryText(bytes)), false, CategoryOfPath(path), path);
    if (!EntryListsDiscId(parsed, discId))
        return false;
    disc = parsed;
    return true;
}

} // namespace

TEntryFolder LoadEntryFolder(const QString &root)
{
    TEntryFolder folder;
    if (root.isEmpty())
        return folder;
    for (const QString &category : CategoryFolders(root)) {
        QDirIterator files(category, EntryFileFilter);
        while (files.hasNext()) {
            const QString path = files.next();
            // The check comes after next(), so Truncated is set only when at least one file lies
            // beyond a full table.
            if (folder.EntryTable.size() >= EntryTableSize) {
                folder.Truncated = true;
                break;
            }
            TCDDB_File entry;
            QString error;
            // Unreadable files are recorded with their reason and take no place in the table.
            if (!ReadEntryFile(path, entry, &error)) {
                folder.Unreadable << error;
                continue;
            }
            folder.EntryTable << entry;
        }
        if (folder.Truncated)
            break;
    }
    folder.EntryCount = int(folder.EntryTable.size());

    for (const TCDDB_File &e : folder.EntryTable)
        if (!e.Artist.isEmpty())
            folder.Artists << e.Artist;
    // Case-insensitive order with exact comparison breaking ties, so identical strings become
    // adjacent for std::unique, while "abba" and "ABBA" both remain.
    std::sort(folder.Artists.begin(), folder.Artists.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    folder.Artists.erase(std::unique(folder.Artists.begin(), folder.Artists.end()), folder.Artists.end());
    return folder;
}

bool FindLocalEntryFile(const QString &root, const QString &discId, QString &fileName, TCDDBDisc &disc)
{
    fileName.clear();
    if (discId.isEmpty() || root.isEmpty())
        return false;
    const QStringList categories = CategoryFolders(root);
    // Only a valid identifier is used as a file name, so no other text becomes a path. An invalid
    // one still goes to the alias index.
    if (IsValidDiscId(discId)) {
        for (const QString &category : categories) {
            const QString path = category + QLatin1Char('/') + discId;
            if (ReadIfListed(path, discId, disc)) {
                fileName = path;
                return true;
            }
        }
    }
    // Entries that list the identifier beside their own: the index knows
    // them without reading every entry.
    const CDDBAliasIndex::TAliasIndex aliases = CDDBAliasIndex::Load(root, categories);
    // Index keys are lower case, so the identifier is lowered. Each candidate is read and checked
    // again, and the first that lists the identifier wins.
    for (const QString &path : aliases.Files.value(discId.toLower()))
        if (ReadIfListed(path, discId, disc)) {
            fileName = path;
            return true;
        }
    return false;
}

QStringList ExtendDiscIdLines(const QStringList &lines, const QString &extraDiscId)
{
    const QLatin1String key("DISCID");
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(key); });
    // The lines are returned unchanged when they have no DISCID line or extraDiscId is empty.
    if (first == lines.end() || extraDiscId.isEmpty())
        return lines;
    QString rest = first->mid(key.size());
    while (rest.endsWith(QLatin1Char('\r')) || rest.endsWith(QLatin1Char('\n')))
        rest.chop(1);
    const QString value = rest.startsWith(QLatin1Char('=')) ? rest.mid(1) : rest;
    // Exact, case-sensitive match on untrimmed pieces: "DISCID=ab12cd34,ef56ab78" with extra
    // "ef56ab78" stays as it is.
    if (value.split(QLatin1Char(',')).contains(extraDiscId))
        return lines;
    QStringList out = lines;
    // rest keeps its "=", so "DISCID=ab12cd34" plus "ef56ab78" becomes "DISCID=ab12cd34,ef56ab78".
    // Every DISCID line gets the first line's value.
    for (QString &line : out)
        if (line.startsWith(key))
            line = key + rest + QLatin1Char(',') + extraDiscId;
    return out;
}

bool EntryListsDiscId(const TCDDBDisc &disc, const QString &discId)
{
    if (discId.isEmpty())
        return false;
    if (disc.DiscID.compare(discId, Qt::CaseInsensitive) == 0)
        return true;
    // Listed identifiers are trimmed before comparing, since entries may space out their comma
    // lists.
    for (const QString &id : disc.DiscIDs)
        if (id.trimmed().compare(discId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray FolderLineEnd(const QString &root, const QString &category)
{
    // A folder of hundreds of thousands of entries is not read through: the
    // first few files tell, and entries of one folder are written alike.
    constexpr int MaxFilesLooked = 8;
    QStringList folders;
    // The category's own folder is searched first, and only when its name is valid. The other
    // folders follow without it.
    if (IsValidCategory(category))
        folders << root + QLatin1Char('/') + category;
    for (const QString &folder : CategoryFolders(root))
        if (QFileInfo(folder).fileName() != category)
            folders << folder;
    int looked = 0;
    for (const QString &folder : folders) {
        QDirIterator files(folder, EntryFileFilter);
        while (files.hasNext() && looked < MaxFilesLooked) {
            const QString path = files.next();
            // Files that fail to read or have no line feed still count toward the limit of eight.
            ++looked;
            QByteArray bytes;
            if (SafeFiles::ReadRegularFile(path, MaxEntryFileSize, bytes) != SafeFiles::TReadStatus::Ok)
                continue;
            const qsizetype lf = bytes.indexOf('\n');
            if (lf < 0)
                continue;
            // The result is "\r\n" only when the first line feed is preceded by a carriage return.
            return lf > 0 && bytes.at(lf - 1) == '\r' ? QByteArray("\r\n") : QByteArray("\n");
        }
        if (looked >= MaxFilesLooked)
            break;
    }
    return QByteArray("\n");
}

QByteArray EntryFileBytes(const QStringList &lines, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (QString line : lines) {
        // Every trailing CR and LF is stripped, so "a\r\n" with lineEnd "\n" gives "a\n". An empty
        // list gives empty bytes.
        while (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        bytes += line.toUtf8();
        bytes += lineEnd;
    }
    return bytes;
}

bool WriteEntryFile(const QString &root, const QString &category, const QString &name, const QStringList &lines,
                    QString &error)
{
    return SafeFiles::WriteFileInFolder(root, category, name, EntryFileBytes(lines, FolderLineEnd(root, category)),
                                        error);
}
