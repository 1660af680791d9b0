// The one writer of every file the program writes (SafeFiles::WriteFile) and
// the INI files written through it: what may be replaced and what not, a
// full disk that must leave the old file as it was, and INI text that
// QSettings reads back as it was given, even when rewritten within the
// same millisecond.

#include "IniFile.h"
#include "SafeFiles.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

mode_t modeOf(const QString &path, bool follow = true)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return 0;
    return st.st_mode;
}

} // namespace

class TestFileWrites : public QObject
{
    Q_OBJECT

private slots:
    // What lies at the target's name decides: a regular file (or a link to
    // one) is replaced, nothing is made; a pipe, a device node, a folder, a
    // link to any of them or a link to nothing is left exactly as it was,
    // with a reason.
    void targets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing") << "missing" << true;
        QTest::newRow("regular file") << "regular" << true;
        QTest::newRow("link to a regular file") << "link-regular" << true;
        QTest::newRow("pipe") << "fifo" << false;
        QTest::newRow("link to a pipe") << "link-fifo" << false;
        QTest::newRow("device node") << "device" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("link to nothing") << "link-nothing" << false;
    }
    void targets()
    {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString target = dir.filePath("out.pdf");
        const QString other = dir.filePath("other");
        const QByteArray old = "old contents";
        if (kind == "regular") {
            QVERIFY(writeAll(target, old));
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        } else if (kind == "link-regular") {
            QVERIFY(writeAll(other, old));
            QVERIFY(QFile::link(other, target));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == "link-fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(other).constData(), 0600), 0);
            QVERIFY(QFile::link(other, target));
        } else if (kind == "device") {
            // a node of the memory device that discards what is written
            // (1, 3), made in the test's own folder; only root may make one
            if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("device nodes can only be made by root");
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (kind == "link-nothing") {
            QVERIFY(QFile::link(other, target));
        }
        // A writer that opened a pipe would wait for a reader for ever: the
        // test holds the reading end open, so such a fault fails instead.
        int reader = -1;
        if (kind.endsWith("fifo"))
            reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK);
        const QStringList before = entries(dir.path());
        const mode_t modeBefore = modeOf(target, false);

        QString reason;
        const QByteArray bytes = "%PDF new";
        QCOMPARE(SafeFiles::WriteFile(target, bytes, &reason), written);
        if (reader >= 0) {
            char c;
            QCOMPARE(::read(reader, &c, 1), ssize_t(0)); // nothing came through the pipe
            ::close(reader);
        }
        QCOMPARE(entries(dir.path()), before.contains("out.pdf") ? before : before + QStringList{"out.pdf"});
        if (written) {
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
            QCOMPARE(readAll(target), bytes);
            if (kind == "link-regular") {
                QVERIFY(QFileInfo(target).isSymLink());
                QCOMPARE(readAll(other), bytes);
            }
            if (kind == "regular")
                QCOMPARE(modeOf(target) & 0777, mode_t(0600));
        } else {
            QVERIFY(!reason.isEmpty());
            QCOMPARE(modeOf(target, false), modeBefore);
        }
    }

    // A disk that fills part-way (a file size limit gives the same short
    // write and error, for root too): false with the system's reason, the
    // old file as it was, and no new file left behind.
    void fullDiskKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("Tarvik.conf");
        const QByteArray old = "[Preferences]\nDefaultUdm=Cm\n";
        QVERIFY(writeAll(target, old));
        const QStringList before = entries(dir.path());
        QString reason;
        bool written = true;
        bool limited = false;
        {
            TarvikTest::FileSizeLimit limit(4096);
            limited = limit.ok();
            written = SafeFiles::WriteFile(target, QByteArray(64 * 1024, 'x'), &reason);
        }
        QVERIFY(limited);
        QVERIFY(!written);
        QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(readAll(target), old);
        QCOMPARE(entries(dir.path()), before);
    }

    // Text QSettings reads back as it was given: every character that has a
    // meaning in an INI file, lists, byte arrays, numbers and QSettings' own
    // typed forms, under keys that need escaping.
    void iniRoundTrip()
    {
        const QList<std::pair<QString, QVariant>> values = {
            {"plain", "Arial"},
            {"Preferences/Spaces", "  at both ends  "},
            {"Preferences/Specials", "a,b;c=d\"e\\f[g]#h"},
            {"Preferences/Controls", QStringLiteral("line\nnext\ttab\r\x01" "0a\x1f" "F")},
            {"Preferences/Null", QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("1b")},
            {"Preferences/At", "@ByteArray(not bytes)"},
            {"Preferences/Unicode", QStringLiteral("Motörhead – ♫ 日本 \U0001F3B5")},
            {"Preferences/Empty", ""},
            {"Preferences/Path", "C:\\pics\\a.jpg"},
            {"Preferences/Styles/4/FontName", "Times New Roman"},
            {"FreeDB/Port", 8880},
            {"FreeDB/AutoSave", true},
            {"FreeDB/Ratio", 0.1},
            {"Lists/Two", QStringList{"a, b", "@c"}},
            {"Lists/None", QStringList{}},
            {"Bytes/Raw", QByteArray("\x00\x01\xff\"\\,", 7)},
            {"Typed/Rect", QRect(1, -2, 30, 40)},
            {"Typed/When", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC)},
            {QStringLiteral("Keys/with space%und ä/\u65e5"), "odd key"},
            {"general/Lower", "a section named like the general one"},
        };
        IniFile::TValues map;
        for (const auto &[key, value] : values)
            map.insert(key, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("round.ini");
        QVERIFY(SafeFiles::WriteFile(path, IniFile::Bytes(map)));
        QSettings read(path, QSettings::IniFormat);
        QCOMPARE(read.status(), QSettings::NoError);
        QCOMPARE(read.allKeys().size(), values.size());
        for (const auto &[key, value] : values) {
            const QVariant got = read.value(key);
            // numbers and booleans read back as their text, an empty list as
            // nothing, as with files QSettings writes itself
            const int type = value.metaType().id();
            QVariant want = value;
            if (type == QMetaType::Int || type == QMetaType::Bool || type == QMetaType::Double)
                want = value.toString();
            else if (type == QMetaType::QStringList && value.toStringList().isEmpty())
                want = QVariant();
            QVERIFY2(got == want, qPrintable(key + ": " + got.toString() + " != " + want.toString()));
        }
    }

    // A file QSettings wrote keeps every value of its own when the program
    // changes one, and a key given no value is removed.
    void updateKeepsOtherValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tarvik.ini");
        {
            QSettings qt(path, QSettings::IniFormat);
            qt.setValue("CustomColors/ColorA", "ff0000");
            qt.setValue("CustomColors/Note", QStringList{"x", "y"});
            qt.setValue("Other/Value", " spaced ");
            qt.setValue("Other/Gone", "bye");
        }
        QVERIFY(IniFile::Update(path, {{"CustomColors/ColorB", "00ff00"}, {"Other/Gone", QVariant()}}));
        QSettings read(path, QSettings::IniFormat);
        QCOMPARE(read.value("CustomColors/ColorA").toString(), "ff0000");
        QCOMPARE(read.value("CustomColors/ColorB").toString(), "00ff00");
        QCOMPARE(read.value("CustomColors/Note").toStringList(), QStringList({"x", "y"}));
        QCOMPARE(read.value("Other/Value").toString(), " spaced ");
        QVERIFY(!read.contains("Other/Gone"));
    }

    // QSettings remembers a file by its size and time to the millisecond:
    // files of one size written within one millisecond must still read as
    // the newer.
    void rewritesWithinOneMillisecondAreSeen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tarvik.conf");
        for (int i = 0; i < 40; ++i) {
            const QString value = QString::number(i % 10);
            QVERIFY(IniFile::Update(path, {{"Preferences/DefaultUdm", value}}));
            QCOMPARE(QSettings(path, QSettings::IniFormat).value("Preferences/DefaultUdm").toString(), value);
        }
    }

    // An INI file that cannot be read is not written over.
    void unreadableIniIsNotReplaced()
    {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        const QString path = dir.filePath("Tarvik.ini");
        QVERIFY(writeAll(path, "[CustomColors]\nColorA=ff0000\n"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QString reason;
        QVERIFY(!IniFile::Update(path, {{"CustomColors/ColorB", "00ff00"}}, &reason));
        QVERIFY(!reason.isEmpty());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readAll(path), QByteArray("[CustomColors]\nColorA=ff0000\n"));
    }
};

TARVIK_TEST_MAIN(TestFileWrites)
#include "test_file_writes.moc"
