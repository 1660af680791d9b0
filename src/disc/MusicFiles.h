#pragma once
// Titles from the music files a disc was burned from or ripped to: the tags
// of FLAC, MP3 (ID3v2 and ID3v1), Ogg Vorbis, Opus, M4A and WAV files read
// through TagLib, the lengths of their audio, and the album's picture
// (embedded, else a cover, folder or front picture beside the files).
//
// Files come from outside: only regular files are opened, a file whose tags
// are larger than a bound is not handed to TagLib, a playlist is read up to
// a bound, and at most a CD's worth of files is read. Every file that cannot
// be read gets a message naming it; the rest are still offered.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TMusicLimits {
    qint64 MaxTagBytes = 16 * 1024 * 1024;  // the tags (pictures included) of one file
    qint64 MaxPlaylistBytes = 1024 * 1024;  // a playlist's text
    qint64 MaxPictureFileBytes = 32 * 1024 * 1024; // a picture beside the files
    int MaxFiles = 99;                      // music files read, as many as a CD has tracks
    int MaxListed = 10000;                  // entries of a folder or playlist looked at
};

struct TMusicTrack {
    QString FileName;
    QString Title;       // the tag's, else the file's name without its extension
    QString Artist;
    QString Album;
    QString AlbumArtist;
    QString Year;
    int Track = 0;       // 0 when the tag has none
    int Disc = 0;
    int Seconds = 0;     // the audio's length; 0 when unknown
};

// A picture the album offers, best first.
struct TMusicPicture {
    QByteArray Bytes;    // an embedded picture's bytes as stored
    QString File;        // or a picture file beside the music files
    QString Origin;      // the music file it is embedded in, or File
    bool Front = false;  // marked as the front cover
};

struct TMusicAlbum {
    QList<TMusicTrack> Tracks;     // in the order the playlist gives, else by disc, track and name
    QString Artist;                // the album artist; "Various Artists" for a compilation without one
    QString Title;
    QString Year;
    bool Compilation = false;      // track lines are "Artist / Title"
    QList<TMusicPicture> Pictures; // embedded front covers, other embedded pictures, then one beside the files
    QStringList Problems;          // one message a file that could not be read, naming it

    QStringList TrackLines() const;
    QList<int> TrackSeconds() const;
};

// The audio formats read, by extension (any letter case).
bool IsMusicFileName(const QString &path);
bool IsPlaylistName(const QString &path);

// Reads the music files that paths name: music files, folders (the music
// files in them, not their subfolders) and playlists (.m3u, .m3u8, .pls).
TMusicAlbum ReadMusicFiles(const QStringList &paths, const TMusicLimits &limits = {});

// "2" before "10", letter case aside: how file names are ordered.
bool NaturalLess(const QString &a, const QString &b);

// The extension a picture's bytes call for ("jpg", "png", "gif", "bmp",
// "webp"); empty when they are none of these.
QString PictureSuffix(const QByteArray &bytes);

// Writes the album's first picture that the program's picture loader can
// read into folder (made when missing) as baseName.<extension>, the bytes as
// stored. *path receives the file written. Pictures that are no picture get
// a message in *problems and the next one is tried; false when none is
// left or the file cannot be written (*problems says why).
bool WriteAlbumPicture(const TMusicAlbum &album, const QString &folder, const QString &baseName, QString *path,
                       QStringList *problems, qint64 maxPictureFileBytes = TMusicLimits{}.MaxPictureFileBytes);

// The front picture for the wizard: a picture file beside the music files
// is used where it is; an embedded one is written into the user's cache
// folder (a name made from its bytes, so the same picture is written once).
// Empty when the album has no readable picture.
QString AlbumPictureForCover(const TMusicAlbum &album, QStringList *problems);
