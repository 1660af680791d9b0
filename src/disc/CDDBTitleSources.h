#pragma once
// The titles the track-list window offers: the local CDDB folder (the
// preference "CDDBFolder"), the CD player database and the CD-Text of the
// disc chosen in the wizard, merged. Artists and albums come sorted and each
// once; the tracks of an album come from the disc's CD-Text when it is that
// artist and album, else from the CD player database when it has them, else
// from the first entry of the folder that has them.

#include "CDDBLocalFolder.h"
#include "CDPlayerDatabase.h"

#include <QString>
#include <QStringList>

class TCDDBTitleSources {
public:
    // Reads the folder (none when root is empty) and the database (none when
    // the file is absent).
    void Load(const QString &cddbFolder, const QString &playerIniPath);
    // The disc's own titles as one more album (none when artist or album is
    // empty).
    void SetDiscText(const QString &artist, const QString &album, const QStringList &tracks);

    QStringList Artists() const;
    QStringList Albums(const QString &artist) const;
    QStringList Tracks(const QString &artist, const QString &album) const;

    const TEntryFolder &Folder() const { return FFolder; }
    // Why the database could not be read; empty when it could (or is absent).
    QString PlayerError() const { return FPlayerError; }

private:
    TEntryFolder FFolder;
    TCDPlayerIni FPlayer;
    QString FPlayerError;
    QString FDiscArtist;
    QString FDiscAlbum;
    QStringList FDiscTracks;
};

// Sorted as the window's lists are: letter case aside first, then exactly,
// so that equal titles are neighbours.
void SortTitles(QStringList &titles);

// The titles of both lists, each once (exact comparison), sorted as above.
QStringList MergeTitles(const QStringList &first, const QStringList &second);
