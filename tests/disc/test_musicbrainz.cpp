// MusicBrainz and the Cover Art Archive: disc ids of the sample discs
// against libdiscid, the replies' shapes, and the client against a scripted
// HTTP server on 127.0.0.1, hostile answers included; then the command line.

#include "CDDevice.h"
#include "DiscTestSupport.h"
#include "DiscToolRun.h"
#include "MusicBrainzClient.h"
#include "MusicBrainzDisc.h"
#include "MusicBrainzParser.h"
#include "ScriptedHttpServer.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <discid/discid.h>

#include <sys/stat.h>

namespace {

// The id of the release in the discid-found fixture; parsesBothReplyShapes checks it, and the
// cover art routes are built from it.
const QString ReleaseId = QStringLiteral("8a9b6c1e-5f1d-4c8e-9b2a-1d2e3f4a5b6c");
// The disc id of the rock/770bf909 sample, checked against libdiscid in discIdsOfSamples; the
// lookup routes are keyed by it.
const QString SampleId = QStringLiteral("WOB2bfsUWmMksmofLj1uTMNzGOA-");

// Reads a file from the MusicBrainz test data and aborts the run when it is missing, since no test
// could check anything without it.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TARVIK_TEST_DATA "/data/musicbrainz/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// A PNG of one solid colour built in memory, so a test can tell which picture arrived by the size
// QImage reads back.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves any bytes as image/png, so the header alone never makes an answer a picture; the
// bad-picture rows rely on that.
THttpAnswer Picture(const QByteArray &bytes)
{
    THttpAnswer a;
    a.Body = bytes;
    a.Headers = {{"Content-Type", "image/png"}};
    return a;
}

// Waits for the end of a lookup or of a picture fetch.
bool WaitForEnd(TMusicBrainzClient &client, int ms = 15000)
{
    // Polls every 10 ms; QTest::qWait runs the event loop meanwhile, which the client needs for
    // its replies and timers. Returns false when the client is still busy after ms.
    QElapsedTimer timer;
    timer.start();
    while (client.Busy() && timer.elapsed() < ms)
        QTest::qWait(10);
    return !client.Busy();
}

} // namespace

// Tests the disc id and TOC string derived from cue sheets, the parsing of MusicBrainz and cover
// art replies, and TMusicBrainzClient against ScriptedHttpServer instances on the loopback
// address, ending with the command-line tool.
class TestMusicBrainz : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Set in initTestCase and shared by the parser tests and the lookups.
    TMusicBrainzDisc sample; // rock/770bf909: nine tracks

    TMusicBrainzDisc DiscOfSample(const QString &relative)
    {
        // Writes a cue sheet into dir for the sample entry at relative within the sample folder,
        // then reads its table of contents and derives the MusicBrainz disc from it.
        const QString cue = DiscTest::SampleCueSheet(dir.path(), DiscTest::SampleFolder() + QLatin1Char('/') + relative);
        return MusicBrainzDiscOf(ReadToc(cue));
    }

    // A client of the scripted server with a fresh cache and short waits.
    void Prepare(TMusicBrainzClient &client, const ScriptedHttpServer &server, const QString &cache)
    {
        // Both services point at the same scripted server; RequestInterval 0 drops the pause
        // between requests, and the short timeouts keep runs against a silent server within the
        // ExchangeTimeout that hostileServer checks.
        client.Server = server.Url();
        client.ArtServer = server.Url();
        client.Contact = QStringLiteral("user@example.org");
        client.ClientVersion = QStringLiteral("1.14");
        client.CacheFolder = cache;
        client.RequestInterval = 0;
        client.ConnectTimeout = 1500;
        client.ReplyTimeout = 3000;
        client.ExchangeTimeout = 10000;
    }

    void ServeListing(ScriptedHttpServer &server)
    {
        QByteArray listing = Fixture("coverart-listing.json");
        // Every "ART" in the listing becomes the server's URL, so the listing's image links lead
        // back to this server.
        listing.replace("ART", server.Url().toUtf8());
        server.Routes["/release/" + ReleaseId.toUtf8()] = {ScriptedHttpServer::Json(listing)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        sample = DiscOfSample(QStringLiteral("rock/770bf909"));
    }

    // The id and TOC string of every sample disc, read from a cue sheet
    // through libcdio, are those libdiscid gives for the entry's own offsets.
    void discIdsOfSamples()
    {
        QDir root(DiscTest::SampleFolder());
        int checked = 0;
        // Every file in every category folder of the samples is checked, not only the shared
        // sample.
        for (const QString &category : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : QDir(root.filePath(category)).entryList(QDir::Files)) {
                const QString path = root.filePath(category + QLatin1Char('/') + name);
                QList<int> offsets;
                int seconds = 0;
                QVERIFY(DiscTest::ReadSampleToc(path, offsets, seconds));
                // libdiscid expects the lead-out first, then the track offsets; the entry gives
                // the disc length in whole seconds, so the lead-out is seconds times 75 frames.
                // The 100 places hold the lead-out and up to 99 tracks, and those not set stay 0.
                int raw[100] = {seconds * 75};
                for (int i = 0; i < offsets.size(); ++i)
                    raw[i + 1] = offsets[i];
                DiscId *reference = discid_new();
                // Tracks run from 1 to the number of offsets.
                QVERIFY(discid_put(reference, 1, int(offsets.size()), raw));
                const TMusicBrainzDisc disc = DiscOfSample(category + QLatin1Char('/') + name);
                QCOMPARE(disc.Id, QString::fromLatin1(discid_get_id(reference)));
                QCOMPARE(disc.TocString, QString::fromLatin1(discid_get_toc_string(reference)));
                QCOMPARE(disc.TrackCount, int(offsets.size()));
                discid_free(reference);
                ++checked;
            }
        }
        // At least ten samples must be found, so an empty or misplaced sample folder cannot pass.
        QVERIFY(checked >= 10);
        QCOMPARE(sample.Id, SampleId);
        // The TOC string holds the first and last track, the lead-out and each track's offset: 1,
        // 9, 230025, then nine offsets starting at 150.
        QCOMPARE(sample.TocString, QStringLiteral("1 9 230025 150 20750 49241 75773 98943 123694 148200 169497 188305"));
    }

    // The example of MusicBrainz's own description of the disc id, and the
    // cases without a usable table.
    void discIdEdges()
    {
        const QList<int> offsets{150,    9700,   25887,  39297,  53795,  63735,  77517,  94877,
                                 107270, 123552, 135522, 148422, 161197, 174790, 192022, 205545,
                                 218010, 228700, 239590, 255470, 266932, 288750};
        // 22 tracks and a lead-out at 303602 frames.
        const QString cue = DiscTest::WriteCueSheet(dir.path(), QStringLiteral("example"), offsets, 303602);
        QCOMPARE(MusicBrainzDiscOf(ReadToc(cue)).Id, QStringLiteral("xUp1F2NkfP8s8jaeFn_Av3jNEI4-"));

        // An enhanced CD: the data track of the second session is not part
        // of the id, and the audio ends 11400 frames before it.
        const QString enhanced = DiscTest::WriteCueSheet(dir.path(), QStringLiteral("enhanced"),
                                                         {150, 20000, 60000}, 120000, {2});
        const TMusicBrainzDisc disc = MusicBrainzDiscOf(ReadToc(enhanced));
        QCOMPARE(disc.TrackCount, 2);
        // The third track, at 60000, is the data track and is left out; the audio lead-out is
        // 60000 − 11400 = 48600.
        QCOMPARE(disc.TocString, QStringLiteral("1 2 48600 150 20000"));

        // A table with no tracks gives no id.
        QVERIFY(MusicBrainzDiscOf(TCDToc{}).Id.isEmpty());
    }

    void parsesBothReplyShapes()
    {
        QList<TMusicBrainzRelease> releases;
        QString error;
        // Each call replaces the content of releases, which is reused below: after the second and
        // third calls it holds 1 and then 2 releases, not a growing sum.
        QVERIFY(ParseDiscReleases(Fixture("discid-found.json"), sample, releases, &error));
        QCOMPARE(releases.size(), 1);
        const TMusicBrainzRelease &r = releases[0];
        QCOMPARE(r.Id, ReleaseId);
        QCOMPARE(r.Artist, QStringLiteral("Nightwish"));
        QCOMPARE(r.Year, QStringLiteral("1997"));
        QCOMPARE(r.Tracks.size(), 9);
        QCOMPARE(r.Tracks[0], QStringLiteral("Elvenpath"));
        // a guest on one track: the track carries its own artist, as CDDB does
        QCOMPARE(r.Tracks[5], QStringLiteral("Nightwish feat. Tapio Wilska / Tutankhamen"));
        // Rounded to the nearest second: 20600 frames make 274.67 s, kept as 275 and printed as
        // 4:35 by commandLine.
        QCOMPARE(r.TrackSeconds[0], 275);  // (20750 - 150) / 75 = 274.67 s
        // a length MusicBrainz does not know comes from the disc's table of
        // contents, whole seconds as a drive gives them: 41720 frames
        QCOMPARE(r.TrackSeconds[8], 556);
        QVERIFY(r.HasFront && r.HasBack);
        // (without one it stays unknown)
        TMusicBrainzDisc withoutToc = sample;
        // Without a TOC string there are no offsets from which to derive the last track's length.
        withoutToc.TocString.clear();
        QVERIFY(ParseDiscReleases(Fixture("discid-found.json"), withoutToc, releases, &error));
        QCOMPARE(releases[0].TrackSeconds[8], 0);

        // The release list of a lookup by TOC: the medium is found by its
        // number of tracks, here the second disc of a set.
        QVERIFY(ParseDiscReleases(Fixture("toc-two.json"), sample, releases, &error));
        QCOMPARE(releases.size(), 2);
        QCOMPARE(releases[1].Title, QStringLiteral("Angels Fall First (Deluxe)"));
        QCOMPARE(releases[1].MediumPosition, 2);
        QCOMPARE(releases[1].MediumCount, 2);
        QCOMPARE(releases[1].Tracks.size(), 9);
        QCOMPARE(releases[0].Year, QStringLiteral("1997"));
        QCOMPARE(releases[1].Year, QStringLiteral("2008"));

        // An empty list of releases is a valid answer, not an error.
        QVERIFY(ParseDiscReleases("{\"release-count\":0,\"releases\":[]}", sample, releases, &error));
        QVERIFY(releases.isEmpty());
    }

    void refusesBrokenReplies_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QByteArray found = Fixture("discid-found.json");
        QJsonObject root = QJsonDocument::fromJson(found).object();
        // Builds a reply holding only the fixture's first release, after change has altered it.
        auto with = [&](const std::function<void(QJsonObject &)> &change) {
            QJsonObject release = root.value(QLatin1String("releases")).toArray().first().toObject();
            change(release);
            QJsonObject copy = root;
            copy.insert(QLatin1String("releases"), QJsonArray{release});
            return QJsonDocument(copy).toJson();
        };
        QTest::newRow("not JSON") << QByteArray("<html>Service Unavailable</html>");
        // The first half of the fixture's bytes, so the JSON ends in the middle of an object.
        QTest::newRow("cut short") << found.left(found.size() / 2);
        QTest::newRow("no releases") << QByteArray("{\"id\":\"x\"}");
        QTest::newRow("releases no list") << QByteArray("{\"releases\":\"many\"}");
        QTest::newRow("release without media") << with([](QJsonObject &r) { r.remove(QLatin1String("media")); });
        // The first track is appended until the medium holds 150, more than the 99 a CD can have.
        QTest::newRow("more than 99 tracks") << with([](QJsonObject &r) {
            QJsonObject medium = r.value(QLatin1String("media")).toArray().first().toObject();
            QJsonArray tracks = medium.value(QLatin1String("tracks")).toArray();
            while (tracks.size() < 150)
                tracks.append(tracks.first());
            medium.insert(QLatin1String("tracks"), tracks);
            r.insert(QLatin1String("media"), QJsonArray{medium});
        });
        // The medium loses its disc list and its last track, leaving eight tracks for a nine-track
        // disc, so it cannot be this disc's medium.
        QTest::newRow("medium of another disc") << with([](QJsonObject &r) {
            QJsonObject medium = r.value(QLatin1String("media")).toArray().first().toObject();
            medium.insert(QLatin1String("discs"), QJsonArray());
            QJsonArray tracks = medium.value(QLatin1String("tracks")).toArray();
            tracks.removeLast();
            medium.insert(QLatin1String("tracks"), tracks);
            r.insert(QLatin1String("media"), QJsonArray{medium});
        });
    }

    void refusesBrokenReplies()
    {
        QFETCH(QByteArray, json);
        QList<TMusicBrainzRelease> releases;
        QString error;
        // Every row fails with a message and leaves releases empty.
        QVERIFY(!ParseDiscReleases(json, sample, releases, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(releases.isEmpty());
    }

    void parsesCoverArtListing()
    {
        TCoverArtListing listing;
        QString error;
        QVERIFY(ParseCoverArtListing(Fixture("coverart-listing.json"), listing, &error));
        // Front and back come from the listing, and so does the front's 1200-pixel thumbnail link;
        // a JSON array instead of an object is refused.
        QVERIFY(listing.Front.Image.toString().endsWith(QLatin1String("/2222.png")));
        QVERIFY(listing.Front.Thumbnail1200.toString().endsWith(QLatin1String("/2222-1200.png")));
        QVERIFY(listing.Back.Image.toString().endsWith(QLatin1String("/3333.png")));
        QVERIFY(!ParseCoverArtListing("[1,2]", listing, &error));
        QVERIFY(!error.isEmpty());
    }

    // Found by its id: the request carries what the service asks for, the
    // answer is kept, and the same disc a second time needs no server.
    void looksUpAndKeepsTheAnswer()
    {
        QTemporaryDir cache;
        auto server = std::make_unique<ScriptedHttpServer>();
        server->Routes["/ws/2/discid/" + SampleId.toUtf8()] = {ScriptedHttpServer::Json(Fixture("discid-found.json"))};
        TMusicBrainzClient client;
        Prepare(client, *server, cache.path());
        QSignalSpy found(&client, &TMusicBrainzClient::OnReleasesFound);
        client.LookUp(sample);
        QVERIFY(WaitForEnd(client));
        QCOMPARE(found.size(), 1);
        QCOMPARE(server->Requests.size(), 1);
        const THttpRequest &request = server->Requests[0];
        // Recordings and artist credits are both asked for, and the user agent carries the client
        // version and the contact.
        QCOMPARE(request.Target, "/ws/2/discid/" + SampleId.toUtf8() + "?inc=recordings+artist-credits&fmt=json");
        QCOMPARE(request.Headers.value("user-agent"), QByteArray("Tarvik/1.14 ( user@example.org )"));
        QCOMPARE(client.Releases().value(0).Title, QStringLiteral("Angels Fall First"));
        QVERIFY(!client.FromCache());

        // Destroying the scripted server closes its port; the second client is pointed at port 9,
        // so only the cache can answer.
        server.reset(); // nobody answers any more
        TMusicBrainzClient again;
        again.Server = QStringLiteral("http://127.0.0.1:9");
        again.CacheFolder = cache.path();
        QSignalSpy foundAgain(&again, &TMusicBrainzClient::OnReleasesFound);
        again.LookUp(sample);
        // The signal is counted right after LookUp, without waiting, so an answer from the cache
        // arrives before LookUp returns.
        QCOMPARE(foundAgain.size(), 1);
        QVERIFY(again.FromCache());
        QCOMPARE(again.Releases().value(0).Tracks, client.Releases().value(0).Tracks);
    }

    // Unknown by its id: asked again by its table of contents, no sooner
    // than a second after the first request; unknown both ways: not found.
    void fallsBackToTheTocAtOneRequestASecond()
    {
        QTemporaryDir cache;
        ScriptedHttpServer server;
        // Nothing answers the id request; this route takes the TOC request, whose full target is
        // checked below.
        server.Routes["/ws/2/discid/-?toc="] = {ScriptedHttpServer::Json(Fixture("toc-two.json"))};
        TMusicBrainzClient client;
        Prepare(client, server, cache.path());
        client.RequestInterval = 1000;
        QSignalSpy found(&client, &TMusicBrainzClient::OnReleasesFound);
        client.LookUp(sample);
        QVERIFY(WaitForEnd(client));
        QCOMPARE(found.size(), 1);
        QCOMPARE(server.Requests.size(), 2);
        // The TOC string's spaces become plus signs, and disc stubs are declined.
        QCOMPARE(server.Requests[1].Target,
                 "/ws/2/discid/-?toc=1+9+230025+150+20750+49241+75773+98943+123694+148200+169497+188305"
                 "&inc=recordings+artist-credits&cdstubs=no&fmt=json");
        // 950 rather than 1000 leaves room for timer imprecision.
        QVERIFY2(server.Requests[1].AtMs - server.Requests[0].AtMs >= 950,
                 qPrintable(QString::number(server.Requests[1].AtMs - server.Requests[0].AtMs)));
        QCOMPARE(client.Releases().size(), 2);

        ScriptedHttpServer empty;
        TMusicBrainzClient unknown;
        // A separate cache folder, so the answer kept by the first client cannot be used.
        Prepare(unknown, empty, cache.path() + QStringLiteral("/other"));
        QSignalSpy notFound(&unknown, &TMusicBrainzClient::OnDiscNotFound);
        unknown.LookUp(sample);
        QVERIFY(WaitForEnd(unknown));
        QCOMPARE(notFound.size(), 1);
        // Both the id request and the TOC request went out before the disc was given up.
        QCOMPARE(empty.Requests.size(), 2);
    }

    // A busy server is asked again after its Retry-After, three times at most.
    void retriesABusyServer()
    {
        THttpAnswer busy = ScriptedHttpServer::Json("{\"error\":\"rate limited\"}", 503);
        // A Retry-After of 0 lets the retries go out at once.
        busy.Headers << std::pair<QByteArray, QByteArray>("Retry-After", "0");
        const QByteArray path = "/ws/2/discid/" + SampleId.toUtf8();
        for (const bool recovers : {true, false}) {
            QTemporaryDir cache;
            ScriptedHttpServer server;
            // Three busy answers, and in the first run a good one after them.
            server.Routes[path] = {busy, busy, busy};
            if (recovers)
                server.Routes[path] << ScriptedHttpServer::Json(Fixture("discid-found.json"));
            TMusicBrainzClient client;
            Prepare(client, server, cache.path());
            QSignalSpy found(&client, &TMusicBrainzClient::OnReleasesFound);
            QSignalSpy failed(&client, &TMusicBrainzClient::OnError);
            client.LookUp(sample);
            QVERIFY(WaitForEnd(client));
            // Four requests either way: the first and three retries; when none succeeds the client
            // reports one error.
            QCOMPARE(server.Requests.size(), 4);
            QCOMPARE(found.size(), recovers ? 1 : 0);
            QCOMPARE(failed.size(), recovers ? 0 : 1);
        }
    }

    // Whatever a hostile or broken server does: one clear error, no release,
    // nothing cached, and no wait beyond the time limits.
    void hostileServer_data()
    {
        QTest::addColumn<QList<THttpAnswer>>("answers");
        QTest::addColumn<bool>("silentToc");
        const QByteArray found = Fixture("discid-found.json");
        QJsonObject root = QJsonDocument::fromJson(found).object();
        QJsonObject release = root.value(QLatin1String("releases")).toArray().first().toObject();
        // A release whose media list is empty.
        release.insert(QLatin1String("media"), QJsonArray());
        root.insert(QLatin1String("releases"), QJsonArray{release});
        THttpAnswer trickle = ScriptedHttpServer::Json(found);
        trickle.DripMs = 5;
        THttpAnswer silent;
        silent.Silent = true;
        // 50 << 20 is 52,428,800 bytes, sent with its length; 6 << 20 is 6,291,456, sent with no
        // length, so its size is known only as it arrives.
        THttpAnswer huge = ScriptedHttpServer::Json("{\"releases\":[\"" + QByteArray(50 << 20, 'x') + "\"]}");
        THttpAnswer unannounced = ScriptedHttpServer::Json("{\"releases\":[\"" + QByteArray(6 << 20, 'x') + "\"]}");
        unannounced.NoLength = true;
        QTest::newRow("malformed JSON") << QList<THttpAnswer>{ScriptedHttpServer::Json("{\"releases\":[{")} << false;
        QTest::newRow("50 MB of JSON") << QList<THttpAnswer>{huge} << false;
        QTest::newRow("6 MB without a length") << QList<THttpAnswer>{unannounced} << false;
        QTest::newRow("release without media")
            << QList<THttpAnswer>{ScriptedHttpServer::Json(QJsonDocument(root).toJson())} << false;
        QTest::newRow("redirect to file") << QList<THttpAnswer>{ScriptedHttpServer::Redirect("file:///etc/passwd")} << false;
        QTest::newRow("redirect to a third host")
            << QList<THttpAnswer>{ScriptedHttpServer::Redirect("http://192.0.2.7/ws/2/discid/x")} << false;
        QTest::newRow("server error") << QList<THttpAnswer>{ScriptedHttpServer::Json("{}", 500)} << false;
        QTest::newRow("silent server") << QList<THttpAnswer>{silent} << false;
        QTest::newRow("trickling server") << QList<THttpAnswer>{trickle} << false;
        // The id request gets 404, so the client falls back to the TOC request, which the server
        // never answers; the error must come from the reply timeout.
        QTest::newRow("silent after not found")
            << QList<THttpAnswer>{ScriptedHttpServer::Json("{\"error\":\"Not Found\"}", 404)} << true;
    }

    void hostileServer()
    {
        QFETCH(QList<THttpAnswer>, answers);
        QFETCH(bool, silentToc);
        QTemporaryDir cache;
        ScriptedHttpServer server;
        server.Routes["/ws/2/discid/" + SampleId.toUtf8()] = answers;
        THttpAnswer silent;
        silent.Silent = true;
        if (silentToc)
            server.Routes["/ws/2/discid/-"] = {silent};
        TMusicBrainzClient client;
        Prepare(client, server, cache.path());
        QSignalSpy failed(&client, &TMusicBrainzClient::OnError);
        QSignalSpy found(&client, &TMusicBrainzClient::OnReleasesFound);
        QElapsedTimer timer;
        timer.start();
        client.LookUp(sample);
        QVERIFY(WaitForEnd(client));
        // The whole lookup, retries and fallback included, ends before ExchangeTimeout, 10 seconds
        // here.
        QVERIFY(timer.elapsed() < client.ExchangeTimeout);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(found.size(), 0);
        QVERIFY(!client.ErrorText().isEmpty());
        QVERIFY(client.Releases().isEmpty());
        // No bad answer may be kept in the cache under the disc id.
        QVERIFY(!QFile::exists(cache.path() + QStringLiteral("/musicbrainz/") + SampleId + QStringLiteral(".json")));
        // nothing is followed to another host
        for (const THttpRequest &r : server.Requests)
            QVERIFY(!r.Target.contains("passwd"));
    }

    // A cache entry that is a link, a folder or unreadable is not used: the
    // server is asked.
    void ignoresCacheEntriesThatAreNoFiles()
    {
        const QByteArray reply = Fixture("discid-found.json");
        // Each kind is tried in a fresh cache; the entry is a link to a good reply, a folder, an
        // unreadable copy or a truncated copy.
        for (const QString &kind : {QStringLiteral("link"), QStringLiteral("folder"), QStringLiteral("unreadable"),
                                    QStringLiteral("garbage")}) {
            QTemporaryDir cache;
            QVERIFY(QDir(cache.path()).mkpath(QStringLiteral("musicbrainz")));
            const QString entry = cache.path() + QStringLiteral("/musicbrainz/") + SampleId + QStringLiteral(".json");
            const QString elsewhere = cache.path() + QStringLiteral("/elsewhere.json");
            QFile other(elsewhere);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(reply);
            other.close();
            if (kind == QLatin1String("link")) {
                QVERIFY(QFile::link(elsewhere, entry));
            } else if (kind == QLatin1String("folder")) {
                QVERIFY(QDir().mkpath(entry));
            } else {
                QVERIFY(QFile::copy(elsewhere, entry));
                if (kind == QLatin1String("garbage")) {
                    QFile f(entry);
                    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write("{\"releases\":");
                } else {
                    ::chmod(QFile::encodeName(entry).constData(), 0);
                    if (QFile(entry).open(QIODevice::ReadOnly))
                        continue; // running as a user who reads everything
                }
            }
            ScriptedHttpServer server;
            // The route answers the discid request, so a cache miss is served here.
            server.Routes["/ws/2/discid/"] = {ScriptedHttpServer::Json(reply)};
            TMusicBrainzClient client;
            Prepare(client, server, cache.path());
            client.LookUp(sample);
            QVERIFY(WaitForEnd(client));
            QVERIFY2(!client.FromCache(), qPrintable(kind));
            // One request and one release: the client neither used the entry nor failed because of
            // it.
            QCOMPARE(server.Requests.size(), 1);
            QCOMPARE(client.Releases().size(), 1);
        }
    }

    // The front picture, the back one when asked, through the archive's
    // redirect; a large original is fetched as its 1200-pixel thumbnail.
    void fetchesThePictures()
    {
        QTemporaryDir cache;
        ScriptedHttpServer server;
        ScriptedHttpServer files; // where the archive keeps its files
        ServeListing(server);
        const QByteArray base = "/release/" + ReleaseId.toUtf8();
        // The front original redirects to a 3000-pixel picture on the second server and its
        // thumbnail to a 1200-pixel one; the size checked below shows which one was kept.
        server.Routes[base + "/2222.png"] = {ScriptedHttpServer::Redirect(files.Url().toUtf8() + "/front-big.png")};
        server.Routes[base + "/2222-1200.png"] = {ScriptedHttpServer::Redirect(files.Url().toUtf8() + "/front.png")};
        server.Routes[base + "/3333.png"] = {Picture(Png(300, 300))};
        files.Routes["/front-big.png"] = {Picture(Png(3000, 3000))};
        files.Routes["/front.png"] = {Picture(Png(1200, 1200))};

        TMusicBrainzClient client;
        Prepare(client, server, cache.path());
        QSignalSpy done(&client, &TMusicBrainzClient::OnArtFetched);
        client.FetchArt(ReleaseId, false);
        QVERIFY(WaitForEnd(client));
        QCOMPARE(done.size(), 1);
        QVERIFY2(client.ArtErrorText().isEmpty(), qPrintable(client.ArtErrorText()));
        QCOMPARE(QImage(client.FrontPicture()).size(), QSize(1200, 1200));
        QVERIFY(client.FrontPicture().startsWith(cache.path() + QStringLiteral("/coverart/")));
        QVERIFY(client.BackPicture().isEmpty());
        // The back was not asked for, so its path was never requested.
        QCOMPARE(server.Count(base + "/3333"), 0);

        // The back as well: the front comes from the cache, the listing too.
        const int asked = int(server.Requests.size());
        client.FetchArt(ReleaseId, true);
        QVERIFY(WaitForEnd(client));
        QCOMPARE(QImage(client.BackPicture()).size(), QSize(300, 300));
        // Exactly one more request, the one for the back picture.
        QCOMPARE(server.Requests.size(), asked + 1);
    }

    void refusesBadPictures_data()
    {
        QTest::addColumn<QList<THttpAnswer>>("original");
        QTest::addColumn<QList<THttpAnswer>>("thumbnail");
        QTest::addColumn<QByteArray>("listing");
        // 40 << 20 is 41,943,040 bytes, served both as the original and as the thumbnail.
        THttpAnswer huge = Picture(QByteArray(40 << 20, 'x'));
        THttpAnswer text = Picture("<html>not a picture</html>");
        THttpAnswer truncated = Picture(Png(400, 300).left(60));
        // A 404 for the thumbnail, so a bad original has nothing to fall back on.
        const QList<THttpAnswer> none{ScriptedHttpServer::Json("{}", 404)};
        QTest::newRow("40 MB") << QList<THttpAnswer>{huge} << QList<THttpAnswer>{huge} << QByteArray();
        QTest::newRow("not a picture") << QList<THttpAnswer>{text} << none << QByteArray();
        QTest::newRow("broken picture") << QList<THttpAnswer>{truncated} << none << QByteArray();
        QTest::newRow("redirect to file")
            << QList<THttpAnswer>{ScriptedHttpServer::Redirect("file:///etc/passwd")} << none << QByteArray();
        // The listing's front link leads to a host other than the scripted server.
        QTest::newRow("listing sends elsewhere") << none << none
                                                  << QByteArray("{\"images\":[{\"types\":[\"Front\"],\"image\":"
                                                                "\"http://192.0.2.7/front.jpg\"}]}");
        QTest::newRow("malformed listing") << none << none << QByteArray("{\"images\":");
        QTest::newRow("no front") << none << none << QByteArray("{\"images\":[]}");
    }

    void refusesBadPictures()
    {
        QFETCH(QList<THttpAnswer>, original);
        QFETCH(QList<THttpAnswer>, thumbnail);
        QFETCH(QByteArray, listing);
        QTemporaryDir cache;
        ScriptedHttpServer server;
        ServeListing(server);
        const QByteArray base = "/release/" + ReleaseId.toUtf8();
        // An empty listing keeps the one ServeListing set.
        if (!listing.isEmpty())
            server.Routes[base] = {ScriptedHttpServer::Json(listing)};
        server.Routes[base + "/2222.png"] = original;
        server.Routes[base + "/2222-1200.png"] = thumbnail;
        TMusicBrainzClient client;
        Prepare(client, server, cache.path());
        client.FetchArt(ReleaseId, false);
        QVERIFY(WaitForEnd(client));
        QVERIFY(client.FrontPicture().isEmpty());
        QVERIFY(!client.ArtErrorText().isEmpty());
        QDir art(cache.path() + QStringLiteral("/coverart"));
        // No refused picture is kept in the cover art cache under a front name.
        QVERIFY(art.entryList({QStringLiteral("*-front.*")}, QDir::Files).isEmpty());
    }

    // The command line: the id and TOC string, a lookup with its pictures,
    // an unknown disc.
    void commandLine()
    {
        const QString cue = DiscTest::SampleCueSheet(dir.path(), DiscTest::SampleFolder() + QStringLiteral("/rock/770bf909"));
        const auto run = DiscTest::RunDiscTool;
        QString out, err;
        // mbid prints the disc id and the TOC string, each on a line of its own, with status 0.
        QCOMPARE(run({QStringLiteral("mbid"), cue}, out, err), 0);
        QCOMPARE(out, SampleId + QStringLiteral("\n1 9 230025 150 20750 49241 75773 98943 123694 148200 169497 188305\n"));

        ScriptedHttpServer server;
        server.Routes["/ws/2/discid/" + SampleId.toUtf8()] = {ScriptedHttpServer::Json(Fixture("discid-found.json"))};
        ServeListing(server);
        const QByteArray base = "/release/" + ReleaseId.toUtf8();
        server.Routes[base + "/2222.png"] = {Picture(Png(500, 500))};
        server.Routes[base + "/3333.png"] = {Picture(Png(400, 400))};
        const QString art = dir.path() + QStringLiteral("/art");
        // The lookup writes front.png and back.png into the art folder, with the sizes of the
        // pictures served.
        QCOMPARE(run({QStringLiteral("lookup"), cue, QStringLiteral("--musicbrainz"), QStringLiteral("--mb-server"),
                      server.Url(), QStringLiteral("--art-server"), server.Url(), QStringLiteral("--art"), art,
                      QStringLiteral("--user"), QStringLiteral("me@example.org")},
                     out, err),
                 0);
        QVERIFY2(out.startsWith(QStringLiteral("Artist: Nightwish\nTitle: Angels Fall First\nYear: 1997\nDisc ID: ")
                                + SampleId + QStringLiteral("\n01. Elvenpath  4:35\n")),
                 qPrintable(out + err));
        QVERIFY(out.contains(QStringLiteral("\n09. Lappi (Lapland)  9:16\n")));
        QCOMPARE(QImage(art + QStringLiteral("/front.png")).size(), QSize(500, 500));
        QCOMPARE(QImage(art + QStringLiteral("/back.png")).size(), QSize(400, 400));

        // Another sample disc, whose id has no route, is not found: status 1.
        const QString other = DiscTest::SampleCueSheet(dir.path(), DiscTest::SampleFolder() + QStringLiteral("/blues/fd0b9912"));
        QCOMPARE(run({QStringLiteral("lookup"), other, QStringLiteral("--musicbrainz"), QStringLiteral("--mb-server"),
                      server.Url()},
                     out, err),
                 1);
        QVERIFY(err.contains(QStringLiteral("not found")));
        // --art without --musicbrainz is a usage mistake: status 2.
        QCOMPARE(run({QStringLiteral("lookup"), cue, QStringLiteral("--art"), art}, out, err), 2);
    }
};

TARVIK_TEST_MAIN(TestMusicBrainz)
#include "test_musicbrainz.moc"
