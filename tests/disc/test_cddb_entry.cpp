// CDDB entries: the two readers, entry text encodings, the local folder
// (browsing, lookup, writing a local copy and its path checks) and the CD
// player database.

#include "CDDBAliasIndex.h"
#include "CDDBLocalFolder.h"
#include "CDDBParser.h"
#include "CDPlayerDatabase.h"
#include "DiscTestSupport.h"
#include "TestSupport.h"

#include <sys/stat.h>

namespace {

// Uses the same splitter as the entry readers, so the fixtures are broken into lines exactly as
// real entries are.
QStringList Lines(const char *text)
{
    return SplitEntryLines(QString::fromUtf8(text));
}

// QVERIFY returns from this helper only, so a failed open records a failure and the calling slot
// carries on. The result of the write is not checked.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns empty bytes for a file that cannot be opened, so a missing file makes the comparison
// fail instead of stopping the test.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCddbEntry : public QObject {
    Q_OBJECT

private slots:
    // The two readers split DTITLE differently. ParseEntry splits at " / " when present and falls
    // back to a bare slash, so "AC/DC / Back" gives AC/DC and Back. ReadEntryText drops one
    // character on each side of the first slash, so "Artist/Title" gives "Artis" and "itle", and
    // "AC/DC / Back" gives "A" and "C / Back".
    void discTitle_data()
    {
        QTest::addColumn<QString>("dtitle");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("simpleArtist");
        QTest::addColumn<QString>("simpleTitle");
        QTest::newRow("spaced") << "Ray Charles / Blues" << "Ray Charles" << "Blues" << "Ray Charles" << "Blues";
        QTest::newRow("bare slash") << "Artist/Title" << "Artist" << "Title" << "Artis" << "itle";
        // Without a slash, both readers leave the artist empty and take the whole text as the
        // title.
        QTest::newRow("no slash") << "Single CD" << "" << "Single CD" << "" << "Single CD";
        QTest::newRow("slash in artist") << "AC/DC / Back" << "AC/DC" << "Back" << "A" << "C / Back";
        QTest::newRow("slash first") << "/Title" << "" << "Title" << "" << "itle";
        QTest::newRow("empty") << "" << "" << "" << "" << "";
    }
    void discTitle()
    {
        QFETCH(QString, dtitle);
        // A two-line entry is enough; DiscTitle keeps the raw DTITLE text whichever way the title
        // splits.
        const QStringList lines{QStringLiteral("DISCID=01020304"), QStringLiteral("DTITLE=") + dtitle};
        const TCDDBDisc disc = ParseEntry(lines, false, QStringLiteral("rock"));
        QTEST(disc.Artist, "artist");
        QTEST(disc.Title, "title");
        QCOMPARE(disc.DiscTitle, dtitle);
        const TCDDB_File file = ReadEntryText(lines, QStringLiteral("x"));
        QTEST(file.Artist, "simpleArtist");
        QTEST(file.Title, "simpleTitle");
    }

    // ParseEntry stops at the first missing or blank title, so a blank track 0 gives no tracks at
    // all. ReadEntryText keeps a blank-only title but still stops at an empty one.
    void tracks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("clientTracks");
        QTest::addColumn<QStringList>("simpleTracks");
        QTest::newRow("gap at 1") << "TTITLE0=a\nTTITLE1=\nTTITLE2=c\n" << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("blank track 0") << "TTITLE0=   \nTTITLE1=b\n" << QStringList{} << QStringList{"   ", "b"};
        // Keys are looked up by number from 0 upward: TTITLE10 is dropped in both rows, whether or
        // not the keys before it are present.
        QTest::newRow("10 before 1") << "TTITLE10=ten\nTTITLE0=zero\nTTITLE1=one\n" << QStringList{"zero", "one"}
                                     << QStringList{"zero", "one"};
        QTest::newRow("10 without 1") << "TTITLE0=zero\nTTITLE10=ten\n" << QStringList{"zero"} << QStringList{"zero"};
        // Keys must be upper case and must start the line. When a key repeats, the first line
        // wins.
        QTest::newRow("lower case key") << "ttitle0=x\n" << QStringList{} << QStringList{};
        QTest::newRow("blank before key") << " TTITLE0=x\n" << QStringList{} << QStringList{};
        QTest::newRow("first line wins") << "TTITLE0=a\nTTITLE0=b\n" << QStringList{"a"} << QStringList{"a"};
        // Only the first '=' separates key from value, and a trailing blank in the value is kept.
        QTest::newRow("value with =") << "TTITLE0=a=b \n" << QStringList{"a=b "} << QStringList{"a=b "};
    }
    void tracks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, clientTracks);
        QFETCH(QStringList, simpleTracks);
        const QStringList lines = SplitEntryLines(text);
        const TCDDBDisc disc = ParseEntry(lines, false, {});
        QCOMPARE(disc.TrackTitles, clientTracks);
        QCOMPARE(disc.TrackCount, clientTracks.size());
        const TCDDB_File file = ReadEntryText(lines, {});
        QCOMPARE(file.Tracks, simpleTracks);
        QCOMPARE(file.TrackCount, simpleTracks.size());
    }

    // ParseEntry keeps only the first EXTD line, splits DISCID at commas and takes the first
    // identifier as DiscID. EXTT stops at an empty value, as track titles do. ReadEntryText joins
    // EXTD lines without a separator and keeps DISCID raw.
    void extendedAndDiscIds()
    {
        const QStringList lines = Lines("DISCID=aaaaaaaa,bbbbbbbb\nEXTD=first \nEXTD=second\nEXTT0=e0\nEXTT1=\nEXTT2=e2\n");
        const TCDDBDisc disc = ParseEntry(lines, false, {});
        QCOMPARE(disc.ExtendedData, QStringLiteral("first "));
        QCOMPARE(disc.DiscID, QStringLiteral("aaaaaaaa"));
        QCOMPARE(disc.DiscIDs, (QStringList{"aaaaaaaa", "bbbbbbbb"}));
        QCOMPARE(disc.TrackExtended, QStringList{"e0"});
        const TCDDB_File file = ReadEntryText(lines, {});
        QCOMPARE(file.ExtendedData, QStringLiteral("first second"));
        QCOMPARE(file.DiscID, QStringLiteral("aaaaaaaa,bbbbbbbb"));

        // With one identifier, DiscIDs stays empty; it is filled only for a list.
        const TCDDBDisc single = ParseEntry(Lines("DISCID=aaaaaaaa\n"), false, {});
        QCOMPARE(single.DiscID, QStringLiteral("aaaaaaaa"));
        QVERIFY(single.DiscIDs.isEmpty());
    }

    // A server reply: its lines still carry their CR; the status line and
    // the closing "." stay out of the entry lines.
    void serverReply()
    {
        const QStringList reply = Lines("210 rock 0a0b0c0d CD database entry follows\r\n# xmcd\r\n# Revision: 7\r\n"
                                        "DISCID=0a0b0c0d\r\nDTITLE=A / B\r\nDYEAR=1999\r\nDGENRE=Rock\r\n"
                                        "TTITLE0=One\r\nTTITLE1=Two\r\nPLAYORDER=\r\n.\r\n");
        QStringList entryLines;
        // Passing true marks a server reply, so the first line is a status line. The category
        // comes from the argument, and the path argument is not used, which leaves FileName empty.
        const TCDDBDisc disc = ParseEntry(reply, true, QStringLiteral("rock"), QStringLiteral("ignored"), &entryLines);
        QCOMPARE(disc.Title, QStringLiteral("B"));
        QCOMPARE(disc.Revision, QStringLiteral("7"));
        // The fields are read without the trailing carriage return, while the copied entry lines
        // keep it.
        QCOMPARE(disc.Year, QStringLiteral("1999"));
        QCOMPARE(disc.Genre, QStringLiteral("Rock"));
        QCOMPARE(disc.Category, QStringLiteral("rock"));
        QCOMPARE(disc.TrackTitles, (QStringList{"One", "Two"}));
        QCOMPARE(disc.FileName, QString());
        // Exactly two lines are dropped: the status line and the closing ".".
        QCOMPARE(entryLines.size(), reply.size() - 2);
        QCOMPARE(entryLines.first(), QStringLiteral("# xmcd\r"));
        QCOMPARE(entryLines.last(), QStringLiteral("PLAYORDER=\r"));
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row holds the same entry in a different byte form; the reader must recognise each
        // one and give the same artist and title.
        QTest::newRow("utf-8") << QByteArray("DTITLE=Bj\xc3\xb6rk / Homog\xc3\xa9nic\n");
        QTest::newRow("iso-8859-1") << QByteArray("DTITLE=Bj\xf6rk / Homog\xe9nic\n");
        // A byte order mark and CR LF line ends must not leak into the field values.
        QTest::newRow("utf-8 with bom") << QByteArray("\xef\xbb\xbf" "DTITLE=Bj\xc3\xb6rk / Homog\xc3\xa9nic\r\n");
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        // Each row writes into its own temporary folder. FileName must record the path the entry
        // was read from.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("misc/0a0b0c0d"));
        WriteFile(path, bytes);
        TCDDB_File file;
        QVERIFY(ReadEntryFile(path, file));
        QCOMPARE(file.Artist, QStringLiteral("Bj\u00f6rk"));
        QCOMPARE(file.Title, QStringLiteral("Homog\u00e9nic"));
        QCOMPARE(file.FileName, path);
    }

    void badFiles()
    {
        QTemporaryDir dir;
        TCDDB_File file;
        QString error;
        // The error for a missing file names the path.
        QVERIFY(!ReadEntryFile(dir.filePath(QStringLiteral("absent")), file, &error));
        QVERIFY(error.contains(QLatin1String("absent")));
        // A folder is refused as an entry file.
        QVERIFY(!ReadEntryFile(dir.path(), file, &error));
        const QString big = dir.filePath(QStringLiteral("big"));
        // A file ten bytes over MaxEntryFileSize is refused with a "too large" message.
        WriteFile(big, QByteArray(MaxEntryFileSize + 10, 'x'));
        QVERIFY(!ReadEntryFile(big, file, &error));
        QVERIFY(error.contains(QLatin1String("too large")));

        // A pipe among the entries is refused, not waited on.
        const QString fifo = dir.filePath(QStringLiteral("rock/fifo"));
        QDir().mkpath(QFileInfo(fifo).path());
        // The pipe is made inside a category folder, so it is met both by a direct read and by the
        // folder scans below.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!ReadEntryFile(fifo, file, &error));
        QVERIFY(error.contains(QLatin1String("not a CDDB entry file")));
        QString found;
        TCDDBDisc disc;
        // Neither the lookup nor the folder scan counts the pipe as an entry.
        QVERIFY(!FindLocalEntryFile(dir.path(), QStringLiteral("0a0b0c0d"), found, disc));
        QCOMPARE(LoadEntryFolder(dir.path()).EntryCount, 0);
    }

    void samples()
    {
        // Reads from the shared sample folder. The category is taken from the parent folder name,
        // and the path doubles as FileName.
        const QString path = DiscTest::SampleFolder() + QStringLiteral("/blues/fd0b9912");
        QStringList lines;
        QVERIFY(ReadEntryLines(path, lines));
        const TCDDBDisc disc = ParseEntry(lines, false, CategoryOfPath(path), path);
        QCOMPARE(disc.Artist, QStringLiteral("Ray Charles"));
        QCOMPARE(disc.Title, QStringLiteral("Ray Charles Sings The Blues"));
        QCOMPARE(disc.Category, QStringLiteral("blues"));
        QCOMPARE(disc.Revision, QStringLiteral("0"));
        QCOMPARE(disc.TrackCount, 18);
        QCOMPARE(disc.TrackTitles.last(), QStringLiteral("Alone In The City Blues"));
        QCOMPARE(disc.FileName, path);
        TCDDB_File file;
        QVERIFY(ReadEntryFile(DiscTest::SampleFolder() + QStringLiteral("/country/12025d03"), file));
        // This sample's title has no slash, so the simple reader gives no artist.
        QCOMPARE(file.Artist, QString());
        QCOMPARE(file.Title, QStringLiteral("Ernest Ray Everett - Single CD"));
    }

    void loadEntryFolder()
    {
        // The twelve sample entries give a sorted list of unique artists.
        const TEntryFolder samples = LoadEntryFolder(DiscTest::SampleFolder());
        QCOMPARE(samples.EntryCount, 12);
        QVERIFY(!samples.Truncated);
        QCOMPARE(samples.Artists, (QStringList{"Adele", "Beethoven", "Madonna", "Mozart", "Nightwish", "Ray Charles",
                                               "Van Halen", "Various"}));
        // An empty path gives no entries rather than reading the working folder.
        QCOMPARE(LoadEntryFolder(QString()).EntryCount, 0);

        // A big folder is read only as far as the table reaches; files in the
        // root and unreadable files are passed over.
        QTemporaryDir dir;
        // Writes four more files than the table holds, named as eight hex digits, with artists
        // cycling through three names.
        for (int i = 0; i < EntryTableSize + 4; ++i)
            WriteFile(dir.filePath(QStringLiteral("rock/%1").arg(i, 8, 16, QLatin1Char('0'))),
                      QStringLiteral("DTITLE=Artist %1 / Album\n").arg(i % 3).toUtf8());
        // A file directly in the root is not in a category and is not read.
        WriteFile(dir.filePath(QStringLiteral("stray")), "DTITLE=Nobody / None\n");
        const TEntryFolder big = LoadEntryFolder(dir.path());
        // The scan stops when the table is full and sets Truncated; the artists seen up to then
        // are kept.
        QCOMPARE(big.EntryCount, EntryTableSize);
        QVERIFY(big.Truncated);
        QCOMPARE(big.Artists, (QStringList{"Artist 0", "Artist 1", "Artist 2"}));

        QTemporaryDir small;
        // A file over the size limit is listed under Unreadable and not counted, while its
        // neighbour still loads.
        WriteFile(small.filePath(QStringLiteral("misc/huge")), QByteArray(MaxEntryFileSize + 1, 'x'));
        WriteFile(small.filePath(QStringLiteral("misc/0a0b0c0d")), "DTITLE=A / B\n");
        const TEntryFolder skipped = LoadEntryFolder(small.path());
        QCOMPARE(skipped.EntryCount, 1);
        QCOMPARE(skipped.Unreadable.size(), 1);
    }

    // A lookup matches an identifier listed on an entry's DISCID line, whether it is first or
    // later in the list.
    void findLocalEntry_data()
    {
        QTest::addColumn<QString>("discId");
        QTest::addColumn<QString>("file"); // relative to the folder; empty: not found
        QTest::newRow("by name") << "fd0b9912" << "blues/fd0b9912";
        QTest::newRow("second identifier") << "12345678" << "rock/0badc0de";
        QTest::newRow("first of a list") << "0badc0de" << "rock/0badc0de";
        // A file name that equals the identifier is not enough when the DISCID line does not list
        // it.
        QTest::newRow("named but not listed") << "ffffffff" << "";
        QTest::newRow("miss") << "01010101" << "";
        QTest::newRow("empty") << "" << "";
        // Text that is not an identifier is refused, even though it would reach a real entry as a
        // path.
        QTest::newRow("not an identifier") << "../blues/fd0b9912" << "";
    }
    void findLocalEntry()
    {
        QFETCH(QString, discId);
        QFETCH(QString, file);
        QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("blues/fd0b9912")),
                  ReadFile(DiscTest::SampleFolder() + QStringLiteral("/blues/fd0b9912")));
        WriteFile(dir.filePath(QStringLiteral("rock/0badc0de")), "DISCID=0badc0de,12345678\r\nDTITLE=A / B\r\n");
        WriteFile(dir.filePath(QStringLiteral("misc/ffffffff")), "DISCID=0e0e0e0e\nDTITLE=C / D\n");
        // An oversized file in the folder must not stop the search or be returned.
        WriteFile(dir.filePath(QStringLiteral("misc/huge")), QByteArray(MaxEntryFileSize + 1, 'x'));
        QString found;
        TCDDBDisc disc;
        // The call returns whether an entry was found. The path stays empty on a miss, and on a
        // hit the disc's category is the entry's folder name.
        QCOMPARE(FindLocalEntryFile(dir.path(), discId, found, disc), !file.isEmpty());
        QCOMPARE(found, file.isEmpty() ? QString() : dir.filePath(file));
        if (!file.isEmpty())
            QCOMPARE(disc.Category, file.section(QLatin1Char('/'), 0, 0));
    }

    // Identifiers listed beside an entry's own come from the index in the
    // cache folder, made again when a file is added, removed or replaced;
    // a cache that is damaged, a link or points outside the folder is not
    // believed.
    void aliasIndex()
    {
        QTemporaryDir dir;
        const QString entry = dir.filePath(QStringLiteral("rock/0badc0de"));
        WriteFile(entry, "DISCID=0badc0de,12345678\nDTITLE=A / B\n");
        QString found;
        TCDDBDisc disc;
        auto find = [&](const char *id) {
            found.clear();
            return FindLocalEntryFile(dir.path(), QLatin1String(id), found, disc) ? found : QString();
        };
        // The first lookup by a second identifier also writes the index. One of its lines names
        // the entry's relative path, with the slash escaped.
        QCOMPARE(find("12345678"), entry);
        const QString cache = CDDBAliasIndex::CacheFileName(dir.path());
        QVERIFY(ReadFile(cache).contains("alias 12345678 rock%2F0badc0de\n"));

        // added in a new category and in an old one
        WriteFile(dir.filePath(QStringLiteral("jazz/aaaaaaaa")), "DISCID=aaaaaaaa,0E0E0E0E\nDTITLE=C / D\n");
        // The identifier matches without regard to case, in both directions.
        QCOMPARE(find("0e0e0e0e"), dir.filePath(QStringLiteral("jazz/aaaaaaaa")));
        WriteFile(dir.filePath(QStringLiteral("rock/bbbbbbbb")), "DISCID=bbbbbbbb,0f0f0f0f\nDTITLE=E / F\n");
        QCOMPARE(find("0F0F0F0F"), dir.filePath(QStringLiteral("rock/bbbbbbbb")));

        // replaced, as the local copy writer replaces a file
        WriteFile(entry + QStringLiteral(".new"), "DISCID=0badc0de\nDTITLE=A / B\n");
        // Replacing the file drops the alias it no longer lists, while the entry's own identifier
        // is still found.
        QVERIFY(::rename(QFile::encodeName(entry + QStringLiteral(".new")).constData(),
                         QFile::encodeName(entry).constData())
                == 0);
        QCOMPARE(find("12345678"), QString());
        QCOMPARE(find("0badc0de"), entry);

        // a file changed in place keeps its folder's time: a miss is
        // answered by the index, without reading the entries (once the
        // folder's times lie behind the index, which is then trusted)
        QTest::qWait(150);
        QCOMPARE(find("01010101"), QString());
        {
            QFile inPlace(dir.filePath(QStringLiteral("rock/bbbbbbbb")));
            QVERIFY(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
            inPlace.write("DISCID=bbbbbbbb,0f0f0f0f,77777777\nDTITLE=E / F\n");
        }
        // Rewriting a file in place does not change its folder's time, so an added alias stays
        // unknown until the index is made again.
        QCOMPARE(find("77777777"), QString());

        // a damaged cache, a link, an alias outside the folder: made again
        const QByteArray good = ReadFile(cache);
        // The bad caches are an empty file, one cut three bytes short, and one whose alias points
        // outside the folder. Each forces a rebuild, which is why the in-place alias is now found.
        const QList<QByteArray> bad = {QByteArray(), good.left(good.size() - 3),
                                       good + "alias 77777777 ..%2F..%2Fetc%2Fpasswd\n"};
        for (const QByteArray &bytes : bad) {
            QFile::remove(cache);
            WriteFile(cache, bytes);
            QCOMPARE(find("77777777"), dir.filePath(QStringLiteral("rock/bbbbbbbb")));
            // The rebuilt index still holds an alias from another category.
            QCOMPARE(find("0e0e0e0e"), dir.filePath(QStringLiteral("jazz/aaaaaaaa")));
        }
        QTemporaryDir elsewhere;
        WriteFile(elsewhere.filePath(QStringLiteral("index")), good);
        QFile::remove(cache);
        // A cache that is a link is not read, and the rebuild does not write through the link, so
        // its target keeps its bytes.
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("index")), cache));
        QCOMPARE(find("77777777"), dir.filePath(QStringLiteral("rock/bbbbbbbb")));
        QCOMPARE(ReadFile(elsewhere.filePath(QStringLiteral("index"))), good); // the link's target untouched
    }

    // A category may hold letters, digits, dashes and underscores. Parent references, absolute
    // paths, nesting, an empty name and blanks are refused.
    void localCopyPath_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("discId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "rock" << "fd0b9912" << true;
        QTest::newRow("dash underscore digits") << "new-age_2" << "FD0B9912" << true;
        QTest::newRow("parent category") << "../evil" << "fd0b9912" << false;
        QTest::newRow("parent only") << ".." << "fd0b9912" << false;
        QTest::newRow("absolute category") << "/tmp/evil" << "fd0b9912" << false;
        QTest::newRow("nested category") << "rock/sub" << "fd0b9912" << false;
        QTest::newRow("empty category") << "" << "fd0b9912" << false;
        QTest::newRow("blank in category") << "my rock" << "fd0b9912" << false;
        // The disc identifier is checked as well: path-like text, seven characters and a line end
        // are refused, while upper-case hex is accepted.
        QTest::newRow("parent id") << "rock" << "../../x" << false;
        QTest::newRow("absolute id") << "rock" << "/etc/pwd" << false;
        QTest::newRow("short id") << "rock" << "fd0b991" << false;
        QTest::newRow("id with line end") << "rock" << "fd0b9912\n" << false;
    }
    void localCopyPath()
    {
        QFETCH(QString, category);
        QFETCH(QString, discId);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QString fileName, error;
        // The root already ends in a slash, and the name is expected to be a plain join. On
        // refusal the name stays empty and the error says "not saved".
        QCOMPARE(LocalCopyFileName(root, category, discId, fileName, error), accepted);
        if (accepted) {
            QCOMPARE(fileName, root + category + QLatin1Char('/') + discId);
        } else {
            QVERIFY(fileName.isEmpty());
            QVERIFY(error.contains(QLatin1String("not saved")));
        }
    }

    void writeEntry()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("local"));
        QString error;
        // The lines mix CR, CR LF, an empty line and no line end. All four must come out with the
        // folder's line end, and the text is written as UTF-8.
        const QStringList lines{QStringLiteral("DISCID=aaaaaaaa\r"), QStringLiteral("DTITLE=\u00c9 / B\r\n"),
                                QStringLiteral(""), QStringLiteral("PLAYORDER=")};
        // a folder without entries gets the system's own line ends
        QVERIFY(WriteEntryFile(root, QStringLiteral("rock"), QStringLiteral("aaaaaaaa"), lines, error));
        QCOMPARE(ReadFile(root + QStringLiteral("/rock/aaaaaaaa")),
                 QByteArray("DISCID=aaaaaaaa\nDTITLE=\xc3\x89 / B\n\nPLAYORDER=\n"));
        // the file is replaced whole, and nothing else is left beside it
        QVERIFY(WriteEntryFile(root, QStringLiteral("rock"), QStringLiteral("aaaaaaaa"), lines.mid(0, 1), error));
        QCOMPARE(ReadFile(root + QStringLiteral("/rock/aaaaaaaa")), QByteArray("DISCID=aaaaaaaa\n"));
        QCOMPARE(QDir(root + QStringLiteral("/rock")).entryList(QDir::Files | QDir::Hidden), QStringList{"aaaaaaaa"});
        // A category with a slash makes the write fail with an error.
        QVERIFY(!WriteEntryFile(root, QStringLiteral("no/such"), QStringLiteral("entry"), lines, error));
        QVERIFY(!error.isEmpty());
        // Every DISCID line becomes the first DISCID line's identifiers plus the new one, with the
        // carriage return dropped. Other lines stay as they are.
        const QStringList extended = ExtendDiscIdLines(
            {QStringLiteral("# x"), QStringLiteral("DISCID=aaaaaaaa\r"), QStringLiteral("DISCID=cccccccc")},
            QStringLiteral("bbbbbbbb"));
        QCOMPARE(extended, (QStringList{"# x", "DISCID=aaaaaaaa,bbbbbbbb", "DISCID=aaaaaaaa,bbbbbbbb"}));
        // Extending again with an identifier that is already listed changes nothing, and lines
        // without DISCID are left alone.
        QCOMPARE(ExtendDiscIdLines(extended, QStringLiteral("bbbbbbbb")), extended);
        QCOMPARE(ExtendDiscIdLines({QStringLiteral("DTITLE=x")}, QStringLiteral("bbbbbbbb")), QStringList{"DTITLE=x"});
    }

    // A local copy takes the line ends of the entries already in the folder.
    void folderLineEnd_data()
    {
        // The folder's line end is taken from the target category's entries first, then from other
        // categories. An empty folder gives LF.
        QTest::addColumn<QStringList>("files"); // "category/name=bytes"
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("empty folder") << QStringList{} << QByteArray("\n");
        QTest::newRow("LF entries") << QStringList{"rock/11111111=DISCID=11111111\n"} << QByteArray("\n");
        QTest::newRow("CR LF entries") << QStringList{"rock/11111111=DISCID=11111111\r\n"} << QByteArray("\r\n");
        QTest::newRow("CR LF in another category")
            << QStringList{"jazz/11111111=DISCID=11111111\r\n"} << QByteArray("\r\n");
        QTest::newRow("own category first")
            << QStringList{"jazz/11111111=A\r\n", "rock/22222222=B\n"} << QByteArray("\n");
        // A file with no line end at all is passed over, so the CR LF in the second file decides.
        QTest::newRow("a file without line end tells nothing")
            << QStringList{"rock/11111111=DISCID=11111111", "jazz/22222222=B\r\nC"} << QByteArray("\r\n");
    }
    void folderLineEnd()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, lineEnd);
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("local"));
        QDir().mkpath(root);
        for (const QString &file : files) {
            // The fixture is split at its first '=' only, so the file's bytes may hold '='
            // themselves.
            const qsizetype eq = file.indexOf(QLatin1Char('='));
            WriteFile(root + QLatin1Char('/') + file.left(eq), file.mid(eq + 1).toUtf8());
        }
        QString error;
        QVERIFY(WriteEntryFile(root, QStringLiteral("rock"), QStringLiteral("aaaaaaaa"),
                               {QStringLiteral("DISCID=aaaaaaaa"), QStringLiteral("DTITLE=A / B")}, error));
        QCOMPARE(ReadFile(root + QStringLiteral("/rock/aaaaaaaa")),
                 QByteArray("DISCID=aaaaaaaa") + lineEnd + "DTITLE=A / B" + lineEnd);
    }

    void categoryOfPath()
    {
        // The category is the name of the entry's parent folder; a doubled slash does not change
        // it.
        QCOMPARE(CategoryOfPath(QStringLiteral("/data/cddb/rock/fd0b9912")), QStringLiteral("rock"));
        QCOMPARE(CategoryOfPath(QStringLiteral("/data/cddb//rock/fd0b9912")), QStringLiteral("rock"));
    }

    void cdPlayerDatabase()
    {
        QTemporaryDir dir;
        TCDPlayerIni absent;
        // A missing database file still loads, as an empty one.
        QVERIFY(absent.Load(dir.filePath(QStringLiteral("CDPlayer.ini"))));
        QVERIFY(absent.SectionNames().isEmpty());
        QVERIFY(absent.Artists().isEmpty());

        const QString path = dir.filePath(QStringLiteral("CDPlayer.ini"));
        // Key names ignore case and values are trimmed. A section without an artist appears among
        // the sections but not among the artists.
        WriteFile(path, "; comment\r\n[1A2B3C]\r\nartist=Adele\r\nTITLE=21\r\nNUMTRACKS=2\r\n0=Rolling\r\n1= Rumour \r\n"
                        "[x]\r\nARTIST=Adele\r\nTITLE=19\r\n"
                        "[y]\r\nARTIST=Madonna\r\nTITLE=Erotica\r\nNUMTRACKS=2000000000\r\n0=Erotica\r\n"
                        "[z]\r\nTITLE=No artist\r\n");
        TCDPlayerIni ini;
        QVERIFY(ini.Load(path));
        QCOMPARE(ini.SectionNames(), (QStringList{"1A2B3C", "x", "y", "z"}));
        QCOMPARE(ini.Artists(), (QStringList{"Adele", "Madonna"}));
        // Albums keep the order of the file's sections rather than being sorted.
        QCOMPARE(ini.Albums(QStringLiteral("Adele")), (QStringList{"21", "19"}));
        QStringList tracks;
        QVERIFY(ini.Tracks(QStringLiteral("Adele"), QStringLiteral("21"), tracks));
        QCOMPARE(tracks, (QStringList{"Rolling", "Rumour"}));
        // A section found without NUMTRACKS returns true with an empty list, while an unknown
        // album returns false.
        QVERIFY(ini.Tracks(QStringLiteral("Adele"), QStringLiteral("19"), tracks)); // found, without tracks
        QVERIFY(tracks.isEmpty());
        QVERIFY(ini.Tracks(QStringLiteral("Madonna"), QStringLiteral("Erotica"), tracks));
        // A huge NUMTRACKS gives a list of 99 tracks, although only one track key is present.
        QCOMPARE(tracks.size(), 99);
        QVERIFY(!ini.Tracks(QStringLiteral("Adele"), QStringLiteral("25"), tracks));
        // The default database path ends in a fixed folder and file name.
        QVERIFY(CDPlayerIniPath().endsWith(QLatin1String("/Renvald/CDPlayer.ini")));
    }
};

TARVIK_TEST_MAIN(TestCddbEntry)
#include "test_cddb_entry.moc"
