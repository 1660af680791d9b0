// The program's command line: what it understands, and the real program
// exporting covers to PDF without a window, with the print options of the
// settings, and failing with a message and a non-zero exit.

#include "CommandLine.h"
#include "DocumentFile.h"
#include "TVKRegistry.h"
#include "TestSupport.h"
#include "uPrintRoundLabel.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using CommandLine::TAction;

namespace {

// Result of one run of the program. Exit stays -1 when the run did not end normally, for example
// when it was killed by a signal, so no check for 0, 1 or 2 can pass by accident. Out and Err hold
// what the run printed.
struct TRun {
    int Exit = -1;
    QString Out, Err;
};

// `fileSizeLimit` > 0 runs the program as on a disk that fills after that
// many bytes of any one file.
TRun Tarvik(const QStringList &arguments, rlim_t fileSizeLimit = 0,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // The program runs with the given environment. Its output is read only after it ends, so a run
    // that prints a lot still has all its output at the end.
    QProcess p;
    p.setProcessEnvironment(environment);
    // The modifier runs in the child between fork and exec. The limit therefore applies to the
    // program alone, and never to the test process.
    if (fileSizeLimit > 0) {
        p.setChildProcessModifier([fileSizeLimit] {
            // Without this, a write past RLIMIT_FSIZE raises SIGXFSZ, which kills the child. With
            // the signal ignored, the write fails with an error instead, so the program itself has
            // to notice the failure and report it.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            // Reading the current limits first keeps the hard limit as it is. Only the soft limit
            // is lowered.
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    // TARVIK_BINARY is the path of the program under test, given to the build as a macro.
    p.start(QStringLiteral(TARVIK_BINARY), arguments);
    // A run still going after 60 s is not waited for any longer.
    p.waitForFinished(60000);
    // The exit code is used only for a normal exit; a crash maps to -1. Both output streams are
    // decoded with the local 8-bit encoding.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Runs pdfinfo on the file and returns its standard output, which is empty if pdfinfo fails. The
// -f 1 -l 9 range makes pdfinfo print a "Page N size:" line for each of the first nine pages;
// those lines are what the size check matches.
QString PdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9"), pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Qt Test runs each private slot as a test, and each _data slot supplies rows to the test of the
// same name. The temporary folder dir is shared by every slot, so files written by one test are
// still there for later tests. Print settings written through TVKRegistry or QSettings are set
// back at the end of the test that changed them.
class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Each row gives the arguments without the program name, the expected action, the expected
    // cover kind and the expected paper. The paper is in lower case, or empty when none is given.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("paper");
        // The actions are stored as int because the row columns are int. The value named pdf
        // stands for an export of any format, SVG and PNG included.
        const int open = int(TAction::OpenWindow), help = int(TAction::ShowHelp), version = int(TAction::ShowVersion),
                  pdf = int(TAction::Export), wrong = int(TAction::UsageError);
        // When no kind is given, each row expects pkAll.
        QTest::newRow("nothing") << QStringList() << open << int(pkAll) << "";
        QTest::newRow("a document") << QStringList{"a.tvk"} << open << int(pkAll) << "";
        QTest::newRow("help") << QStringList{"--help"} << help << int(pkAll) << "";
        QTest::newRow("version") << QStringList{"-v"} << version << int(pkAll) << "";
        QTest::newRow("export, all by default") << QStringList{"--export-pdf", "o.pdf", "a.tvk"} << pdf << int(pkAll) << "";
        // The paper is given as LETTER and expected back as letter, so the parser lowers its case.
        QTest::newRow("kind and paper") << QStringList{"--export-pdf", "o.pdf", "--kind", "front-back", "--paper", "LETTER", "a.tvk"}
                                        << pdf << int(pkFrontAndBack) << "letter";
        QTest::newRow("front-inside") << QStringList{"--export-pdf=o.pdf", "--kind=front-inside", "a.tvk"} << pdf
                                      << int(pkFrontInside) << "";
        // --kind label leaves Kind at pkAll. The label choice is told apart by cl.Label, which
        // parse checks.
        QTest::newRow("the label") << QStringList{"--export-pdf", "o.pdf", "--kind", "label", "a.tvk"} << pdf
                                   << int(pkAll) << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << wrong << int(pkAll) << "";
        QTest::newRow("unknown kind") << QStringList{"--export-pdf", "o.pdf", "--kind", "sleeve", "a.tvk"} << wrong
                                      << int(pkAll) << "";
        QTest::newRow("unknown paper") << QStringList{"--export-pdf", "o.pdf", "--paper", "a3", "a.tvk"} << wrong
                                       << int(pkAll) << "";
        // --kind and --bleed mean nothing without an export, so giving them alone is a usage
        // error.
        QTest::newRow("kind without export") << QStringList{"--kind", "back", "a.tvk"} << wrong << int(pkAll) << "";
        QTest::newRow("export without document") << QStringList{"--export-pdf", "o.pdf"} << wrong << int(pkAll) << "";
        QTest::newRow("export of two documents") << QStringList{"--export-pdf", "o.pdf", "a.tvk", "b.tvk"} << wrong
                                                 << int(pkAll) << "";
        QTest::newRow("svg") << QStringList{"--export-svg", "o.svg", "--kind", "back", "--bleed", "2.5", "a.tvk"} << pdf
                             << int(pkBack) << "";
        QTest::newRow("png at 72") << QStringList{"--export-png", "o.png", "--dpi", "72", "a.tvk"} << pdf << int(pkAll)
                                   << "";
        // Only one export is allowed per run.
        QTest::newRow("two exports") << QStringList{"--export-pdf", "o.pdf", "--export-svg", "o.svg", "a.tvk"} << wrong
                                     << int(pkAll) << "";
        // The DPI must be a whole number from the accepted range, 1200 at most, and it belongs to
        // PNG alone. The bleed must lie between 0 and 5.
        QTest::newRow("dpi beyond 1200") << QStringList{"--export-png", "o.png", "--dpi", "1201", "a.tvk"} << wrong
                                         << int(pkAll) << "";
        QTest::newRow("dpi not a number") << QStringList{"--export-png", "o.png", "--dpi", "300x", "a.tvk"} << wrong
                                          << int(pkAll) << "";
        QTest::newRow("dpi with svg") << QStringList{"--export-svg", "o.svg", "--dpi", "300", "a.tvk"} << wrong
                                      << int(pkAll) << "";
        QTest::newRow("bleed beyond 5") << QStringList{"--export-pdf", "o.pdf", "--bleed", "5.5", "a.tvk"} << wrong
                                        << int(pkAll) << "";
        QTest::newRow("negative bleed") << QStringList{"--export-pdf", "o.pdf", "--bleed", "-1", "a.tvk"} << wrong
                                        << int(pkAll) << "";
        QTest::newRow("bleed without export") << QStringList{"--bleed", "3", "a.tvk"} << wrong << int(pkAll) << "";
    }

    // Parse takes the whole argument list, program name included. "tarvik" is therefore put in
    // front of each row's arguments.
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(int, kind);
        QFETCH(QString, paper);
        const CommandLine::TCommandLine cl = CommandLine::Parse(QStringList{QStringLiteral("tarvik")} + arguments);
        QCOMPARE(int(cl.Action), action);
        // After a usage error only a non-empty message is checked. The other fields are left
        // unchecked.
        if (cl.Action == TAction::UsageError) {
            QVERIFY(!cl.Error.isEmpty());
            return;
        }
        QCOMPARE(int(cl.Kind), kind);
        // Label must be true exactly when the word label appears among the arguments, which in
        // these rows happens only through --kind label.
        QCOMPARE(cl.Label, arguments.contains(QStringLiteral("label")));
        QCOMPARE(cl.Paper, paper);
        // For an OpenWindow row, the documents must be every argument. Only the rows "nothing" and
        // "a document" reach this, and neither has options.
        if (cl.Action == TAction::OpenWindow)
            QCOMPARE(cl.Documents, arguments);
        if (cl.Action == TAction::Export) {
            // The expected format follows from which export option is present, with PDF when there
            // is neither --export-svg nor --export-png.
            QCOMPARE(cl.Format, arguments.contains(QStringLiteral("--export-svg")) ? TExportFormat::Svg
                                : arguments.contains(QStringLiteral("--export-png")) ? TExportFormat::Png
                                                                                      : TExportFormat::Pdf);
            // Only the "png at 72" row contains 72. Every other export, PDF and SVG included, must
            // keep DefaultPngDpi.
            QCOMPARE(cl.Dpi, arguments.contains(QStringLiteral("72")) ? 72 : DefaultPngDpi);
            // Only the "svg" row passes --bleed, and it passes 2.5.
            QCOMPARE(cl.BleedMm.has_value(), arguments.contains(QStringLiteral("--bleed")));
            if (cl.BleedMm)
                QCOMPARE(*cl.BleedMm, 2.5);
        }
    }

    // SVG and PNG through the real program: one file a sheet, the bleed
    // from the command line over the stored one, the resolution recorded.
    void exportsSvgAndPng()
    {
        // Clearing the record first gives every field a known value before the few fields below
        // are set.
        TDocumentRecord record;
        ClearDocumentRecord(record);
        record.Colors = DefaultDocumentColors();
        record.Colors[ciFront] = 0x0000FF; // red
        record.Texts[0].Text = QStringLiteral("Title");
        record.Texts[0].FontName = QStringLiteral("Arial");
        record.Texts[0].RealFontSize = 20;
        const QString doc = dir.filePath(QStringLiteral("export.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);
        // A stored bleed of 1 and portrait printing are the settings that the command line's
        // --bleed 4 must override. Both are set back at the end of this test.
        WritePrintBleed(1);
        TVKRegistry::WritePreference(TVKRegistry::prPrintPortrait, QStringLiteral("1"));

        const QString png = dir.filePath(QStringLiteral("front.png"));
        // A4, front only, 100 DPI, bleed 4 mm.
        TRun run = Tarvik({"--export-png", png, "--kind", "front", "--paper", "a4", "--dpi", "100", "--bleed", "4", doc});
        QVERIFY2(run.Exit == 0, qPrintable(run.Err));
        const QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
        // A4 at 100 DPI, upright: 210 / 25.4 × 100 = 826.8 rounds to 827, and 297 / 25.4 × 100 =
        // 1169.3 rounds to 1169.
        QCOMPARE(page.size(), QSize(827, 1169));
        // 3937 dots per metre is 100 DPI, since 100 / 0.0254 ≈ 3937. The resolution is therefore
        // written into the PNG.
        QCOMPARE(page.dotsPerMeterX(), 3937);
        // Left starts at the width, so a row with no red pixel lands far from the expected value
        // and fails.
        int left = page.width();
        for (int x = 0; x < page.width(); ++x) {
            // The scan goes along the row at one fifth of the height, looking for the first
            // strongly red pixel.
            const QRgb c = page.pixel(x, page.height() / 5);
            if (qRed(c) > 200 && qGreen(c) < 60) {
                left = x;
                break;
            }
        }
        // the front at the stored margin of 0.2 in, its colour 4 mm further out
        QVERIFY2(qAbs(left - (0.2 * 100 - 4 / 25.4 * 100)) <= 1.5, qPrintable(QString::number(left)));

        const QString svg = dir.filePath(QStringLiteral("all.svg"));
        // With no --kind, every sheet is written, each to its own file. The sheet number is put
        // before the extension (all-1.svg, all-2.svg), and the name given is never written itself.
        run = Tarvik({"--export-svg", svg, "--paper", "letter", doc});
        QVERIFY2(run.Exit == 0, qPrintable(run.Err));
        QVERIFY(!QFile::exists(svg));
        QFile first(dir.filePath(QStringLiteral("all-1.svg")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        // The title stays a text element in the SVG.
        QVERIFY(first.readAll().contains(">Title</text>"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("all-2.svg"))));

        // a sheet that cannot be written: said, and the exit is 1
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
        run = Tarvik({"--export-png", dir.filePath(QStringLiteral("taken.png")), "--kind", "front", doc});
        // Exit status 1 is a failed export, as against 2 for a wrong command line.
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains(QStringLiteral("taken.png")), qPrintable(run.Err));
        WritePrintBleed(0);
        TVKRegistry::WritePreference(TVKRegistry::prPrintPortrait, QStringLiteral("0"));
    }

    void exportsWithTheStoredOptions()
    {
        // Without pdfinfo the page count and page size cannot be read, so the test is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        // A picture stored under a folder that is gone, now beside the document.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("red.png"))));
        TDocumentRecord record;
        ClearDocumentRecord(record);
        // The folder /gone does not exist, but red.png was saved beside the document. The program
        // has to find it there without naming it. missing.png exists nowhere: it is named on
        // standard error, and the export still exits 0.
        record.Images[0].ImageFileName = QStringLiteral("/gone/red.png");
        record.Images[0].WidthInches = record.Images[0].HeightInches = 1;
        record.Images[1].ImageFileName = dir.filePath(QStringLiteral("missing.png"));
        record.Images[1].WidthInches = record.Images[1].HeightInches = 1;
        record.Texts[0].Text = QStringLiteral("Title");
        record.Texts[0].FontName = QStringLiteral("Arial");
        record.Texts[0].RealFontSize = 20;
        record.Colors = DefaultDocumentColors();
        const QString doc = dir.filePath(QStringLiteral("cover.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);

        // Portrait on, as the print dialog left it: the front cover on an
        // upright Letter sheet.
        TVKRegistry::WritePreference(TVKRegistry::prPrintPortrait, QStringLiteral("1"));
        // The same file is written again by the second export below.
        const QString pdf = dir.filePath(QStringLiteral("cover.pdf"));
        const TRun run = Tarvik({QStringLiteral("--export-pdf"), pdf, QStringLiteral("--kind"), QStringLiteral("front"),
                                 QStringLiteral("--paper"), QStringLiteral("letter"), doc});
        QCOMPARE(run.Exit, 0);
        QVERIFY2(run.Err.contains(QStringLiteral("missing.png")), qPrintable(run.Err));
        QVERIFY(!run.Err.contains(QStringLiteral("red.png")));
        const QString info = PdfInfo(pdf);
        // --kind front gives exactly one page.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        // 612 × 792 pt is 8.5 × 11 in at 72 pt per inch, that is, Letter upright.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+612 x 792 pts"))), qPrintable(info));

        // With portrait off and no --kind, all covers on A4 make two pages.
        TVKRegistry::WritePreference(TVKRegistry::prPrintPortrait, QStringLiteral("0"));
        QCOMPARE(Tarvik({QStringLiteral("--export-pdf"), pdf, QStringLiteral("--paper"), QStringLiteral("a4"), doc}).Exit, 0);
        QVERIFY(PdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    }

    void exportsTheLabelSheet()
    {
        // The PDF is turned into pixels with pdftoppm, so the test is skipped without it.
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        TDocumentRecord record;
        ClearDocumentRecord(record);
        record.Colors = DefaultDocumentColors();
        // A red round label lets the discs be found by their pixels.
        record.Colors[ciRoundLabel] = 0x0000FF; // red
        const QString doc = dir.filePath(QStringLiteral("label.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);
        const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
        // The PDF is drawn at 50 DPI into one PNG, named base plus ".png" because of -singlefile.
        // The result is the y of each red run that starts down the middle column.
        auto discs = [&] {
            const QString base = dir.filePath(QStringLiteral("label"));
            QProcess::execute(pdftoppm, {"-r", "50", "-png", "-singlefile", pdf, base});
            const QImage page(base + QStringLiteral(".png"));
            // the top of each disc, by the red pixels down the middle column
            QList<int> tops;
            bool inside = false;
            for (int y = 0; y < page.height(); ++y) {
                const QRgb c = page.pixel(page.width() / 2, y);
                const bool red = qRed(c) > 200 && qGreen(c) < 60;
                // A run starts where a red pixel follows a pixel that is not red.
                if (red && !inside)
                    tops << y;
                inside = red;
            }
            return tops;
        };

        // Never printed from the dialog: every position of the sheet, here
        // the two of the defaults at 2.2 and 16.3 cm; the holes part each
        // disc in two runs.
        QCOMPARE(Tarvik({"--export-pdf", pdf, "--kind", "label", "--paper", "a4", doc}).Exit, 0);
        QList<int> tops = discs();
        // Four tops are two discs, each split into two runs.
        QCOMPARE(tops.size(), 4);
        // tops[0] and tops[2] are the first runs of the two discs: 2.2 / 2.54 × 50 ≈ 43.3 px and
        // 16.3 / 2.54 × 50 ≈ 320.9 px, each within 1.5 px.
        QVERIFY(qAbs(tops[0] - 2.2 / 2.54 * 50) <= 1.5 && qAbs(tops[2] - 16.3 / 2.54 * 50) <= 1.5);

        // The positions last printed: the lower one alone.
        WritePrintedLabels({false, true, false});
        // With only the second of the three stored flags set, one disc is left, so there are two
        // tops.
        QCOMPARE(Tarvik({"--export-pdf", pdf, "--kind", "label", "--paper", "a4", doc}).Exit, 0);
        tops = discs();
        QCOMPARE(tops.size(), 2);
        QVERIFY(qAbs(tops[0] - 16.3 / 2.54 * 50) <= 1.5);
    }

    // A label diameter no sheet can hold is replaced, and with no window the
    // one settings message goes to standard error; the export goes on.
    void settingsProblemsAreToldOnStandardError()
    {
        TDocumentRecord record;
        ClearDocumentRecord(record);
        record.Colors = DefaultDocumentColors();
        const QString doc = dir.filePath(QStringLiteral("settings.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);
        {
            // The settings object is scoped so that its destructor writes the value before the
            // program starts and reads it.
            QSettings settings;
            // A diameter of 1e9 is one no sheet can hold.
            settings.setValue(QStringLiteral("Preferences/RoundLabel/RoundLabel"), QStringLiteral("1e9"));
        }
        const TRun run = Tarvik({"--export-pdf", dir.filePath(QStringLiteral("settings.pdf")), "--kind", "label",
                                 "--paper", "a4", doc});
        QCOMPARE(run.Exit, 0);
        // The message must name both the settings file and the key.
        QVERIFY2(run.Err.contains(QStringLiteral("Tarvik.conf")) && run.Err.contains(QStringLiteral("RoundLabel")),
                 qPrintable(run.Err));
        // The key is removed so that later tests read a valid diameter.
        QSettings().remove(QStringLiteral("Preferences/RoundLabel/RoundLabel"));
    }

    void failuresSayWhyAndExitNonZero()
    {
        const QString garbage = dir.filePath(QStringLiteral("garbage.tvk"));
        {
            QFile f(garbage);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Bytes that are in no document format.
            f.write("not a document at all");
        }
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        TRun run = Tarvik({QStringLiteral("--export-pdf"), out, garbage});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains(QStringLiteral("is not a Tarvik document")), qPrintable(run.Err));
        // A document that cannot be read leaves no output file behind.
        QVERIFY(!QFile::exists(out));

        // A document path that does not exist.
        run = Tarvik({QStringLiteral("--export-pdf"), out, dir.filePath(QStringLiteral("nothing.tvk"))});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains(QStringLiteral("does not exist")), qPrintable(run.Err));

        TDocumentRecord record;
        ClearDocumentRecord(record);
        const QString doc = dir.filePath(QStringLiteral("empty.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);
        // garbage is a regular file, so a path that uses it as a folder cannot be created. The
        // message must quote the whole path.
        const QString unwritable = garbage + QStringLiteral("/out.pdf");
        run = Tarvik({QStringLiteral("--export-pdf"), unwritable, doc});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains(unwritable), qPrintable(run.Err));
    }

    // An export never replaces a pipe or a device, nor a link to one, and
    // a disk that fills while the PDF is written leaves the old PDF and
    // says so: exit status 1 each time.
    void exportRefusesPipesAndFullDisks()
    {
        TDocumentRecord record;
        ClearDocumentRecord(record);
        // The run with a full disk below only fails if the PDF grows past 2048 bytes; the title
        // with its font is there for that.
        record.Texts[0].Text = QStringLiteral("A title with its font in the PDF");
        record.Texts[0].FontName = QStringLiteral("Arial");
        record.Texts[0].RealFontSize = 20;
        record.Colors = DefaultDocumentColors();
        const QString doc = dir.filePath(QStringLiteral("pipes.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);

        const QString fifo = dir.filePath(QStringLiteral("export.fifo"));
        const QString link = dir.filePath(QStringLiteral("export-link.pdf"));
        // A named pipe that only the owner can read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // A symbolic link to the pipe, the second target to be refused.
        QVERIFY(QFile::link(fifo, link));
        // a reader on the pipe, so a writer that opened it would not hang
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        // The pipe and the link must give the same message, each quoting the path exactly as it
        // was given.
        for (const QString &target : {fifo, link}) {
            const TRun run = Tarvik({QStringLiteral("--export-pdf"), target, doc});
            QCOMPARE(run.Exit, 1);
            QVERIFY2(run.Err.contains(QStringLiteral("The PDF could not be written to \u201c%1\u201d: it is not a "
                                                     "regular file").arg(target)),
                     qPrintable(run.Err));
        }
        char c;
        // With O_NONBLOCK and no writer left, read returns 0 only when the pipe holds no bytes, so
        // nothing was written into it.
        QCOMPARE(::read(reader, &c, 1), ssize_t(0));
        ::close(reader);
        struct stat st {};
        // Both targets are still what they were: the pipe still a pipe, the link still a link.
        QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        QVERIFY(QFileInfo(link).isSymLink());

        // An old PDF with known content, which the failed export must not touch.
        const QString pdf = dir.filePath(QStringLiteral("full.pdf"));
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the PDF of yesterday");
        }
        // 2048 bytes is the file size at which writes start to fail, as on a full disk.
        const TRun full = Tarvik({QStringLiteral("--export-pdf"), pdf, doc}, 2048);
        QCOMPARE(full.Exit, 1);
        QVERIFY2(full.Err.contains(QStringLiteral("The PDF could not be written to \u201c%1\u201d").arg(pdf)),
                 qPrintable(full.Err));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the PDF of yesterday"));
        // Hidden files are listed too. No partial or temporary file beginning with full.pdf may be
        // left beside the old one.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("full.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("full.pdf")});
        // with room, the same export is written
        QCOMPARE(Tarvik({QStringLiteral("--export-pdf"), pdf, doc}).Exit, 0);
    }

    void helpVersionAndWrongOptions()
    {
        TRun run = Tarvik({QStringLiteral("--help")});
        QCOMPARE(run.Exit, 0);
        // The help text must list each export option and the front-inside kind.
        for (const char *option : {"--export-pdf", "--export-svg", "--export-png", "--bleed", "--dpi", "front-inside"})
            QVERIFY2(run.Out.contains(QLatin1String(option)), option);

        run = Tarvik({QStringLiteral("--version")});
        QCOMPARE(run.Exit, 0);
        // The version is printed alone on standard output.
        QCOMPARE(run.Out.trimmed(), QStringLiteral("tarvik 1.14"));

        run = Tarvik({QStringLiteral("--bogus")});
        // Exit status 2 marks a wrong command line.
        QCOMPARE(run.Exit, 2);
        QVERIFY(run.Err.contains(QStringLiteral("bogus")));
        QVERIFY(run.Err.contains(QStringLiteral("--export-pdf"))); // the help follows
    }

    // Without XDG_RUNTIME_DIR (cron, ssh, a container) the command line
    // prints only its own words. --help, --version and a wrong command line
    // start no GUI at all: not even a platform that cannot start (xcb
    // without a display) stops them. An export needs one, and picks it
    // itself.
    void onlyItsOwnMessages_data()
    {
        QTest::addColumn<QStringList>("arguments"); // DOC and PDF stand for the files
        QTest::addColumn<QString>("platform");      // QT_QPA_PLATFORM; empty: unset
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("out");           // standard output starts so; empty: nothing at all
        QTest::addColumn<QString>("err");           // standard error starts so; empty: nothing at all
        // xcb with no DISPLAY cannot start. These rows pass only if --version, --help and a wrong
        // option never start a GUI.
        QTest::newRow("version") << QStringList{"--version"} << "xcb" << 0 << "tarvik 1.14\n" << "";
        QTest::newRow("help") << QStringList{"--help"} << "xcb" << 0 << "Usage: " << "";
        QTest::newRow("wrong option") << QStringList{"--bogus"} << "xcb" << 2 << ""
                                      << "tarvik: Unknown option 'bogus'.";
        // An export with QT_QPA_PLATFORM unset has to choose a platform that works and print
        // nothing at all.
        QTest::newRow("export") << QStringList{"--export-pdf", "PDF", "DOC"} << "" << 0 << "" << "";
    }
    void onlyItsOwnMessages()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        // Each row writes the same quiet.tvk again, so the row order does not matter.
        TDocumentRecord record;
        ClearDocumentRecord(record);
        record.Texts[0].Text = QStringLiteral("Title");
        record.Texts[0].FontName = QStringLiteral("Arial");
        record.Texts[0].RealFontSize = 20;
        const QString doc = dir.filePath(QStringLiteral("quiet.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);
        const QString pdf = dir.filePath(QStringLiteral("quiet.pdf"));
        // The anchors replace only whole arguments DOC and PDF, never text inside a longer
        // argument.
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DOC$")), doc);
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PDF$")), pdf);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removing the runtime folder and every display variable sets up the environment in which
        // Qt would give its XDG_RUNTIME_DIR notice and no display can be reached.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const TRun run = Tarvik(arguments, 0, environment);
        // QTEST compares against the row's exit column.
        QTEST(run.Exit, "exit");
        QFETCH(QString, out);
        QFETCH(QString, err);
        if (out.isEmpty())
            QVERIFY2(run.Out.isEmpty(), qPrintable(run.Out));
        else
            QVERIFY2(run.Out.startsWith(out), qPrintable(run.Out));
        if (err.isEmpty())
            QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
        else
            QVERIFY2(run.Err.startsWith(err), qPrintable(run.Err));
        // Even rows that allow some standard error must never show the runtime folder notice.
        QVERIFY(!run.Err.contains(QStringLiteral("XDG_RUNTIME_DIR")));
    }

    void runtimeFolderNotice_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("leftOut");
        // Only the notice that the folder is not set, with the default Qt falls back to, is left
        // out.
        QTest::newRow("the notice") << "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-u'" << true;
        // Other QStandardPaths warnings, such as one about permissions, and any other Qt warning
        // are kept.
        QTest::newRow("wrong permissions") << "QStandardPaths: wrong permissions on runtime directory /run/user/1, "
                                              "0755 instead of 0700" << false;
        QTest::newRow("another warning") << "QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0"
                                         << false;
    }
    void runtimeFolderNotice()
    {
        QFETCH(QString, message);
        // IsRuntimeFolderNotice must give leftOut for each message.
        QTEST(CommandLine::IsRuntimeFolderNotice(message), "leftOut");
    }
};

TARVIK_TEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
