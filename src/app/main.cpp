// Start-up: the application object, the first-start file association, the
// main window, the event loop.

#include "CommandLine.h"
#include "LanguageStart.h"
#include "TTarvikApplication.h"
#include "TVKRegistry.h"
#include "TfrmTarvik.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> code = CommandLine::RunWithoutGui(argc, argv))
        return *code;
    CommandLine::PrepareApplication(argc, argv);
    TTarvikApplication app(argc, argv);
    const CommandLine::TCommandLine commandLine = CommandLine::Parse(app.arguments());
    if (commandLine.Action != CommandLine::TAction::OpenWindow)
        return CommandLine::Run(commandLine);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StartLanguage();

    TfrmTarvik window(commandLine.Documents);
    // The wizard keeps its answers for the whole run and reads its
    // preference when it is made, at start-up.
    TVKRegistry::ReadPreference(TVKRegistry::prArtistBeforeTitle);
    QApplication::restoreOverrideCursor();
    window.show();
    // The first start registers the file types once the window is up; the
    // desktop refreshes its caches on its own time.
    TTarvikApplication::ScheduleFirstRunSetup(window);
    return app.exec();
}
