// The sample covers of examples/: each exports as the command line does
// with every picture found, and File, Open Sample opens one as a new,
// untitled document that Save does not write over.

#include "AppTestSupport.h"
#include "DocumentFile.h"
#include "SampleCovers.h"
#include "TfrmOpenSample.h"
#include "VelCDImageElement.h"
#include "VelRotateLabel.h"
#include "uResource.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Folder of the sample covers, fixed at build time through the TARVIK_EXAMPLES macro; every test
// in this file reads its samples from here.
const QString Examples = QStringLiteral(TARVIK_EXAMPLES);

// Collects the .tvk files directly inside the examples folder as absolute paths, sorted by name; a
// missing folder gives an empty list, which the data function's count check then rejects.
QStringList SampleFiles()
{
    QStringList files;
    for (const QFileInfo &f : QDir(Examples).entryInfoList({QStringLiteral("*.tvk")}, QDir::Files, QDir::Name))
        files << f.absoluteFilePath();
    return files;
}

// SHA-256 of the whole file, used to show that a sample's bytes are unchanged after Save; a file
// that cannot be opened gives an empty array, so the caller checks the first digest is not empty.
QByteArray Digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The temporary folder holds the exported PDFs and the saved copy, and QTemporaryDir removes it
// when the test object is destroyed.
class TestSamples : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // One row per sample and per kind, so three samples give six rows, named for example
    // "northern-light.tvk all" and "northern-light.tvk label".
    void everySampleExportsWithItsPictures_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("kind");
        const QStringList files = SampleFiles();
        // Fails with fewer than three samples, and the message names the folder that was searched.
        QVERIFY2(files.size() >= 3, qPrintable(Examples));
        for (const QString &f : files)
            for (const char *kind : {"all", "label"})
                QTest::newRow(qPrintable(QFileInfo(f).fileName() + QLatin1Char(' ') + QLatin1String(kind)))
                    << f << QString::fromLatin1(kind);
    }

    void everySampleExportsWithItsPictures()
    {
        QFETCH(QString, sample);
        QFETCH(QString, kind);
        const TDocumentReadResult read = ReadDocumentFile(sample);
        QVERIFY(read.ok());
        // pictures named so that they are found beside the document,
        // wherever the samples are installed
        int pictures = 0, picturesPrinted = 0;
        // Only pictures in use are checked, and each must have a relative name that LocateImage
        // resolves against the sample's own location.
        for (const TImageElementRecord &image : read.Record.Images) {
            if (!image.isUsed())
                continue;
            ++pictures;
            // Compares two booleans: for kind "label" a picture counts when it is on the round
            // label, and for kind "all" when it is on any other surface.
            if ((image.SurfaceIndex == TSurfaceCode::RoundLabel) == (kind == QLatin1String("label")))
                ++picturesPrinted;
            QVERIFY2(!QFileInfo(image.ImageFileName).isAbsolute(), qPrintable(image.ImageFileName));
            QVERIFY2(!LocateImage(image.ImageFileName, sample).isEmpty(), qPrintable(image.ImageFileName));
        }
        QVERIFY(pictures > 0);

        // Named after the sample and the kind, for example "northern-light-label.pdf", so the rows
        // do not overwrite each other's output.
        const QString pdf = dir.filePath(QFileInfo(sample).completeBaseName() + QLatin1Char('-') + kind
                                         + QStringLiteral(".pdf"));
        QProcess p;
        // Runs the built program in its command-line export mode on A4 paper and waits up to two
        // minutes.
        p.start(QStringLiteral(TARVIK_BINARY), {QStringLiteral("--export-pdf"), pdf, QStringLiteral("--kind"), kind,
                                                QStringLiteral("--paper"), QStringLiteral("a4"), sample});
        QVERIFY(p.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 0);
        // A zero exit status is not enough: any standard error text mentioning a picture also
        // fails the row.
        QVERIFY2(!err.contains(QLatin1String("picture")), qPrintable(err));
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The file must begin with the five-byte PDF header.
        QVERIFY(out.read(5) == "%PDF-");
        // the pictures of these sheets are in it: far more than the bytes
        // of sheets with text alone
        if (picturesPrinted > 0)
            QVERIFY2(out.size() > 50000, qPrintable(QString::number(out.size())));
    }

    void theDialogListsTheSamplesAndChoosesOne()
    {
        // The dialog must show one list item per sample, in the same order as this list, because
        // the row indexes below are checked against samples[i].
        const QList<SampleCovers::TSample> samples = SampleCovers::List(Examples);
        QVERIFY(samples.size() >= 3);
        TfrmOpenSample dialog(samples);
        // The widgets are found by object name; if either is renamed, the pointers are null and
        // the QVERIFY fails instead of crashing.
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstSamples"));
        auto *open = dialog.findChild<QPushButton *>(QStringLiteral("btnOpen"));
        QVERIFY(list && open);
        QCOMPARE(list->count(), samples.size());
        QStringList titles;
        for (int i = 0; i < list->count(); ++i) {
            titles << list->item(i)->text();
            QVERIFY2(!list->item(i)->icon().isNull(), qPrintable(list->item(i)->text())); // its preview
        }
        // The three expected titles come from string resources rather than literals.
        QVERIFY(titles.contains(Str(12175)));
        QVERIFY(titles.contains(Str(12180)));
        QVERIFY(titles.contains(Str(12185)));
        // Before any choice is made, the first sample is already selected.
        QCOMPARE(dialog.SelectedPath(), samples[0].Path);

        dialog.show();
        // Choosing the third row and clicking Open must accept the dialog with the third sample's
        // path.
        list->setCurrentRow(2);
        open->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.SelectedPath(), samples[2].Path);

        // Enter or a double click on a sample opens it as well
        TfrmOpenSample again(samples);
        again.show();
        auto *list2 = again.findChild<QListWidget *>(QStringLiteral("lstSamples"));
        list2->setCurrentRow(1);
        // itemActivated is the signal the list sends on Enter and on a double click, so emitting
        // it covers both.
        emit list2->itemActivated(list2->item(1));
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(again.SelectedPath(), samples[1].Path);
    }

    void openSampleOpensANewUntitledDocument()
    {
        AppTest::Boxes boxes;
        const QString sample = Examples + QStringLiteral("/northern-light.tvk");
        // Taken before opening, so it can be compared after Save to show that the shipped file was
        // not written.
        const QByteArray before = Digest(sample);
        QVERIFY(!before.isEmpty());
        auto w = AppTest::makeWindow();
        // The chooser is replaced by a function that returns this sample directly, so no dialog is
        // shown.
        w->SampleChooser = [&] { return sample; };
        AppTest::Action(*w, "mnuOpenSample")->trigger();

        // The sample opens untitled: no current file, not modified, and a caption that is just the
        // application's display name.
        QCOMPARE(w->FCurrentFile, QString());
        QVERIFY(!w->Modified);
        QCOMPARE(AppTest::Caption(*w), QApplication::applicationDisplayName());
        int images = 0, texts = 0;
        // Every filled image slot must hold a loaded picture rather than a placeholder, resolved
        // to the folder of the sample.
        for (const auto &img : w->ImageSlots) {
            if (!img)
                continue;
            ++images;
            QVERIFY2(!img->Placeholder(), qPrintable(img->ImageFileName()));
            QCOMPARE(QFileInfo(img->ImageFileName()).absolutePath(), QFileInfo(sample).absolutePath());
        }
        for (const auto &t : w->TextSlots)
            texts += t ? 1 : 0;
        // This sample has exactly two pictures and at least ten texts.
        QCOMPARE(images, 2);
        QVERIFY(texts >= 10);
        QVERIFY(boxes.texts.isEmpty()); // no picture was asked for

        // Save asks for a name; the sample stays as shipped
        int asked = 0;
        const QString copy = dir.filePath(QStringLiteral("my-album.tvk"));
        // Counts the calls, so the test shows that Save on an untitled document asks for a name
        // exactly once.
        w->SaveFileChooser = [&] {
            ++asked;
            return copy;
        };
        AppTest::Action(*w, "mnuSave")->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(w->FCurrentFile, copy);
        QCOMPARE(Digest(sample), before);
        // the copy finds the sample's pictures where they are installed
        const TDocumentReadResult saved = ReadDocumentFile(copy);
        QVERIFY(saved.ok());
        // The copy lives in the temporary folder, yet its first picture still resolves, so the
        // saved name leads back to the installed picture.
        QVERIFY(!LocateImage(saved.Record.Images[0].ImageFileName, copy).isEmpty());
        // Cleared so the window is not left marked as modified when it is destroyed.
        w->Modified = false;
    }

    void openSampleAsksAboutUnsavedWorkFirst()
    {
        // Any message box is answered with Cancel, which refuses the unsaved-changes question.
        AppTest::Boxes boxes(QMessageBox::Cancel);
        auto w = AppTest::makeWindow();
        w->FCurrentFile = dir.filePath(QStringLiteral("mine.tvk"));
        // A named document with unsaved changes, so Open Sample must ask before replacing it.
        w->Modified = true;
        bool chooserShown = false;
        w->SampleChooser = [&] {
            chooserShown = true;
            return Examples + QStringLiteral("/night-drive-label.tvk");
        };
        AppTest::Action(*w, "mnuOpenSample")->trigger();
        QCOMPARE(boxes.texts.size(), 1); // "The file has changed, ..."
        // Cancelling stops Open Sample before the chooser runs and keeps the current file.
        QVERIFY(!chooserShown);
        QCOMPARE(w->FCurrentFile, dir.filePath(QStringLiteral("mine.tvk")));
        w->Modified = false;
    }
};

TARVIK_APP_TEST_MAIN(TestSamples)
#include "test_samples.moc"
