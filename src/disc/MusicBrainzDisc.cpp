/*
 * Turns a drive's table of contents into a MusicBrainz disc id and TOC string. The lead-out and
 * track frame offsets go into libdiscid, which computes both.
 */
#include "MusicBrainzDisc.h"

#include <discid/discid.h>

#include <memory>

int FrameOffset(int minute, int second, int frame)
{
    // 2:03.04 gives (120 + 3) × 75 + 4 = 9229.
    return (minute * 60 + second) * 75 + frame;
}

TMusicBrainzDisc MusicBrainzDiscOf(const TCDToc &toc)
{
    TMusicBrainzDisc result;
    int last = toc.NumTracks;
    if (last < 1 || last > 99)
        return result;
    int offsets[100] = {};
    offsets[0] = FrameOffset(toc.LeadOut.Minute, toc.LeadOut.Second, toc.LeadOut.Frame);
    for (int i = 0; i < last; ++i) {
        const TTocEntry &e = toc.TocTracks[i];
        offsets[i + 1] = FrameOffset(e.Minute, e.Second, e.Frame);
    }
    constexpr int SessionGap = 11400;
    // The lead-out becomes the data track's start less the gap, so a data track at 200000 gives
    // 188600, and that track is dropped.
    if (last > 1 && !toc.TocTracks[last - 1].IsAudio && toc.TocTracks[last - 2].IsAudio) {
        offsets[0] = offsets[last] - SessionGap;
        offsets[last] = 0;
        --last;
    }
    const std::unique_ptr<DiscId, void (*)(DiscId *)> disc(discid_new(), discid_free);
    if (!disc || !discid_put(disc.get(), 1, last, offsets))
        return result;
    result.Id = QString::fromLatin1(discid_get_id(disc.get()));
    result.TocString = QString::fromLatin1(discid_get_toc_string(disc.get()));
    result.TrackCount = last;
    return result;
}
