#pragma once
// The sample covers shipped with the program (examples/ in the source):
// finished documents with their pictures beside them, which File, Open
// Sample opens as new, untitled documents.
//
// The folder is "examples" among the program's shipped data: beside the
// program in a build folder, share/tarvik/examples when installed.

#include <QList>
#include <QString>
#include <QStringList>

namespace SampleCovers {

// The edge of the preview pictures (previews/<name>.png beside the samples).
constexpr int PreviewSize = 200;

struct TSample {
    QString Path;    // the document
    QString Title;   // what the list shows
    QString Preview; // a picture of it; empty when there is none
};

// The first of `folders` that has an "examples" folder, as a full path;
// empty when none has.
QString Folder(const QStringList &folders);
// The same among the program's folders (ShippedData::SearchFolders()).
QString Folder();

// Every document (*.tvk) in `folder`: the samples shipped with the program
// first, in their own order and with their titles in the current language,
// then any other document by its file name, listed under that name.
QList<TSample> List(const QString &folder);

} // namespace SampleCovers
