/*
 * Maps parsed MusicBrainz releases onto the cover wizard's titles and the match window's rows by
 * copying fields, with no lookup of its own.
 */
#include "MusicBrainzTitles.h"

TWizardTitles TitlesOfRelease(const TMusicBrainzRelease &release, const QString &discSource,
                              const QString &frontPicture, const QString &backPicture)
{
    TWizardTitles titles;
    titles.Tracks = release.Tracks;
    titles.Artist = release.Artist;
    titles.Title = release.Title;
    // Set for every release, even one whose artist or title came back empty.
    titles.HasArtistTitle = true;
    titles.Year = release.Year;
    titles.TrackSeconds = release.TrackSeconds;
    titles.DiscSource = discSource;
    titles.FrontPicture = frontPicture;
    titles.BackPicture = backPicture;
    return titles;
}

QList<tDiscResult> MatchesOfReleases(const QList<TMusicBrainzRelease> &releases)
{
    QList<tDiscResult> rows;
    for (const TMusicBrainzRelease &release : releases) {
        tDiscResult row;
        // Date and country are joined and trimmed, giving "1999-05-01 GB", or just "GB" when there
        // is no date.
        row.DiscID = (release.Date + QLatin1Char(' ') + release.Country).trimmed();
        if (row.DiscID.isEmpty())
            row.DiscID = QStringLiteral("-"); // the window lists only rows with one
        row.Artist = release.Artist;
        row.Title = release.Title;
        row.DiscTitle = release.Artist + QStringLiteral(" / ") + release.Title;
        // Medium 2 of 3 reads "CD 2/3"; a release with one medium reads "CD".
        row.Category = release.MediumCount > 1
                           ? QStringLiteral("CD %1/%2").arg(release.MediumPosition).arg(release.MediumCount)
                           : QStringLiteral("CD");
        rows << row;
    }
    return rows;
}
