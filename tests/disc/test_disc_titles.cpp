// Titles read without a network: the text lines of cue sheets in both
// encodings and the binary CD-Text file one names, and the tags, lengths and
// pictures of real FLAC, MP3 and WAV files made here and tagged through
// TagLib; then the same through tarvik-disc's cdtext and files commands.
// Bad input throughout: every file that cannot be read is named, the rest is
// still offered.

#include "CDDBTitleSources.h"
#include "CDText.h"
#include "DiscTestSupport.h"
#include "DiscToolRun.h"
#include "MusicFiles.h"
#include "MusicTestSupport.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>

using namespace MusicTest;

namespace {

// CD-Text packs as a drive returns them (or a .cdt file holds them): titles
// and performers of the disc (track 0) and its tracks, then the size
// information, each pack with its CRC.
QByteArray CDTextPacks(const QStringList &titles, const QStringList &performers, bool withHeader = true)
{
    QByteArray packs;
    int sequence = 0;
    int counts[16] = {};
    auto addText = [&](uchar type, const QStringList &texts) {
        QByteArray all;
        QList<int> trackOf; // the track of each byte
        for (int t = 0; t < texts.size(); ++t) {
            const QByteArray s = texts[t].toLatin1() + '\0';
            all += s;
            for (int i = 0; i < s.size(); ++i)
                trackOf << t;
        }
        for (int at = 0; at < all.size(); at += 12) {
            const int track = trackOf[at];
            int position = 0;
            while (at - position - 1 >= 0 && trackOf[at - position - 1] == track)
                ++position;
            QByteArray pack;
            pack.append(char(type)).append(char(track)).append(char(sequence++)).append(char(qMin(position, 15)));
            pack.append(all.mid(at, 12).leftJustified(12, '\0'));
            packs += pack;
            ++counts[type - 0x80];
        }
    };
    addText(0x80, titles);
    addText(0x81, performers);
    counts[0xF] = 3;
    QByteArray info(36, '\0');
    info[0] = 0x00; // ISO-8859-1
    info[1] = 1;
    info[2] = char(titles.size() - 1);
    for (int i = 0; i < 16; ++i)
        info[4 + i] = char(counts[i]);
    info[20] = char(sequence + 2); // the last sequence number of block 0
    info[28] = 0x09;               // English
    for (int i = 0; i < 3; ++i) {
        QByteArray pack;
        pack.append(char(0x8F)).append(char(i)).append(char(sequence++)).append('\0');
        pack.append(info.mid(i * 12, 12));
        packs += pack;
    }
    QByteArray withCrc;
    for (int at = 0; at < packs.size(); at += 16) {
        const QByteArray pack = packs.mid(at, 16);
        quint16 crc = 0;
        for (const char c : pack) {
            crc ^= quint16(quint8(c)) << 8;
            for (int b = 0; b < 8; ++b)
                crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        }
        crc = quint16(~crc);
        withCrc += pack;
        Put16BE(withCrc, crc);
    }
    if (!withHeader)
        return withCrc;
    QByteArray header;
    Put16BE(header, int(withCrc.size() + 2));
    header.append('\0').append('\0');
    return header + withCrc;
}

QStringList Lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestDiscTitles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    int Run(const QStringList &args, QString &out, QString &err) { return DiscTest::RunDiscTool(args, out, err); }

    QString Path(const QString &name) const { return dir.filePath(name); }

private slots:
    // --- CD-Text of cue sheets --------------------------------------------

    // UTF-8 with and without a byte-order mark, and ISO-8859-1 as older
    // rippers write it; what cdtext prints for each.
    void cueSheetEncodings_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tracks");
        const QByteArray utf8 = QStringLiteral("REM GENRE Rock\nPERFORMER \"Кино\"\nTITLE \"Группа крови\"\n"
                                               "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"Группа крови\"\n"
                                               "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Закрой за мной дверь\"\n"
                                               "    PERFORMER \"Виктор Цой\"\n    INDEX 01 00:10:00\n")
                                    .toUtf8();
        const QStringList cyrillic{"Группа крови", "Виктор Цой / Закрой за мной дверь"};
        QTest::newRow("UTF-8") << utf8 << "Кино" << "Группа крови" << cyrillic;
        QTest::newRow("UTF-8 with BOM, CRLF") << QByteArray("\xEF\xBB\xBF" + QByteArray(utf8).replace("\n", "\r\n"))
                                              << "Кино" << "Группа крови" << cyrillic;
        QTest::newRow("ISO-8859-1") << QByteArray("PERFORMER \"Ren\xE9 Aubry\"\nTITLE \"D\xE9j\xE0 vu\"\n"
                                                  "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"Caf\xE9\"\n"
                                                  "    PERFORMER \"Ren\xE9 Aubry\"\n    INDEX 01 00:00:00\n"
                                                  "  TRACK 02 AUDIO\n    TITLE \"Na\xEFve \"quoted\" words\"\n"
                                                  "    INDEX 01 00:10:00\n")
                                    << "René Aubry" << "Déjà vu" << QStringList{"Café", "Naïve \"quoted\" words"};
    }
    void cueSheetEncodings()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QStringList, tracks);
        const QString cue = DiscTest::WriteCueSheet(dir.path(), QStringLiteral("disc"), {150, 900}, 3000);
        WriteBytes(cue, sheet);
        TDiscText text;
        QString reason;
        QVERIFY(ReadDiscText(cue, text, &reason));
        QCOMPARE(text.Performer, artist);
        QCOMPARE(text.Title, title);
        QCOMPARE(DiscTextLines(text), tracks);

        QString out, err;
        QCOMPARE(Run({"cdtext", cue}, out, err), 0);
        QStringList expected{"Artist: " + artist, "Title: " + title};
        for (int i = 0; i < tracks.size(); ++i)
            expected << QStringLiteral("%1. %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(tracks[i]);
        QCOMPARE(Lines(out), expected);
        // The table of contents of the same sheet is still libcdio's (which
        // reads no sheet that starts with a byte-order mark).
        if (sheet.startsWith("\xEF\xBB\xBF"))
            return;
        QCOMPARE(Run({"toc", cue}, out, err), 0);
        QVERIFY2(out.contains(QLatin1String("Track 02  00:12:00  audio")), qPrintable(out));
    }

    // A CDTEXTFILE fills what the sheet's own lines lack; a damaged one (a
    // wrong check sum in every pack) or a missing one adds nothing.
    void cueSheetCDTextFile()
    {
        const QByteArray sheet = "CDTEXTFILE \"disc.cdt\"\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n"
                                 "    TITLE \"From the sheet\"\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                                 "    INDEX 01 00:10:00\n";
        const QString cue = DiscTest::WriteCueSheet(dir.path(), QStringLiteral("disc"), {150, 900}, 3000);
        WriteBytes(cue, sheet);
        const QByteArray packs = CDTextPacks({"Album of the file", "From the file 1", "From the file 2"},
                                             {"Band", "Band", "Guest"});
        WriteBytes(Path("disc.cdt"), packs);
        TDiscText text;
        QVERIFY(ReadDiscText(cue, text));
        QCOMPARE(text.Title, QStringLiteral("Album of the file"));
        QCOMPARE(text.Performer, QStringLiteral("Band"));
        QCOMPARE(DiscTextLines(text), (QStringList{"From the sheet", "Guest / From the file 2"}));

        // The packs as a drive hands them over, without the header, read alike.
        TDiscText bare;
        QVERIFY(ParseCDTextPacks(CDTextPacks({"A", "B"}, {"P", "P"}, false), bare));
        QCOMPARE(bare.Title, QStringLiteral("A"));
        QCOMPARE(DiscTextLines(bare), QStringList{"B"});

        QByteArray damaged = packs;
        for (qsizetype at = 4 + 16; at < damaged.size(); at += 18)
            damaged[at] = char(damaged[at] ^ 0x55);
        WriteBytes(Path("disc.cdt"), damaged);
        QVERIFY(ReadDiscText(cue, text));
        QCOMPARE(text.Title, QString());
        QCOMPARE(DiscTextLines(text), (QStringList{"From the sheet", ""}));
        QFile::remove(Path("disc.cdt"));
        QVERIFY(ReadDiscText(cue, text));
        QCOMPARE(DiscTextLines(text), (QStringList{"From the sheet", ""}));
    }

    // A cdrdao toc file's CD_TEXT blocks come through libcdio, the way a
    // drive's CD-Text does.
    void tocFileCDText()
    {
        const QString bin = Path("cdrdao.bin");
        WriteBytes(bin, QByteArray(20 * 75 * 2352, '\0'));
        const QString toc = Path("cdrdao.toc");
        WriteBytes(toc, "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n  LANGUAGE 0 {\n    TITLE \"Toc Album\"\n"
                        "    PERFORMER \"Toc Band\"\n  }\n}\n"
                        "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"First\"\n    PERFORMER \"Toc Band\"\n  }\n}\n"
                        "FILE \"cdrdao.bin\" 0 00:10:00\n"
                        "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Second\"\n    PERFORMER \"Guest\"\n  }\n}\n"
                        "FILE \"cdrdao.bin\" 00:10:00 00:05:00\n");
        QString out, err;
        QCOMPARE(Run({"cdtext", toc}, out, err), 0);
        QCOMPARE(Lines(out), (QStringList{"Artist: Toc Band", "Title: Toc Album", "01. First", "02. Guest / Second"}));
    }

    // No text, not a disc, nothing there: a message naming the source and
    // exit status 1.
    void cdTextMissing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("sheet without text") << QStringLiteral("plain") << QStringLiteral("No CD-Text in %1");
        QTest::newRow("not a disc") << QStringLiteral("/dev/null")
                                    << QStringLiteral("%1: it is neither a CD drive nor a disc image file");
        QTest::newRow("missing") << QStringLiteral("nothing.cue") << QStringLiteral("%1: no such drive or disc image");
    }
    void cdTextMissing()
    {
        QFETCH(QString, source);
        QFETCH(QString, message);
        if (source == QLatin1String("plain"))
            source = DiscTest::WriteCueSheet(dir.path(), QStringLiteral("plain"), {150, 900}, 3000);
        else if (!source.startsWith(QLatin1Char('/')))
            source = Path(source);
        QString out, err;
        QCOMPARE(Run({"cdtext", source}, out, err), 1);
        QCOMPARE(out, QString());
        QCOMPARE(err.trimmed(), message.arg(source));
    }

    // The disc's text is one more album of the track-list window's sources,
    // and its tracks win over the same album elsewhere.
    void discTextAmongSources()
    {
        TCDDBTitleSources sources;
        sources.Load(QString(), Path("no-player.ini"));
        sources.SetDiscText(QStringLiteral("Кино"), QStringLiteral("Группа крови"), {"Один", "Два"});
        QCOMPARE(sources.Artists(), QStringList{"Кино"});
        QCOMPARE(sources.Albums(QStringLiteral("Кино")), QStringList{"Группа крови"});
        QCOMPARE(sources.Tracks(QStringLiteral("Кино"), QStringLiteral("Группа крови")), (QStringList{"Один", "Два"}));
        sources.SetDiscText(QString(), QStringLiteral("No artist"), {"x"});
        QCOMPARE(sources.Artists(), QStringList());
    }

    // --- music files --------------------------------------------------------

    // A folder of tagged FLAC files: the track numbers order them ("10" after
    // "2", whatever the names), the lengths come from the audio, the front
    // cover is taken before another picture, and a cover file beside them
    // comes last.
    void flacAlbum()
    {
        const QString folder = Path("flac");
        const QByteArray front = Png(qRgb(200, 0, 0)), back = Png(qRgb(0, 0, 200));
        TaggedFlac(folder + "/a.flac", 7, {"Ten", "Band", "Album", "", "10/10", "", "2003-04-01"});
        TaggedFlac(folder + "/b.flac", 65, {"Two", "Band", "Album", "", "2", "", ""}, {{back, false}, {front, true}});
        TaggedFlac(folder + "/c.flac", 3, {"", "Band", "", "", "1", "", ""});
        WriteBytes(folder + "/Cover.JPG", QByteArray("\xFF\xD8\xFF not really"));
        WriteBytes(folder + "/notes.txt", "liner notes");

        const TMusicAlbum album = ReadMusicFiles({folder});
        QCOMPARE(album.Problems, QStringList());
        QCOMPARE(album.TrackLines(), (QStringList{"c", "Two", "Ten"})); // no title: the file's name
        QCOMPARE(album.TrackSeconds(), (QList<int>{3, 65, 7}));
        QCOMPARE(album.Artist, QStringLiteral("Band"));
        QCOMPARE(album.Title, QStringLiteral("Album"));
        QCOMPARE(album.Year, QStringLiteral("2003"));
        QVERIFY(!album.Compilation);
        QCOMPARE(album.Pictures.size(), 3);
        QCOMPARE(album.Pictures[0].Bytes, front);
        QCOMPARE(album.Pictures[1].Bytes, back);
        QCOMPARE(QFileInfo(album.Pictures[2].File).fileName(), QStringLiteral("Cover.JPG"));

        // The picture written for the cover is the embedded front cover,
        // byte for byte.
        QString written;
        QStringList problems;
        QVERIFY(WriteAlbumPicture(album, Path("art"), QStringLiteral("front"), &written, &problems));
        QCOMPARE(written, Path("art/front.png"));
        QFile f(written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), front);
        const QString cached = AlbumPictureForCover(album, &problems);
        QVERIFY(cached.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        QVERIFY(cached.endsWith(QLatin1String(".png")));
        QCOMPARE(problems, QStringList());
    }

    // A Cyrillic compilation in MP3 files with ID3v2 tags, over two discs:
    // ordered by disc, then track; "Artist / Title" lines; the album artist
    // is the cover's author. An ID3v1 tag alone is read too.
    void mp3Compilation()
    {
        const QString folder = Path("mp3");
        TaggedMp3(folder + "/01.mp3", 3, {"Звезда по имени Солнце", "Кино", "Русский рок", "Various Artists", "1", "2/2", "1989"});
        TaggedMp3(folder + "/02.mp3", 4, {"Я хочу перемен", "Кино", "Русский рок", "Various Artists", "1/2", "1/2", ""});
        TaggedMp3(folder + "/03.mp3", 2, {"Что такое осень", "ДДТ", "Русский рок", "Various Artists", "2/2", "1/2", ""},
                  {{Png(qRgb(0, 200, 0)), true}});
        const TMusicAlbum album = ReadMusicFiles({folder});
        QCOMPARE(album.Problems, QStringList());
        QVERIFY(album.Compilation);
        QCOMPARE(album.Artist, QStringLiteral("Various Artists"));
        QCOMPARE(album.Title, QStringLiteral("Русский рок"));
        QCOMPARE(album.TrackLines(), (QStringList{"Кино / Я хочу перемен", "ДДТ / Что такое осень",
                                                 "Кино / Звезда по имени Солнце"}));
        QCOMPARE(album.TrackSeconds(), (QList<int>{4, 2, 3}));
        QCOMPARE(album.Year, QStringLiteral("1989"));
        QCOMPARE(album.Pictures.size(), 1);

        // Differing artists make a compilation without an album artist.
        TaggedMp3(folder + "/v1.mp3", 5, {"Old tag", "Someone", "Old album", "", "4", "", "1999"}, {}, true);
        TaggedMp3(folder + "/x.mp3", 2, {"X", "Other", "Old album", "", "5", "", ""});
        const TMusicAlbum mixed = ReadMusicFiles({folder + "/x.mp3", folder + "/v1.mp3"});
        QCOMPARE(mixed.TrackLines(), (QStringList{"Someone / Old tag", "Other / X"}));
        QCOMPARE(mixed.Artist, QStringLiteral("Various Artists"));
        QCOMPARE(mixed.TrackSeconds(), (QList<int>{5, 2}));
        QCOMPARE(mixed.Year, QStringLiteral("1999"));
    }

    // Opus in Ogg, under .opus and under .ogg: comments, the length from the
    // last granule position, a METADATA_BLOCK_PICTURE; and the header pages
    // counted against the bound on tags.
    void opusFiles()
    {
        const QString folder = Path("opus");
        const QByteArray front = Png(qRgb(9, 9, 9)) + QByteArray(8192, 'j'); // PNG readers stop at its end
        TaggedOpus(folder + "/1.opus", 9, {"Eins", "Gruppe", "Platte", "", "1", "", "2011"});
        TaggedOpus(folder + "/2.ogg", 70, {"Zwei", "Gruppe", "Platte", "", "2", "", ""}, {{front, true}});
        TMusicAlbum album = ReadMusicFiles({folder});
        QCOMPARE(album.Problems, QStringList());
        QCOMPARE(album.TrackLines(), (QStringList{"Eins", "Zwei"}));
        QCOMPARE(album.TrackSeconds(), (QList<int>{9, 70}));
        QCOMPARE(album.Year, QStringLiteral("2011"));
        QCOMPARE(album.Pictures.size(), 1);
        QCOMPARE(album.Pictures[0].Bytes, front);

        TMusicLimits limits;
        limits.MaxTagBytes = 4096; // below the picture's comment packet
        album = ReadMusicFiles({folder}, limits);
        QCOMPARE(album.TrackLines(), (QStringList{"2", "Eins"}));
        QCOMPARE(album.Problems.size(), 1);
    }

    // Untagged files in natural order of their names.
    void naturalOrder()
    {
        const QString folder = Path("natural");
        for (const char *name : {"track 10.wav", "Track 2.wav", "track 1.wav", "track 02b.wav"})
            WriteBytes(folder + '/' + name, Wav(1));
        const TMusicAlbum album = ReadMusicFiles({folder});
        QCOMPARE(album.TrackLines(), (QStringList{"track 1", "Track 2", "track 02b", "track 10"}));
        QCOMPARE(album.TrackSeconds(), (QList<int>{1, 1, 1, 1}));
        QVERIFY(NaturalLess(QStringLiteral("disc2"), QStringLiteral("Disc10")));
        QVERIFY(!NaturalLess(QStringLiteral("a10"), QStringLiteral("a9")));
        QVERIFY(NaturalLess(QStringLiteral("a"), QStringLiteral("a1")));
    }

    // Playlists keep their own order; what they name that is no music file
    // (a device, a pipe, the playlist itself, a missing file, a web address)
    // is named in a message and the rest is still read.
    void playlists()
    {
        const QString folder = Path("lists");
        WriteBytes(folder + "/one.wav", Wav(2));
        WriteBytes(folder + "/sub/two.wav", Wav(3));
        QVERIFY(::mkfifo(QFile::encodeName(folder + "/pipe.wav").constData(), 0600) == 0);
        WriteBytes(folder + "/list.m3u8", "\xEF\xBB\xBF"
                                              + QStringLiteral("#EXTM3U\n#EXTINF:3,Two\nsub/two.wav\n"
                                                               "/dev/zero\npipe.wav\nlist.m3u8\nmissing.flac\n"
                                                               "http://example.org/stream.mp3\nfile://%1/one.wav\n")
                                                    .arg(folder)
                                                    .toUtf8());
        TMusicAlbum album = ReadMusicFiles({folder + "/list.m3u8"});
        QCOMPARE(album.TrackLines(), (QStringList{"two", "one"}));
        QCOMPARE(album.Problems.size(), 5);
        for (const QString &named : {QStringLiteral("/dev/zero"), folder + "/pipe.wav", folder + "/list.m3u8",
                                     folder + "/missing.flac", QStringLiteral("http://example.org/stream.mp3")})
            QVERIFY2(album.Problems.join('\n').contains(named), qPrintable(named));

        WriteBytes(folder + "/list.pls", "[playlist]\nFile2=one.wav\nTitle2=One\nfile1=sub/two.wav\nNumberOfEntries=2\n");
        album = ReadMusicFiles({folder + "/list.pls"});
        QCOMPARE(album.TrackLines(), (QStringList{"two", "one"}));
        QCOMPARE(album.Problems, QStringList());

        // 5,000 entries: a CD's worth is read, and the user is told.
        QByteArray many;
        for (int i = 0; i < 5000; ++i)
            many += "one.wav\n";
        WriteBytes(folder + "/many.m3u", many);
        album = ReadMusicFiles({folder + "/many.m3u"});
        QCOMPARE(album.Tracks.size(), 99);
        QCOMPARE(album.Problems, QStringList{"Only the first 99 music files are read"});
        // A playlist beyond its bound is not read at all.
        TMusicLimits small;
        small.MaxPlaylistBytes = 1000;
        album = ReadMusicFiles({folder + "/many.m3u"}, small);
        QCOMPARE(album.Tracks.size(), 0);
        QCOMPARE(album.Problems, QStringList{folder + "/many.m3u is too large to be a playlist"});
    }

    // Damaged files, oversized tags, a picture that is not one, folders
    // without music: each named, the rest still offered.
    void badFiles()
    {
        const QString folder = Path("bad");
        const QByteArray picture = Png(qRgb(10, 20, 30), 200);
        TaggedFlac(folder + "/01 good.flac", 2, {"Good", "Band", "Album", "", "1", "", ""});
        TaggedMp3(folder + "/02 fake picture.mp3", 2, {"Fake picture", "Band", "Album", "", "2", "", ""},
                  {{QByteArray("\xFF\xD8\xFF\xE0 this is no JPEG at all"), true}});
        TaggedFlac(folder + "/03 huge picture.flac", 2, {"Huge picture", "Band", "Album", "", "3", "", ""},
                   {{picture + QByteArray(100 * 1024, 'x'), true}});
        WriteBytes(folder + "/04 random.flac", QByteArray(5000, '\x5A'));
        QByteArray truncated = Mp3(2);
        truncated.truncate(100);
        WriteBytes(folder + "/05 truncated.mp3", truncated);
        WriteBytes(folder + "/06 empty.mp3", QByteArray());
        WriteBytes(folder + "/cover.png", picture);

        TMusicLimits limits;
        limits.MaxTagBytes = 64 * 1024; // the 100 KB picture stands for a 100 MB one
        const TMusicAlbum album = ReadMusicFiles({folder}, limits);
        // The oversized file is listed by its name, without a length (and
        // without a track number, so first).
        QCOMPARE(album.TrackLines(), (QStringList{"03 huge picture", "Good", "Fake picture"}));
        QCOMPARE(album.TrackSeconds(), (QList<int>{0, 2, 2}));
        const QString problems = album.Problems.join('\n');
        QVERIFY2(problems.contains(QStringLiteral("The tags of %1/03 huge picture.flac are too large").arg(folder)),
                 qPrintable(problems));
        for (const char *damaged : {"04 random.flac", "05 truncated.mp3", "06 empty.mp3"})
            QVERIFY2(problems.contains(QStringLiteral("%1/%2 cannot be read as a music file").arg(folder, damaged)),
                     qPrintable(problems));
        QCOMPARE(album.Problems.size(), 4);

        // The embedded "JPEG" is refused by the picture loader; the cover
        // beside the files takes its place.
        QStringList pictureProblems;
        const QString cover = AlbumPictureForCover(album, &pictureProblems);
        QCOMPARE(cover, folder + "/cover.png");
        QCOMPARE(pictureProblems,
                 QStringList{QStringLiteral("The picture in %1/02 fake picture.mp3 is not a picture that can be read")
                                 .arg(folder)});
        // With the real bound, a 10 MB tag would be read: the same file is.
        const TMusicAlbum whole = ReadMusicFiles({folder + "/03 huge picture.flac"});
        QCOMPARE(whole.TrackLines(), QStringList{"Huge picture"});
        QCOMPARE(whole.Pictures.size(), 2);

        // Only what no one can read: a folder of other files, a device.
        WriteBytes(Path("text/readme.txt"), "no music here");
        const TMusicAlbum none = ReadMusicFiles({Path("text"), QStringLiteral("/dev/zero"), Path("text/readme.txt")});
        QCOMPARE(none.Tracks.size(), 0);
        QCOMPARE(none.Problems, (QStringList{Path("text") + " holds no music files",
                                            "/dev/zero is not a regular file (a folder, device or pipe)",
                                            Path("text/readme.txt") + " is not a music file or playlist"}));
    }

    // Files the user may not read.
    void unreadableFile()
    {
        const QString path = Path("locked/locked.wav");
        WriteBytes(path, Wav(1));
        QFile::setPermissions(path, QFileDevice::Permissions());
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("running with the right to read every file");
        const TMusicAlbum album = ReadMusicFiles({path});
        QCOMPARE(album.Tracks.size(), 0);
        QCOMPARE(album.Problems.size(), 1);
        QVERIFY2(album.Problems[0].startsWith(QStringLiteral("Cannot read ") + path), qPrintable(album.Problems[0]));
    }

    // tarvik-disc files: titles with lengths, the total, the picture.
    void filesCommand()
    {
        const QString folder = Path("tool");
        const QByteArray front = Png(qRgb(1, 2, 3));
        TaggedFlac(folder + "/1.flac", 61, {"Первая", "Исполнитель", "Альбом", "", "1", "", "2020"}, {{front, true}});
        TaggedMp3(folder + "/2.mp3", 4, {"Second", "Исполнитель", "Альбом", "", "2", "", ""});
        QString out, err;
        QCOMPARE(Run({"files", folder, "--art", Path("tool-art")}, out, err), 0);
        QCOMPARE(Lines(out), (QStringList{"Artist: Исполнитель", "Title: Альбом", "Year: 2020", "01. Первая  1:01",
                                          "02. Second  0:04", "Total: 1:05", "Picture: " + Path("tool-art/front.png")}));
        QCOMPARE(err, QString());
        QFile art(Path("tool-art/front.png"));
        QVERIFY(art.open(QIODevice::ReadOnly));
        QCOMPARE(art.readAll(), front);

        QCOMPARE(Run({"files", folder + "/2.mp3", "--art", Path("tool-art2")}, out, err), 1);
        QVERIFY(out.contains(QLatin1String("01. Second  0:04")));
        QCOMPARE(err.trimmed(), QStringLiteral("No picture found for the album"));

        QCOMPARE(Run({"files", Path("nowhere")}, out, err), 1);
        QCOMPARE(Lines(err), (QStringList{Path("nowhere") + ": no such file or folder", "No music files could be read"}));
        QCOMPARE(Run({"files"}, out, err), 2);
    }
};

TARVIK_TEST_MAIN(TestDiscTitles)
#include "test_disc_titles.moc"
