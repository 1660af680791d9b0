/*
 * Builds an album from music files, folders and playlists given by path, and writes one of its
 * pictures to disk. ReadMusicFiles first turns the paths into candidate files through AddFolder
 * and AddPlaylist, then checks each one. It sizes each file's tags from the headers with TagBytes,
 * so oversized tags are never loaded, and reads the rest through TagLib in ReadTaggedFile. Tracks
 * are then ordered by disc, number and name unless a playlist fixed the order, and artist, title,
 * year and distinct pictures are taken from them. WritePicture, shared by WriteAlbumPicture and
 * AlbumPictureForCover, stores the first picture that decodes.
 */
#include "MusicFiles.h"

#include "CDDBParser.h"
#include "CDText.h"
#include "SafeFiles.h"
#include "VelImgUtils.h"
#include "uResource.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>

#include <attachedpictureframe.h>
#include <flacfile.h>
#include <flacpicture.h>
#include <id3v2tag.h>
#include <mp4coverart.h>
#include <mp4file.h>
#include <mp4tag.h>
#include <mpegfile.h>
#include <opusfile.h>
#include <tdebuglistener.h>
#include <tpropertymap.h>
#include <vorbisfile.h>
#include <wavfile.h>
#include <xiphcomment.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// None marks a name the reader does not take, and IsMusicFileName rests on it.
enum class TFormat { None, Flac, Mpeg, Ogg, Mp4, Wav };

// Decided by the lower-cased suffix alone, so "Song.FLAC" counts as FLAC; the contents are not
// looked at here.
TFormat FormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("flac"))
        return TFormat::Flac;
    if (suffix == QLatin1String("mp3"))
        return TFormat::Mpeg;
    if (suffix == QLatin1String("ogg") || suffix == QLatin1String("oga") || suffix == QLatin1String("opus"))
        return TFormat::Ogg;
    if (suffix == QLatin1String("m4a") || suffix == QLatin1String("m4b") || suffix == QLatin1String("mp4"))
        return TFormat::Mp4;
    if (suffix == QLatin1String("wav"))
        return TFormat::Wav;
    return TFormat::None;
}

// TagLib tells about every damaged file on stderr; the reader reports in its
// own words.
class QuietTagLib : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String &) override {}
};

// The listener is a function-local static, so it outlives every TagLib call. The lambda runs only
// on the first call, because static initialisation happens once.
void SilenceTagLib()
{
    static QuietTagLib quiet;
    static const bool done = [] {
        TagLib::setDebugListener(&quiet);
        return true;
    }();
    (void)done;
}

QString FromTag(const TagLib::String &s)
{
    // to8Bit(true) yields UTF-8, which fromStdString decodes.
    return ShownText(QString::fromStdString(s.to8Bit(true))).trimmed();
}

QByteArray FromVector(const TagLib::ByteVector &v)
{
    return QByteArray(v.data(), qsizetype(v.size()));
}

// --- how large a file's tags are, from the headers alone -------------------

// Bytes at offset, or fewer when the file ends.
QByteArray ReadAt(QFile &f, qint64 offset, qint64 size)
{
    // A negative offset or a failed seek gives an empty array, which the walks below treat like
    // the end of the file.
    if (offset < 0 || !f.seek(offset))
        return {};
    return f.read(size);
}

qint64 Id3v2Size(const QByteArray &head)
{
    // Without an ID3v2 tag the size is 0, so the audio or FLAC marker is expected at offset 0.
    if (head.size() < 10 || !head.startsWith("ID3"))
        return 0;
    qint64 size = 0;
    // The size is four 7-bit bytes: 00 00 02 01 gives 2 × 128 + 1 = 257. Adding the 10-byte header
    // gives 267, and flag bit 0x10 of byte 5 adds 10 more for a footer.
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (uchar(head[i]) & 0x7F);
    return size + 10 + ((uchar(head[5]) & 0x10) ? 10 : 0);
}

// The bytes of the tags (pictures included) that TagLib would read into
// memory: the ID3v2 tag of an MP3, the metadata blocks of a FLAC file, the
// header pages of an Ogg stream, the atoms of an MP4 file other than its
// audio, the chunks of a WAV file other than its audio. The walk stops as
// soon as the sum passes limit.
qint64 TagBytes(QFile &f, TFormat format, qint64 limit)
{
    const qint64 size = f.size();
    switch (format) {
    case TFormat::Mpeg: return Id3v2Size(ReadAt(f, 0, 10));
    case TFormat::Flac: {
        qint64 at = Id3v2Size(ReadAt(f, 0, 10));
        // Without the marker after any ID3v2 tag, only that tag is counted.
        if (ReadAt(f, at, 4) != "fLaC")
            return at;
        at += 4;
        // The block cap and the limit keep a damaged file from making the walk long. at may stop
        // past limit, which the caller reads as too large.
        for (int blocks = 0; blocks < 100000 && at < size && at <= limit; ++blocks) {
            const QByteArray h = ReadAt(f, at, 4);
            if (h.size() < 4)
                break;
            // Bytes 1 to 3 hold a 24-bit big-endian block length that follows the 4-byte header,
            // so 00 00 00 22 advances 4 + 34 = 38 bytes.
            at += 4 + ((qint64(uchar(h[1])) << 16) | (uchar(h[2]) << 8) | uchar(h[3]));
            // The top bit of the first byte marks the last metadata block.
            if (uchar(h[0]) & 0x80)
                break;
        }
        return at;
    }
    case TFormat::Ogg: {
        // The stream's first two packets: the identification and the comment
        // header, which holds the tags and pictures.
        qint64 at = 0;
        int packets = 0;
        for (int pages = 0; pages < 100000 && packets < 2 && at < size && at <= limit; ++pages) {
            const QByteArray h = ReadAt(f, at, 27);
            if (h.size() < 27 || !h.startsWith("OggS"))
                break;
            // Byte 26 of the 27-byte page header holds the number of lacing values that follow it.
            const int segments = uchar(h[26]);
            const QByteArray lacing = ReadAt(f, at + 27, segments);
            if (lacing.size() < segments)
                break;
            qint64 body = 0;
            for (const char l : lacing) {
                body += uchar(l);
                // A lacing value below 255 closes a packet: 255, 255, 10 make a 520-byte body and
                // end one packet.
                if (uchar(l) < 255)
                    ++packets;
            }
            // Whole pages are counted, including their headers and the page that ends the second
            // packet.
            at += 27 + segments + body;
        }
        return at;
    }
    case TFormat::Mp4: {
        qint64 at = 0;
        qint64 tags = 0;
        for (int atoms = 0; atoms < 10000 && at + 8 <= size && tags <= limit; ++atoms) {
            const QByteArray h = ReadAt(f, at, 16);
            if (h.size() < 8)
                break;
            // A 32-bit big-endian size of 1 means a 64-bit size follows in bytes 8 to 15, clamped
            // to the file size. A size of 0 means the atom runs to the end of the file.
            qint64 length = qFromBigEndian<quint32>(h.constData());
            if (length == 1 && h.size() == 16)
                length = qint64(qMin<quint64>(qFromBigEndian<quint64>(h.constData() + 8), quint64(size)));
            else if (length == 0)
                length = size - at;
            // A size under 8 could not even cover the header and would stall the walk, so it ends
            // it.
            if (length < 8)
                break;
            const QByteArray type = h.mid(4, 4);
            // Only top-level atoms are visited. The audio in "mdat" and the padding in "free" and
            // "skip" stay out of the sum.
            if (type != "mdat" && type != "free" && type != "skip")
                tags += length;
            at += length;
        }
        return tags;
    }
    case TFormat::Wav: {
        // The 12-byte RIFF header is skipped and counted.
        qint64 at = 12;
        qint64 tags = 12;
        for (int chunks = 0; chunks < 10000 && at + 8 <= size && tags <= limit; ++chunks) {
            const QByteArray h = ReadAt(f, at, 8);
            if (h.size() < 8)
                break;
            const qint64 length = qFromLittleEndian<quint32>(h.constData() + 4);
            if (h.left(4) != "data")
                tags += 8 + length;
            // Chunks are padded to an even size: a 13-byte chunk advances 8 + 13 + 1 = 22 bytes,
            // but adds only 21 to the sum when it is not "data".
            at += 8 + length + (length & 1);
        }
        return tags;
    }
    case TFormat::None: break;
    }
    return 0;
}

// --- reading one file ---------------------------------------------------

struct TFilePictures {
    QList<QByteArray> Front;
    QList<QByteArray> Other;
    void Add(const TagLib::ByteVector &data, bool front)
    {
        // Empty picture data is dropped. Front holds front covers and Other holds everything else.
        if (data.isEmpty())
            return;
        (front ? Front : Other) << FromVector(data);
    }
};

void AddId3Pictures(TagLib::ID3v2::Tag *tag, TFilePictures &pictures)
{
    if (!tag)
        return;
    // Only APIC frames are read, and one typed FrontCover goes to Front.
    for (TagLib::ID3v2::Frame *frame : tag->frameList("APIC"))
        if (auto *apic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame))
            pictures.Add(apic->picture(), apic->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover);
}

// The FLAC picture type decides; this also serves the pictures of an Ogg comment.
void AddFlacPictures(const TagLib::List<TagLib::FLAC::Picture *> &list, TFilePictures &pictures)
{
    for (const TagLib::FLAC::Picture *p : list)
        pictures.Add(p->data(), p->type() == TagLib::FLAC::Picture::FrontCover);
}

// The number before a "/" ("3" of "3/12"); 0 when there is none.
int LeadingNumber(const QString &text)
{
    // Takes up to four digits after leading blanks: "03/12" gives 3, "12345" gives 1234 and "Disc
    // 2" gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Reads one file's tags, length and pictures. False with a message naming
// the file when TagLib cannot make it out.
bool ReadTaggedFile(const QString &path, TFormat format, TMusicTrack &track, TFilePictures &pictures,
                    QString &problem)
{
    SilenceTagLib();
    const QByteArray name = QFile::encodeName(path);
    // Owns the file whatever its TagLib type; pictures are taken only from a file TagLib calls
    // valid.
    std::unique_ptr<TagLib::File> file;
    switch (format) {
    case TFormat::Flac: {
        auto *f = new TagLib::FLAC::File(name.constData());
        file.reset(f);
        if (f->isValid())
            AddFlacPictures(f->pictureList(), pictures);
        break;
    }
    case TFormat::Mpeg: {
        auto *f = new TagLib::MPEG::File(name.constData());
        file.reset(f);
        if (f->isValid() && f->hasID3v2Tag())
            AddId3Pictures(f->ID3v2Tag(), pictures);
        break;
    }
    case TFormat::Ogg: {
        // Opus and Vorbis share the extension .ogg: the first page tells.
        QFile probe(path);
        QByteArray head;
        if (probe.open(QIODevice::ReadOnly))
            head = probe.read(64);
        TagLib::Ogg::XiphComment *comment = nullptr;
        // Only the first 64 bytes are searched, and a file that cannot be opened here is treated
        // as Vorbis.
        if (head.contains("OpusHead")) {
            auto *f = new TagLib::Ogg::Opus::File(name.constData());
            file.reset(f);
            comment = f->isValid() ? f->tag() : nullptr;
        } else {
            auto *f = new TagLib::Ogg::Vorbis::File(name.constData());
            file.reset(f);
            comment = f->isValid() ? f->tag() : nullptr;
        }
        if (comment)
            AddFlacPictures(comment->pictureList(), pictures);
        break;
    }
    case TFormat::Mp4: {
        auto *f = new TagLib::MP4::File(name.constData());
        file.reset(f);
        if (f->isValid() && f->tag() && f->tag()->contains("covr")) {
            bool first = true;
            for (const TagLib::MP4::CoverArt &art : f->tag()->item("covr").toCoverArtList()) {
                // The atom marks no picture as the front cover: the first is.
                pictures.Add(art.data(), first);
                first = false;
            }
        }
        break;
    }
    case TFormat::Wav: {
        auto *f = new TagLib::RIFF::WAV::File(name.constData());
        file.reset(f);
        if (f->isValid() && f->hasID3v2Tag())
            AddId3Pictures(f->ID3v2Tag(), pictures);
        break;
    }
    case TFormat::None: break;
    }
    // A file without a stream TagLib can measure (an empty MP3, say) is no
    // music file either.
    if (!file || !file->isValid() || !file->audioProperties() || file->audioProperties()->sampleRate() <= 0) {
        problem = Str(11405).arg(path);
        return false;
    }
    const TagLib::PropertyMap tags = file->properties();
    // Returns the first value of a property, or empty when the key is absent or has no values.
    auto value = [&tags](const char *key) {
        const auto it = tags.find(key);
        return it == tags.end() || it->second.isEmpty() ? QString() : FromTag(it->second.front());
    };
    track.Title = value("TITLE");
    track.Artist = value("ARTIST");
    track.Album = value("ALBUM");
    track.AlbumArtist = value("ALBUMARTIST");
    track.Track = LeadingNumber(value("TRACKNUMBER"));
    track.Disc = LeadingNumber(value("DISCNUMBER"));
    static const QRegularExpression year(QStringLiteral("^\\s*(\\d{4})"));
    // Uses the first four digits of DATE, so "2001-03-04" gives "2001"; otherwise the tag's
    // numeric year when it is positive.
    if (const auto m = year.match(value("DATE")); m.hasMatch())
        track.Year = m.captured(1);
    else if (file->tag() && file->tag()->year() > 0)
        track.Year = QString::number(file->tag()->year());
    // Rounded to the nearest second: 2499 ms gives 2 and 2500 gives 3. Under half a second gives 0
    // and a warning, yet the file still counts as read.
    track.Seconds = qMax(0, (file->audioProperties()->lengthInMilliseconds() + 500) / 1000);
    if (track.Seconds == 0)
        problem = Str(11540).arg(path);
    return true;
}

// --- which files ----------------------------------------------------------

struct TCandidates {
    QStringList Files;
    bool Ordered = false; // a playlist gave the order
};

// The entries of a playlist as written there, in its order.
QStringList PlaylistEntries(const QString &playlist, const QString &text, int maxListed)
{
    // A .pls file is recognised by its name, and anything else is read as M3U.
    const bool pls = playlist.endsWith(QLatin1String(".pls"), Qt::CaseInsensitive);
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]"));
    static const QRegularExpression plsFile(QStringLiteral("^File(\\d{1,9})\\s*=(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<qint64, QString>> numbered;
    QStringList entries;
    int looked = 0;
    for (const QString &raw : text.split(lineEnds, Qt::SkipEmptyParts)) {
        // maxListed counts the non-empty lines looked at, including comments and skipped lines,
        // not the entries kept.
        if (++looked > maxListed)
            break;
        const QString line = raw.trimmed();
        if (pls) {
            // In a .pls file only FileN= lines count; title, length and header lines are passed
            // over.
            if (const auto m = plsFile.match(line); m.hasMatch())
                numbered.append({m.captured(1).toLongLong(), m.captured(2).trimmed()});
            continue;
        }
        // In M3U, blank lines and lines starting with '#' are skipped, directives included.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        entries << line;
    }
    if (pls) {
        // Entries follow their number N, so File2 comes before File10; the stable sort keeps
        // duplicated numbers in file order.
        std::stable_sort(numbered.begin(), numbered.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &entry : numbered)
            entries << entry.second;
    }
    return entries;
}

void AddPlaylist(const QString &path, const TMusicLimits &limits, TCandidates &candidates, QStringList &problems)
{
    QByteArray bytes;
    QString systemError;
    switch (SafeFiles::ReadRegularFile(path, limits.MaxPlaylistBytes, bytes, &systemError)) {
    case SafeFiles::TReadStatus::Ok: break;
    case SafeFiles::TReadStatus::TooLarge: problems << Str(11410).arg(path); return;
    case SafeFiles::TReadStatus::NotRegular: problems << Str(11415).arg(path); return;
    default: problems << Str(11420).arg(path, systemError); return;
    }
    // Set once any playlist is read, which leaves every track in the order read, including tracks
    // from folders.
    candidates.Ordered = true;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QString &entry : PlaylistEntries(path, DecodeSheetText(bytes), limits.MaxListed)) {
        // A file: URL becomes a local path and other schemes are refused with a problem. Anything
        // else is taken relative to the playlist's folder and cleaned, while an absolute entry
        // stays as it is.
        if (entry.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            candidates.Files << QUrl(entry).toLocalFile();
        else if (entry.contains(QLatin1String("://")))
            problems << Str(11425).arg(path, ShownText(entry));
        else
            candidates.Files << QDir::cleanPath(folder.absoluteFilePath(entry));
    }
}

void AddFolder(const QString &path, const TMusicLimits &limits, TCandidates &candidates, QStringList &problems)
{
    QDir dir(path);
    // Lists only the folder itself, hidden and system files included, sorted by name. The
    // MaxListed cap applies to the names before they are filtered by suffix.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    int found = 0;
    for (const QString &name : names.mid(0, limits.MaxListed)) {
        if (!IsMusicFileName(name))
            continue;
        candidates.Files << dir.absoluteFilePath(name);
        ++found;
    }
    // A folder with no music file names adds a problem but does not stop the read.
    if (found == 0)
        problems << Str(11430).arg(path);
}

// A cover, folder or front picture beside the files, in that order of names.
QString PictureBeside(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Base names are tried in the order cover, folder, front, case-insensitively, each over the
    // names in alphabetical order. Only .jpg, .jpeg and .png count, and "cover.old.jpg" does not
    // match because its base is "cover.old".
    for (const char *base : {"cover", "folder", "front"})
        for (const QString &name : names) {
            const QFileInfo info(name);
            const QString suffix = info.suffix().toLower();
            if (info.completeBaseName().compare(QLatin1String(base), Qt::CaseInsensitive) == 0
                && (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png")))
                return QDir(folder).absoluteFilePath(name);
        }
    return {};
}

void AddDistinct(QList<TMusicPicture> &pictures, const QByteArray &bytes, const QString &origin, bool front,
                 int most)
{
    // Keeps at most "most" pictures and drops exact byte duplicates, so a cover embedded in every
    // track is kept once.
    if (pictures.size() >= most)
        return;
    for (const TMusicPicture &p : pictures)
        if (p.Bytes == bytes)
            return;
    pictures << TMusicPicture{bytes, QString(), origin, front};
}

// The picture loader reads it: a small size suffices to know.
bool IsReadablePicture(const QString &path, QString *error)
{
    // The lambda asks for the picture scaled to fit 64 × 64, with its aspect kept.
    const QImage image = ReadPicture(path, [](QSize full) { return full.scaled(64, 64, Qt::KeepAspectRatio); }, error);
    return !image.isNull();
}

bool WritePicture(const TMusicAlbum &album, const QString &root, const QString &folder,
                  const std::function<QString(const QByteArray &)> &nameOf, bool useFilesInPlace, QString *path,
                  QStringList *problems, qint64 maxPictureFileBytes)
{
    auto note = [problems](const QString &message) {
        if (problems)
            *problems << message;
    };
    // Pictures are tried in the album's order, and the first one that ends up readable is the
    // result.
    for (const TMusicPicture &picture : album.Pictures) {
        QString error;
        // With useFilesInPlace, a picture file is used where it lies once it decodes, and is never
        // copied.
        if (!picture.File.isEmpty() && useFilesInPlace) {
            if (IsReadablePicture(picture.File, &error)) {
                *path = picture.File;
                return true;
            }
            note(Str(11435).arg(picture.File, error));
            continue;
        }
        QByteArray bytes = picture.Bytes;
        if (!picture.File.isEmpty()) {
            // Otherwise the file's bytes are read up to the byte cap and replace the in-memory
            // bytes.
            switch (SafeFiles::ReadRegularFile(picture.File, maxPictureFileBytes, bytes, &error)) {
            case SafeFiles::TReadStatus::Ok: break;
            case SafeFiles::TReadStatus::TooLarge: note(Str(11440).arg(picture.File)); continue;
            default: note(Str(11435).arg(picture.File, error)); continue;
            }
        }
        // The suffix comes from the bytes' leading signature; unknown contents are skipped.
        const QString suffix = PictureSuffix(bytes);
        if (suffix.isEmpty()) {
            note(Str(11445).arg(picture.Origin));
            continue;
        }
        const QString name = nameOf(bytes) + QLatin1Char('.') + suffix;
        // A failed write ends the whole attempt with false, while the failures above only skip one
        // picture.
        if (!SafeFiles::WriteFileInFolder(root, folder, name, bytes, error)) {
            note(error);
            return false;
        }
        const QString written = QDir(root).filePath(folder + QLatin1Char('/') + name);
        if (IsReadablePicture(written, &error)) {
            *path = written;
            return true;
        }
        // A written file that does not decode is removed so no broken picture stays behind, and
        // the next picture is tried.
        QFile::remove(written);
        note(Str(11445).arg(picture.Origin));
    }
    return false;
}

} // namespace

QStringList TMusicAlbum::TrackLines() const
{
    QStringList lines;
    for (const TMusicTrack &t : Tracks)
        lines << (Compilation && !t.Artist.isEmpty() ? t.Artist + QStringLiteral(" / ") + t.Title : t.Title);
    return lines;
}

QList<int> TMusicAlbum::TrackSeconds() const
{
    QList<int> seconds;
    for (const TMusicTrack &t : Tracks)
        seconds << t.Seconds;
    return seconds;
}

bool IsMusicFileName(const QString &path)
{
    return FormatOf(path) != TFormat::None;
}

bool IsPlaylistName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8") || suffix == QLatin1String("pls");
}

// Digit runs compare as numbers and other characters compare case-folded, so "a2" comes before
// "a10".
bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros aside, the longer run of digits is the larger number.
            QStringView da = QStringView(a).sliced(i, ei - i), db = QStringView(b).sliced(j, ej - j);
            while (da.size() > 1 && da.front() == QLatin1Char('0'))
                da = da.sliced(1);
            while (db.size() > 1 && db.front() == QLatin1Char('0'))
                db = db.sliced(1);
            if (da.size() != db.size())
                return da.size() < db.size();
            if (const int c = da.compare(db); c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // After the walk, the string with less left over is smaller, so "file" comes before "file1". A
    // full tie, such as "x7" against "x07", falls back to plain comparison so the order stays
    // strict.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

QString PictureSuffix(const QByteArray &bytes)
{
    // Each format is recognised by its leading signature bytes; WebP also needs "WEBP" at offset 8
    // after "RIFF".
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return {};
}

TMusicAlbum ReadMusicFiles(const QStringList &paths, const TMusicLimits &limits)
{
    TMusicAlbum album;
    TCandidates candidates;
    // In the first pass each given path becomes candidate files or a problem, and nothing is read
    // yet.
    for (const QString &path : paths) {
        const SafeFiles::TFileInfo what = SafeFiles::Inspect(path);
        if (what.Kind == SafeFiles::TFileKind::Missing)
            album.Problems << Str(11450).arg(path);
        else if (what.Kind == SafeFiles::TFileKind::Directory)
            AddFolder(path, limits, candidates, album.Problems);
        else if (what.Kind != SafeFiles::TFileKind::Regular)
            album.Problems << Str(11415).arg(path);
        else if (IsPlaylistName(path))
            AddPlaylist(path, limits, candidates, album.Problems);
        else if (IsMusicFileName(path))
            candidates.Files << path;
        else
            album.Problems << Str(11455).arg(path);
    }

    QList<TMusicPicture> fronts, others;
    int read = 0;
    for (const QString &path : std::as_const(candidates.Files)) {
        // MaxFiles counts only the files actually opened, so skipped candidates do not use it up.
        if (read >= limits.MaxFiles) {
            album.Problems << Str(11460).arg(limits.MaxFiles);
            break;
        }
        const TFormat format = FormatOf(path);
        // Playlist entries arrive unchecked, so each candidate's kind is inspected again here.
        const SafeFiles::TFileInfo what = SafeFiles::Inspect(path);
        if (format == TFormat::None) {
            album.Problems << Str(11455).arg(path);
            continue;
        }
        if (what.Kind == SafeFiles::TFileKind::Missing) {
            album.Problems << Str(11450).arg(path);
            continue;
        }
        // Opened without blocking and checked on the descriptor: a pipe or a
        // device under a music file's name is never handed to TagLib.
        QFile file(path);
        if (what.Kind != SafeFiles::TFileKind::Regular) {
            album.Problems << Str(11415).arg(path);
            continue;
        }
        // The message depends on whether the file is readable.
        if (!SafeFiles::IsRegularFile(path)) {
            album.Problems << (QFileInfo(path).isReadable() ? Str(11415).arg(path) : Str(11420).arg(path, Str(11535)));
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            album.Problems << Str(11420).arg(path, file.errorString());
            continue;
        }
        ++read;
        TMusicTrack track;
        track.FileName = path;
        track.Title = ShownText(QFileInfo(path).completeBaseName());
        // Tags are sized from the headers before TagLib loads anything; past MaxTagBytes the file
        // is never given to TagLib.
        if (TagBytes(file, format, limits.MaxTagBytes) > limits.MaxTagBytes) {
            // Listed by its name, without tags or length.
            album.Problems << Str(11465).arg(path);
            album.Tracks << track;
            continue;
        }
        // The measuring handle is closed before TagLib opens the file itself.
        file.close();
        TFilePictures pictures;
        QString problem;
        // A file TagLib rejects is left out of the tracks; success with a warning keeps it.
        if (!ReadTaggedFile(path, format, track, pictures, problem)) {
            album.Problems << problem;
            continue;
        }
        if (!problem.isEmpty())
            album.Problems << problem;
        // ReadTaggedFile overwrites the title with the tag's, so an empty one falls back to the
        // base name again.
        if (track.Title.isEmpty())
            track.Title = ShownText(QFileInfo(path).completeBaseName());
        // At most three distinct front covers and two other pictures are kept across all files.
        for (const QByteArray &bytes : std::as_const(pictures.Front))
            AddDistinct(fronts, bytes, path, true, 3);
        for (const QByteArray &bytes : std::as_const(pictures.Other))
            AddDistinct(others, bytes, path, false, 2);
        album.Tracks << track;
    }

    // Without a playlist, tracks sort by disc, then track number, then natural order of file name
    // and then full path. Tracks without numbers (0) come first, and the stable sort keeps full
    // ties in read order.
    if (!candidates.Ordered)
        std::stable_sort(album.Tracks.begin(), album.Tracks.end(), [](const TMusicTrack &a, const TMusicTrack &b) {
            if (a.Disc != b.Disc)
                return a.Disc < b.Disc;
            if (a.Track != b.Track)
                return a.Track < b.Track;
            const QString na = QFileInfo(a.FileName).fileName(), nb = QFileInfo(b.FileName).fileName();
            if (na != nb)
                return NaturalLess(na, nb);
            return NaturalLess(a.FileName, b.FileName);
        });

    QStringList artists;
    QString albumArtist;
    // Title, year and album artist each come from the first track that has one.
    for (const TMusicTrack &t : std::as_const(album.Tracks)) {
        if (!t.Artist.isEmpty() && !artists.contains(t.Artist))
            artists << t.Artist;
        if (albumArtist.isEmpty())
            albumArtist = t.AlbumArtist;
        if (album.Title.isEmpty())
            album.Title = t.Album;
        if (album.Year.isEmpty())
            album.Year = t.Year;
    }
    static const QString various = QStringLiteral("Various Artists");
    // Two or more distinct track artists, or an album artist of "Various Artists" in any case,
    // make a compilation. Tracks by A and B with no album artist therefore get the artist "Various
    // Artists".
    album.Compilation = artists.size() > 1 || albumArtist.compare(various, Qt::CaseInsensitive) == 0;
    album.Artist = !albumArtist.isEmpty() ? albumArtist : album.Compilation ? various : artists.value(0);

    // Fronts come before other pictures. A picture file beside the first track comes last, with no
    // bytes and its path as origin.
    album.Pictures = fronts + others;
    if (!album.Tracks.isEmpty()) {
        const QString beside = PictureBeside(QFileInfo(album.Tracks.first().FileName).absolutePath());
        if (!beside.isEmpty())
            album.Pictures << TMusicPicture{QByteArray(), beside, beside, false};
    }
    return album;
}

bool WriteAlbumPicture(const TMusicAlbum &album, const QString &folder, const QString &baseName, QString *path,
                       QStringList *problems, qint64 maxPictureFileBytes)
{
    // The folder is split into its parent and last name, the root and folder that WritePicture
    // writes into. Every picture is named baseName plus its suffix and is always copied.
    const QFileInfo info(QDir(folder).absolutePath());
    QString written;
    const bool ok = WritePicture(
        album, info.absolutePath(), info.fileName(), [&baseName](const QByteArray &) { return baseName; }, false,
        &written, problems, maxPictureFileBytes);
    // path is set only on success, and may be null.
    if (ok && path)
        *path = written;
    return ok;
}

QString AlbumPictureForCover(const TMusicAlbum &album, QStringList *problems)
{
    // Without a writable cache location nothing is written and the result is empty.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return {};
    QString written;
    WritePicture(
        album, cache, QStringLiteral("pictures"),
        [](const QByteArray &bytes) {
            // Named by the first 20 hex digits of the bytes' SHA-1, so the same picture lands in
            // the same file. Picture files already on disk are used in place.
            return QStringLiteral("front-")
                   + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20));
        },
        true, &written, problems, TMusicLimits{}.MaxPictureFileBytes);
    return written;
}
