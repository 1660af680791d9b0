#pragma once
// The program's INI files (the settings file, Tarvik.ini) are read by
// QSettings and written by the program itself through the one file writer
// (SafeFiles::WriteFile): QSettings writes through a buffered QSaveFile
// that, on Qt 6.4, still commits a file cut short by a full disk, and every
// setting would be lost. The text written here is what QSettings reads back
// as the same values, so files written by either stay readable by both.

#include <QMap>
#include <QString>
#include <QVariant>

namespace IniFile {

// Keys are "Group/Name" (any depth) or a bare name for the general section.
using TValues = QMap<QString, QVariant>;

// The file's text: one section per first key part, every value escaped so that QSettings reads it back as it was given (strings, string
// lists, numbers and booleans as their text, byte arrays, and the other
// types QSettings itself stores).
QByteArray Bytes(const TValues &values);

// Reads the file at path through QSettings, applies `changes` (a key with
// an invalid QVariant is removed) and writes the whole file again, complete
// or not at all. A file that cannot be read is not written (that would lose
// what it holds). False with *reason otherwise.
bool Update(const QString &path, const TValues &changes, QString *reason = nullptr);

} // namespace IniFile
