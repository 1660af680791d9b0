// `cmake --install` into a temporary prefix: every file a desktop expects in
// its place, the desktop entry, file types and AppStream description valid
// under the desktop's own tools (skipped with a message when a tool is not
// installed), the installed tools runnable, and the first start of an
// installed program leaving the installed desktop entry in charge.

#include "DocumentFile.h"
#include "SampleCovers.h"
#include "ShippedData.h"
#include "TestSupport.h"
#include "XdgFileTypes.h"

#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// Pixel sizes of the hicolor PNG icons; pngIcons_data pairs each size with three icon names,
// giving 24 rows.
const QList<int> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Result of a child process; status stays -1 after a timeout or a crash, so any comparison with an
// expected exit code fails.
struct TRun {
    int status = -1;
    QString out;
    QString err;
};

// An empty environment leaves the inherited one in place. After 120 s the process is killed and
// err carries the reason. An abnormal exit also gives status -1, and both output streams are
// decoded as UTF-8.
TRun run(const QString &program, const QStringList &args, const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    TRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        r.err = QStringLiteral("%1 did not finish: %2").arg(program, p.errorString());
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A file that cannot be opened reads as an empty array, so comparisons against a missing file fail
// on the content rather than stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys of a desktop entry's [Desktop Entry] group.
QMap<QString, QString> desktopKeys(const QString &path)
{
    // Lines are read only between a "[Desktop Entry]" header and the next header. The key is the
    // text before the first '=' and the value is everything after it, so "Exec=tarvik %f" maps
    // Exec to "tarvik %f". A repeated key keeps its last value.
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(fileBytes(path)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// A tool of the desktop, or a skip message naming its package.
QString toolOrSkip(const QString &tool, const char *package, QString &skip)
{
    // findExecutable searches PATH. When the tool is not found, skip is filled in and the empty
    // path tells the caller to QSKIP.
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        skip = QStringLiteral("%1 is not installed (package %2)").arg(tool, QLatin1String(package));
    return exe;
}

} // namespace

// The slots run in declaration order. initTestCase installs once into prefixDir, the following
// slots read that installation, and the last slot rewrites some of the installed files.
class TestInstall : public QObject
{
    Q_OBJECT
    QTemporaryDir prefixDir;
    QString prefix;
    QString share;
    QString desktopFile;

private slots:
    void initTestCase()
    {
        prefix = prefixDir.path();
        share = prefix + "/share";
        desktopFile = share + "/applications/tarvik.desktop";
        // Installs the build directory into the temporary prefix; a failed install stops the whole
        // test case, showing cmake's error output.
        const TRun r = run(TARVIK_CMAKE_COMMAND, {"--install", TARVIK_BUILD_DIR, "--prefix", prefix});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // the desktop's lookups in this process see the installed files only
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share));
    }

    // One row for each installed file that is checked by its path relative to the prefix.
    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"bin/tarvik", "bin/tarvik-disc", "share/applications/tarvik.desktop",
                                 "share/mime/packages/tarvik.xml", "share/metainfo/org.renvald.tarvik.metainfo.xml",
                                 "share/man/man1/tarvik.1.gz", "share/man/man1/tarvik-disc.1.gz",
                                 "share/icons/hicolor/scalable/apps/tarvik.svg",
                                 "share/icons/hicolor/scalable/mimetypes/application-x-tarvik.svg",
                                 "share/icons/hicolor/scalable/mimetypes/application-x-tarvik-template.svg",
                                 "share/tarvik/help/contents.html"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void installedFiles()
    {
        QFETCH(QString, path);
        const QFileInfo info(prefix + "/" + path);
        // Each must be a non-empty regular file, and the entries under bin/ must also be
        // executable.
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(path));
        if (path.startsWith("bin/"))
            QVERIFY(info.isExecutable());
    }

    void pngIcons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        // Three names times eight sizes; for example "apps/tarvik 48" checks
        // share/icons/hicolor/48x48/apps/tarvik.png.
        for (const char *icon : {"apps/tarvik", "mimetypes/application-x-tarvik", "mimetypes/application-x-tarvik-template"})
            for (int size : IconSizes)
                QTest::addRow("%s %d", icon, size)
                    << QStringLiteral("share/icons/hicolor/%1x%1/%2.png").arg(size).arg(QLatin1String(icon)) << size;
    }
    void pngIcons()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        const QImage image(prefix + "/" + path);
        // An unreadable file gives a null image and fails the size check. The pixel tested next
        // lies right of and below the exact centre: (10, 12) for size 16 and (160, 192) for size
        // 256.
        QCOMPARE(image.size(), QSize(size, size));
        // drawn, not an empty square: the centre of each icon is opaque
        QCOMPARE(qAlpha(image.pixel(size / 2 + size / 8, size / 2 + size / 4)), 255);
    }

    void desktopEntry()
    {
        const auto keys = desktopKeys(desktopFile);
        QCOMPARE(keys.value("Type"), QStringLiteral("Application"));
        // "%f" passes one file per launch.
        QCOMPARE(keys.value("Exec"), QStringLiteral("tarvik %f"));
        // the run-time registration names the same types
        QCOMPARE(keys.value("MimeType").split(';', Qt::SkipEmptyParts),
                 QStringList({XdgFileTypes::MimeTypeOfExtension("tvk"), XdgFileTypes::MimeTypeOfExtension("tvt")}));
        // The Icon key must name a scalable SVG that was actually installed.
        QVERIFY(QFile::exists(share + "/icons/hicolor/scalable/apps/" + keys.value("Icon") + ".svg"));
        // The installed binary's path must lead back to exactly this desktop file.
        QCOMPARE(XdgFileTypes::InstalledDesktopEntry(prefix + "/bin/tarvik"), desktopFile);

        QString skip;
        const QString validate = toolOrSkip("desktop-file-validate", "desktop-file-utils", skip);
        if (validate.isEmpty())
            QSKIP(qPrintable(skip));
        // The validator must exit 0 and print nothing at all, so warnings fail the test as well.
        const TRun r = run(validate, {desktopFile});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out + r.err, QString());
    }

    void mimePackage()
    {
        QString skip;
        const QString update = toolOrSkip("update-mime-database", "shared-mime-info", skip);
        if (update.isEmpty())
            QSKIP(qPrintable(skip));
        // Compiles the package into the prefix's mime folder; the lookups below then go through
        // XDG_DATA_DIRS, which initTestCase set to the prefix's share folder.
        const TRun r = run(update, {share + "/mime"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString()); // it warns about unknown or misplaced elements here
        // A globs2 line like this one shows that the *.tvk pattern was compiled from the package.
        QVERIFY(fileBytes(share + "/mime/globs2").contains("application/x-tarvik:*.tvk"));

        const QMimeDatabase db;
        // The upper-case "Cover.TVK" requires the extension match to ignore case.
        const QMimeType document = db.mimeTypeForFile("Cover.TVK", QMimeDatabase::MatchExtension);
        const QMimeType tmpl = db.mimeTypeForFile("cover.tvt", QMimeDatabase::MatchExtension);
        QCOMPARE(document.name(), QStringLiteral("application/x-tarvik"));
        QCOMPARE(document.comment(), QStringLiteral("Tarvik file"));
        QCOMPARE(tmpl.name(), QStringLiteral("application/x-tarvik-template"));
        QCOMPARE(tmpl.comment(), QStringLiteral("Tarvik template"));
        // each type finds its installed icon by the name the desktop derives
        for (const QMimeType &t : {document, tmpl})
            QVERIFY2(QFile::exists(share + "/icons/hicolor/48x48/mimetypes/" + t.iconName() + ".png"),
                     qPrintable(t.iconName()));
    }

    void metainfo()
    {
        const QString path = share + "/metainfo/org.renvald.tarvik.metainfo.xml";
        // Collects launchable, binary and mediatype texts, in document order, from anywhere in the
        // file.
        QXmlStreamReader xml(fileBytes(path));
        QStringList launchables, binaries, mediatypes;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("launchable"))
                launchables << xml.readElementText();
            else if (xml.name() == QLatin1String("binary"))
                binaries << xml.readElementText();
            else if (xml.name() == QLatin1String("mediatype"))
                mediatypes << xml.readElementText();
        }
        // After a parse error, atEnd is true and the loop stops, so the error is reported here
        // rather than hidden.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // what it promises is what was installed
        QCOMPARE(launchables, QStringList{"tarvik.desktop"});
        QCOMPARE(binaries, QStringList({"tarvik", "tarvik-disc"}));
        // The media types must equal the desktop entry's MimeType list, in the same order.
        QCOMPARE(mediatypes, desktopKeys(desktopFile).value("MimeType").split(';', Qt::SkipEmptyParts));

        QString skip;
        const QString appstream = toolOrSkip("appstreamcli", "appstream", skip);
        if (appstream.isEmpty())
            QSKIP(qPrintable(skip));
        // --no-net keeps the validation offline.
        const TRun r = run(appstream, {"validate", "--no-net", path});
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
    }

    void helpPagesAndDataFolder()
    {
        // the program finds its data folder from where it is installed
        QCOMPARE(ShippedData::InstalledDataFolder(prefix + "/bin"), share + "/tarvik");
        // Every file under docs/help in the source tree must be installed byte for byte; a missing
        // page reads as empty and fails the comparison.
        const QDir source(TARVIK_SOURCE_DIR "/docs/help");
        const QStringList pages = source.entryList(QDir::Files);
        QVERIFY(pages.contains("contents.html"));
        for (const QString &page : pages)
            QCOMPARE(fileBytes(share + "/tarvik/help/" + page), fileBytes(source.filePath(page)));
    }

    void sampleCovers()
    {
        // every sample with its pictures, found by the program installed there
        const QString examples = share + "/tarvik/examples";
        // The examples folder must be found among the search folders derived from the installed
        // bin folder, with an empty second argument.
        QCOMPARE(SampleCovers::Folder(ShippedData::SearchFolders(prefix + "/bin", QString())), examples);
        const QList<SampleCovers::TSample> samples = SampleCovers::List(examples);
        // Equal counts mean every .tvk file in the source examples folder was installed.
        QCOMPARE(samples.size(), QDir(TARVIK_SOURCE_DIR "/examples").entryList({"*.tvk"}, QDir::Files).size());
        QVERIFY(samples.size() >= 3);
        for (const SampleCovers::TSample &s : samples) {
            QVERIFY2(!s.Preview.isEmpty(), qPrintable(s.Path));
            const TDocumentReadResult read = ReadDocumentFile(s.Path);
            QVERIFY2(read.ok(), qPrintable(s.Path));
            for (const TImageElementRecord &image : read.Record.Images)
                if (image.isUsed())
                    QVERIFY2(LocateImage(image.ImageFileName, s.Path).startsWith(examples + "/"),
                             qPrintable(image.ImageFileName));
        }
    }

    void manPages()
    {
        for (const QString &page : {QStringLiteral("tarvik"), QStringLiteral("tarvik-disc")}) {
            // gzip -dc writes the decompressed page to standard output, which must start with ".TH
            // TARVIK 1 " or ".TH TARVIK-DISC 1 ".
            const TRun r = run("gzip", {"-dc", share + "/man/man1/" + page + ".1.gz"});
            QCOMPARE(r.status, 0);
            QVERIFY2(r.out.startsWith(".TH " + page.toUpper() + " 1 "), qPrintable(r.out.left(80)));
        }
    }

    void installedDiscTool_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Each row gives the expected status, a prefix of standard output and a text that must
        // appear in standard error; an empty expected output or error text checks nothing.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "tarvik-disc " TARVIK_VERSION "\n" << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage:" << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "" << "Usage:";
    }
    void installedDiscTool()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const TRun r = run(prefix + "/bin/tarvik-disc", args);
        QCOMPARE(r.status, status);
        QVERIFY2(out.isEmpty() || r.out.startsWith(out), qPrintable(r.out));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }

    // (last: it rewrites the installed files)
    void installedProgramLeavesItsEntryInCharge()
    {
        // The per-user data and configuration folders, where registration writes its desktop
        // entry, MIME package and mimeapps.list.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString userEntry = data + "/applications/tarvik.desktop";
        const QString userPackage = data + "/mime/packages/tarvik.xml";
        const QString installed = prefix + "/bin/tarvik";

        // a build of the program registered itself before the installation
        XdgFileTypes::Register("tvk", "/home/u/src/build/tarvik", "Tarvik file");
        XdgFileTypes::Register("tvt", "/home/u/src/build/tarvik", "Tarvik template");
        QVERIFY(QFile::exists(userEntry) && QFile::exists(userPackage));

        // the installed program's first start takes that registration back
        // and makes the installed entry the default
        XdgFileTypes::Register("tvk", installed, "Tarvik file");
        XdgFileTypes::Register("tvt", installed, "Tarvik template");
        QVERIFY(!QFile::exists(userEntry));
        QVERIFY(!QFile::exists(userPackage));
        const QByteArray mimeApps = fileBytes(config + "/mimeapps.list");
        QVERIFY(mimeApps.contains("\napplication/x-tarvik=tarvik.desktop\n"));
        QVERIFY(mimeApps.contains("\napplication/x-tarvik-template=tarvik.desktop\n"));

        // an entry changed by hand (a menu editor hiding it) is the user's
        XdgFileTypes::Register("tvk", "/home/u/src/build/tarvik", "Tarvik file");
        QFile edit(userEntry);
        QVERIFY(edit.open(QIODevice::Append));
        edit.write("NoDisplay=true\n");
        edit.close();
        const QByteArray edited = fileBytes(userEntry);
        XdgFileTypes::Register("tvk", installed, "Tarvik file");
        QCOMPARE(fileBytes(userEntry), edited);

        // installed into the per-user folders themselves (--prefix ~/.local),
        // where a build's registration rewrote the installed files: they are
        // the only entry and package there, and stay
        const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
        // Restores the data home when the slot returns, including an early return from a failed
        // QVERIFY.
        auto restore = qScopeGuard([savedDataHome] { qputenv("XDG_DATA_HOME", savedDataHome); });
        // With the data home set to the prefix's share folder, the per-user entry and package
        // paths are the installed files themselves, so both must still exist afterwards.
        qputenv("XDG_DATA_HOME", QFile::encodeName(share));
        XdgFileTypes::Register("tvk", "/home/u/src/build/tarvik", "Tarvik file");
        XdgFileTypes::Register("tvk", installed, "Tarvik file");
        QVERIFY(QFile::exists(desktopFile));
        QVERIFY(QFile::exists(share + "/mime/packages/tarvik.xml"));
    }
};

TARVIK_TEST_MAIN(TestInstall)
#include "test_install.moc"
