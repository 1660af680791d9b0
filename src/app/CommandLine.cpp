/*
 * Turns the program's arguments into a TCommandLine and carries out every action that needs no
 * window: help, version, usage errors and exports to PDF, SVG or PNG. Parse and HelpText each
 * build a fresh QCommandLineParser from a TOptions through Setup, so the help always lists the
 * options that Parse accepts. Before any application object exists, PrepareApplication parses the
 * arguments to choose the offscreen platform and, for an export, a message filter. RunWithoutGui
 * parses them again and answers help, version and usage errors with only a core application. Run
 * dispatches on the action, and Export reads the document and settings, picks the paper and
 * reports every problem on standard error.
 */
#include "CommandLine.h"

#include "TTarvikApplication.h"
#include "TVKRegistry.h"

#include "PdfExport.h"
#include "TarvikError.h"
#include "uPrintRoundLabel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>

namespace CommandLine {

namespace {

// Pairs a --kind name with its cover kind; "label" has no TPrintKind, so it is kept apart in
// LabelKind.
struct TKindName {
    const char *Name;
    TPrintKind Kind;
};
const TKindName KindNames[] = {
    {"all", pkAll},    {"front-inside", pkFrontInside}, {"front", pkFront},
    {"inside", pkInside}, {"back", pkBack},              {"front-back", pkFrontAndBack},
};

const QLatin1String LabelKind("label");

// Joins the kind names in table order, then "label", as the help and the unknown-kind error show
// them: "all, front-inside, front, inside, back, front-back, label".
QString KindList()
{
    QStringList names;
    for (const TKindName &k : KindNames)
        names << QLatin1String(k.Name);
    names << LabelKind;
    return names.join(QStringLiteral(", "));
}

// The options live in one object so that Setup registers them and Parse asks isSet and value of
// the very same objects; Kind defaults to "all", so value(Kind) gives "all" when --kind is absent.
struct TOptions {
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the program's version.")};
    QCommandLineOption ExportPdf{QStringLiteral("export-pdf"),
                                 QStringLiteral("Prints the covers or the label of DOCUMENT into the PDF file OUT.pdf at true "
                                                "size, without opening a window."),
                                 QStringLiteral("OUT.pdf")};
    QCommandLineOption ExportSvg{QStringLiteral("export-svg"),
                                 QStringLiteral("The same into SVG drawings at true size, one file a sheet: OUT.svg, or "
                                                "OUT-1.svg and OUT-2.svg for two sheets."),
                                 QStringLiteral("OUT.svg")};
    QCommandLineOption ExportPng{QStringLiteral("export-png"),
                                 QStringLiteral("The same into PNG pictures, one file a sheet: OUT.png, or OUT-1.png and "
                                                "OUT-2.png for two sheets."),
                                 QStringLiteral("OUT.png")};
    QCommandLineOption Kind{QStringLiteral("kind"),
                            QStringLiteral("What an export prints: %1 (default: all).").arg(KindList()),
                            QStringLiteral("KIND"), QStringLiteral("all")};
    QCommandLineOption Paper{QStringLiteral("paper"),
                             QStringLiteral("The sheets of an export: a4 or letter (default: the printer's "
                                            "paper)."),
                             QStringLiteral("PAPER")};
    QCommandLineOption Bleed{QStringLiteral("bleed"),
                             QStringLiteral("How far colours and fitted pictures run past the cut, 0 to %1 mm "
                                            "(default: the print options' bleed).")
                                 .arg(MaxBleedMm),
                             QStringLiteral("MM")};
    QCommandLineOption Dpi{QStringLiteral("dpi"),
                           QStringLiteral("The resolution of --export-png, %1 to %2 pixels per inch (default: %3).")
                               .arg(MinPngDpi)
                               .arg(MaxPngDpi)
                               .arg(DefaultPngDpi),
                           QStringLiteral("N")};
};

// Help and version are added as ordinary options, so parse() only records them and Parse decides
// the action itself.
void Setup(QCommandLineParser &parser, const TOptions &o)
{
    parser.setApplicationDescription(
        QStringLiteral("Designs and prints CD covers and labels. Opens DOCUMENT (a .tvk file) when given."));
    parser.addOption(o.Help);
    parser.addOption(o.Version);
    parser.addOption(o.ExportPdf);
    parser.addOption(o.ExportSvg);
    parser.addOption(o.ExportPng);
    parser.addOption(o.Kind);
    parser.addOption(o.Paper);
    parser.addOption(o.Bleed);
    parser.addOption(o.Dpi);
    parser.addPositionalArgument(QStringLiteral("DOCUMENT"), QStringLiteral("A Tarvik document."),
                                 QStringLiteral("[DOCUMENT]"));
}

QString HelpText()
{
    QCommandLineParser parser;
    TOptions o;
    Setup(parser, o);
    return parser.helpText();
}

// Encoded in the local 8-bit encoding, written as raw bytes and flushed at once, so a message is
// out before the process ends or the other stream is written.
void Print(FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// The default printer's page size when there is a printer and its size is valid; otherwise Letter
// for the US measurement system and A4 for any other, e.g. no printer under an en_US locale gives
// Letter.
QPageSize DefaultPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        const QPageSize size = printer.defaultPageSize();
        if (size.isValid())
            return size;
    }
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                         : QPageSize::A4);
}

// Expects exactly one document name, which Parse ensures for an export; returns 0 when printed and
// 1 on any failure.
int Export(const TCommandLine &cl)
{
    TCoverDocument document;
    QString error;
    if (!ReadCoverDocument(cl.Documents.first(), document, &error)) {
        Print(stderr, QStringLiteral("tarvik: %1\n").arg(error));
        return 1;
    }
    TCoverPrintOptions options;
    TLabelPrintOptions labels;
    // Reading the settings may throw; the message goes to standard error and the export fails with
    // 1 instead of ending the program.
    try {
        if (cl.Label) {
            ReadLabelSettings(document.Settings);
            labels.Positions = DefaultLabelPositions(document.Settings.LabelsPerPage, ReadPrintedLabels());
            // A --bleed value wins over the bleed stored in the settings.
            labels.BleedMm = cl.BleedMm.value_or(ReadPrintBleed());
        } else {
            options = ReadCoverPrintOptions();
            if (cl.BleedMm)
                options.BleedMm = *cl.BleedMm;
        }
    } catch (const std::exception &e) {
        Print(stderr, QStringLiteral("tarvik: %1\n").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    TExportTarget target;
    target.FileName = cl.OutFile;
    target.Format = cl.Format;
    target.Dpi = cl.Dpi;
    // cl.Paper is only "a4", "letter" or empty after Parse, so empty keeps the printer's paper.
    target.Paper = DefaultPaper();
    if (cl.Paper == QLatin1String("a4"))
        target.Paper = QPageSize(QPageSize::A4);
    else if (cl.Paper == QLatin1String("letter"))
        target.Paper = QPageSize(QPageSize::Letter);

    const TPrintOutcome outcome = cl.Label ? ExportLabels(document, labels, target)
                                           : ExportCover(document, options, cl.Kind, target);
    // Settings that could not be used were replaced by their defaults; with
    // no window to show it, the one message goes to standard error.
    if (const QString report = TVKRegistry::TakeSettingsReport(); !report.isEmpty())
        Print(stderr, QStringLiteral("tarvik: %1\n").arg(report));
    for (const QString &picture : outcome.UnreadablePictures)
        Print(stderr, QStringLiteral("tarvik: picture left out, it cannot be read: %1\n")
                          .arg(QDir::toNativeSeparators(picture)));
    // The technical Reason is preferred; UserMessage is used only when Reason is empty.
    if (outcome.Status != TPrintOutcome::Printed) {
        Print(stderr, QStringLiteral("tarvik: %1\n").arg(outcome.Reason.isEmpty() ? outcome.UserMessage
                                                                                  : outcome.Reason));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<TPrintKind> KindNamed(const QString &name)
{
    for (const TKindName &k : KindNames)
        if (name == QLatin1String(k.Name))
            return k.Kind;
    return std::nullopt;
}

// Errors of the parser come first, then help and version, so "--help --dpi 5" shows the help
// before any export rule is checked; Documents is filled before those returns.
TCommandLine Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    TOptions o;
    Setup(parser, o);
    TCommandLine cl;
    if (!parser.parse(arguments)) {
        cl.Action = TAction::UsageError;
        cl.Error = parser.errorText();
        return cl;
    }
    cl.Documents = parser.positionalArguments();
    if (parser.isSet(o.Help)) {
        cl.Action = TAction::ShowHelp;
        return cl;
    }
    if (parser.isSet(o.Version)) {
        cl.Action = TAction::ShowVersion;
        return cl;
    }
    // Marks the error and returns a copy of cl, keeping every field set so far.
    auto usage = [&cl](const QString &error) {
        cl.Action = TAction::UsageError;
        cl.Error = error;
        return cl;
    };
    const struct {
        const QCommandLineOption &Option;
        TExportFormat Format;
    } exports[] = {{o.ExportPdf, TExportFormat::Pdf}, {o.ExportSvg, TExportFormat::Svg}, {o.ExportPng, TExportFormat::Png}};
    // given counts distinct export options; when several are set, the last in table order decides
    // Format and OutFile, but that case is rejected below.
    int given = 0;
    QString exportName;
    for (const auto &e : exports) {
        if (!parser.isSet(e.Option))
            continue;
        ++given;
        exportName = QStringLiteral("--") + e.Option.names().constFirst();
        cl.Format = e.Format;
        cl.OutFile = parser.value(e.Option);
    }
    // Without an export the command line opens the window, unless an export-only option was given.
    if (given == 0) {
        if (parser.isSet(o.Kind) || parser.isSet(o.Paper) || parser.isSet(o.Bleed) || parser.isSet(o.Dpi))
            return usage(QStringLiteral("--kind, --paper, --bleed and --dpi go with an export (--export-pdf, "
                                        "--export-svg or --export-png)."));
        return cl;
    }
    // The value counts also catch one option given twice: "--export-pdf a.pdf --export-pdf b.pdf"
    // gives given 1 but two values.
    if (given > 1 || parser.values(exports[0].Option).size() + parser.values(exports[1].Option).size()
                             + parser.values(exports[2].Option).size() > 1)
        return usage(QStringLiteral("Name one export: --export-pdf, --export-svg or --export-png, once."));
    // Set before the remaining checks; any of them turns it back into UsageError through usage.
    cl.Action = TAction::Export;
    if (cl.OutFile.isEmpty())
        return usage(QStringLiteral("%1 needs the name of the file.").arg(exportName));
    if (parser.isSet(o.Dpi)) {
        if (cl.Format != TExportFormat::Png)
            return usage(QStringLiteral("--dpi goes with --export-png."));
        bool ok = false;
        cl.Dpi = parser.value(o.Dpi).toInt(&ok);
        // "96x" fails toInt and "20" lies below MinPngDpi; both end in a usage error quoting the
        // text as typed.
        if (!ok || cl.Dpi < MinPngDpi || cl.Dpi > MaxPngDpi)
            return usage(QStringLiteral("--dpi takes a whole number from %1 to %2, not \"%3\".")
                             .arg(MinPngDpi)
                             .arg(MaxPngDpi)
                             .arg(parser.value(o.Dpi)));
    }
    if (parser.isSet(o.Bleed)) {
        bool ok = false;
        const double mm = parser.value(o.Bleed).toDouble(&ok);
        // The negated range test also rejects a NaN, for which both comparisons are false.
        if (!ok || !(mm >= 0 && mm <= MaxBleedMm))
            return usage(QStringLiteral("--bleed takes millimetres from 0 to %1, not \"%2\".")
                             .arg(MaxBleedMm)
                             .arg(parser.value(o.Bleed)));
        cl.BleedMm = mm;
    }
    // "label" gives no kind but sets Label; Kind then falls back to pkAll, which the label export
    // ignores.
    const std::optional<TPrintKind> kind = KindNamed(parser.value(o.Kind));
    cl.Label = parser.value(o.Kind) == LabelKind;
    if (!kind && !cl.Label)
        return usage(QStringLiteral("Unknown kind \"%1\"; choose one of %2.").arg(parser.value(o.Kind), KindList()));
    cl.Kind = kind.value_or(pkAll);
    if (parser.isSet(o.Paper)) {
        // Lower-cased first, so "A4" is accepted and stored as "a4".
        cl.Paper = parser.value(o.Paper).toLower();
        if (cl.Paper != QLatin1String("a4") && cl.Paper != QLatin1String("letter"))
            return usage(QStringLiteral("Unknown paper \"%1\"; choose a4 or letter.").arg(parser.value(o.Paper)));
    }
    // Checked last, so an option error is reported before a wrong number of documents.
    if (cl.Documents.size() != 1)
        return usage(QStringLiteral("%1 prints one document: name exactly one.").arg(exportName));
    return cl;
}

namespace {

// Includes argv[0], as Parse expects the program's name first.
QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The toolkit's own options ("-style fusion", "-platform xcb") look wrong
// to the parser; the GUI application object takes them away, and a window
// may follow on the usual platform.
bool HasToolkitOptions(const QStringList &arguments)
{
    // Skips the program's name; an argument longer than two characters with one dash and a letter
    // counts, e.g. "-style" but neither "-h" nor "--help".
    return std::any_of(arguments.begin() + 1, arguments.end(), [](const QString &a) {
        return a.size() > 2 && a.startsWith(QLatin1Char('-')) && a.at(1).isLetter();
    });
}

// The handler that was in place before ExportMessages; every message not filtered out is passed on
// to it when it is set.
QtMessageHandler PreviousHandler = nullptr;

void ExportMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only a warning with the runtime folder text is dropped; every other message goes on.
    if (type == QtWarningMsg && IsRuntimeFolderNotice(message))
        return;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}

} // namespace

bool IsRuntimeFolderNotice(const QString &message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

// OpenWindow and Export return none, as does a usage error when toolkit options are present, since
// the GUI application may remove them and leave a valid command line.
std::optional<int> RunWithoutGui(int argc, char **argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    const TCommandLine commandLine = Parse(arguments);
    const bool answered = commandLine.Action == TAction::ShowHelp || commandLine.Action == TAction::ShowVersion
        || (commandLine.Action == TAction::UsageError && !HasToolkitOptions(arguments));
    if (!answered)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    // Sets the name and version that ShowVersion prints.
    TTarvikApplication::SetProgramIdentity();
    return Run(commandLine);
}

void PrepareApplication(int argc, char **argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    const TAction action = Parse(arguments).Action;
    // Unlike RunWithoutGui, an export also counts as windowless, so it runs on the offscreen
    // platform under the GUI application.
    const bool windowless = action == TAction::ShowHelp || action == TAction::ShowVersion
        || action == TAction::Export || (action == TAction::UsageError && !HasToolkitOptions(arguments));
    // Only when unset, so a platform named by the user is kept.
    if (windowless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (action == TAction::Export)
        PreviousHandler = qInstallMessageHandler(ExportMessages);
}

// OpenWindow does nothing here and returns 0; help and version give 0, an export 0 or 1, and a
// usage error 2 after the error and a blank line before the help.
int Run(const TCommandLine &cl)
{
    switch (cl.Action) {
    case TAction::OpenWindow:
        return 0;
    case TAction::ShowHelp:
        Print(stdout, HelpText());
        return 0;
    case TAction::ShowVersion:
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName().toLower(),
                                                    QCoreApplication::applicationVersion()));
        return 0;
    case TAction::UsageError:
        Print(stderr, QStringLiteral("tarvik: %1\n\n%2").arg(cl.Error, HelpText()));
        return 2;
    case TAction::Export:
        return Export(cl);
    }
    // Reached only for a value outside the enumeration, which is treated as wrong usage.
    return 2;
}

} // namespace CommandLine
