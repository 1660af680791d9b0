// Bytes from outside about a disc: as a cue sheet and a toc file (a refused
// sheet says why), as a table of contents (one that is accepted is one a CD
// can have), and as a CDDB entry (its shown values hold no control
// characters).

#include "CDDBParser.h"
#include "DiscImage.h"
#include "FuzzCheck.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace {

bool shown(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

void checkEntry(const QByteArray &bytes)
{
    const QStringList lines = SplitEntryLines(DecodeEntryText(bytes));
    const TCDDBDisc disc = ParseEntry(lines, false, QStringLiteral("rock"));
    check(disc.TrackCount <= MaxEntryTracks && disc.TrackExtended.size() <= MaxExtendedTracks, "too many tracks");
    for (const QString &v : {disc.Artist, disc.Title, disc.DiscTitle, disc.Year, disc.Genre, disc.ExtendedData,
                             disc.PlayOrder, disc.Revision, disc.DiscID})
        check(shown(v), "entry value holds a control character");
    for (const QString &v : disc.TrackTitles)
        check(shown(v), "track title holds a control character");
    const TCDDB_File file = ReadEntryText(lines, QString());
    check(shown(file.Artist) && shown(file.Title) && shown(file.ExtendedData), "simple reader's value not shown");
}

void checkDiscImage(const QByteArray &bytes)
{
    for (TImageKind kind : {TImageKind::CueSheet, TImageKind::TocFile}) {
        QString reason;
        if (!CheckImageSheet(bytes, kind, &reason))
            check(!reason.isEmpty(), "a refused sheet gives no reason");
        ImageDataFiles(bytes, kind);
    }
    // the bytes as addresses: a track count, then tracks and the lead-out
    QList<qint64> starts;
    const qsizetype count = bytes.isEmpty() ? 0 : qsizetype(uchar(bytes[0]));
    for (qsizetype i = 0; i < count && 1 + 4 * (i + 1) <= bytes.size(); ++i)
        starts << qint64(qFromLittleEndian<qint32>(bytes.constData() + 1 + 4 * i));
    const qint64 leadOut = bytes.size() >= 4 ? qint64(qFromLittleEndian<qint32>(bytes.constData() + bytes.size() - 4)) : 0;
    QString reason;
    if (CheckTrackAddresses(starts, leadOut, &reason)) {
        check(!starts.isEmpty() && starts.size() <= 99 && leadOut <= MaxDiscFrames, "impossible disc accepted");
        for (qsizetype i = 0; i < starts.size(); ++i)
            check(starts[i] >= 0 && (i == 0 || starts[i] > starts[i - 1]) && starts[i] < leadOut,
                  "tracks out of order accepted");
    } else {
        check(!reason.isEmpty(), "a refused disc gives no reason");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDiscImage(bytes);
    checkEntry(bytes);
    return 0;
}
