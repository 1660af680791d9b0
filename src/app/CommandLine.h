#pragma once
// The program's command line: a document to open, or an export of its
// covers to PDF, SVG or PNG without any window.
//
//     tarvik [DOCUMENT.tvk]
//     tarvik --export-pdf OUT.pdf [--kind KIND] [--paper a4|letter] [--bleed MM] DOCUMENT.tvk
//     tarvik --export-svg OUT.svg [--kind KIND] [--paper a4|letter] [--bleed MM] DOCUMENT.tvk
//     tarvik --export-png OUT.png [--kind KIND] [--paper a4|letter] [--bleed MM] [--dpi N] DOCUMENT.tvk
//     tarvik --help | --version
//
// The print options the dialog keeps (portrait, separation lines, cutting
// guides, bleed, the jewel case's size, the two margins) come from the
// settings, as the dialog would use them; --bleed overrides the stored
// bleed. SVG and PNG write one file a sheet (OUT-1.svg, OUT-2.svg for two). The kind "label" prints the round label on one sheet of labels: the
// positions checked when labels were last printed, or every position of
// the labels per page when none ever was, with the label sheet and the
// diameters of the settings.

#include "PdfExport.h"
#include "Printing.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace CommandLine {

enum class TAction {
    OpenWindow,  // the main window, opening Documents' first .tvk
    ShowHelp,
    ShowVersion,
    Export,      // to OutFile in Format
    UsageError,  // Error says what; the help follows it
};

struct TCommandLine {
    TAction Action = TAction::OpenWindow;
    QStringList Documents;
    QString OutFile;
    TExportFormat Format = TExportFormat::Pdf;
    int Dpi = DefaultPngDpi;             // PNG only
    std::optional<double> BleedMm;       // --bleed; none: the stored bleed
    TPrintKind Kind = pkAll;
    bool Label = false; // --kind label: Kind does not apply
    QString Paper; // "a4", "letter", or empty for the printer's own paper
    QString Error;
};

// Reads the arguments, the program's name first.
TCommandLine Parse(const QStringList &arguments);

// The cover kind named on the command line ("all", "front-inside", "front",
// "inside", "back", "front-back"), none for another name (also "label").
std::optional<TPrintKind> KindNamed(const QString &name);

// Called before any application object exists: --help, --version and a
// wrong command line (without the toolkit's own options, which only the
// GUI application takes away) are answered here, with a core application
// only, so they need no display and print nothing of the toolkit's. The
// exit code, or none when the command line needs the GUI application.
std::optional<int> RunWithoutGui(int argc, char **argv);

// Called before the application object exists: a command line that opens
// no window runs on the offscreen platform, so it needs no display (unless
// QT_QPA_PLATFORM names one or the toolkit's own options are given). An
// export prints only its own messages: the toolkit's notice that it made
// up a runtime folder (XDG_RUNTIME_DIR unset, as under cron, ssh or in a
// container) is no concern of a PDF export and is left out; every other
// message of the toolkit still goes to standard error.
void PrepareApplication(int argc, char **argv);

// The toolkit's runtime folder notice, which an export leaves out.
bool IsRuntimeFolderNotice(const QString &message);

// Carries out any action but OpenWindow, writing to standard output and
// standard error; returns the exit code (0 done, 1 failed, 2 wrong usage).
int Run(const TCommandLine &commandLine);

} // namespace CommandLine
