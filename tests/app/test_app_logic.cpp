// The main window's rules that need no window: start-up placement by screen
// size, the log line, what a dropped file is taken for, the image restacking
// order and the slot search.

#include "DocumentSlots.h"
#include "DroppedFiles.h"
#include "ExceptionLog.h"
#include "StartupLayout.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using DroppedFiles::TDropKind;
Q_DECLARE_METATYPE(DroppedFiles::TDropKind)

class TestAppLogic : public QObject
{
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("800x600") << QSize(800, 600) << 0.9f << QRect(0, 0, 800, 570) << true;
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0f << QRect(112, 74, 800, 620) << false;
        QTest::newRow("640x480") << QSize(640, 480) << 0.9f << QRect(-24, -35, 689, 550) << false;
        QTest::newRow("800x768: not wider than 800") << QSize(800, 768) << 0.9f << QRect(55, 109, 689, 550)
                                                     << false;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0f << QRect(560, 230, 800, 620) << false;
    }
    void placement()
    {
        QFETCH(QSize, screen);
        const auto p = StartupLayout::PlacementFor(screen);
        QFETCH(float, zoom);
        QCOMPARE(p.zoom, zoom);
        QTEST(p.geometry, "geometry");
        QTEST(p.maximized, "maximized");
    }

    void logLine()
    {
        // 9 December 2004, 14:03:21, on a system with day/month/year dates
        const QDateTime when(QDate(2004, 12, 9), QTime(14, 3, 21));
        QCOMPARE(ExceptionLog::FormatLogLine(when, QLocale(QLocale::English, QLocale::UnitedKingdom),
                                             QStringLiteral("Disk full")),
                 QStringLiteral("09/12/2004 14:03:21:Disk full"));
    }

    void logFileAppends()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/Tarvik.log"));
        QVERIFY(ExceptionLog::AppendLogLine(path, QStringLiteral("one")));
        QVERIFY(ExceptionLog::AppendLogLine(path, QStringLiteral("two")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("one\ntwo\n"));
        // the log lives in the per-user data folder, never beside the program
        QVERIFY(ExceptionLog::LogFilePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }

    // Something other than a regular file in the log's place is left alone
    // at once: a pipe nobody reads would otherwise hold the program at its
    // first error (the test would hang), a folder is not written into.
    void logRefusesWhatIsNoFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.log"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!ExceptionLog::AppendLogLine(fifo, QStringLiteral("lost")));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        // a pipe somebody reads is still no log
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QVERIFY(!ExceptionLog::AppendLogLine(fifo, QStringLiteral("lost")));
        char c;
        QCOMPARE(::read(reader, &c, 1), ssize_t(0));
        ::close(reader);
        const QString folder = dir.filePath(QStringLiteral("folder.log"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!ExceptionLog::AppendLogLine(folder, QStringLiteral("lost")));
        QVERIFY(!ExceptionLog::AppendLogLine(QStringLiteral("/dev/null"), QStringLiteral("lost")));
        // a link to a regular file is written through
        const QString real = dir.filePath(QStringLiteral("real.log"));
        const QString link = dir.filePath(QStringLiteral("link.log"));
        QVERIFY(QFile::link(real, link));
        QVERIFY(ExceptionLog::AppendLogLine(link, QStringLiteral("kept")));
        QFile f(real);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kept\n"));
    }

    // A line that would take the log past its size starts a new log; the
    // full one becomes "Tarvik.log.1", replacing an older one.
    void logRotatesAtItsSize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tarvik.log"));
        const QString previous = path + QStringLiteral(".1");
        QFile old(previous);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("oldest\n");
        old.close();
        const QString line(99, QLatin1Char('x')); // 100 bytes with its line end
        const int fit = int(ExceptionLog::MaxLogBytes / 100);
        for (int i = 0; i < fit; ++i)
            QVERIFY(ExceptionLog::AppendLogLine(path, line));
        QCOMPARE(QFileInfo(path).size(), qint64(fit) * 100);
        QCOMPARE(QFileInfo(previous).size(), qint64(7));
        // short lines still fit; a line that would pass the size does not
        QVERIFY(ExceptionLog::AppendLogLine(path, QStringLiteral("last")));
        QVERIFY(ExceptionLog::AppendLogLine(path, line));
        QCOMPARE(QFileInfo(previous).size(), qint64(fit) * 100 + 5);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), line.toUtf8() + '\n');
        // a single line longer than the whole log is still written
        QVERIFY(ExceptionLog::AppendLogLine(path, QString(int(ExceptionLog::MaxLogBytes) + 10, QLatin1Char('y'))));
        QCOMPARE(QFileInfo(path).size(), ExceptionLog::MaxLogBytes + 11);
        QCOMPARE(QFileInfo(previous).size(), qint64(100));
    }

    void droppedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<TDropKind>("kind");
        QTest::newRow("jpeg") << "/home/u/photo.jpeg" << TDropKind::Picture;
        QTest::newRow("upper JPG") << "/home/u/PHOTO.JPG" << TDropKind::Picture;
        QTest::newRow("png through the image plugins") << "/home/u/a.png" << TDropKind::Picture;
        QTest::newRow("ends in a dot") << "/home/u/weird." << TDropKind::Picture;
        QTest::newRow("ends in .JP") << "/home/u/cut.JP" << TDropKind::Picture;
        QTest::newRow("document") << "/home/u/cover.tvk" << TDropKind::Document;
        QTest::newRow("document upper") << "/home/u/COVER.TVK" << TDropKind::Document;
        QTest::newRow("text") << "/home/u/notes.txt" << TDropKind::Unknown;
        QTest::newRow("template") << "/home/u/t.tvt" << TDropKind::Unknown;
        QTest::newRow("no extension") << "/home/u/README" << TDropKind::Unknown;
        QTest::newRow("dot in folder only") << "/home/u.x/README" << TDropKind::Unknown;
        QTest::newRow("empty path") << "" << TDropKind::Stop;
    }
    void droppedFiles()
    {
        QFETCH(QString, path);
        QTEST(DroppedFiles::Classify(path), "kind");
    }

    void restacking()
    {
        using DocumentSlots::TStackEntry;
        const std::vector<TStackEntry> images = {
            {0, TSurfaceCode::Back, fsNone, 5},
            {1, TSurfaceCode::Back, fsNone, 2},
            {2, TSurfaceCode::Front, fsFrontInside, 9}, // moves between covers: left alone
            {3, TSurfaceCode::Inside, fsNone, 1},
            {4, TSurfaceCode::Inside, fsNone, -1},
            {5, TSurfaceCode::Inside, fsNone, 0},
            {6, TSurfaceCode::Inside, fsNone, -3},
            {7, TSurfaceCode::RoundLabel, fsRoundLabel, 0}, // label images are not restacked
            {8, TSurfaceCode::Front, fsNone, 0},
        };
        // Raised one after another: the last raised lies on top, so the
        // back's Order 5 image (slot 0) ends above slot 1, and negative
        // Orders sink below the rest keeping their slot order.
        const std::vector<int> expected = {8, 4, 6, 5, 3, 1, 0};
        QCOMPARE(DocumentSlots::ImageStackingSequence(images), expected);
    }

    void freeSlot()
    {
        std::vector<bool> taken(5, true);
        taken[3] = false;
        auto occupied = [&](int i) { return bool(taken[i]); };
        QCOMPARE(DocumentSlots::FirstFreeSlot(5, occupied), std::optional<int>(3));
        taken[3] = true;
        QCOMPARE(DocumentSlots::FirstFreeSlot(5, occupied), std::optional<int>());
    }

    void fillDocumentRecord()
    {
        TDocumentRecord r;
        r.Texts[4].Text = QStringLiteral("stale");
        std::array<TColor, 8> colors{1, 2, 3, 4, 5, 6, 7, 8};
        DocumentSlots::FillDocumentRecord(
            r,
            [](int i) -> std::optional<TTextElementRecord> {
                if (i != 2)
                    return std::nullopt;
                TTextElementRecord t;
                t.Text = QStringLiteral("Title");
                return t;
            },
            [](int i) -> std::optional<TImageElementRecord> {
                TImageElementRecord im;
                if (i == 1)
                    im.ImageFileName = QStringLiteral("/p/a.jpg");
                return im; // an image without a file is not written
            },
            colors);
        QCOMPARE(r.Texts[2].Text, QStringLiteral("Title"));
        QVERIFY(!r.Texts[4].isUsed());
        QCOMPARE(r.Images[1].ImageFileName, QStringLiteral("/p/a.jpg"));
        QVERIFY(!r.Images[0].isUsed());
        QCOMPARE(r.FormatVersion, QStringLiteral("1.1"));
        QVERIFY(r.Reserved.isEmpty());
        QCOMPARE(r.Colors, colors);
    }
};

TARVIK_TEST_MAIN(TestAppLogic)
#include "test_app_logic.moc"
