#include "TTarvikApplication.h"

#include "ExceptionLog.h"
#include "TVKRegistry.h"
#include "TfrmTarvik.h"

#include "MessageBoxes.h"
#include "PlainText.h"
#include "uResource.h"

#include <QIcon>
#include <QTimer>

#include <exception>

TTarvikApplication::TTarvikApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    SetProgramIdentity();
    setDesktopFileName(QStringLiteral("tarvik"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tarvik.svg")));
    // No display name: the platform would append it to every window title
    // ("Tarvik - jazz.tvk — Tarvik"). The windows name the program
    // themselves, and applicationDisplayName() still answers "Tarvik".
    // A tool tip may hold a picture's path or a module's text: shown literally.
    PlainText::InstallPlainToolTips(this);
}

void TTarvikApplication::SetProgramIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Renvald"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.14"));
}

bool TTarvikApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ApplicationEvents1Exception(QString::fromUtf8(e.what()));
    } catch (...) {
        ApplicationEvents1Exception(Str(9530));
    }
    return false;
}

void TTarvikApplication::LogError(const QString &message)
{
    ExceptionLog::AppendLogLine(ExceptionLog::LogFilePath(),
                                ExceptionLog::FormatLogLine(QDateTime::currentDateTime(), QLocale(), message));
}

void TTarvikApplication::ApplicationEvents1Exception(const QString &message)
{
    LogError(message);
    MessageBoxes::ShowError(activeWindow(), message);
}

void TTarvikApplication::ScheduleFirstRunSetup(TfrmTarvik &window)
{
    QObject::connect(&window, &TfrmTarvik::FirstActivated, &window, [&window] {
        QTimer::singleShot(0, &window, [] {
            try {
                TVKRegistry::FirstRunSetup();
            } catch (const std::exception &e) {
                ApplicationEvents1Exception(QString::fromUtf8(e.what()));
            }
        });
    }, Qt::SingleShotConnection);
}
