#pragma once
// Files that come from outside the program (entries of a local CDDB folder,
// disc images, the settings file): read only when they are regular files,
// never more than a bound, and never in a way that blocks on a pipe or a
// device; written into a folder only as regular files that stay inside it,
// never through a symbolic link.
//
// Every file the program writes goes through WriteFile or WriteFileInFolder:
// the bytes go to a new file beside the target, written without a buffer
// that could lose its tail unnoticed and checked to the last byte, and only
// a complete file takes the target's name. A full disk, a size limit or any
// other failure leaves the old file as it was and says why.

#include <QByteArray>
#include <QString>

namespace SafeFiles {

enum class TFileKind { Missing, Regular, Directory, BlockDevice, Other };

// What a path names, without opening it. IsLink tells whether the path
// itself is a symbolic link; Kind and Size describe what it leads to (a
// link that leads nowhere is Missing).
struct TFileInfo {
    TFileKind Kind = TFileKind::Missing;
    bool IsLink = false;
    qint64 Size = 0;
};
TFileInfo Inspect(const QString &path);

enum class TReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads a regular file whole. The file is opened without blocking and
// checked on the opened descriptor; at most the size that descriptor
// reports is read, so a pseudo-file that claims no size reads as empty and
// a file that keeps growing is not followed. A file above maxSize is not
// read. *systemError receives the system's reason for Missing and Failed.
TReadStatus ReadRegularFile(const QString &path, qint64 maxSize, QByteArray &bytes,
                            QString *systemError = nullptr);

// True when path opens (without blocking) as a regular file.
bool IsRegularFile(const QString &path);

// A name that stays in the folder it is used in: not empty, no separator,
// not "." or "..".
bool IsPlainName(const QString &name);

// Why path cannot be replaced by a file the program writes, or empty when
// it can: it is missing (and no link to nothing), or a regular file, or a
// symbolic link to one. A folder, a device or a pipe is never replaced: a
// write to it would destroy what it is or never end.
QString UnwritableTargetReason(const QString &path);

// Replaces path with bytes, complete or not at all. A symbolic link to a
// regular file keeps being the link: the file it leads to is replaced. The
// new file keeps the old one's permissions, and its modification time is
// later than the old one's even within the same millisecond, so a reader
// that remembers a file by its size and time sees the change. False with
// *reason (the system's reason, or UnwritableTargetReason) otherwise.
bool WriteFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// Writes bytes as root/folder/name. folder and name must be plain names;
// root is made when missing. The folder is made when missing and must be a
// real folder inside root, not a symbolic link; an existing name must be a
// regular file, not a link. The bytes go to a new file beside it first,
// which then takes the name, so a failed write leaves the old file as it
// was. False with a message naming the path otherwise.
bool WriteFileInFolder(const QString &root, const QString &folder, const QString &name, const QByteArray &bytes,
                       QString &error);

} // namespace SafeFiles
