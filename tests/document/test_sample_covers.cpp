// The list of sample covers File, Open Sample offers: which folder holds
// them, which files are samples, their titles and preview pictures.

#include "SampleCovers.h"
#include "TestSupport.h"
#include "uResource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

class TestSampleCovers : public QObject
{
    Q_OBJECT

private slots:
    void theFirstFolderWithExamplesHoldsThem()
    {
        QTemporaryDir program, user, installed;
        QDir(installed.path()).mkpath(QStringLiteral("examples"));
        const QStringList folders = {program.path(), user.path(), installed.path()};
        QCOMPARE(SampleCovers::Folder(folders), installed.path() + QStringLiteral("/examples"));

        // a build folder's own examples come first
        QDir(program.path()).mkpath(QStringLiteral("examples"));
        QCOMPARE(SampleCovers::Folder(folders), program.path() + QStringLiteral("/examples"));

        // a file named "examples" is no folder of samples
        QTemporaryDir other;
        Touch(other.filePath(QStringLiteral("examples")));
        QCOMPARE(SampleCovers::Folder({other.path()}), QString());
        QCOMPARE(SampleCovers::Folder({}), QString());
    }

    void listsTheDocumentsWithTitlesAndPreviews()
    {
        QTemporaryDir dir;
        for (const char *name : {"mozart-classics.tvk", "northern-light.tvk", "my own cover.tvk", "a later one.tvk",
                                 "northern-light-front.jpg", "notes.txt", "previews/northern-light.png",
                                 "previews/mozart-classics.txt"})
            Touch(dir.filePath(QLatin1String(name)));
        // a folder with a document's name is not listed
        QDir(dir.path()).mkpath(QStringLiteral("folder.tvk"));

        const QList<SampleCovers::TSample> list = SampleCovers::List(dir.path());
        QStringList paths, titles, previews;
        for (const SampleCovers::TSample &s : list) {
            paths << QFileInfo(s.Path).fileName();
            titles << s.Title;
            previews << (s.Preview.isEmpty() ? QString() : QFileInfo(s.Preview).fileName());
        }
        QCOMPARE(paths, QStringList({"northern-light.tvk", "mozart-classics.tvk", "a later one.tvk", "my own cover.tvk"}));
        // the shipped samples by their titles, any other document by its name
        QCOMPARE(titles, QStringList({Str(12175), Str(12185), "a later one", "my own cover"}));
        QVERIFY(titles[0].startsWith(QLatin1String("Northern Light")));
        QCOMPARE(previews, QStringList({"northern-light.png", QString(), QString(), QString()}));
        for (const SampleCovers::TSample &s : list)
            QVERIFY(QFileInfo(s.Path).isAbsolute());
    }

    void aMissingFolderListsNothing()
    {
        QVERIFY(SampleCovers::List(QString()).isEmpty());
        QVERIFY(SampleCovers::List(QStringLiteral("/nonexistent/examples")).isEmpty());
    }
};

TARVIK_TEST_MAIN(TestSampleCovers)
#include "test_sample_covers.moc"
