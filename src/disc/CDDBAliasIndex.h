#pragma once
// The aliases of a local CDDB folder: an entry may list other discs'
// identifiers on its DISCID line, so a lookup that finds no file named by
// the identifier would have to read every entry. The index lists, for every
// identifier an entry carries that is not the entry's own file name, the
// files that list it, and is kept in the user's cache folder with the
// folder's state it was made from: the modification times of the folder and
// of each category folder. A file added, removed or replaced (as the local
// copy writer replaces one) changes those times, and the index is made
// again at the next lookup; so is one that is missing, damaged, not a
// regular file, or made for another folder.

#include <QHash>
#include <QString>
#include <QStringList>

namespace CDDBAliasIndex {

struct TAliasIndex {
    // Identifier (lower case) -> paths of the entry files listing it.
    QHash<QString, QStringList> Files;
};

// The folder's index: the cached one when it still matches the folder,
// otherwise one made by reading the DISCID lines of every entry, then
// cached (a cache that cannot be written only costs the next lookup the
// same reading). categories are the folder's category folders (full paths).
TAliasIndex Load(const QString &root, const QStringList &categories);

// Where the index of root is cached.
QString CacheFileName(const QString &root);

// The identifiers an entry file's bytes list on their DISCID lines, in
// lower case.
QStringList ListedIds(const QByteArray &entryBytes);

} // namespace CDDBAliasIndex
