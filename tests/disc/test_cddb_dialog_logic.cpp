// What the track-list and CDDB windows decide without a window: the block
// moves of the track list, the two title sources merged, the server box's
// text, the checks before a lookup and the stored settings, and the wizard's
// lines.

#include "CDDBTitleSources.h"
#include "FreeDBSettings.h"
#include "TestSupport.h"
#include "TrackListMoves.h"
#include "WizardLines.h"
#include "uResource.h"

namespace {

// Creates the parent folders first, because opening the file does not create them. A failed open
// or a short write stops the whole run through qFatal rather than failing one slot, so no later
// comparison runs against a fixture that is missing or cut short.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Turns selected row indexes into one flag per row; each index must be below count. For example,
// Flags(4, {1, 2}) gives false, true, true, false. A repeated index only sets the same flag again.
QList<bool> Flags(int count, const QList<int> &selected)
{
    QList<bool> flags(count, false);
    for (int i : selected)
        flags[i] = true;
    return flags;
}

} // namespace

class TestCddbDialogLogic : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Each order column names the old index that sits at each new place. In "up: 1 and 2 of four",
    // rows 1 and 2 rise one place together and row 0 drops below them, giving 1, 2, 0, 3. In "up:
    // 0 and 2", row 0 cannot rise, so only row 2 passes row 1, giving 0, 2, 1, 3.
    void moves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("order"); // places before the move, in the new order
        QTest::newRow("up: 1 and 2 of four") << 4 << QList<int>{1, 2} << true << QList<int>{1, 2, 0, 3};
        QTest::newRow("up: the first stays") << 3 << QList<int>{0} << true << QList<int>{0, 1, 2};
        QTest::newRow("up: a block at the top keeps its order") << 3 << QList<int>{0, 1} << true << QList<int>{0, 1, 2};
        QTest::newRow("up: 0 and 2") << 4 << QList<int>{0, 2} << true << QList<int>{0, 2, 1, 3};
        // Moving down mirrors moving up: the block 1 and 2 drops below row 3, so row 3 moves up to
        // place 1, giving 0, 3, 1, 2.
        QTest::newRow("down: 1 and 2 of four") << 4 << QList<int>{1, 2} << false << QList<int>{0, 3, 1, 2};
        QTest::newRow("down: a block at the end stays") << 4 << QList<int>{2, 3} << false << QList<int>{0, 1, 2, 3};
        // With nothing selected the order is unchanged, and an empty list gives an empty order
        // rather than failing.
        QTest::newRow("down: nothing selected") << 2 << QList<int>{} << false << QList<int>{0, 1};
        QTest::newRow("empty") << 0 << QList<int>{} << true << QList<int>{};
    }
    // Both move functions take only the flag list and return the new order, so one slot covers
    // both directions through the up column.
    void moves()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, selected);
        QFETCH(bool, up);
        QFETCH(QList<int>, order);
        const QList<bool> flags = Flags(count, selected);
        QCOMPARE(up ? MoveSelectedUp(flags) : MoveSelectedDown(flags), order);
    }

    // The same artist and album in the folder and the CD player database
    // are offered once; the database's tracks win; a title only in the
    // folder gives the first entry's tracks.
    void titleSources()
    {
        // The folder lives in the dir member, so every slot of this object shares one temporary
        // folder.
        const QString folder = dir.filePath(QStringLiteral("cddb"));
        // The same disc title is stored in two categories with different tracks; it is expected to
        // appear once, and the first fixture's tracks are the folder's answer.
        WriteFile(folder + QStringLiteral("/misc/0a0b0c0d"),
                  "DTITLE=Madonna / Ray of light\nTTITLE0=Folder one\nTTITLE1=Folder two\n");
        WriteFile(folder + QStringLiteral("/rock/0a0b0c0e"),
                  "DTITLE=Madonna / Ray of light\nTTITLE0=Other copy\n");
        WriteFile(folder + QStringLiteral("/rock/0a0b0c0f"), "DTITLE=Madonna / Erotica\nTTITLE0=Erotica\n");
        // The lower-case artist must sort before the capitalised ones, so titles are ordered
        // without regard to case.
        WriteFile(folder + QStringLiteral("/rock/0a0b0c10"), "DTITLE=adele / 19\nTTITLE0=Daydreamer\n");
        // An entry without a DTITLE line adds no artist, which is why only three artists are
        // expected.
        WriteFile(folder + QStringLiteral("/rock/0a0b0c11"), "TTITLE0=No title line\n");
        const QString ini = dir.filePath(QStringLiteral("CDPlayer.ini"));
        // Two sections repeat one artist and album. Only the first section's track is expected, so
        // the first section wins. A section with NUMTRACKS=0 still lists its album.
        WriteFile(ini, "[1234]\nARTIST=Madonna\nTITLE=Ray of light\nNUMTRACKS=1\n0=Player one\n"
                       "[5678]\nARTIST=Zucchero\nTITLE=Oro\nNUMTRACKS=0\n"
                       "[9abc]\nARTIST=Madonna\nTITLE=Ray of light\nNUMTRACKS=1\n0=Second section\n");

        TCDDBTitleSources sources;
        sources.Load(folder, ini);
        QCOMPARE(sources.Artists(), (QStringList{"adele", "Madonna", "Zucchero"}));
        QCOMPARE(sources.Albums(QStringLiteral("Madonna")), (QStringList{"Erotica", "Ray of light"}));
        // The database's single track replaces the folder's two tracks for the album that both
        // sources hold.
        QCOMPARE(sources.Tracks(QStringLiteral("Madonna"), QStringLiteral("Ray of light")), QStringList{"Player one"});
        QCOMPARE(sources.Tracks(QStringLiteral("Madonna"), QStringLiteral("Erotica")), QStringList{"Erotica"});
        QCOMPARE(sources.Albums(QStringLiteral("Zucchero")), QStringList{"Oro"});
        // An album known only from a section without tracks gives an empty track list, not the
        // folder's tracks.
        QCOMPARE(sources.Tracks(QStringLiteral("Zucchero"), QStringLiteral("Oro")), QStringList{});
        // An empty artist gives no albums, and an unknown album gives no tracks; neither is an
        // error.
        QCOMPARE(sources.Albums(QString()), QStringList{});
        QCOMPARE(sources.Tracks(QStringLiteral("Madonna"), QStringLiteral("Nothing")), QStringList{});

        // Without the database the folder's own tracks are offered.
        sources.Load(folder, dir.filePath(QStringLiteral("absent.ini")));
        // Calling Load again replaces what the earlier call read, since the database's tracks are
        // gone here.
        QCOMPARE(sources.Tracks(QStringLiteral("Madonna"), QStringLiteral("Ray of light")),
                 (QStringList{"Folder one", "Folder two"}));
        // A missing database file is not reported; it only means no database titles.
        QCOMPARE(sources.PlayerError(), QString());
        sources.Load(QString(), dir.filePath(QStringLiteral("absent.ini")));
        QCOMPARE(sources.Artists(), QStringList{});

        // A database that is no file is told, and read as empty.
        sources.Load(folder, folder);
        // A folder passed as the database path gives a non-empty error, yet the folder titles
        // still load. Only the database's own artist drops out of the list.
        QVERIFY(!sources.PlayerError().isEmpty());
        QCOMPARE(sources.Artists(), (QStringList{"adele", "Madonna"}));
    }

    // Both lists merged: each title once (case counts), in the lists' sort
    // order, whichever list held it and however often.
    void mergeTitles_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("merged");
        QTest::newRow("both empty") << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("second only") << QStringList{} << QStringList{"b", "a"} << QStringList{"a", "b"};
        // The artist in both lists appears once, and the merged list is sorted again, not simply
        // joined.
        QTest::newRow("shared title once") << QStringList{"Madonna", "adele"} << QStringList{"Zucchero", "Madonna"}
                                           << QStringList{"adele", "Madonna", "Zucchero"};
        // Titles that differ only by case stay apart and sit next to each other. Among such
        // neighbours, upper-case letters come first: ABBA, then Abba, then abba.
        QTest::newRow("case kept apart, neighbours") << QStringList{"abba"} << QStringList{"ABBA", "abba", "Abba"}
                                                     << QStringList{"ABBA", "Abba", "abba"};
        // Repeats inside one list are removed as well, not only repeats between the two lists.
        QTest::newRow("repeats within one list") << QStringList{"x", "x", "y"} << QStringList{"y", "y"}
                                                 << QStringList{"x", "y"};
    }
    void mergeTitles()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, merged);
        QCOMPARE(MergeTitles(first, second), merged);
    }

    // The text before the first blank is the host, and the next word must be a port number greater
    // than zero. Any words after the port are ignored, so a line from a server list is accepted as
    // it is.
    void parseServerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << "gnudb.gnudb.org 8880" << true << "gnudb.gnudb.org" << 8880;
        QTest::newRow("a server list line") << "example.org 888 N1 W1 Somewhere far" << true << "example.org" << 888;
        QTest::newRow("host alone") << "gnudb.gnudb.org" << false << "" << 0;
        // With no blank the whole text is read as the port and the host comes back empty, yet the
        // parse succeeds.
        QTest::newRow("no blank: read as the port") << "8880" << true << "" << 8880;
        QTest::newRow("port not a number") << "host http" << false << "" << 0;
        // Two blanks leave an empty word where the port should be, so the parse fails.
        QTest::newRow("two blanks") << "host  8880" << false << "" << 0;
        // A port such as 70000 is refused, and so is zero.
        QTest::newRow("port too large") << "host 70000" << false << "" << 0;
        QTest::newRow("port zero") << "host 0" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
    }
    void parseServerText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        // The outputs are seeded with marker values. They are compared only when the parse
        // succeeds, so their contents after a failure are not part of the contract.
        QString gotHost = QStringLiteral("unchanged");
        int gotPort = -1;
        QCOMPARE(ParseServerText(text, gotHost, gotPort), ok);
        if (ok) {
            QCOMPARE(gotHost, host);
            QCOMPARE(gotPort, port);
        }
        // ServerText is the reverse of the parser: the host, one blank, then the port.
        QCOMPARE(ServerText(QStringLiteral("h"), 8880), QStringLiteral("h 8880"));
    }

    void validateSettings_data()
    {
        const QString folder = dir.path();
        // The port error is a fixed sentence, then a carriage return, then the server text exactly
        // as typed.
        const QString port = QStringLiteral("Unable to decode the port number from the string\rgnudb.gnudb.org");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        // The mail address is checked first: every row with a bad mail gets the mail message even
        // when the other fields are fine.
        QTest::newRow("all set") << "me@example.org" << folder << true << "127.0.0.1 8880" << "";
        // The local folder is checked only when saving is on. With saving off, an empty folder or
        // a missing one is accepted.
        QTest::newRow("no local copy, saving off") << "me@example.org" << "" << false << "h 1" << "";
        QTest::newRow("missing folder, saving off") << "me@example.org" << "/no/such" << false << "h 1" << "";
        QTest::newRow("no mail") << "" << folder << true << "h 1" << Str(9100);
        QTest::newRow("mail of two words") << "me @example.org" << folder << true << "h 1" << Str(9100);
        // A line end inside the address is refused, the same as a blank.
        QTest::newRow("mail with a line end") << "me@example.org\r\nquit" << folder << true << "h 1" << Str(9100);
        QTest::newRow("saving without a folder") << "me@example.org" << "" << true << "h 1" << Str(9110);
        QTest::newRow("saving to a missing folder") << "me@example.org" << "/no/such" << true << "h 1" << Str(9105);
        QTest::newRow("host without a port") << "me@example.org" << folder << true << "gnudb.gnudb.org" << port;
    }
    void validateSettings()
    {
        QFETCH(QString, mail);
        QFETCH(QString, local);
        QFETCH(bool, save);
        QFETCH(QString, server);
        QFETCH(QString, message);
        // The input fields are given in the order mail, local folder, save flag, server text. An
        // empty Message means success, and only then are the Settings compared.
        const TFreeDBCheck check = ValidateSettings({mail, local, save, server});
        QCOMPARE(check.Message, message);
        if (!message.isEmpty())
            return;
        QCOMPARE(check.Settings.UserName, mail);
        QCOMPARE(check.Settings.LocalCopy, local);
        QCOMPARE(check.Settings.AutoSave, save);
        QString host;
        int port = 0;
        // On success the server text is split by the same parser, so Settings hold the host and
        // port as separate fields.
        QVERIFY(ParseServerText(server, host, port));
        QCOMPARE(check.Settings.Server, host);
        QCOMPARE(check.Settings.Port, port);
    }

    void settingsStored()
    {
        // A read before any write must give the defaults. This is the only slot here that writes
        // settings.
        const TFreeDBSettings defaults = ReadFreeDBSettings();
        QCOMPARE(defaults.Server, QStringLiteral("gnudb.gnudb.org"));
        QCOMPARE(defaults.Port, 8880);
        QVERIFY(defaults.AutoSave);
        QVERIFY(defaults.UserName.isEmpty() && defaults.LocalCopy.isEmpty());
        // The fields are given in the order user name, local copy, server, port, auto-save. This
        // order differs from the one ValidateSettings takes.
        WriteFreeDBSettings({QStringLiteral("me@example.org"), QStringLiteral("/tmp/x"), QStringLiteral("h"), 888, false});
        const TFreeDBSettings stored = ReadFreeDBSettings();
        QCOMPARE(stored.UserName, QStringLiteral("me@example.org"));
        QCOMPARE(stored.LocalCopy, QStringLiteral("/tmp/x"));
        QCOMPARE(stored.Server, QStringLiteral("h"));
        QCOMPARE(stored.Port, 888);
        QVERIFY(!stored.AutoSave);
    }

    // Each line of the box is one track. A final line end adds no empty track, and CR LF counts as
    // one break.
    void wizardLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("final line end") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("windows line ends") << "a\r\nb" << QStringList{"a", "b"};
        // A box holding only a line end gives one empty track, while an empty box gives none.
        QTest::newRow("one empty line") << "\n" << QStringList{""};
        QTest::newRow("inner empty line") << "a\n\nb" << QStringList{"a", "", "b"};
    }
    void wizardLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // The round trip through TextOfTrackLines must rebuild the same lines, except in the one
        // case that its comment excludes.
        QCOMPARE(TrackLinesOfText(text), lines);
        // (a box with one empty line and an empty box look the same)
        if (lines != QStringList{QString()})
            QCOMPARE(TrackLinesOfText(TextOfTrackLines(lines)), lines);
    }
};

TARVIK_TEST_MAIN(TestCddbDialogLogic)
#include "test_cddb_dialog_logic.moc"
