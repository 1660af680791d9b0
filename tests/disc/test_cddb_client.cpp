// The CDDB client against a scripted server on 127.0.0.1, without windows:
// the whole lookup, replies in pieces, several matches, refusals and broken
// connections, the local folder, Abort and SilentMode. The reply framing on
// its own first. (Its windows: test_cddb_windows.)

#include "CDDBFreeDB.h"
#include "CDDBReply.h"
#include "DiscTestSupport.h"
#include "ScriptedCddbServer.h"
#include "TestSupport.h"

namespace {

// The disc identifier of the sample cue sheet. The tests compare it with DiscID and expect it in
// the query and read commands the client sends.
const char *const BluesId = "fd0b9912";
// The exact query the client must send for the sample disc: the identifier, 18 tracks, the 18
// frame offsets and then the disc length in seconds, following the CDDB query form. lookup checks
// DiscIdQuery against everything after the 11 characters "cddb query ".
const QString BluesQuery = QStringLiteral(
    "cddb query fd0b9912 18 150 12350 26028 37048 50798 62255 76475 89328 101703 113778 124675 136060 147100 "
    "156223 168975 181473 195565 209895 2971");

// Reads a sample entry and turns each LF into CR LF, so it reaches the client with the line ends
// of a server. A missing sample stops the whole run through qFatal instead of failing one test.
QByteArray SampleEntry(const QString &relative)
{
    QFile f(DiscTest::SampleFolder() + QLatin1Char('/') + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no sample %s", qPrintable(relative));
    return f.readAll().replace("\n", "\r\n");
}

// Builds a multi-line reply: the status line, the entry, and the lone dot line that ends it. The
// entry must end in CR LF, so that the dot stands on a line of its own.
QByteArray ReadReply(const QByteArray &header, const QByteArray &entry)
{
    return header + "\r\n" + entry + ".\r\n";
}

// Records the client's signals by name, in order.
struct SignalLog {
    // Signal names in the order they were emitted. Tests compare the whole list or count single
    // names.
    QStringList Names;
    explicit SignalLog(TCDDBFreeDB &c)
    {
        // Each entry pairs a name with a signal that takes no arguments. Only those signals fit
        // the member-pointer type used here.
        const QList<QPair<QString, void (TCDDBFreeDB::*)()>> signalList{
            {"Error", &TCDDBFreeDB::OnError},           {"Connect", &TCDDBFreeDB::OnConnect},
            {"ListCDDBServers", &TCDDBFreeDB::OnListCDDBServers}, {"Disconnect", &TCDDBFreeDB::OnDisconnect},
            {"QueryCDDB", &TCDDBFreeDB::OnQueryCDDB},   {"ReadDiscInfo", &TCDDBFreeDB::OnReadDiscInfo},
            {"DiscFound", &TCDDBFreeDB::OnDiscFound},   {"DiscNotFound", &TCDDBFreeDB::OnDiscNotFound},
        };
        // The client itself is the context object, so the connections are removed when the client
        // is destroyed.
        for (const auto &s : signalList)
            QObject::connect(&c, s.second, &c, [this, name = s.first] { Names << name; });
    }
    int Count(const QString &name) const { return int(Names.count(name)); }
};

} // namespace

class TestCddbClient : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the cue sheet that initTestCase writes into dir. MakeClient uses it whenever no cue
    // is given.
    QString bluesCue;

    // Fills all four handshake fields. The "hello without user" row later clears UserName to reach
    // the client's error. The version's spaces go out as underscores in the hello line, as lookup
    // expects. An empty cue means the sample disc, so noDisc must pass an empty file of its own.
    std::unique_ptr<TCDDBFreeDB> MakeClient(quint16 port, const QString &cue = {})
    {
        auto client = std::make_unique<TCDDBFreeDB>();
        client->CDDBServerName = QStringLiteral("127.0.0.1");
        client->CDDBServerPort = port;
        client->UserName = QStringLiteral("user@example.org");
        client->HostName = QStringLiteral("testhost");
        client->ClientName = QStringLiteral("Tarvik");
        client->ClientVersion = QStringLiteral("1.14 beta 2");
        client->SelectCDDrive(client->AddDiscImage(cue.isEmpty() ? bluesCue : cue));
        return client;
    }

    // Scripts the server's reply to every command that starts with the given text. entryText calls
    // it a second time for "cddb read" and expects the later reply to be the one sent.
    static void Reply(ScriptedCddbServer &server, const QString &command, const QByteArray &bytes)
    {
        server.Replies.insert(command, bytes);
    }

private slots:
    void initTestCase()
    {
        // Runs once before all tests; every test shares this cue sheet.
        bluesCue = DiscTest::SampleCueSheet(dir.path(), DiscTest::SampleFolder() + QStringLiteral("/blues/fd0b9912"));
    }

    // However the bytes are cut into pieces, the same replies come out.
    void framingAtEverySplit()
    {
        const QByteArray stream = "200 rock 0a0b0c0d A / B\r\n"
                                  "210 rock 0a0b0c0d\r\nDTITLE=A / B\r\n..not the end\r\n.\r\n"
                                  "211 close matches\r\nrock 01 x\r\n.\r\n"
                                  "230 bye\r\n";
        // The framer splits at '\n' only and keeps the '\r' of each line. It also keeps the ".."
        // line and the closing "." line unchanged.
        const QList<TCDDBReplyLines> expected{
            {"200 rock 0a0b0c0d A / B\r"},
            {"210 rock 0a0b0c0d\r", "DTITLE=A / B\r", "..not the end\r", ".\r"},
            {"211 close matches\r", "rock 01 x\r", ".\r"},
            {"230 bye\r"},
        };
        // a and b cut the stream into three pieces, including empty ones. With a = 0 and b = 0,
        // the first two feeds are empty and must still succeed.
        for (int a = 0; a <= stream.size(); ++a) {
            // Steps of 7 for the second cut keep the number of runs to about a seventh of all
            // possible pairs.
            for (int b = a; b <= stream.size(); b += 7) {
                TReplyFramer framer;
                QList<TCDDBReplyLines> replies;
                QString error;
                // Feed appends whole replies to the list and returns false only on an error. The
                // list is carried across all three calls.
                QVERIFY(framer.Feed(QByteArrayView(stream).first(a), replies, error));
                QVERIFY(framer.Feed(QByteArrayView(stream).sliced(a, b - a), replies, error));
                QVERIFY(framer.Feed(QByteArrayView(stream).sliced(b), replies, error));
                QCOMPARE(replies, expected);
                // The stream ends right after a CR LF, so nothing may be left half read.
                QVERIFY(!framer.HasPartialReply());
            }
        }
    }

    void framingErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The 1100 bytes never reach a line end; the error must come from the length alone. The
        // accepted line checked below is "200 " plus 1018 bytes, 1022 characters, plus its '\r':
        // exactly 1023.
        QTest::newRow("overlong line") << QByteArray("210 x\r\n") + QByteArray(1100, 'a') << "longer than 1023 bytes";
        // 1024 digits plus '\r' is 1025 bytes, one line over the limit even though it is a status
        // line.
        QTest::newRow("overlong status") << QByteArray(1024, '2') + "\r\n" << "longer than 1023 bytes";
        // The error quotes the offending line, with its '\r' written as \x0d.
        QTest::newRow("no status code") << QByteArray("hello there\r\n") << "invalid reply: \"hello there\\x0d\"";
        // Two digits are not a status code.
        QTest::newRow("short status") << QByteArray("20\r\n") << "invalid reply";
        // Control bytes are quoted as \x escapes. The line ends in a bare LF, so no \x0d shows.
        QTest::newRow("binary") << QByteArray("\x01\x02\x03\n") << "invalid reply: \"\\x01\\x02\\x03\"";
        QByteArray endless = "210 list follows\r\n";
        // Grows the list until it passes MaxReplySize (1048576 = 2^20 bytes). Each line is short,
        // so only the size of the whole reply can trip the check. The error quotes the status
        // line.
        while (endless.size() <= TReplyFramer::MaxReplySize)
            endless += "rock 01020304 A long list that never ends with its dot line\r\n";
        QTest::newRow("endless list") << endless << "reply longer than 1048576 bytes: \"210 list follows\\x0d\"";
    }
    void framingErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        TReplyFramer framer;
        QList<TCDDBReplyLines> replies;
        QString text;
        // Every row must fail within a single Feed call.
        QVERIFY(!framer.Feed(bytes, replies, text));
        QVERIFY2(text.contains(error), qPrintable(text));
        // A failed Feed leaves no partial reply behind.
        QVERIFY(!framer.HasPartialReply());
        // A line of exactly the limit is fine.
        QVERIFY(TReplyFramer().Feed("200 " + QByteArray(1018, 'a') + "\r\n", replies, text));
    }

    void lookup_data()
    {
        QTest::addColumn<bool>("drip");
        // drip = true makes the server send one byte at a time, so each reply reaches the client
        // in pieces.
        QTest::newRow("whole replies") << false;
        QTest::newRow("split at every byte") << true;
    }
    void lookup()
    {
        QFETCH(bool, drip);
        ScriptedCddbServer server;
        // Set before the client connects, so the whole exchange is cut up.
        server.Drip = drip;
        Reply(server, "cddb query", "200 blues fd0b9912 Ray Charles / Ray Charles Sings The Blues\r\n");
        Reply(server, "cddb read", ReadReply("210 blues fd0b9912 CD database entry follows (until terminating `.')",
                                             SampleEntry("blues/fd0b9912")));
        auto client = MakeClient(server.Port());
        SignalLog log(*client);
        QStringList statusTexts;
        // Fires after each command is sent, five times in all. It records the status text, or
        // "hidden" when no status is shown. The texts are compared with the client's strings
        // verbatim.
        connect(client.get(), &TCDDBFreeDB::OnCommandSent, this, [&] {
            statusTexts << (client->StatusShown() ? client->StatusMessage() : QStringLiteral("hidden"));
        });

        // QueryDisc returns only after the whole exchange, quit included, so the checks below need
        // no waiting.
        QVERIFY(client->QueryDisc());
        // Order of the exchange: hello, proto 6, query, a read of the single exact match, then
        // quit.
        QCOMPARE(server.Received, (QStringList{"cddb hello user@example.org testhost Tarvik 1.14_beta_2", "proto 6",
                                               BluesQuery, "cddb read blues fd0b9912", "quit"}));
        QCOMPARE(statusTexts, (QStringList{"Hanshaking with the FreeDb Server", "Hanshaking with the FreeDb Server",
                                           "Querying the FreeDb archive", "Reading disc information",
                                           "Disconnecting from the FreeDb Server"}));
        QCOMPARE(client->ProtocolLevel(), 6);
        QVERIFY(client->DiscInfoRead());
        // DiscFound comes before ReadDiscInfo, and Disconnect comes last.
        QCOMPARE(log.Names, (QStringList{"Connect", "QueryCDDB", "DiscFound", "ReadDiscInfo", "Disconnect"}));
        QCOMPARE(client->DiscID(), QString::fromLatin1(BluesId));
        QCOMPARE(client->DiscIdQuery(), BluesQuery.mid(11));
        const TCDDBDisc &disc = client->CDDBDisc();
        QCOMPARE(disc.Artist, QStringLiteral("Ray Charles"));
        QCOMPARE(disc.Title, QStringLiteral("Ray Charles Sings The Blues"));
        QCOMPARE(disc.Category, QStringLiteral("blues"));
        QCOMPARE(disc.Year, QStringLiteral("1995"));
        QCOMPARE(disc.TrackCount, 18);
        // Index 10 is the eleventh track of the sample entry.
        QCOMPARE(disc.TrackTitles[10], QStringLiteral("If I Give You My Love"));
        QVERIFY(client->ErrorText().isEmpty());
        // After a lookup the connection is closed, the status is hidden and the operation is back
        // to Idle.
        QVERIFY(!client->Connected());
        QVERIFY(!client->StatusShown());
        QCOMPARE(client->Operation(), TCDDBFreeDB::TOperation::Idle);
    }

    // After the handshake the client asks for level 6; a server that
    // refuses, or does not know the command, is used at the level it has.
    void protocolLevel_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("level");
        // A 201 reply sets the level it names.
        QTest::newRow("now 6") << QByteArray("201 OK, CDDB protocol level now: 6\r\n") << 6;
        // A 502 "already" reply is also taken as level 6.
        QTest::newRow("already 6") << QByteArray("502 Protocol level already 6\r\n") << 6;
        // A refusal or an unknown command leaves the level at 1, and the lookup goes on.
        QTest::newRow("refused") << QByteArray("501 Illegal protocol level.\r\n") << 1;
        QTest::newRow("unknown command") << QByteArray("500 Unrecognized command.\r\n") << 1;
    }
    void protocolLevel()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, level);
        ScriptedCddbServer server;
        Reply(server, "proto", reply);
        Reply(server, "cddb query", "202 No match\r\n");
        auto client = MakeClient(server.Port());
        SignalLog log(*client);
        client->QueryDisc();
        // mid(1) skips the hello line, whose contents lookup already checks.
        QCOMPARE(server.Received.mid(1), (QStringList{"proto 6", BluesQuery, "quit"}));
        QCOMPARE(client->ProtocolLevel(), level);
        QCOMPARE(log.Count("DiscNotFound"), 1);
        // A refused proto is not reported as an error.
        QCOMPARE(log.Count("Error"), 0);
    }

    // At level 6 entries come in UTF-8 with year and genre; a line that is
    // no valid UTF-8 (an entry stored in ISO-8859-1) is read as such. A read
    // answered without an entry is told apart from one with.
    void entryText()
    {
        ScriptedCddbServer server;
        // The artist's name is sent as UTF-8 bytes. The expected QString below is built from the
        // same characters.
        Reply(server, "cddb query", "200 misc fd0b9912 \xe5\xae\x87\xe5\xa4\x9a\xe7\x94\xb0 / First Love\r\n");
        Reply(server, "cddb read",
              ReadReply("210 misc fd0b9912", "DISCID=fd0b9912\r\n"
                                             "DTITLE=\xe5\xae\x87\xe5\xa4\x9a\xe7\x94\xb0 / First Love\r\n"
                                             "DYEAR=1999\r\nDGENRE=J-Pop\r\n"
                                             "TTITLE0=\xe5\xa4\x9c\xe7\xa9\xba\r\n"
                                             "TTITLE1=Caf\xe9 cr\xe8me\r\n"));
        auto client = MakeClient(server.Port());
        QVERIFY(client->QueryDisc());
        const TCDDBDisc &disc = client->CDDBDisc();
        QCOMPARE(disc.Artist, QString::fromUtf8("\u5b87\u591a\u7530"));
        QCOMPARE(disc.Title, QStringLiteral("First Love"));
        QCOMPARE(disc.Year, QStringLiteral("1999"));
        QCOMPARE(disc.Genre, QStringLiteral("J-Pop"));
        // Only the first TrackCount titles are compared, so any further entries in TrackTitles are
        // not part of the check.
        QCOMPARE(disc.TrackTitles.mid(0, disc.TrackCount),
                 (QStringList{QString::fromUtf8("\u591c\u7a7a"), QString::fromUtf8("Caf\u00e9 cr\u00e8me")}));
        QVERIFY(client->DiscInfoRead());

        // Replaces the scripted read. The next lookup finds the match but gets no entry.
        Reply(server, "cddb read", "401 misc fd0b9912 No such CD entry in database.\r\n");
        client->QueryDisc();
        QVERIFY(!client->DiscInfoRead());
        // The failed read leaves the disc from the previous lookup in place.
        QCOMPARE(client->CDDBDisc().Title, QStringLiteral("First Love")); // the one read before
    }

    // A local copy written after a server lookup is found again without the
    // server, even when the server's entry had another identifier.
    void saveAndFindLocally()
    {
        ScriptedCddbServer server;
        // The entry's own identifier differs from the one the client asks for, fd0b9912.
        QByteArray entry = SampleEntry("blues/fd0b9912").replace("DISCID=fd0b9912", "DISCID=0badc0de");
        Reply(server, "cddb query", "200 blues 0badc0de Ray Charles / Ray Charles Sings The Blues\r\n");
        Reply(server, "cddb read", ReadReply("210 blues 0badc0de", entry));
        QTemporaryDir local;
        auto client = MakeClient(server.Port());
        QVERIFY(client->QueryDisc());
        client->LocalCDDB = local.path();
        QVERIFY(client->SaveLocalCopy());
        // The copy is named by category and by the identifier in the server's reply, 0badc0de.
        const QString saved = local.filePath(QStringLiteral("blues/0badc0de"));
        QFile f(saved);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // the server's CR LF become the line ends of a folder without entries
        QVERIFY(bytes.startsWith("# xmcd\n#\n"));
        // The saved DISCID line lists the server's identifier and then the one asked for. The
        // second client finds the copy through fd0b9912.
        QVERIFY(bytes.contains("\nDISCID=0badc0de,fd0b9912\nDTITLE="));
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(bytes.endsWith("\nPLAYORDER=\n"));

        // A live server that nothing should reach. Its connection count proves that the local
        // folder answered.
        ScriptedCddbServer unused;
        auto second = MakeClient(unused.Port());
        second->LocalCDDB = local.path();
        SignalLog log(*second);
        QVERIFY(second->QueryDisc());
        QCOMPARE(unused.Connections, 0);
        QVERIFY(second->LocalHit());
        // No query is built on a local hit, so DiscIdQuery stays empty.
        QCOMPARE(second->DiscIdQuery(), QString());
        // No Connect or Disconnect, because no connection is made.
        QCOMPARE(log.Names, (QStringList{"QueryCDDB", "DiscFound", "ReadDiscInfo"}));
        QCOMPARE(second->CDDBDisc().FileName, saved);
        QCOMPARE(second->CDDBDisc().TrackCount, 18);
        // The category comes from the folder the copy lies in.
        QCOMPARE(second->CurrentMatch().Category, QStringLiteral("blues"));
        QVERIFY(second->LocalCDDB.endsWith(QLatin1Char('/')));
        QVERIFY(!second->StatusShown());
    }

    // The owner answers the offer (a window does the same, see
    // test_cddb_windows); without a receiver the client gives up.
    void multipleMatches_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("receiver");
        // -1 cancels the offer. In the "nobody listens" row it is only used to build the expected
        // commands.
        QTest::addColumn<int>("choose"); // -1 cancels
        QTest::newRow("two, second") << 2 << true << 1;
        QTest::newRow("two, cancel") << 2 << true << -1;
        QTest::newRow("fifteen, last") << 15 << true << 14;
        QTest::newRow("nobody listens") << 2 << false << -1;
    }
    void multipleMatches()
    {
        QFETCH(int, count);
        QFETCH(bool, receiver);
        QFETCH(int, choose);
        ScriptedCddbServer server;
        QByteArray list = "211 close matches found\r\n";
        for (int i = 0; i < count; ++i)
            list += QStringLiteral("cat%1 %2 Artist %1 / Title %1\r\n").arg(i).arg(0x10000000 + i, 8, 16).toUtf8();
        Reply(server, "cddb query", list + ".\r\n");
        // The read reply's status line names neither category nor id, yet the entry is still taken
        // as the chosen disc.
        Reply(server, "cddb read", ReadReply("210 x y", "DISCID=1000000e\r\nDTITLE=Chosen / One\r\n"));
        auto client = MakeClient(server.Port());
        int rows = -1;
        if (receiver) {
            // The slot runs while QueryDisc is still waiting, and must answer from inside it.
            connect(client.get(), &TCDDBFreeDB::OnMultipleDiscsFound, this, [&] {
                QVERIFY(client->MatchesOffered());
                rows = int(client->Matches().size());
                if (choose < 0)
                    client->CancelMatches();
                else
                    QVERIFY(client->ChooseMatch(choose));
                // an answer is given once
                QVERIFY(!client->MatchesOffered());
                // Once answered, the offer is closed, and a second choice is refused.
                QVERIFY(!client->ChooseMatch(0));
            });
        }
        client->QueryDisc();
        if (receiver)
            QCOMPARE(rows, count);
        // The matches stay available after the lookup, even when nobody was offered them.
        QCOMPARE(client->Matches().size(), count);
        // For choose = 1 this gives "cddb read cat1 10000001". When choose < 0 the string goes
        // unused.
        const QString read = QStringLiteral("cddb read cat%1 %2").arg(choose).arg(0x10000000 + choose, 8, 16);
        // mid(3) skips hello, proto and query. A cancel, or no receiver, goes straight to quit.
        QCOMPARE(server.Received.mid(3), (choose < 0 ? QStringList{"quit"} : QStringList{read, "quit"}));
        if (choose >= 0)
            QCOMPARE(client->CDDBDisc().Artist, QStringLiteral("Chosen"));
        QVERIFY(!client->Connected());
    }

    void notFound()
    {
        ScriptedCddbServer server;
        Reply(server, "cddb query", "202 No match for disc ID fd0b9912.\r\n");
        auto client = MakeClient(server.Port());
        SignalLog log(*client);
        client->QueryDisc();
        QCOMPARE(server.Received.mid(1), (QStringList{"proto 6", BluesQuery, "quit"}));
        // DiscNotFound is emitted after the disconnect.
        QCOMPARE(log.Names, (QStringList{"Connect", "Disconnect", "DiscNotFound"}));
        QVERIFY(client->ErrorText().isEmpty());
    }

    void serverList()
    {
        ScriptedCddbServer server;
        // Level 3 and above name the protocol and an address; older servers
        // do not. Lines that are no server are left out.
        Reply(server, "sites", "210 OK, site information follows\r\n"
                               "gnudb.gnudb.org cddbp 8880 - N000.00 W000.00 Random server\r\n"
                               "gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random server\r\n"
                               "example.org 888 N1 W1 Old style\r\n"
                               "evil\x1b[2J.example 8880 N1 W1 escape\r\n"
                               "big.example cddbp 99999 - N1 W1 no port\r\n"
                               "zero.example 0 N1 W1 no port\r\n"
                               "only-a-host\r\n"
                               "; 8880 rm\r\n"
                               "\t\r\n"
                               ".\r\n");
        // A server made and destroyed inside the block leaves a port that nothing listens on.
        quint16 closedPort;
        {
            ScriptedCddbServer closed;
            closedPort = closed.Port();
        }
        // An earlier failure does not stand in the way of a new connection.
        auto client = MakeClient(closedPort);
        // The failed lookup must not block the later Connect on the same client.
        QVERIFY(!client->QueryDisc());
        // Asking for the list fails while not connected.
        QVERIFY(!client->RequestServerList());
        QCOMPARE(client->ErrorText(),
                 QStringLiteral("Unable to connect to the FreeDB server, please be sure to be connected to the Internet!"));
        client->CDDBServerPort = server.Port();
        // Set well under the 500 wait below. An idle connection that was timed out would therefore
        // be closed by then.
        client->ExchangeTimeout = 300;
        SignalLog log(*client);
        // Connect returns once connected and emits only Connect.
        QVERIFY(client->Connect());
        QCOMPARE(log.Names, QStringList{"Connect"});
        // The list is read asynchronously, hence QTRY_COMPARE.
        QVERIFY(client->RequestServerList());
        QTRY_COMPARE(log.Count("ListCDDBServers"), 1);
        // The cddbp entry loses its protocol and "-" address fields. The old-style line is kept.
        // The http line, the escape byte, ports 99999 and 0, a lone host, the ';' line and the
        // blank line are all dropped.
        QCOMPARE(client->ServerList(), (QStringList{"gnudb.gnudb.org 8880 N000.00 W000.00 Random server",
                                                    "example.org 888 N1 W1 Old style"}));
        // kept open while nothing is asked: no wait to time out
        QTest::qWait(500);
        QVERIFY(client->Connected());
        QCOMPARE(client->ErrorText(), QString());
        // Sends quit and closes asynchronously.
        client->Disconnect();
        QTRY_VERIFY(!client->Connected());
        QCOMPARE(server.Received.last(), QStringLiteral("quit"));
    }

    // Every failure ends the lookup with one error and the status window
    // hidden; no wait is left hanging.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<QString>("command");  // the command whose reply is scripted
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("lastReceived"); // the last command the server got ("" for none)

        const QByteArray greeting = "201 ready\r\n";
        const QString user = QStringLiteral("user@example.org");
        QTest::newRow("greeting refused") << QByteArray("432 No connections allowed: permission denied\r\n") << "" << QByteArray()
                                          << false << user << "No connection allowed: permissions denied" << "";
        QTest::newRow("greeting too many") << QByteArray("433 No connections allowed: X users allowed, Y currently active\r\n")
                                           << "" << QByteArray() << false << user
                                           << "No connection allowed: X users allowed, Y currently active" << "";
        QTest::newRow("greeting other") << QByteArray("502 go away\r\n") << "" << QByteArray() << false << user
                                        << "502 go away" << "";
        // A greeting that is not a status line fails the framing check.
        QTest::newRow("greeting not a status") << QByteArray("SSH-2.0-OpenSSH\r\n") << "" << QByteArray() << false
                                               << user << "invalid reply: \"SSH-2.0-OpenSSH\\x0d\"" << "";
        QTest::newRow("no greeting, closed") << QByteArray() << "" << QByteArray() << false << user
                                             << "Connection error" << "";
        // Even after a refused hello the client still says quit.
        QTest::newRow("hello refused") << greeting << "cddb hello" << QByteArray("431 Handshake unsuccessful\r\n")
                                       << false << user << "Handshake not successful, closing connection" << "quit";
        // Without a user name the client sends no hello and goes straight to quit.
        QTest::newRow("hello without user") << greeting << "" << QByteArray() << false << ""
                                            << "Handshaking impossible: username, hostname, clientname or clientversion information not set!"
                                            << "quit";
        QTest::newRow("query refused") << greeting << "cddb query" << QByteArray("403 Database entry is corrupt\r\n")
                                       << false << user << "403 Database entry is corrupt" << "quit";
        // The connection closes in the middle of an entry, so the partial reply becomes a
        // connection error.
        QTest::newRow("closed mid-reply") << greeting << "cddb read"
                                          << QByteArray("210 blues fd0b9912\r\nDISCID=fd0b9912\r\nDTI") << true << user
                                          << "Connection error" << "cddb read blues fd0b9912";
        QTest::newRow("closed instead of reply") << greeting << "cddb read" << QByteArray() << true << user
                                                 << "Connection error" << "cddb read blues fd0b9912";
        QTest::newRow("overlong line") << greeting << "cddb read"
                                       << QByteArray("210 blues fd0b9912\r\nTTITLE0=") + QByteArray(2000, 'x') + "\r\n.\r\n"
                                       << false << user << "longer than 1023 bytes" << "cddb read blues fd0b9912";
        // A category holding path parts is rejected, and no read is sent.
        QTest::newRow("category leads out") << greeting << "cddb query"
                                            << QByteArray("200 ../../tmp fd0b9912 A / B\r\n") << false << user
                                            << "invalid disc: ../../tmp fd0b9912" << "quit";
        // A CR inside the category must not pass as part of a command.
        QTest::newRow("command in category") << greeting << "cddb query"
                                             << QByteArray("200 rock\rquit fd0b9912 A / B\r\n") << false << user
                                             << "invalid disc" << "quit";
    }
    void failures()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(QString, command);
        QFETCH(QByteArray, reply);
        QFETCH(bool, closeAfter);
        QFETCH(QString, userName);
        QFETCH(QString, error);
        QFETCH(QString, lastReceived);
        ScriptedCddbServer server;
        server.Greeting = greeting;
        // A default query reply, so rows that script "cddb read" get past the query.
        Reply(server, "cddb query", "200 blues fd0b9912 Ray Charles / Blues\r\n");
        if (!command.isEmpty())
            Reply(server, command, reply);
        // The server closes the connection after its reply to this command.
        if (closeAfter)
            server.CloseAfter.insert(command);
        auto client = MakeClient(server.Port());
        client->UserName = userName;
        SignalLog log(*client);
        QVERIFY(!client->QueryDisc());
        QVERIFY2(client->ErrorText().contains(error), qPrintable(client->ErrorText()));
        QCOMPARE(log.Count("Error"), 1);
        QCOMPARE(log.Count("ReadDiscInfo"), 0);
        // value() gives "" when nothing was received, as in the greeting rows.
        QTRY_COMPARE(server.Received.value(server.Received.size() - 1), lastReceived);
        QTRY_VERIFY(!client->Connected());
        QVERIFY(!client->Busy());
        QVERIFY(!client->StatusShown());
        // Gives a late close notice time to arrive before counting again.
        QTest::qWait(30); // a late close notice must not report anything twice
        QCOMPARE(log.Count("Error"), 1);
        QVERIFY(log.Count("Disconnect") <= 1);
    }

    void connectionRefused()
    {
        quint16 port;
        {
            ScriptedCddbServer closed;
            port = closed.Port();
        }
        auto client = MakeClient(port);
        SignalLog log(*client);
        QVERIFY(!client->QueryDisc());
        QCOMPARE(client->ErrorText(),
                 QStringLiteral("Unable to connect to the FreeDB server, please be sure to be connected to the Internet!"));
        // No Connect or Disconnect, only the one error.
        QCOMPARE(log.Names, QStringList{"Error"});
    }

    void noDisc()
    {
        ScriptedCddbServer server;
        const QString empty = dir.filePath(QStringLiteral("nodisc.cue"));
        // An empty cue sheet, so the client has no disc.
        QFile(empty).open(QIODevice::WriteOnly);
        auto client = MakeClient(server.Port(), empty);
        SignalLog log(*client);
        QVERIFY(!client->QueryDisc());
        QCOMPARE(client->ErrorText(),
                 QStringLiteral("No CD found!\r\nPlease insert a CDAudio in your CDDrive before querying the FreeDB"));
        QCOMPARE(log.Names, QStringList{"Error"});
        // The missing disc is noticed before any connection is made.
        QCOMPARE(server.Connections, 0);
    }

    // An identifier from the server's entry must not lead the local copy
    // out of the local folder: the copy is named by the identifier asked for,
    // and an entry that does not list it is not kept.
    void savedIdentifierFromServer()
    {
        ScriptedCddbServer server;
        Reply(server, "cddb query", "200 blues fd0b9912 A / B\r\n");
        // The entry's DISCID holds path parts instead of the identifier asked for.
        Reply(server, "cddb read", ReadReply("210 blues fd0b9912", "DISCID=../../../escaped\r\nDTITLE=A / B\r\n"));
        QTemporaryDir local;
        auto client = MakeClient(server.Port());
        QVERIFY(client->QueryDisc());
        // The identifier is kept in memory exactly as the server sent it.
        QCOMPARE(client->CDDBDisc().DiscID, QStringLiteral("../../../escaped"));
        client->LocalCDDB = local.path() + QStringLiteral("/inner");
        SignalLog log(*client);
        QVERIFY(!client->SaveLocalCopy());
        QVERIFY(client->ErrorText().contains(QLatin1String("not for \"fd0b9912\"")));
        QVERIFY(client->ErrorText().contains(QLatin1String("not saved")));
        QCOMPARE(log.Names, QStringList{"Error"});
        QCOMPARE(QDir(local.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});

        // An empty folder setting is refused before anything else is checked.
        client->LocalCDDB.clear();
        QVERIFY(!client->SaveLocalCopy());
        QCOMPARE(client->ErrorText(), QStringLiteral("The FreeCDDB local folder is not set!"));
        // A client that has looked up nothing has no disc to save.
        auto fresh = MakeClient(server.Port());
        fresh->LocalCDDB = local.path();
        QVERIFY(!fresh->SaveLocalCopy());
        QCOMPARE(fresh->ErrorText(), QStringLiteral("There are no disc info to be saved!"));
    }

    // Abort ends every wait at once; the status window never shows again.
    void abortAndSilentMode()
    {
        ScriptedCddbServer silent;
        // An empty scripted reply leaves the query unanswered.
        Reply(silent, "cddb query", QByteArray()); // never answers
        auto client = MakeClient(silent.Port());
        SignalLog log(*client);
        // When the query goes out, Abort is queued for 20 ms later. It runs while QueryDisc is
        // still waiting, so that wait processes timer events.
        auto abortOnQuery = connect(client.get(), &TCDDBFreeDB::OnCommandSent, this, [&] {
            if (client->Operation() == TCDDBFreeDB::TOperation::Query)
                QTimer::singleShot(20, client.get(), &TCDDBFreeDB::Abort);
        });
        QVERIFY(!client->QueryDisc());
        // Abort switches SilentMode on.
        QVERIFY(client->SilentMode);
        QVERIFY(!client->Connected());
        QVERIFY(!client->Busy() && !client->AwaitingReply());
        // The abort ends with a disconnect and no error.
        QCOMPARE(log.Names.last(), QStringLiteral("Disconnect"));
        QCOMPARE(log.Count("Error"), 0);
        QVERIFY(!client->StatusShown());
        // Removed so the second lookup is not aborted.
        disconnect(abortOnQuery);

        ScriptedCddbServer server;
        Reply(server, "cddb query", "202 No match\r\n");
        // The same client, now in SilentMode, is pointed at a server that answers.
        client->CDDBServerPort = server.Port();
        bool everShown = false;
        connect(client.get(), &TCDDBFreeDB::OnCommandSent, this,
                [&] { everShown = everShown || client->StatusShown(); });
        client->QueryDisc();
        // hello, proto, query and quit: the lookup runs in full, only silently.
        QCOMPARE(server.Received.size(), 4);
        // SilentMode keeps the status hidden at every command.
        QVERIFY(!everShown);
        QVERIFY(client->SilentMode);
    }
};

TARVIK_TEST_MAIN(TestCddbClient)
#include "test_cddb_client.moc"
