/*
 * Gathers artist, album and track titles from the local CDDB folder, the CD player INI file and
 * the disc's own text given by SetDiscText. Load fills the first two sources; the disc text is
 * kept only when both artist and album are given. Returned artist and album lists are sorted
 * case-insensitively, with exact comparison breaking ties.
 */
#include "CDDBTitleSources.h"

#include <QSet>

#include <algorithm>

void SortTitles(QStringList &titles)
{
    std::sort(titles.begin(), titles.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

// Duplicates are dropped by exact text; the order of the input lists does not matter because the
// result is sorted.
QStringList MergeTitles(const QStringList &first, const QStringList &second)
{
    // A set keeps the merge linear: a database of tens of thousands of
    // artists is merged in moments.
    QStringList titles;
    titles.reserve(first.size() + second.size());
    QSet<QString> seen;
    seen.reserve(first.size() + second.size());
    for (const QStringList *list : {&first, &second})
        for (const QString &title : *list)
            if (!seen.contains(title)) {
                seen.insert(title);
                titles << title;
            }
    SortTitles(titles);
    return titles;
}

void TCDDBTitleSources::Load(const QString &cddbFolder, const QString &playerIniPath)
{
    FFolder = LoadEntryFolder(cddbFolder);
    FPlayerError.clear();
    // A player file that fails to load leaves an empty player, with the reason kept in
    // FPlayerError.
    if (!FPlayer.Load(playerIniPath, &FPlayerError))
        FPlayer = TCDPlayerIni();
}

void TCDDBTitleSources::SetDiscText(const QString &artist, const QString &album, const QStringList &tracks)
{
    // Clearing either artist or album clears all three fields, tracks included.
    const bool named = !artist.isEmpty() && !album.isEmpty();
    FDiscArtist = named ? artist : QString();
    FDiscAlbum = named ? album : QString();
    FDiscTracks = named ? tracks : QStringList();
}

QStringList TCDDBTitleSources::Artists() const
{
    QStringList first = FFolder.Artists;
    if (!FDiscArtist.isEmpty())
        first << FDiscArtist;
    return MergeTitles(first, FPlayer.Artists());
}

QStringList TCDDBTitleSources::Albums(const QString &artist) const
{
    // No artist, no album: entries without one are not offered.
    if (artist.isEmpty())
        return {};
    QStringList albums = FPlayer.Albums(artist);
    if (artist == FDiscArtist)
        albums << FDiscAlbum;
    for (const TCDDB_File &entry : FFolder.EntryTable)
        if (entry.Artist == artist)
            albums << entry.Title;
    SortTitles(albums);
    // Only exact duplicates go; sorting has already put them side by side.
    albums.erase(std::unique(albums.begin(), albums.end()), albums.end());
    return albums;
}

// The disc text wins, then the player file, then the first matching folder entry. That entry's
// track list is cut to its TrackCount.
QStringList TCDDBTitleSources::Tracks(const QString &artist, const QString &album) const
{
    if (!FDiscArtist.isEmpty() && artist == FDiscArtist && album == FDiscAlbum)
        return FDiscTracks;
    QStringList tracks;
    if (FPlayer.Tracks(artist, album, tracks))
        return tracks;
    for (const TCDDB_File &entry : FFolder.EntryTable)
        if (entry.Artist == artist && entry.Title == album)
            return entry.Tracks.mid(0, entry.TrackCount);
    return {};
}
