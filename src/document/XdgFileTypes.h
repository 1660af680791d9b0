#pragma once
// The program's file types, registered with the desktop the freedesktop.org
// way, all in the user's own folders:
// - $XDG_DATA_HOME/mime/packages/tarvik.xml, a shared-mime-info package with
//   one type per registered extension ("tvk" -> application/x-tarvik,
//   "tvt" -> application/x-tarvik-template);
// - $XDG_DATA_HOME/applications/tarvik.desktop, whose Exec line opens a file
//   with the program and whose MimeType lists every registered type;
// - the type's entry in [Default Applications] of $XDG_CONFIG_HOME/mimeapps.list.
// Afterwards update-mime-database and update-desktop-database refresh the
// desktop's caches when they are installed (RefreshCaches, once for all the
// types registered together, without waiting for them). Registering again
// rewrites the same files with the same content; entries of other programs
// are kept.
//
// An installed program (one whose prefix holds share/applications/
// tarvik.desktop beside its bin folder) has its types, desktop entry and
// icons installed system-wide: a per-user desktop entry of the same name
// would shadow the installed one, so registering then only sets the default
// application, and removes per-user files that an earlier registration
// wrote (recognised by their content being exactly what it writes; a file
// changed by hand or by a menu editor is kept).
// A file that cannot be written throws ETarvikError
// "Failed to set data for '<file>'".

#include <QString>

namespace XdgFileTypes {

inline const QString DesktopFileName = QStringLiteral("tarvik.desktop");

QString MimeTypeOfExtension(const QString &ext);

// The desktop's caches that a registration made stale.
struct TStaleCaches {
    bool Mime = false;    // the shared-mime-info database of the user's data folder
    bool Desktop = false; // the desktop entries' MIME cache
    TStaleCaches &operator|=(TStaleCaches other)
    {
        Mime = Mime || other.Mime;
        Desktop = Desktop || other.Desktop;
        return *this;
    }
};

// Writes the type's files; the caches are left to RefreshCaches.
TStaleCaches Register(const QString &ext, const QString &programPath, const QString &description);
// Starts the refresh of each stale cache whose tool is installed, and
// returns at once.
void RefreshCaches(TStaleCaches stale);

// The desktop entry installed with the program at `programPath`, which need
// not exist.
QString InstalledDesktopEntry(const QString &programPath);

// The Exec value of a desktop entry for the program: its quoted path and %f.
QString DesktopExec(const QString &programPath);

// mimeapps.list text with `mimeType`=`desktopFile` in [Default Applications],
// every other line kept.
QString SetDefaultApplication(const QString &mimeAppsList, const QString &mimeType, const QString &desktopFile);

} // namespace XdgFileTypes
