/*
 * Reads MusicBrainz and Cover Art Archive JSON replies into plain structs. ParseDiscReleases takes
 * each release, picks the medium holding the disc through DiscMedium and fills in its tracks.
 * Track lengths come from TrackSeconds, or else from the seconds TocTrackSeconds derives from the
 * disc's own TOC string. Reply text passes through OneLine. ParseCoverArtListing keeps the first
 * front and back images that carry a URL.
 */
#include "MusicBrainzParser.h"

#include "uResource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace {

constexpr int MaxTextLength = 500;
constexpr int MaxDiscTracks = 99;
// Longer than any track of an audio CD: such a length is taken as unknown.
constexpr qint64 MaxTrackMs = qint64(100) * 60 * 1000;

// Joins each credit part's name and join phrase in order, so "A" with " & " followed by "B" gives
// "A & B". An empty name falls back to the nested artist's name, and a non-array credit gives
// empty text.
QString ArtistCredit(const QJsonValue &credit)
{
    QString text;
    for (const QJsonValue &part : credit.toArray()) {
        const QJsonObject o = part.toObject();
        QString name = o.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            name = o.value(QLatin1String("artist")).toObject().value(QLatin1String("name")).toString();
        text += name + o.value(QLatin1String("joinphrase")).toString();
    }
    return OneLine(text);
}

// Takes the track's own length, else the recording's, both in milliseconds, rounded to the nearest
// second: 215499 gives 215 and 215500 gives 216. A missing, non-numeric, non-positive or over-long
// length gives 0.
int TrackSeconds(const QJsonObject &track)
{
    QJsonValue length = track.value(QLatin1String("length"));
    if (!length.isDouble())
        length = track.value(QLatin1String("recording")).toObject().value(QLatin1String("length"));
    if (!length.isDouble())
        return 0;
    const double ms = length.toDouble();
    if (!(ms > 0) || ms > double(MaxTrackMs))
        return 0;
    return int((qint64(ms) + 500) / 1000);
}

// The length of each track of the disc in hand, in whole seconds as a drive
// gives them, from its table of contents ("first last lead-out offset...");
// empty when the string is not one.
QList<int> TocTrackSeconds(const TMusicBrainzDisc &disc)
{
    const QStringList parts = disc.TocString.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        numbers << part.toInt(&ok);
        if (!ok)
            return {};
    }
    // The offsets must number last − first + 1. In "1 3 200000 150 50000 120000" there are six
    // numbers, which leave three offsets for tracks 1 to 3.
    if (numbers.size() < 4 || numbers[1] - numbers[0] + 1 != numbers.size() - 3)
        return {};
    QList<int> seconds;
    for (qsizetype i = 3; i < numbers.size(); ++i) {
        // Each track ends where the next one starts, and the last ends at the lead-out. Above,
        // this gives 49850/75 = 664, 70000/75 = 933 and 80000/75 = 1066 seconds, truncated; a
        // decreasing offset gives 0.
        const int end = i + 1 < numbers.size() ? numbers[i + 1] : numbers[2];
        seconds << std::max(0, end - numbers[i]) / 75;
    }
    return seconds;
}

// The medium of this release that holds the disc, or null with the reason.
QJsonObject DiscMedium(const QJsonArray &media, const TMusicBrainzDisc &disc, bool &tooLong)
{
    tooLong = false;
    auto trackCount = [](const QJsonObject &medium) {
        const QJsonValue tracks = medium.value(QLatin1String("tracks"));
        return tracks.isArray() ? int(tracks.toArray().size()) : -1;
    };
    // By the disc id first, then by the number of tracks.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QJsonValue &m : media) {
            const QJsonObject medium = m.toObject();
            bool holds = false;
            // Pass 0 takes media whose "discs" list the disc id, and pass 1 takes media by track
            // count. In both passes a candidate is returned only if its track count equals the
            // disc's, so an id match with another count is passed over.
            if (pass == 0) {
                for (const QJsonValue &d : medium.value(QLatin1String("discs")).toArray())
                    holds = holds || d.toObject().value(QLatin1String("id")).toString() == disc.Id;
            } else {
                holds = trackCount(medium) == disc.TrackCount;
            }
            if (!holds)
                continue;
            const int count = trackCount(medium);
            // A medium of over 99 tracks is skipped and tooLong records why; later media can still
            // match.
            if (count > MaxDiscTracks) {
                tooLong = true;
                continue;
            }
            if (count == disc.TrackCount)
                return medium;
        }
    }
    return {};
}

} // namespace

// Control characters and line or paragraph separators each become one blank. The 500-character cap
// applies before trimming and counts leading blanks, so the result may be shorter.
QString OneLine(const QString &text)
{
    QString line;
    line.reserve(qMin<qsizetype>(text.size(), MaxTextLength));
    for (const QChar c : text) {
        if (line.size() >= MaxTextLength)
            break;
        const QChar::Category category = c.category();
        const bool control = category == QChar::Other_Control || category == QChar::Separator_Line
                             || category == QChar::Separator_Paragraph;
        line += control ? QLatin1Char(' ') : c;
    }
    return line.trimmed();
}

QString TrackTimeText(int seconds)
{
    // Minutes are not capped: 125 gives "2:05" and 3725 gives "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool ParseDiscReleases(const QByteArray &json, const TMusicBrainzDisc &disc, QList<TMusicBrainzRelease> &releases,
                       QString *error)
{
    releases.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonValue list = document.object().value(QLatin1String("releases"));
    // document.object() of a non-object is empty, so this one test covers parse errors,
    // non-objects and a missing or non-array "releases".
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !list.isArray()) {
        if (error)
            *error = Str(11200);
        return false;
    }
    QString firstProblem;
    // The disc itself knows how long its tracks are where the release does
    // not say.
    const QList<int> tocSeconds = TocTrackSeconds(disc);
    const QJsonArray all = list.toArray();
    for (const QJsonValue &r : all) {
        const QJsonObject release = r.toObject();
        TMusicBrainzRelease found;
        found.Id = OneLine(release.value(QLatin1String("id")).toString());
        found.Title = OneLine(release.value(QLatin1String("title")).toString());
        const QJsonArray media = release.value(QLatin1String("media")).toArray();
        bool tooLong = false;
        // When there are no media, DiscMedium is skipped and the no-media reason is the one chosen
        // below.
        const QJsonObject medium = media.isEmpty() ? QJsonObject() : DiscMedium(media, disc, tooLong);
        if (medium.isEmpty()) {
            // Only the first unusable release's reason is kept, and it is reported only if no
            // release is usable.
            if (firstProblem.isEmpty())
                firstProblem = media.isEmpty() ? Str(11205).arg(found.Title)
                                               : tooLong ? Str(11210).arg(found.Title) : Str(11215).arg(found.Title);
            continue;
        }
        found.Artist = ArtistCredit(release.value(QLatin1String("artist-credit")));
        found.Date = OneLine(release.value(QLatin1String("date")).toString());
        // "1999-05-01" gives the year "1999"; "c1999" or "199" gives none.
        const QString year = found.Date.left(4);
        bool digits = year.size() == 4;
        for (const QChar c : year)
            digits = digits && c.isDigit();
        found.Year = digits ? year : QString();
        found.Country = OneLine(release.value(QLatin1String("country")).toString());
        found.MediumPosition = medium.value(QLatin1String("position")).toInt();
        found.MediumCount = int(media.size());
        const QJsonObject art = release.value(QLatin1String("cover-art-archive")).toObject();
        found.HasFront = art.value(QLatin1String("front")).toBool();
        found.HasBack = art.value(QLatin1String("back")).toBool();
        for (const QJsonValue &t : medium.value(QLatin1String("tracks")).toArray()) {
            const QJsonObject track = t.toObject();
            QString title = OneLine(track.value(QLatin1String("title")).toString());
            if (title.isEmpty())
                title = OneLine(track.value(QLatin1String("recording")).toObject().value(QLatin1String("title")).toString());
            QJsonValue credit = track.value(QLatin1String("artist-credit"));
            if (!credit.isArray())
                credit = track.value(QLatin1String("recording")).toObject().value(QLatin1String("artist-credit"));
            const QString artist = ArtistCredit(credit);
            // A track credit that differs from the release's gives "Artist / Title"; an empty
            // credit leaves the title bare.
            if (!artist.isEmpty() && artist != found.Artist)
                title = artist + QStringLiteral(" / ") + title;
            found.Tracks << title;
            const int seconds = TrackSeconds(track);
            // Uses the TOC entry at the track's index, or 0 when the TOC string has fewer entries
            // or none, since QList::value returns 0 out of range.
            found.TrackSeconds << (seconds > 0 ? seconds : tocSeconds.value(found.Tracks.size() - 1));
        }
        releases << found;
    }
    // An empty "releases" array means an unknown disc and succeeds; false comes only when releases
    // existed but none qualified.
    if (releases.isEmpty() && !all.isEmpty()) {
        if (error)
            *error = firstProblem;
        return false;
    }
    return true;
}

bool ParseCoverArtListing(const QByteArray &json, TCoverArtListing &listing, QString *error)
{
    listing = {};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonValue images = document.object().value(QLatin1String("images"));
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !images.isArray()) {
        if (error)
            *error = Str(11220);
        return false;
    }
    for (const QJsonValue &i : images.toArray()) {
        const QJsonObject image = i.toObject();
        const QJsonArray types = image.value(QLatin1String("types")).toArray();
        TCoverArtImage found;
        found.Image = QUrl(image.value(QLatin1String("image")).toString());
        found.Thumbnail1200 = QUrl(image.value(QLatin1String("thumbnails")).toObject().value(QLatin1String("1200")).toString());
        if (!found.Present())
            continue;
        // The first image typed "Front" wins. An image typed both "Front" and "Back" fills both
        // places.
        if (types.contains(QLatin1String("Front")) && !listing.Front.Present())
            listing.Front = found;
        if (types.contains(QLatin1String("Back")) && !listing.Back.Present())
            listing.Back = found;
    }
    return true;
}
