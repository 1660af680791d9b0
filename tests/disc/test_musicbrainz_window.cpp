// The MusicBrainz window, driven as a user does, against a scripted server
// on 127.0.0.1: what reaches the wizard, the choice among several releases,
// the back picture only when ticked, and the messages of a failed lookup.

#include "DiscTestSupport.h"
#include "FreeDBSettings.h"
#include "MessageBoxes.h"
#include "MusicBrainzClient.h"
#include "MusicBrainzWindow.h"
#include "ScriptedHttpServer.h"
#include "TestSupport.h"
#include "WizardLines.h"
#include "uCDDBFRM.h"
#include "uMultipleCd.h"
#include "uResource.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QByteArray ReleaseId = "8a9b6c1e-5f1d-4c8e-9b2a-1d2e3f4a5b6c";
const QByteArray SampleId = "WOB2bfsUWmMksmofLj1uTMNzGOA-";

QByteArray Fixture(const char *name)
{
    // Fixtures live under the compile-time TARVIK_TEST_DATA folder; a missing file aborts the
    // whole run through qFatal rather than failing one test.
    QFile f(QStringLiteral(TARVIK_TEST_DATA "/data/musicbrainz/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// Builds a PNG answer of a solid square, so the checks can tell the front picture (600 pixels)
// from the back picture (300 pixels) by size alone.
THttpAnswer Png(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    THttpAnswer a;
    QBuffer buffer(&a.Body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    a.Headers = {{"Content-Type", "image/png"}};
    return a;
}

// Stands in for the wizard: it offers no current track lines and keeps every set of titles handed
// to it, so a test can count hand-overs and inspect each one.
struct TFakeWizard : TWizardLinesTarget {
    QList<TWizardTitles> Received;
    QStringList CurrentTrackLines() const override { return {}; }
    void ReceiveTitles(const TWizardTitles &titles) override { Received << titles; }
};

using TarvikTest::Child;

} // namespace

class TestMusicBrainzWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the sample cue sheet, made once in initTestCase and shared by every test.
    QString cue;
    // Texts of all message boxes shown, collected by the answerer set in initTestCase.
    QStringList messages;
    // Replaced by each Serve call; resetting it takes the server away.
    std::unique_ptr<ScriptedHttpServer> server;

    void Serve(const QByteArray &discAnswer)
    {
        // Each call starts a new server, so request counts begin at zero.
        server = std::make_unique<ScriptedHttpServer>();
        // An empty answer leaves the sample disc id without a route, which is how the failure and
        // several-release tests arrange that the disc is not found there.
        if (!discAnswer.isEmpty())
            server->Routes["/ws/2/discid/" + SampleId] = {ScriptedHttpServer::Json(discAnswer)};
        QByteArray listing = Fixture("coverart-listing.json");
        // The listing fixture carries the placeholder ART; replacing it makes its picture links
        // point back at this server.
        listing.replace("ART", server->Url().toUtf8());
        server->Routes["/release/" + ReleaseId] = {ScriptedHttpServer::Json(listing)};
        server->Routes["/release/" + ReleaseId + "/2222.png"] = {Png(600)};
        server->Routes["/release/" + ReleaseId + "/3333.png"] = {Png(300)};
        // Stores an e-mail address as the user name; handsTheReleaseToTheWizard checks the lookup
        // leaves it unchanged.
        TFreeDBSettings settings = ReadFreeDBSettings();
        settings.UserName = QStringLiteral("user@example.org");
        WriteFreeDBSettings(settings);
        WriteMusicBrainzSettings({server->Url(), server->Url()});
    }

    // Looks the sample disc up in a new window; true when it handed over.
    bool LookUp(TFakeWizard &wizard, bool back, const std::function<void(TfrmMusicBrainz &)> &before = {})
    {
        TfrmMusicBrainz window(wizard);
        // Set to zero so successive requests are not spaced out during the test.
        window.Client()->RequestInterval = 0;
        window.show();
        if (!window.UseDiscImage(cue))
            return false;
        // Ticked or not before the optional hook runs, so the hook can still change other boxes or
        // fields.
        Child<QCheckBox>(&window, "chkBackPicture")->setChecked(back);
        if (before)
            before(window);
        // The spy is attached just before the click so it counts only this lookup's hand-overs.
        QSignalSpy handed(&window, &TfrmMusicBrainz::DiscHandedOver);
        TarvikTest::Click(&window, "btnLookUp");
        QElapsedTimer timer;
        timer.start();
        // Polls until the client is idle, giving up after 15 seconds so a stuck lookup cannot hang
        // the run.
        while (window.Client()->Busy() && timer.elapsed() < 15000)
            QTest::qWait(10);
        // Lets events queued after the last reply run before the spy is read.
        QTest::qWait(20);
        return handed.size() == 1;
    }

private slots:
    void initTestCase()
    {
        cue = DiscTest::SampleCueSheet(dir.path(), DiscTest::SampleFolder() + QStringLiteral("/rock/770bf909"));
        // Every message box is answered with Ok and its text recorded, so nothing blocks and tests
        // can compare the exact messages.
        MessageBoxes::SetAnswerer([this](QMessageBox::Icon, const QString &text) {
            messages << text;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        messages.clear();
        // Clearing the cache makes each lookup go to the server; the final part of
        // handsTheReleaseToTheWizard deliberately skips this to read from the cache.
        QDir(TMusicBrainzClient::DefaultCacheFolder()).removeRecursively();
    }

    // Titles, year, lengths, the disc and the front picture reach the
    // wizard; the back picture only when its box is ticked.
    void handsTheReleaseToTheWizard()
    {
        // init is called again inside the loop so the second pass also starts with no messages and
        // an empty cache.
        for (const bool back : {false, true}) {
            init();
            Serve(Fixture("discid-found.json"));
            TFakeWizard wizard;
            QVERIFY(LookUp(wizard, back));
            QCOMPARE(wizard.Received.size(), 1);
            const TWizardTitles &titles = wizard.Received[0];
            QCOMPARE(titles.Artist, QStringLiteral("Nightwish"));
            QCOMPARE(titles.Title, QStringLiteral("Angels Fall First"));
            QVERIFY(titles.HasArtistTitle);
            QCOMPARE(titles.Year, QStringLiteral("1997"));
            QCOMPARE(titles.Tracks.size(), 9);
            QCOMPARE(titles.TrackSeconds.size(), 9);
            QCOMPARE(titles.TrackSeconds[0], 275);
            QCOMPARE(titles.TrackSeconds[8], 556); // unknown to MusicBrainz: the disc image's
            QCOMPARE(titles.DiscSource, cue);
            QCOMPARE(QImage(titles.FrontPicture).size(), QSize(600, 600));
            QCOMPARE(titles.BackPicture.isEmpty(), !back);
            if (back)
                QCOMPARE(QImage(titles.BackPicture).size(), QSize(300, 300));
            // The back picture is fetched only when its box is ticked: once for true, never for
            // false.
            QCOMPARE(server->Count("/release/" + ReleaseId + "/3333"), back ? 1 : 0);
            QVERIFY(messages.isEmpty());
            QCOMPARE(ReadFreeDBSettings().UserName, QStringLiteral("user@example.org"));
        }
        // From the cache, with the server gone.
        server.reset();
        TFakeWizard wizard;
        QVERIFY(LookUp(wizard, true));
        QCOMPARE(wizard.Received.value(0).Tracks.size(), 9);
        QVERIFY(!wizard.Received.value(0).BackPicture.isEmpty());
    }

    // Several releases: the user picks one in the match window.
    void offersSeveralReleases()
    {
        // No route under the sample disc id; the releases come only from the '-' route added next.
        Serve(QByteArray());
        server->Routes["/ws/2/discid/-"] = {ScriptedHttpServer::Json(Fixture("toc-two.json"))};
        TFakeWizard wizard;
        bool offered = false;
        // The match window is modal and blocks LookUp, so a timer looks for it and drives it,
        // stopping itself the first time it appears.
        auto *poll = new QTimer(this);
        poll->start(10);
        connect(poll, &QTimer::timeout, this, [&offered, poll] {
            auto *window = qobject_cast<TfrmMultipleCD *>(QApplication::activeModalWidget());
            if (!window)
                return;
            poll->stop();
            poll->deleteLater();
            // Records that both releases were listed, then picks the second, whose title is
            // checked below.
            offered = window->CDList()->topLevelItemCount() == 2;
            window->CDList()->setCurrentItem(window->CDList()->topLevelItem(1));
            window->btnSelectClick();
        });
        // The front box is unticked before the click, so no front picture is handed over.
        QVERIFY(LookUp(wizard, false, [](TfrmMusicBrainz &w) {
            Child<QCheckBox>(&w, "chkFrontPicture")->setChecked(false);
        }));
        QVERIFY(offered);
        QCOMPARE(wizard.Received.value(0).Title, QStringLiteral("Angels Fall First (Deluxe)"));
        QVERIFY(wizard.Received.value(0).FrontPicture.isEmpty());
    }

    // Failures are told and hand nothing over.
    void failuresAreTold()
    {
        Serve(QByteArray());
        TFakeWizard wizard;
        QVERIFY(!LookUp(wizard, false));
        // With no disc route the lookup fails with exactly one message, the resource string 11335.
        QCOMPARE(messages, QStringList{Str(11335)});

        messages.clear();
        // A release carrying only a title is still refused, and the single message quotes that
        // title.
        server->Routes["/ws/2/discid/" + SampleId] = {ScriptedHttpServer::Json("{\"releases\":[{\"title\":\"X\"}]}")};
        QVERIFY(!LookUp(wizard, false));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QLatin1String("\"X\"")));

        // No e-mail address: asked for, and nothing is sent.
        messages.clear();
        // The request count taken here proves below that the refused lookup sent nothing.
        const int asked = int(server->Requests.size());
        QVERIFY(!LookUp(wizard, false, [](TfrmMusicBrainz &w) { Child<QLineEdit>(&w, "eUserMail")->clear(); }));
        QCOMPARE(messages, QStringList{Str(9100)});
        QCOMPARE(server->Requests.size(), asked);
        QVERIFY(wizard.Received.isEmpty());
    }

    // The track-list window's link opens the window; a hand-over closes both.
    void openedFromTheTrackList()
    {
        Serve(Fixture("discid-found.json"));
        TFakeWizard wizard;
        TfrmCDDB list(wizard);
        list.show();
        bool opened = false;
        auto *poll = new QTimer(this);
        poll->start(10);
        // Captures by reference; the timer drives the modal MusicBrainz window that the link
        // opens.
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto *window = qobject_cast<TfrmMusicBrainz *>(QApplication::activeModalWidget());
            if (!window)
                return;
            poll->stop();
            poll->deleteLater();
            opened = true;
            window->Client()->RequestInterval = 0;
            window->UseDiscImage(cue);
            TarvikTest::Click(window, "btnLookUp");
        });
        // Returns only once the modal window has closed, so opened and the list's result are
        // settled by the next line.
        list.wlMusicBrainzClick();
        QVERIFY(opened);
        // A hand-over closes the track-list window as accepted as well.
        QCOMPARE(list.result(), int(QDialog::Accepted));
        QCOMPARE(wizard.Received.size(), 1);
    }
};

TARVIK_TEST_MAIN(TestMusicBrainzWindow)
#include "test_musicbrainz_window.moc"
