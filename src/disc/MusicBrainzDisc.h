#pragma once
// The MusicBrainz disc id and TOC string of a table of contents, computed by
// libdiscid (the reference implementation) from the frame offsets the drive
// or disc image gave.

#include "DiscTypes.h"

#include <QString>

struct TMusicBrainzDisc {
    QString Id;         // 28 characters of [A-Za-z0-9._-]; empty when the table holds no audio disc
    QString TocString;  // "first last lead-out offset...", the fuzzy lookup's toc parameter
    int TrackCount = 0; // the audio tracks the id covers
};

// An enhanced CD ends with a data track in a second session: as libdiscid
// does when it reads a drive, that track is left out and the audio session
// ends 11400 frames (the session gap) before it.
TMusicBrainzDisc MusicBrainzDiscOf(const TCDToc &toc);

// The frame offset of an MSF address (75 frames a second).
int FrameOffset(int minute, int second, int frame);
