#pragma once
// Writing the files an export makes. Every file goes to a new file beside
// its target first; only when all of them were written whole do they take
// their names, so a failure leaves every earlier file as it was. A target
// that exists but is no regular file (a folder, a pipe, a device) is
// refused, and so is a name that leads through a symbolic link to one.

#include <QByteArray>
#include <QList>
#include <QString>

struct TExportFile {
    QString FileName;
    QByteArray Bytes;
};

// True when every file was written. Otherwise *error names the file and
// the cause, and no target changed.
bool WriteExportFiles(const QList<TExportFile> &files, QString *error);
