#pragma once
// Reading what MusicBrainz and the Cover Art Archive answer. Plain functions
// over the bytes of a reply, so the same code reads a reply and a cached copy
// and the tests feed them the service's own shapes.
//
// MusicBrainz answers a disc id lookup with the disc (its "releases") and a
// lookup by table of contents with a release list ("release-count",
// "releases"); both are read alike. Of each release the medium that holds the
// disc is taken: the one whose "discs" list the id, or, for a lookup by table
// of contents, the first with the disc's number of tracks.

#include "MusicBrainzDisc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct TMusicBrainzRelease {
    QString Id;      // the release's MusicBrainz id (the Cover Art Archive's key)
    QString Artist;  // the artist credit, names joined by their join phrases
    QString Title;
    QString Year;    // the first four digits of the date, or empty
    QString Date;
    QString Country;
    int MediumPosition = 0; // which disc of the release this is (from 1)
    int MediumCount = 0;
    QStringList Tracks;     // "Title", or "Artist / Title" when the track's artist is not the album's
    QList<int> TrackSeconds; // in the order of Tracks; where the release gives none, the disc's own (0 when neither)
    bool HasFront = false;  // the release says the archive holds a front / back picture
    bool HasBack = false;
};

// The releases of a reply that hold the disc, in the reply's order. False
// with *error when the reply is no MusicBrainz answer at all, or when it
// names releases of which none is usable (no media, no medium of this disc,
// more than 99 tracks): the reason of the first such release is given. An
// answer with no releases is true with an empty list (an unknown disc).
bool ParseDiscReleases(const QByteArray &json, const TMusicBrainzDisc &disc, QList<TMusicBrainzRelease> &releases,
                       QString *error);

// One picture of a Cover Art Archive listing: the original and its
// 1200-pixel thumbnail (either may be empty).
struct TCoverArtImage {
    QUrl Image;
    QUrl Thumbnail1200;
    bool Present() const { return !Image.isEmpty() || !Thumbnail1200.isEmpty(); }
};

struct TCoverArtListing {
    TCoverArtImage Front; // the first image typed "Front"
    TCoverArtImage Back;  // the first image typed "Back"
};

// False with *error when the bytes are no listing.
bool ParseCoverArtListing(const QByteArray &json, TCoverArtListing &listing, QString *error);

// Text of a reply made fit for a one-line box: control characters become
// blanks, the ends are trimmed and the text is cut at 500 characters.
QString OneLine(const QString &text);

// "m:ss" of a length in seconds.
QString TrackTimeText(int seconds);
