// The settings store over a real settings file in a temporary XDG folder:
// defaults stored on first read, typed values, the error paths, custom
// colours and the desktop file types.

#include "TVKRegistry.h"
#include "TarvikError.h"
#include "VelMeasureRoutines.h"
#include "XdgFileTypes.h"
#include "uCustomColors.h"

#include "TestSupport.h"

#include <QMimeDatabase>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace TVKRegistry;

namespace {

// Opens the settings store with the native format, user scope and the program's own organization
// and application names, so tests can see and set keys around the code under test. The caller owns
// the returned object.
QSettings *rawStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Renvald"),
                         QStringLiteral("Tarvik"));
}

// Returns an invalid QVariant when the key is absent, which the tests use to check that nothing
// was stored.
QVariant raw(const QString &key)
{
    std::unique_ptr<QSettings> s(rawStore());
    return s->value(key);
}

// Writes a string directly, past the typed writers, to set up spellings and values the program
// would not write itself.
void setRaw(const QString &key, const QString &value)
{
    std::unique_ptr<QSettings> s(rawStore());
    s->setValue(key, value);
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the callers.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, and fails the test when the file cannot be opened for writing.
void writeFileBytes(const QString &path, const QByteArray &b)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Read from the environment on every call, so a folder changed with qputenv during a test takes
// effect at once.
QString dataHome() { return qEnvironmentVariable("XDG_DATA_HOME"); }
QString configHome() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }

// Expects `action` to throw ETarvikError with exactly `message`.
void expectError(const std::function<void()> &action, const QString &message)
{
    // Only ETarvikError is caught: any other exception leaves the test, and when nothing is thrown
    // the QFAIL after the try ends it.
    try {
        action();
    } catch (const ETarvikError &e) {
        QCOMPARE(e.message(), message);
        // what() must carry the same text as message().
        QCOMPARE(QString::fromStdString(e.what()), message);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no error, expected: ") + message));
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Clearing and syncing empties the program's key in the file; the data folder is rebuilt
    // empty, and mimeapps.list is removed so that file type cases start clean.
    void init()
    {
        // every case starts from an empty program key and empty XDG folders
        std::unique_ptr<QSettings> s(rawStore());
        s->clear();
        s->sync();
        QDir(dataHome()).removeRecursively();
        QDir().mkpath(dataHome());
        QFile::remove(configHome() + "/mimeapps.list");
    }

    void storeLivesInTheUsersConfigFolder()
    {
        // The settings file and the custom colours ini sit side by side in the same folder under
        // XDG_CONFIG_HOME.
        QCOMPARE(SettingsFilePath(), configHome() + "/Renvald/Tarvik.conf");
        QCOMPARE(CustomColorsIniPath(), configHome() + "/Renvald/Tarvik.ini");
    }

    void firstStartStoresTheDefaults()
    {
        // FirstRunSetup writes the preference defaults and turns NewInstall to "False"; the label
        // reads that follow each store their own default.
        FirstRunSetup();
        QCOMPARE(ReadPreference(prDefaultUdm), QStringLiteral("Inches"));
        QCOMPARE(ReadPreference(prArtistBeforeTitle), QStringLiteral("True"));
        const char *labels[] = {"RoundLabel", "InnerCircle", "NumberPerPage", "XMargin0", "YMargin0",
                                "XMargin1",   "YMargin1",    "XMargin2",      "YMargin2"};
        for (const char *name : labels)
            ReadLabelSetting(QLatin1String(name));
        // The two printer margins are kept directly under Preferences, not under RoundLabel, as
        // the checks below confirm.
        ReadLabelSetting(QStringLiteral("XPrinterMargin"));
        ReadLabelSetting(QStringLiteral("YPrinterMargin"));

        QCOMPARE(raw("Preferences/NewInstall").toString(), QStringLiteral("False"));
        QCOMPARE(raw("Preferences/DefaultUdm").toString(), QStringLiteral("Inches"));
        QCOMPARE(raw("Preferences/ArtistBeforeTitle").toString(), QStringLiteral("True"));
        for (const char *name : labels)
            QVERIFY2(raw(QStringLiteral("Preferences/RoundLabel/") + name).isValid(), name);
        QCOMPARE(raw("Preferences/XPrinterMargin").toDouble(), 0.2);
        QCOMPARE(raw("Preferences/YPrinterMargin").toDouble(), 0.5);
        QVERIFY(!raw("Preferences/RoundLabel/XPrinterMargin").isValid());
        QCOMPARE(raw("Preferences/RoundLabel/NumberPerPage").toDouble(), 2.0);
        // The default is computed as a float, 16.3 / 2.54, and stored as a double, so it is
        // compared as a float.
        QCOMPARE(float(raw("Preferences/RoundLabel/YMargin1").toDouble()), 16.3f / 2.54f);
        QCOMPARE(raw("Preferences/RoundLabel/XMargin2").toDouble(), 0.0);
    }

    void labelSettingDefaultIsStoredOnce()
    {
        const double d = ReadLabelSetting(QStringLiteral("RoundLabel"));
        // 11.5 cm / 2.54 is about 4.527559 inches; the first read stores this default in the file.
        QCOMPARE(float(d), VelMeasureRoutines::CmToInches(11.5f));
        QVERIFY(qAbs(d - 4.527559) < 1e-6);
        QCOMPARE(raw("Preferences/RoundLabel/RoundLabel").toDouble(), d);

        // a stored value wins, with all its digits
        WriteLabelSetting(QStringLiteral("RoundLabel"), 4.123456789012345);
        // A stored value takes precedence over the default and round-trips with its full double
        // precision.
        QCOMPARE(ReadLabelSetting(QStringLiteral("RoundLabel")), 4.123456789012345);

        // a name without a default gives 0 and stores nothing
        QCOMPARE(ReadLabelSetting(QStringLiteral("NoSuchValue")), 0.0);
        // A name with no default reads as 0 and leaves the file untouched.
        QVERIFY(!raw("Preferences/RoundLabel/NoSuchValue").isValid());
    }

    // Each row gives a preference index, its key name and its default; the folder defaults are the
    // home path with a trailing slash, and CDDBFolder defaults to empty.
    void preferenceDefaults_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const QString home = QDir::homePath() + "/";
        QTest::newRow("0") << 0 << "CDDBFolder" << QString();
        QTest::newRow("1") << 1 << "FileOpenDir" << home;
        QTest::newRow("2") << 2 << "FileSaveDir" << home;
        QTest::newRow("3") << 3 << "ImageOpenDir" << home;
        QTest::newRow("4") << 4 << "DefaultUdm" << "Inches";
        QTest::newRow("5") << 5 << "NewInstall" << "True";
        QTest::newRow("6") << 6 << "ArtistBeforeTitle" << "True";
        QTest::newRow("7") << 7 << "PrintCuttingGuides" << "0";
        QTest::newRow("8") << 8 << "PrintSeparationLines" << "1";
        QTest::newRow("9") << 9 << "PrintPortrait" << "0";
    }

    void preferenceDefaults()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(PreferenceName(index), name);
        // Nothing is stored before the first read; reading stores the default, unlike the FreeDB
        // readers.
        QVERIFY(!raw("Preferences/" + name).isValid());
        QCOMPARE(ReadPreference(index), value);
        QVERIFY(raw("Preferences/" + name).isValid());
        QCOMPARE(raw("Preferences/" + name).toString(), value);

        // A value holding a comma and spaces must come back as one string.
        WritePreference(index, QStringLiteral("stored, with a comma"));
        QCOMPARE(ReadPreference(index), QStringLiteral("stored, with a comma"));
    }

    // Indexes outside 0 to 9 give an empty name and an empty read, and a write to them stores no
    // key at all.
    void preferenceIndexOutOfRange()
    {
        QCOMPARE(PreferenceName(-1), QString());
        QCOMPARE(PreferenceName(10), QString());
        QCOMPARE(ReadPreference(10), QString());
        WritePreference(10, QStringLiteral("x"));
        std::unique_ptr<QSettings> s(rawStore());
        QVERIFY(s->allKeys().isEmpty());
    }

    void freeDBValues()
    {
        // absent: the caller's default, nothing stored
        QCOMPARE(ReadRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), DefaultCDDBPort), 8880);
        // The FreeDB readers return the caller's default, 8880 here, without storing it.
        QCOMPARE(ReadRegString(QString(), FreeDBKey, QStringLiteral("Server"), DefaultCDDBServer),
                 QStringLiteral("gnudb.gnudb.org"));
        QCOMPARE(ReadRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), DefaultCDDBAutoSave), true);
        QVERIFY(!raw("FreeDB/Port").isValid());
        QVERIFY(!raw("FreeDB/Server").isValid());
        QVERIFY(!raw("FreeDB/AutoSave").isValid());

        WriteRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), 888);
        WriteRegString(QString(), FreeDBKey, QStringLiteral("UserName"), QStringLiteral("me@example.org"));
        WriteRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), false);
        QCOMPARE(ReadRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), 8880), 888);
        QCOMPARE(ReadRegString(QString(), FreeDBKey, QStringLiteral("UserName"), QString()),
                 QStringLiteral("me@example.org"));
        QCOMPARE(ReadRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), true), false);
        QCOMPARE(raw("FreeDB/Port").toInt(), 888);

        // the program's key named in full is the same place
        QCOMPARE(ReadRegInteger(QStringLiteral("\\Software\\Renvald\\Tarvik\\"), QStringLiteral("FreeDB"),
                                QStringLiteral("Port"), 1),
                 888);
        // Backslashes in a key path become settings groups: Preferences\Styles\4 is stored as
        // Preferences/Styles/4.
        WriteRegString(QString(), QStringLiteral("Preferences\\Styles\\4"), QStringLiteral("Name"),
                       QStringLiteral("x"));
        QCOMPARE(raw("Preferences/Styles/4/Name").toString(), QStringLiteral("x"));
    }

    // Booleans stored as true, False, 1 or 0 are all accepted when read.
    void booleansInOtherSpellings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("value");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
    }

    void booleansInOtherSpellings()
    {
        QFETCH(QString, stored);
        QFETCH(bool, value);
        setRaw("FreeDB/AutoSave", stored);
        // The caller's default is set to the opposite value, so the result can only come from the
        // stored text.
        QCOMPARE(ReadRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), !value), value);
    }

    // A value of the wrong type gives the reader's default, stays in the
    // file as it was, and is named in the one report with the file.
    void invalidDataType_data()
    {
        // reader picks the function under test, expected is its result as text, and message is the
        // line the report must hold.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("reader"); // 0 label, 1 integer, 2 boolean, 3 preference
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        const QString roundLabel = QString::number(double(VelMeasureRoutines::CmToInches(11.5f)));
        QTest::newRow("label text") << "Preferences/RoundLabel/RoundLabel" << "abc" << 0 << roundLabel
                                    << "Invalid data type for 'RoundLabel'";
        // "0,2" is not a number, so the printer margin falls back to its default of 0.2.
        QTest::newRow("printer offset text") << "Preferences/XPrinterMargin" << "0,2" << 0 << "0.2"
                                             << "Invalid data type for 'XPrinterMargin'";
        // nan and inf parse as doubles but are rejected like text, and the default is returned
        // instead.
        QTest::newRow("label nan") << "Preferences/RoundLabel/InnerCircle" << "nan" << 0
                                   << QString::number(double(VelMeasureRoutines::CmToInches(4.5f)))
                                   << "Invalid data type for 'InnerCircle'";
        QTest::newRow("label inf") << "Preferences/RoundLabel/XMargin0" << "inf" << 0
                                   << QString::number(double(VelMeasureRoutines::CmToInches(4.8f)))
                                   << "Invalid data type for 'XMargin0'";
        QTest::newRow("port text") << "FreeDB/Port" << "abc" << 1 << "8880" << "Invalid data type for 'Port'";
        // A fractional value and one too big for an int are both refused as integers.
        QTest::newRow("port fraction") << "FreeDB/Port" << "88.5" << 1 << "8880" << "Invalid data type for 'Port'";
        QTest::newRow("port too big") << "FreeDB/Port" << "99999999999" << 1 << "8880"
                                      << "Invalid data type for 'Port'";
        QTest::newRow("boolean text") << "FreeDB/AutoSave" << "maybe" << 2 << "true"
                                      << "Invalid data type for 'AutoSave'";
        // A value in the settings' own type syntax is not taken as a string preference.
        QTest::newRow("preference of another type") << "Preferences/ArtistBeforeTitle" << "@Rect(1 2 3 4)" << 3
                                                    << "True" << "Invalid data type for 'ArtistBeforeTitle'";
    }

    void invalidDataType()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, reader);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        // Problems left over from earlier cases are forgotten, so the report holds only this
        // case's problem.
        ForgetSettingsProblems();
        // The group is the key up to its last '/', and the name is what follows it: "FreeDB/Port"
        // with "abc" writes "[FreeDB]\nPort=abc\n".
        writeFileBytes(SettingsFilePath(), QStringLiteral("[%1]\n%2=%3\n")
                                               .arg(key.section('/', 0, -2), key.section('/', -1), stored)
                                               .toUtf8());
        const QString name = key.section('/', -1);
        QString got;
        if (reader == 0)
            got = QString::number(ReadLabelSetting(name));
        else if (reader == 1)
            got = QString::number(ReadRegInteger(QString(), FreeDBKey, name, DefaultCDDBPort));
        else if (reader == 2)
            got = ReadRegBool(QString(), FreeDBKey, name, true) ? "true" : "false";
        else
            got = ReadPreference(prArtistBeforeTitle);
        QCOMPARE(got, expected);
        // TakeSettingsReport hands over the report and empties it, so the second call below must
        // return nothing.
        const QString report = TakeSettingsReport();
        QVERIFY2(report.contains(message) && report.contains(SettingsFilePath()), qPrintable(report));
        QCOMPARE(TakeSettingsReport(), QString());
        // the bad value is left as it was
        QVERIFY(fileBytes(SettingsFilePath()).contains((name + '=' + stored).toUtf8()));
    }

    // Lengths far outside their range are read as the nearest sane one.
    void labelSettingRanges_data()
    {
        // Stored lengths are clamped: diameters to between 1 and 30 cm, the hole to between 0 and
        // 30 cm, labels per page to between 1 and 3, and offsets to between 0 and MaxSheetInches.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("expected");
        using VelMeasureRoutines::CmToInches;
        QTest::newRow("diameter of 25 km") << "RoundLabel" << "1e9" << double(CmToInches(30.0f));
        QTest::newRow("negative diameter") << "RoundLabel" << "-5" << double(CmToInches(1.0f));
        QTest::newRow("no diameter") << "RoundLabel" << "0" << double(CmToInches(1.0f));
        QTest::newRow("diameter in range") << "RoundLabel" << "5" << 5.0;
        QTest::newRow("huge hole") << "InnerCircle" << "1e9" << double(CmToInches(30.0f));
        QTest::newRow("no hole") << "InnerCircle" << "0" << 0.0;
        QTest::newRow("seven labels a sheet") << "NumberPerPage" << "7" << 3.0;
        QTest::newRow("no labels a sheet") << "NumberPerPage" << "0" << 1.0;
        QTest::newRow("offset before the sheet") << "XMargin0" << "-1" << 0.0;
        QTest::newRow("offset far beyond the sheet") << "YMargin2" << "1e30" << MaxSheetInches;
        QTest::newRow("printer offset beyond the sheet") << "XPrinterMargin" << "1e9" << MaxSheetInches;
    }
    void labelSettingRanges()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(double, expected);
        ForgetSettingsProblems();
        const QString group = name.endsWith("PrinterMargin") ? "Preferences" : "Preferences/RoundLabel";
        writeFileBytes(SettingsFilePath(), QStringLiteral("[%1]\n%2=%3\n").arg(group, name, stored).toUtf8());
        QCOMPARE(ReadLabelSetting(name), expected);
        const QString report = TakeSettingsReport();
        // An in-range value gives no report; a clamped one names the key and the stored number, as
        // in "'RoundLabel' = 1e+09 lies outside".
        if (stored.toDouble() == expected) {
            QCOMPARE(report, QString());
        } else {
            QVERIFY2(report.contains(QStringLiteral("'%1' = %2 lies outside").arg(name, QString::number(stored.toDouble())))
                         && report.contains(SettingsFilePath()),
                     qPrintable(report));
        }
        // Only the value read is clamped; the text in the file stays as it was written.
        QCOMPARE(raw(group + '/' + name).toString(), stored);
    }

    // A settings file that cannot be written: the program goes on, every
    // write is refused quietly, and the report says so once, naming the file.
    void writeFailure()
    {
        // The settings folder lies below a regular file, so no file can be
        // made there, not even by root.
        QTemporaryDir tmp;
        // A regular file stands where the config folder must go, so no folder or file can be made
        // below it.
        const QString blocker = tmp.path() + "/blocker";
        writeFileBytes(blocker, "not a folder");
        const QByteArray home = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
        // The scope guard restores the variable even when a check below fails and ends the test
        // early.
        auto restore = qScopeGuard([home] { qputenv("XDG_CONFIG_HOME", home); });
        ForgetSettingsProblems();

        // Writes of each kind are tried; they are dropped without an exception, and the reads
        // below still work.
        WritePreference(prDefaultUdm, QStringLiteral("Cm"));
        WriteLabelSetting(QStringLiteral("YMargin2"), 1.0);
        WriteRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), 1);
        // reading a preference stores its default; that it cannot changes nothing
        QCOMPARE(ReadPreference(prFileOpenDir), QDir::homePath() + "/");
        QCOMPARE(ReadRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), true), true);
        const QString report = TakeSettingsReport();
        // The report begins with the file's path and says that changes will not be kept.
        QVERIFY2(report.startsWith(QStringLiteral("The settings file \"%1\" cannot be written").arg(SettingsFilePath()))
                     && report.contains("will not be kept"),
                 qPrintable(report));
        // told once
        WritePreference(prDefaultUdm, QStringLiteral("Inches"));
        // A second failed write adds nothing: the problem is reported only once.
        QCOMPARE(TakeSettingsReport(), QString());
        QVERIFY(QFileInfo(blocker).isFile());
    }

    // A disk that fills while the settings file is written (a file size
    // limit gives the same short write, for root too): the file keeps every
    // value it had, the report names it and the reason, and the custom
    // colours beside it are kept the same way.
    void fullDiskKeepsTheSettings()
    {
        // The file is written fresh, so that its size before the limit is known exactly.
        ForgetSettingsProblems();
        const QString conf = SettingsFilePath();
        QFile::remove(conf);
        WritePreference(prDefaultUdm, QStringLiteral("Cm"));
        WriteRegString(QString(), FreeDBKey, QStringLiteral("Server"), QStringLiteral("cddb.example"));
        const QString ini = CustomColorsIniPath();
        auto cleanup = qScopeGuard([ini] { QFile::remove(ini); });
        QVERIFY(SaveCustomColors(ini, QList<TColor>(16, clBlack)));
        const QByteArray settingsBefore = fileBytes(conf);
        const QByteArray colorsBefore = fileBytes(ini);
        QVERIFY(settingsBefore.contains("DefaultUdm=Cm"));

        bool limited = false;
        bool colorsSaved = true;
        {
            // the files as they are fit; anything larger does not
            TarvikTest::FileSizeLimit limit(rlim_t(std::min(settingsBefore.size(), colorsBefore.size())));
            // ok() tells whether the limit took effect; the check after the block fails the test
            // when it did not, so a run without the limit is not taken as a pass.
            limited = limit.ok();
            // A 300-character server value makes the settings file larger than the limit, so this
            // write fails partway.
            WriteRegString(QString(), FreeDBKey, QStringLiteral("Server"), QString(300, QLatin1Char('x')));
            colorsSaved = SaveCustomColors(ini, QList<TColor>(16, TColor(0x123456)));
        }
        QVERIFY(limited);
        // After a short write, both files must keep exactly their old bytes, not a cut version.
        QCOMPARE(fileBytes(conf), settingsBefore);
        QCOMPARE(fileBytes(ini), colorsBefore);
        QVERIFY(!colorsSaved);
        const QString report = TakeSettingsReport();
        // The report must carry the system's own text for EFBIG.
        QVERIFY2(report.startsWith(QStringLiteral("The settings file \"%1\" cannot be written").arg(conf))
                     && report.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(report));
        QCOMPARE(ReadPreference(prDefaultUdm), QStringLiteral("Cm"));
        QCOMPARE(ReadRegString(QString(), FreeDBKey, QStringLiteral("Server"), QString()),
                 QStringLiteral("cddb.example"));
        // with room again, writes are kept
        WriteRegString(QString(), FreeDBKey, QStringLiteral("Server"), QStringLiteral("other.example"));
        // Once the limit is gone, the write succeeds and adds no report.
        QCOMPARE(ReadRegString(QString(), FreeDBKey, QStringLiteral("Server"), QString()),
                 QStringLiteral("other.example"));
        QCOMPARE(TakeSettingsReport(), QString());
    }

    // A settings file that is no regular file of the user's own, or far too
    // large, is neither read nor written: the defaults hold, the thing at the
    // file's place stays as it was, and the report names the file once.
    void unusableSettingsFile_data()
    {
        // Each row gives what is placed at the settings file's path and the reason the report must
        // give; an empty reason means the file is usable.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << "pipe" << "it is not a regular file";
        QTest::newRow("folder") << "folder" << "it is a folder";
        QTest::newRow("link to a pipe") << "link-pipe" << "it is not a regular file";
        QTest::newRow("link to a folder") << "link-folder" << "it is a folder";
        QTest::newRow("link to nothing") << "link-nothing" << "a symbolic link to nothing";
        QTest::newRow("link out of its folder") << "link-out" << "a file outside its folder";
        QTest::newRow("link beside it") << "link-beside" << "";
        QTest::newRow("2 MB") << "large" << "larger than 1048576 bytes";
    }
    void unusableSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString conf = SettingsFilePath();
        QTemporaryDir tmp;
        const QString target = tmp.filePath("target");
        QFile::remove(conf);
        // The guard removes a file or link, or a folder, at the path, and forgets the problems, so
        // the next row starts clean.
        auto cleanup = qScopeGuard([conf] {
            QFile::remove(conf);
            QDir(conf).removeRecursively();
            ForgetSettingsProblems();
        });
        QByteArray largeBytes;
        if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(conf));
        } else if (kind == "link-pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
            QVERIFY(QFile::link(target, conf));
        } else if (kind == "link-folder") {
            QVERIFY(QDir().mkpath(target));
            QVERIFY(QFile::link(target, conf));
        } else if (kind == "link-nothing") {
            QVERIFY(QFile::link(target, conf));
        } else if (kind == "link-out") {
            writeFileBytes(target, "[Preferences]\nDefaultUdm=Cm\n");
            QVERIFY(QFile::link(target, conf));
        } else if (kind == "link-beside") {
            // a link to a file in the same folder is the file itself
            writeFileBytes(conf + ".real", "[Preferences]\nDefaultUdm=Cm\n");
            // A link to a file in the same folder is read and written through, and the link itself
            // stays.
            QVERIFY(QFile::link(conf + ".real", conf));
        } else {
            // a value the program would see if it read the file, lost in padding
            largeBytes = "[Preferences]\nDefaultUdm=Cm\n" + QByteArray(2 << 20, '\n');
            // 2 << 20 is 2097152 newlines, well over the 1048576-byte limit, so the "Cm" at the
            // top must not be seen.
            writeFileBytes(conf, largeBytes);
        }
        // The state before is kept to check afterwards that nothing at the path was replaced.
        const QFileInfo before(conf);
        ForgetSettingsProblems();
        if (reason.isEmpty()) {
            QCOMPARE(ReadPreference(prDefaultUdm), QStringLiteral("Cm"));
            WritePreference(prDefaultUdm, QStringLiteral("Inches"));
            // After writing, the path is still a link, and the new value has gone into the real
            // file.
            QVERIFY(QFileInfo(conf).isSymLink());
            QVERIFY(fileBytes(conf + ".real").contains("DefaultUdm=Inches"));
            QCOMPARE(TakeSettingsReport(), QString());
            QFile::remove(conf + ".real");
            return;
        }

        // The defaults hold: "Cm" stored behind the link, in the large file or in the target is
        // never read, and the write of "Cm" is not kept.
        QCOMPARE(ReadPreference(prDefaultUdm), QStringLiteral("Inches"));
        WritePreference(prDefaultUdm, QStringLiteral("Cm"));
        QCOMPARE(ReadPreference(prDefaultUdm), QStringLiteral("Inches"));
        QCOMPARE(ReadLabelSetting(QStringLiteral("RoundLabel")), double(VelMeasureRoutines::CmToInches(11.5f)));
        QCOMPARE(ReadRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), DefaultCDDBPort), DefaultCDDBPort);
        // FirstRunSetup must not touch the path either.
        FirstRunSetup();

        const QString report = TakeSettingsReport();
        QVERIFY2(report.startsWith(QStringLiteral("The settings file \"%1\" cannot be used: ").arg(conf))
                     && report.contains(reason) && report.contains("will not be kept"),
                 qPrintable(report));
        // One report per problem: a later write does not add another.
        WritePreference(prDefaultUdm, QStringLiteral("Cm"));
        QCOMPARE(TakeSettingsReport(), QString());

        // what lies at the file's place is as it was
        const QFileInfo after(conf);
        // Whatever kind of thing stood at the path is still that same kind.
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        if (kind == "large")
            QCOMPARE(fileBytes(conf).size(), largeBytes.size());
        if (kind == "link-nothing")
            QVERIFY(!QFileInfo::exists(target));
        if (kind == "link-out")
            QCOMPARE(fileBytes(target), QByteArray("[Preferences]\nDefaultUdm=Cm\n"));
        if (kind == "pipe") {
            // the colours beside the settings take the same care
            const QString ini = CustomColorsIniPath();
            // A fifo in place of the colours ini: loading gives sixteen white entries, saving
            // fails, and the fifo is not replaced by a file.
            QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
            QCOMPARE(LoadCustomColors(ini), QList<TColor>(16, clWhite));
            QVERIFY(!SaveCustomColors(ini, QList<TColor>(16, clBlack)));
            QVERIFY(!QFileInfo(ini).isFile());
            QFile::remove(ini);
        }
    }

    void damagedSettingsFileStillTakesWrites()
    {
        // an unterminated group header makes the file's status a format error
        writeFileBytes(SettingsFilePath(), "[Preferences\nDefaultUdm=Cm\n");
        // A file with a damaged group header must still accept a write and give the new value
        // back.
        WritePreference(prDefaultUdm, QStringLiteral("Inches"));
        QCOMPARE(ReadPreference(prDefaultUdm), QStringLiteral("Inches"));
    }

    void customColors()
    {
        const QString ini = CustomColorsIniPath();
        QFile::remove(ini);
        // no file: sixteen white entries, as the colour dialog has them
        QCOMPARE(LoadCustomColors(ini), QList<TColor>(16, clWhite));

        // Entry i is 0x010203 * i, so ColorP, the sixteenth entry, is 0x0F1E2D.
        QList<TColor> colors;
        for (int i = 0; i < 16; ++i)
            colors.append(TColor(0x010203 * i));
        colors[1] = 0x0000FF; // red
        // Only the low 24 bits are saved, so 0xFF00FF00 is written as "00ff00".
        colors[2] = TColor(0xFF00FF00); // bits above the colour are not stored
        QVERIFY(SaveCustomColors(ini, colors));

        const QString text = QString::fromUtf8(fileBytes(ini));
        // One section header plus sixteen entries, named ColorA to ColorP, each as six lowercase
        // hex digits, gives 17 lines.
        QVERIFY(text.startsWith("[CustomColors]\n"));
        QVERIFY(text.contains("ColorA=000000\n"));
        QVERIFY(text.contains("ColorB=0000ff\n"));
        QVERIFY(text.contains("ColorC=00ff00\n"));
        QVERIFY(text.contains("ColorP=" + QString::number(0x010203 * 15, 16).rightJustified(6, '0') + "\n"));
        QCOMPARE(text.count('\n'), 17);

        // After the save drops the high byte, the loaded list matches this value.
        colors[2] = 0x00FF00;
        QCOMPARE(LoadCustomColors(ini), colors);
    }

    void damagedCustomColors()
    {
        const QString ini = CustomColorsIniPath();
        // Only ColorD is valid: non-hex text, seven digits, a negative value and an empty value
        // all fall back to white, and entries under another section are ignored.
        writeFileBytes(ini, "[CustomColors]\nColorA=zzzzzz\nColorB=1234567\nColorC=-1\nColorD=00ff80\n"
                            "ColorE=\n[Other]\nColorF=000000\n");
        QList<TColor> expected(16, clWhite);
        expected[3] = 0x00FF80;
        QCOMPARE(LoadCustomColors(ini), expected);

        QTemporaryDir tmp;
        writeFileBytes(tmp.path() + "/file", "x");
        // Saving fails when the ini's folder would have to sit below a regular file.
        QVERIFY(!SaveCustomColors(tmp.path() + "/file/Tarvik.ini", expected));
    }

    void fileTypes()
    {
        // another program's defaults and sections stay in mimeapps.list
        const QString mimeApps = configHome() + "/mimeapps.list";
        // Other programs' lines and sections are kept, and the old default for the type is
        // replaced where it stands.
        writeFileBytes(mimeApps, "[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                 "[Default Applications]\nimage/png=viewer.desktop\n"
                                 "application/x-tarvik=old.desktop\n");
        // The path holds a space, so the Exec line must quote it.
        const QString program = QStringLiteral("/opt/My Apps/tarvik");
        RegisterFileType(QStringLiteral("tvk"), program, 2, QStringLiteral("Tarvik file"));
        RegisterFileType(QStringLiteral("tvt"), program, 1, QStringLiteral("Tarvik template"));

        const QString package = dataHome() + "/mime/packages/tarvik.xml";
        const QString desktop = dataHome() + "/applications/tarvik.desktop";
        const QByteArray xml = fileBytes(package);
        QVERIFY(xml.contains("<mime-type type=\"application/x-tarvik\">"));
        QVERIFY(xml.contains("<comment>Tarvik file</comment>"));
        QVERIFY(xml.contains("<glob pattern=\"*.tvk\"/>"));
        QVERIFY(xml.contains("<mime-type type=\"application/x-tarvik-template\">"));
        QVERIFY(xml.contains("<comment>Tarvik template</comment>"));
        QVERIFY(xml.contains("<glob pattern=\"*.tvt\"/>"));
        QVERIFY(xml.contains("xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\""));

        const QByteArray entry = fileBytes(desktop);
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nExec=\"/opt/My Apps/tarvik\" %f\n"));
        QVERIFY(entry.contains("\nIcon=tarvik\n"));
        QVERIFY(entry.contains("\nMimeType=application/x-tarvik;application/x-tarvik-template;\n"));

        // The existing default is rewritten in place, the template type is added right after it,
        // and every other line stays as it was.
        QCOMPARE(fileBytes(mimeApps), QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                                 "[Default Applications]\nimage/png=viewer.desktop\n"
                                                 "application/x-tarvik=tarvik.desktop\n"
                                                 "application/x-tarvik-template=tarvik.desktop\n"));

        // associating again (as "Reassociate file types" does) gives the same files
        const QByteArray before = xml + entry + fileBytes(mimeApps);
        RegisterFileType(QStringLiteral("tvk"), program, 2, QStringLiteral("Tarvik file"));
        RegisterFileType(QStringLiteral("tvt"), program, 1, QStringLiteral("Tarvik template"));
        QCOMPARE(fileBytes(package) + fileBytes(desktop) + fileBytes(mimeApps), before);

        // the refresh runs on its own; soon after, a program asking the
        // desktop's database sees the types
        if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
            // When the tool is on PATH, the refresh runs without the caller waiting for it, so the
            // test polls for up to 20 seconds until globs2 lists both types.
            QTRY_VERIFY_WITH_TIMEOUT(fileBytes(dataHome() + "/mime/globs2").contains("application/x-tarvik:*.tvk")
                                         && fileBytes(dataHome() + "/mime/globs2")
                                                .contains("application/x-tarvik-template:*.tvt"),
                                     20000);
        }
        const QMimeDatabase mimeDb;
        // QMimeDatabase must then resolve both extensions, matching by extension alone.
        QTRY_COMPARE_WITH_TIMEOUT(mimeDb.mimeTypeForFile("cover.tvk", QMimeDatabase::MatchExtension).name(),
                                  QStringLiteral("application/x-tarvik"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(mimeDb.mimeTypeForFile("cover.tvt", QMimeDatabase::MatchExtension).comment(),
                                  QStringLiteral("Tarvik template"), 20000);
    }

    // Associating both types refreshes each of the desktop's caches once,
    // and does not wait for the refresh: the tools here log their start and
    // then wait for a file that appears only after the association returned.
    void associationRefreshesEachCacheOnceWithoutWaiting()
    {
        // Fake tools that log their name and first argument, wait up to 200 * 0.1 seconds for the
        // go file, then log done.
        QTemporaryDir bin;
        const QString log = bin.filePath("log");
        const QString go = bin.filePath("go");
        for (const char *tool : {"update-mime-database", "update-desktop-database"}) {
            const QString script = bin.filePath(tool);
            writeFileBytes(script, QStringLiteral("#!/bin/sh\necho \"%1 $1\" >> '%2'\n"
                                                  "for i in $(seq 200); do [ -e '%3' ] && break; sleep 0.1; done\n"
                                                  "echo done >> '%2'\n")
                                       .arg(QLatin1String(tool), log, go)
                                       .toUtf8());
            QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QByteArray savedPath = qgetenv("PATH");
        auto restore = qScopeGuard([savedPath] { qputenv("PATH", savedPath); });
        // The fake tools' folder comes first on PATH, so these scripts run in place of the real
        // tools.
        qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");

        AssociateFileTypes();
        // Two start lines and no done mean that AssociateFileTypes returned while both tools were
        // still running.
        QTRY_COMPARE(fileBytes(log).count('\n'), 2);
        QVERIFY(!fileBytes(log).contains("done")); // both still running
        // Each tool is given its own folder below the data home: mime for one and applications for
        // the other.
        QVERIFY(fileBytes(log).contains("update-mime-database " + QFile::encodeName(dataHome()) + "/mime\n"));
        QVERIFY(fileBytes(log).contains("update-desktop-database " + QFile::encodeName(dataHome()) + "/applications\n"));
        // Creating go lets both scripts finish; four lines in total show that each tool ran only
        // once.
        writeFileBytes(go, "");
        QTRY_COMPARE(fileBytes(log).count("done"), 2);
        QCOMPARE(fileBytes(log).count('\n'), 4);
    }

    // Within the quotes, a quote and a dollar sign get a backslash and a backslash is doubled, and
    // the whole line is then escaped once more, so one backslash becomes four; a percent sign is
    // doubled.
    void desktopExecQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/tarvik" << "\"/usr/bin/tarvik\" %f";
        QTest::newRow("quote and dollar") << "/a\"b/$x" << "\"/a\\\\\"b/\\\\$x\" %f";
        QTest::newRow("percent") << "/100%/tarvik" << "\"/100%%/tarvik\" %f";
        QTest::newRow("backslash") << "/a\\b" << "\"/a\\\\\\\\b\" %f";
    }

    void desktopExecQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(XdgFileTypes::DesktopExec(path), exec);
    }

    // SetDefaultApplication returns the given mimeapps text with the entry set: empty input gets a
    // new section, and a missing section is appended after a blank line, with a newline first
    // added to the last line if it lacks one.
    void mimeAppsListWithoutTheSection()
    {
        QCOMPARE(XdgFileTypes::SetDefaultApplication(QString(), "application/x-tarvik", "tarvik.desktop"),
                 QStringLiteral("[Default Applications]\napplication/x-tarvik=tarvik.desktop\n"));
        QCOMPARE(XdgFileTypes::SetDefaultApplication("[Added Associations]\na/b=c.desktop;",
                                                     "application/x-tarvik", "tarvik.desktop"),
                 QStringLiteral("[Added Associations]\na/b=c.desktop;\n\n"
                                "[Default Applications]\napplication/x-tarvik=tarvik.desktop\n"));
        // a later section stays after the new entry
        QCOMPARE(XdgFileTypes::SetDefaultApplication("[Default Applications]\na/b=c.desktop\n\n[Other]\nx=y\n",
                                                     "application/x-tarvik", "tarvik.desktop"),
                 QStringLiteral("[Default Applications]\na/b=c.desktop\napplication/x-tarvik=tarvik.desktop\n\n"
                                "[Other]\nx=y\n"));
    }

    // FirstRunSetup associates the types only when NewInstall is exactly "True", then turns it to
    // "False", so a second call does nothing even after the desktop file was removed.
    void firstRunSetupAssociatesOnce()
    {
        const QString desktop = dataHome() + "/applications/tarvik.desktop";
        FirstRunSetup();
        QVERIFY(QFile::exists(desktop));
        // The desktop file's Exec line uses the running program's own path.
        QVERIFY(fileBytes(desktop).contains(
            XdgFileTypes::DesktopExec(QCoreApplication::applicationFilePath()).toUtf8()));
        QCOMPARE(raw("Preferences/NewInstall").toString(), QStringLiteral("False"));

        QFile::remove(desktop);
        FirstRunSetup();
        QVERIFY(!QFile::exists(desktop));

        // only the exact text "True" counts as a new installation
        setRaw("Preferences/NewInstall", "true");
        // The lowercase spelling "true" is not taken as a new installation.
        FirstRunSetup();
        QVERIFY(!QFile::exists(desktop));
        setRaw("Preferences/NewInstall", "True");
        FirstRunSetup();
        QVERIFY(QFile::exists(desktop));
    }

    void fileTypesThatCannotBeWritten()
    {
        QTemporaryDir tmp;
        writeFileBytes(tmp.path() + "/file", "x");
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // The data home lies below a regular file, so no mime package can be written there.
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/file/data"));
        auto restore = qScopeGuard([saved] { qputenv("XDG_DATA_HOME", saved); });
        // AssociateFileTypes throws ETarvikError naming the mime package path it could not write.
        expectError([] { AssociateFileTypes(); },
                    "Failed to set data for '" + tmp.path() + "/file/data/mime/packages/tarvik.xml'");
    }
};

TARVIK_TEST_MAIN(TestRegistry)
#include "test_registry.moc"
