#pragma once
// The CDDB window's settings (key "FreeDB") and the checks its boxes pass
// before every network action.

#include <QString>
#include <QStringList>

struct TFreeDBSettings {
    QString UserName;  // "UserName": the e-mail address sent in the hello line
    QString LocalCopy; // "LocalCopy": the client's local CDDB folder; empty switches the local lookup off
    QString Server;    // "Server"
    int Port = 0;      // "Port"
    bool AutoSave = true; // "AutoSave": save a local copy of what is read
};

TFreeDBSettings ReadFreeDBSettings();
void WriteFreeDBSettings(const TFreeDBSettings &settings);

// The server box's text for a host and port: host, a blank, the port.
QString ServerText(const QString &host, int port);
// The host is the text before its first blank, the port the decimal number
// after it up to the next blank (further words, such as those of a server
// list line, are ignored). Without a blank the whole text is read as the
// port. False when the port is no number from 1 to 65535.
bool ParseServerText(const QString &text, QString &host, int &port);
// "Unable to decode the port number from the string" with the text.
QString PortMessage(const QString &text);

// What the CDDB window's boxes hold.
struct TFreeDBBoxes {
    QString UserMail;
    QString LocalCopy;
    bool SaveLocal = false;
    QString ServerText;
};

// The checks in order: an e-mail address (9100; one word, it goes into the
// hello line as it stands), a local folder when saving is on (9110) that
// exists (9105), and a server text with a port. On success Message is empty
// and Settings hold what to use and store.
struct TFreeDBCheck {
    QString Message;
    TFreeDBSettings Settings;
};
TFreeDBCheck ValidateSettings(const TFreeDBBoxes &boxes);

// Beside them, under the same key: "MusicBrainzServer" and "CoverArtServer",
// the web addresses of the two services the MusicBrainz lookup asks
// (defaults: the public ones).
struct TMusicBrainzSettings {
    QString Server;
    QString ArtServer;
};
TMusicBrainzSettings ReadMusicBrainzSettings();
void WriteMusicBrainzSettings(const TMusicBrainzSettings &settings);
// The boxes' texts checked: an empty box is the public service, anything
// else must be an http or https address. Empty on success, with settings
// filled; otherwise the message.
QString ValidateMusicBrainzServers(const QString &server, const QString &artServer, TMusicBrainzSettings &settings);
// What the CDDB window held when it was closed without handing a disc over
// (Cancel, Escape): the next opening in this run shows it again, so nothing
// typed has to be typed twice, while the settings keep only what a lookup
// or a server list request checked and stored. A disc handed over empties
// it. Kept for the run only, never written.
struct TFreeDBDraft {
    bool Kept = false;
    TFreeDBBoxes Boxes;
    QStringList DiscImages; // the disc images added to the drive list, in order
    QString Selected;       // the drive or disc image selected (its device or path)
};
TFreeDBDraft &FreeDBDraft();
