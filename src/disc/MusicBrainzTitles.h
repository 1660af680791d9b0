#pragma once
// What a MusicBrainz release gives the cover wizard and the match window.

#include "DiscTypes.h"
#include "MusicBrainzParser.h"
#include "WizardLines.h"

// The release's tracks, artist, title, year and track lengths, with the
// disc they were read from and the pictures fetched (empty when none).
TWizardTitles TitlesOfRelease(const TMusicBrainzRelease &release, const QString &discSource,
                              const QString &frontPicture, const QString &backPicture);

// One row of the match window per release: the date and country where the
// disc identifier would stand, the medium ("CD 2/3") where the category.
QList<tDiscResult> MatchesOfReleases(const QList<TMusicBrainzRelease> &releases);
