/*
 * Keeps the settings for the CDDB and MusicBrainz servers under FreeDBKey and checks what the
 * settings dialog holds before it is saved. Each read falls back to a Default constant when a
 * value is absent. ValidateSettings turns the boxes into settings or a message: checks run in
 * order and the first failing one returns, leaving Settings untouched. FreeDBDraft gives one
 * instance shared by every caller.
 */
#include "FreeDBSettings.h"

#include "MusicBrainzClient.h"
#include "TVKRegistry.h"
#include "uResource.h"

#include <QFileInfo>

using namespace TVKRegistry;

TFreeDBSettings ReadFreeDBSettings()
{
    TFreeDBSettings s;
    s.UserName = ReadRegString(QString(), FreeDBKey, QStringLiteral("UserName"), QString());
    s.LocalCopy = ReadRegString(QString(), FreeDBKey, QStringLiteral("LocalCopy"), QString());
    s.Server = ReadRegString(QString(), FreeDBKey, QStringLiteral("Server"), DefaultCDDBServer);
    s.Port = ReadRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), DefaultCDDBPort);
    s.AutoSave = ReadRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), DefaultCDDBAutoSave);
    return s;
}

void WriteFreeDBSettings(const TFreeDBSettings &s)
{
    WriteRegString(QString(), FreeDBKey, QStringLiteral("UserName"), s.UserName);
    WriteRegString(QString(), FreeDBKey, QStringLiteral("LocalCopy"), s.LocalCopy);
    WriteRegString(QString(), FreeDBKey, QStringLiteral("Server"), s.Server);
    WriteRegInteger(QString(), FreeDBKey, QStringLiteral("Port"), s.Port);
    WriteRegBool(QString(), FreeDBKey, QStringLiteral("AutoSave"), s.AutoSave);
}

QString ServerText(const QString &host, int port)
{
    return host + QLatin1Char(' ') + QString::number(port);
}

// Expects "host port": "example 8880" gives example and 8880; "8880" gives an empty host; "h 8880
// x" ignores x. Two blanks, as in "h  8880", leave an empty port part and fail. On failure host
// and port keep their values.
bool ParseServerText(const QString &text, QString &host, int &port)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString hostPart = blank < 0 ? QString() : text.left(blank);
    QString portPart = blank < 0 ? text : text.mid(blank + 1);
    if (const qsizetype next = portPart.indexOf(QLatin1Char(' ')); next >= 0)
        portPart.truncate(next);
    bool ok = false;
    const int number = portPart.toInt(&ok, 10);
    // A port outside 1-65535 would be cut to another port when connecting.
    if (!ok || number < 1 || number > 65535)
        return false;
    host = hostPart;
    port = number;
    return true;
}

QString PortMessage(const QString &text)
{
    // The message is followed by the text exactly as typed.
    return QStringLiteral("Unable to decode the port number from the string\r") + text;
}

TFreeDBCheck ValidateSettings(const TFreeDBBoxes &boxes)
{
    TFreeDBCheck check;
    // The address is the first word of the hello line: a blank would shift
    // the words after it, a line end would start another command.
    bool oneWord = !boxes.UserMail.isEmpty();
    for (const QChar c : boxes.UserMail)
        oneWord = oneWord && !c.isSpace() && c.isPrint();
    // An empty address also fails here.
    if (!oneWord) {
        check.Message = Str(9100);
        return check;
    }
    // The folder is only required and checked when saving locally; otherwise it is stored
    // unchecked.
    if (boxes.SaveLocal && boxes.LocalCopy.isEmpty()) {
        check.Message = Str(9110);
        return check;
    }
    if (boxes.SaveLocal && !QFileInfo(boxes.LocalCopy).isDir()) {
        check.Message = Str(9105);
        return check;
    }
    QString host;
    int port = 0;
    if (!ParseServerText(boxes.ServerText, host, port)) {
        check.Message = PortMessage(boxes.ServerText);
        return check;
    }
    // Message is set only on failure, so an empty Message means these settings are valid.
    check.Settings.UserName = boxes.UserMail;
    check.Settings.LocalCopy = boxes.LocalCopy;
    check.Settings.Server = host;
    check.Settings.Port = port;
    check.Settings.AutoSave = boxes.SaveLocal;
    return check;
}

TMusicBrainzSettings ReadMusicBrainzSettings()
{
    TMusicBrainzSettings s;
    s.Server = ReadRegString(QString(), FreeDBKey, QStringLiteral("MusicBrainzServer"),
                             QString::fromLatin1(TMusicBrainzClient::DefaultServer));
    s.ArtServer = ReadRegString(QString(), FreeDBKey, QStringLiteral("CoverArtServer"),
                                QString::fromLatin1(TMusicBrainzClient::DefaultArtServer));
    return s;
}

void WriteMusicBrainzSettings(const TMusicBrainzSettings &s)
{
    WriteRegString(QString(), FreeDBKey, QStringLiteral("MusicBrainzServer"), s.Server);
    WriteRegString(QString(), FreeDBKey, QStringLiteral("CoverArtServer"), s.ArtServer);
}

// Blank boxes fall back to the defaults. Each address is checked in turn, and the first unusable
// one's message is returned; settings change only when both pass, and an empty result means
// success.
QString ValidateMusicBrainzServers(const QString &server, const QString &artServer, TMusicBrainzSettings &settings)
{
    const QString musicBrainz =
        server.trimmed().isEmpty() ? QString::fromLatin1(TMusicBrainzClient::DefaultServer) : server.trimmed();
    const QString coverArt =
        artServer.trimmed().isEmpty() ? QString::fromLatin1(TMusicBrainzClient::DefaultArtServer) : artServer.trimmed();
    QString message;
    for (const QString &address : {musicBrainz, coverArt})
        if (!TMusicBrainzClient::ServerUsable(address, &message))
            return message;
    settings.Server = musicBrainz;
    settings.ArtServer = coverArt;
    return {};
}

TFreeDBDraft &FreeDBDraft()
{
    // Function-local static: created on first call and kept for the life of the program.
    static TFreeDBDraft draft;
    return draft;
}
