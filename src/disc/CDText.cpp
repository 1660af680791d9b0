/*
 * Collects a disc's text from three readers into one TDiscText: libcdio's parsed CD-Text
 * (FillDiscText), the lines of a cue sheet (CueSheetText) and raw binary packs, which
 * ParseCDTextPacks checks and hands to libcdio before FillDiscText reads them back. ReadDiscText
 * picks the reader by source. For a cue sheet, the CD-Text file it names only fills fields the
 * sheet left empty. Values from both the sheet and libcdio pass through Clean before they are
 * stored.
 */
#include "CDText.h"

#include "CDDBParser.h"
#include "CDDevice.h"
#include "DiscImage.h"
#include "SafeFiles.h"
#include "uResource.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cdio/cdtext.h>

#include <memory>

namespace {

// A CD-Text file holds at most 8 blocks of 256 packs.
constexpr qint64 MaxCDTextFileSize = 4 + 8 * 256 * 18 + 16;

// Values go through ShownText and are then trimmed, so surrounding blanks never reach the track
// lists.
QString Clean(const QString &value)
{
    return ShownText(value).trimmed();
}

// The value of a sheet line after its keyword: the text between the first
// and the last double quote, or the rest of the line when it has none.
QString SheetValue(const QString &rest)
{
    // Using the last quote keeps inner quotes: "A "B" C" gives A "B" C; an unclosed "Title gives
    // Title.
    const QString trimmed = rest.trimmed();
    if (trimmed.startsWith(QLatin1Char('"'))) {
        const qsizetype close = trimmed.lastIndexOf(QLatin1Char('"'));
        return close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1);
    }
    return trimmed;
}

TTrackText &TrackNumbered(TDiscText &text, int number)
{
    // Linear search; a track not yet seen is appended, so tracks stand in order of first mention
    // until someone sorts them.
    for (TTrackText &t : text.Tracks)
        if (t.Number == number)
            return t;
    text.Tracks.append(TTrackText{number, {}, {}, {}});
    return text.Tracks.last();
}

// CRC-16 of the CCITT polynomial over a pack's first 16 bytes, inverted, as
// its last two bytes hold it.
quint16 PackCrc(const uchar *pack)
{
    // Initial value 0, shifted most significant bit first; the result is compared with byte 16 as
    // the high half and byte 17 as the low.
    quint16 crc = 0;
    for (int i = 0; i < 16; ++i) {
        crc ^= quint16(pack[i]) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return quint16(~crc);
}

struct CdtextCloser {
    void operator()(cdtext_t *p) const { cdtext_destroy(p); }
};

void FillEmpty(QString &field, const QString &value)
{
    // Only an empty field is written, so a value already present always wins.
    if (field.isEmpty())
        field = value;
}

// Fields the first text lacks are taken from the second.
void Complete(TDiscText &text, const TDiscText &more)
{
    FillEmpty(text.Title, more.Title);
    FillEmpty(text.Performer, more.Performer);
    FillEmpty(text.Songwriter, more.Songwriter);
    for (const TTrackText &t : more.Tracks) {
        TTrackText &own = TrackNumbered(text, t.Number);
        FillEmpty(own.Title, t.Title);
        FillEmpty(own.Performer, t.Performer);
        FillEmpty(own.Songwriter, t.Songwriter);
    }
    // Tracks that only the second text has were appended at the end; sorting by number puts them
    // in place. Numbers are unique since TrackNumbered never adds a duplicate.
    std::sort(text.Tracks.begin(), text.Tracks.end(),
              [](const TTrackText &a, const TTrackText &b) { return a.Number < b.Number; });
}

bool ReadCueSheetText(const QString &source, TDiscText &text, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    QByteArray sheet;
    QString systemError;
    switch (SafeFiles::ReadRegularFile(source, MaxImageSheetSize, sheet, &systemError)) {
    case SafeFiles::TReadStatus::Ok: break;
    case SafeFiles::TReadStatus::TooLarge: return fail(Str(9870));
    case SafeFiles::TReadStatus::NotRegular: return fail(Str(9865));
    // Any other read status reports the system's own error text.
    default: return fail(systemError);
    }
    QString cdTextFile;
    text = CueSheetText(sheet, &cdTextFile);
    if (cdTextFile.isEmpty())
        return true;
    // The binary CD-Text file adds what the sheet's own lines lack; one that
    // cannot be read leaves the sheet's text as it is.
    const QString path = QFileInfo(source).absoluteDir().absoluteFilePath(cdTextFile);
    QByteArray packs;
    TDiscText fromFile;
    if (SafeFiles::ReadRegularFile(path, MaxCDTextFileSize, packs) == SafeFiles::TReadStatus::Ok
        && ParseCDTextPacks(packs, fromFile))
        Complete(text, fromFile);
    // True even when the file was unreadable or held no valid pack.
    return true;
}

} // namespace

// Resets text first, so a null cdtext yields an empty text. Disc fields are libcdio's track 0; the
// track loop is clamped to 1..99. Blank tracks between named ones are kept so positions stay
// right: with tracks 1-12 and text for 1-10 only, ten tracks remain.
void FillDiscText(cdtext_s *cdtext, int firstTrack, int lastTrack, TDiscText &text)
{
    text = TDiscText{};
    if (!cdtext)
        return;
    cdtext_set_language_index(cdtext, 0);
    auto field = [cdtext](cdtext_field_t key, int track) {
        const char *value = cdtext_get_const(cdtext, key, track_t(track));
        return value ? Clean(QString::fromUtf8(value)) : QString();
    };
    text.Title = field(CDTEXT_FIELD_TITLE, 0);
    text.Performer = field(CDTEXT_FIELD_PERFORMER, 0);
    text.Songwriter = field(CDTEXT_FIELD_SONGWRITER, 0);
    for (int n = qMax(1, firstTrack); n <= qMin(99, lastTrack); ++n) {
        text.Tracks << TTrackText{n, field(CDTEXT_FIELD_TITLE, n), field(CDTEXT_FIELD_PERFORMER, n),
                                  field(CDTEXT_FIELD_SONGWRITER, n)};
    }
    // Tracks after the last one the text names are left out rather than blank.
    while (!text.Tracks.isEmpty() && text.Tracks.last().Title.isEmpty() && text.Tracks.last().Performer.isEmpty()
           && text.Tracks.last().Songwriter.isEmpty())
        text.Tracks.removeLast();
}

bool TDiscText::IsEmpty() const
{
    // Songwriters are not looked at: a text with only songwriters counts as empty.
    if (!Title.isEmpty() || !Performer.isEmpty())
        return false;
    for (const TTrackText &t : Tracks)
        if (!t.Title.isEmpty() || !t.Performer.isEmpty())
            return false;
    return true;
}

QStringList DiscTextLines(const TDiscText &text)
{
    QStringList lines;
    // One line per track even when its title is empty. With disc performer A, a track by B titled
    // T gives "B / T"; a track by A gives "T".
    for (const TTrackText &t : text.Tracks) {
        if (!t.Performer.isEmpty() && t.Performer != text.Performer)
            lines << t.Performer + QStringLiteral(" / ") + t.Title;
        else
            lines << t.Title;
    }
    return lines;
}

QString DecodeSheetText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless decoding over the whole view: a single invalid byte sends all of it, minus the
    // byte-order mark, to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(view);
}

TDiscText CueSheetText(const QByteArray &sheet, QString *cdTextFile)
{
    TDiscText text;
    if (cdTextFile)
        cdTextFile->clear();
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]"));
    static const QRegularExpression keyword(QStringLiteral("^\\s*([A-Za-z]+)(?:\\s+(.*))?$"));
    int track = 0;
    // Splitting on CR or LF with empty parts skipped handles CRLF, LF and CR endings alike.
    for (const QString &line : DecodeSheetText(sheet).split(lineEnds, Qt::SkipEmptyParts)) {
        const auto m = keyword.match(line);
        if (!m.hasMatch())
            continue;
        const QString key = m.captured(1).toUpper();
        const QString rest = m.captured(2);
        // "TRACK 03 AUDIO" gives 3. Each TRACK line creates the track even if no text follows, so
        // the list has every numbered track.
        if (key == QLatin1String("TRACK")) {
            const int number = rest.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt();
            if (number < 1 || number > 99)
                continue;
            track = number;
            TrackNumbered(text, track);
            continue;
        }
        if (key == QLatin1String("CDTEXTFILE")) {
            // Only the first CDTEXTFILE line counts.
            if (cdTextFile && cdTextFile->isEmpty())
                *cdTextFile = SheetValue(rest);
            continue;
        }
        // The member pointers pick the same field on the disc or the track, so one assignment
        // below serves both; keywords such as FILE, INDEX or REM fall to continue.
        QString TTrackText::*trackField = nullptr;
        QString TDiscText::*discField = nullptr;
        if (key == QLatin1String("TITLE")) {
            trackField = &TTrackText::Title;
            discField = &TDiscText::Title;
        } else if (key == QLatin1String("PERFORMER")) {
            trackField = &TTrackText::Performer;
            discField = &TDiscText::Performer;
        } else if (key == QLatin1String("SONGWRITER")) {
            trackField = &TTrackText::Songwriter;
            discField = &TDiscText::Songwriter;
        } else {
            continue;
        }
        const QString value = Clean(SheetValue(rest));
        // A repeated keyword overwrites the earlier value.
        if (track == 0)
            text.*discField = value;
        else
            TrackNumbered(text, track).*trackField = value;
    }
    return text;
}

// Only packs whose first byte lies in 0x80-0x8F and whose check sum matches are copied. The header
// check uses size modulo 18: 184 bytes (4 + 10 × 18) or 185 skip 4 bytes; 181 becomes 180 and
// starts at 0. The loop still runs to the real end, so the adjusted size only picks the start.
bool ParseCDTextPacks(const QByteArray &bytes, TDiscText &text)
{
    text = TDiscText{};
    // With the header (two bytes of length, two reserved) the size is 4 more
    // than a whole number of packs; a file may end in one byte of padding.
    qsizetype start = 0;
    qsizetype size = bytes.size();
    if (size % 18 == 1)
        --size;
    if (size % 18 == 4 || size % 18 == 5)
        start = 4;
    QByteArray packs;
    for (qsizetype at = start; at + 18 <= bytes.size(); at += 18) {
        const auto *pack = reinterpret_cast<const uchar *>(bytes.constData() + at);
        if (pack[0] < 0x80 || pack[0] > 0x8F)
            continue;
        if (PackCrc(pack) != quint16((pack[16] << 8) | pack[17]))
            continue;
        packs.append(reinterpret_cast<const char *>(pack), 18);
    }
    if (packs.isEmpty())
        return false;
    std::unique_ptr<cdtext_t, CdtextCloser> parsed(cdtext_init());
    if (!parsed || cdtext_data_init(parsed.get(), reinterpret_cast<uint8_t *>(packs.data()), size_t(packs.size())) != 0)
        return false;
    const int first = cdtext_get_first_track(parsed.get());
    const int last = cdtext_get_last_track(parsed.get());
    // An out-of-range track span from libcdio falls back to 1..99, and the blank tail is trimmed
    // in FillDiscText; true even when no field was filled.
    FillDiscText(parsed.get(), first >= 1 ? first : 1, last >= first && last <= 99 ? last : 99, text);
    return true;
}

bool ReadDiscText(const QString &source, TDiscText &text, QString *reason)
{
    text = TDiscText{};
    if (reason)
        reason->clear();
    const SafeFiles::TFileInfo what = SafeFiles::Inspect(source);
    if (source.isEmpty() || what.Kind == SafeFiles::TFileKind::Missing) {
        if (reason)
            *reason = Str(11400);
        return false;
    }
    // Only a regular file recognised as a cue sheet is read here; drives, toc files and every
    // other source go through libcdio.
    if (what.Kind == SafeFiles::TFileKind::Regular && ImageKindOf(source) == TImageKind::CueSheet)
        return ReadCueSheetText(source, text, reason);
    return ReadCdioText(source, text, reason);
}
