/*
 * Implements a command-line tool that reads a CD's table of contents from a drive or a disc image
 * and prints its tracks, disc identifiers, CD-Text, or titles looked up from a CDDB server or
 * MusicBrainz. It also prints the titles and lengths of music files. Run parses the options and
 * picks one command function; each returns Ok, Failed, or Usage for bad arguments. Every disc
 * command first goes through ReadDisc, so a missing or unreadable source is reported the same way
 * everywhere. Both lookups share TakeTimeoutAndChoice for --timeout and --choose, then wait on
 * their client's signals before printing.
 */
#include "DiscTool.h"

#include "CDDBFreeDB.h"
#include "CDDBParser.h"
#include "CDDevice.h"
#include "CDText.h"
#include "DiscID.h"
#include "FreeDBSettings.h"
#include "MusicBrainzClient.h"
#include "SafeFiles.h"
#include "MusicFiles.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>

namespace DiscTool {

namespace {

// Printed for --help, and after any argument error, so it must stay in step with the options that
// Run registers.
const char *const UsageText =
    "Usage:\n"
    "  tarvik-disc drives\n"
    "  tarvik-disc toc DRIVE-OR-IMAGE\n"
    "  tarvik-disc id DRIVE-OR-IMAGE\n"
    "  tarvik-disc mbid DRIVE-OR-IMAGE\n"
    "  tarvik-disc lookup DRIVE-OR-IMAGE [--server HOST:PORT] [--user EMAIL] [--local FOLDER] [--save] [--choose N]\n"
    "                    [--timeout SECONDS]\n"
    "  tarvik-disc lookup DRIVE-OR-IMAGE --musicbrainz [--mb-server URL] [--art-server URL] [--art FOLDER]\n"
    "                    [--user EMAIL] [--choose N] [--timeout SECONDS]\n"
    "  tarvik-disc cdtext DRIVE-OR-IMAGE\n"
    "  tarvik-disc files PATH... [--art FOLDER]\n"
    "\n"
    "DRIVE-OR-IMAGE is a CD device (such as /dev/sr0) or a disc image: a cue sheet or a cdrdao toc file.\n"
    "drives lists the CD drives, toc the tracks of a disc, id its CDDB disc identifier and query,\n"
    "mbid its MusicBrainz disc id and TOC string; lookup looks in the local CDDB folder first, then\n"
    "asks the server; with --musicbrainz it asks MusicBrainz (the disc id, then the TOC) instead,\n"
    "keeping what it fetched in the user's cache folder.\n"
    "cdtext prints the titles the disc carries (CD-Text, or the text lines of a cue sheet).\n"
    "files prints the titles and lengths of music files (FLAC, MP3, Ogg Vorbis, Opus, M4A, WAV);\n"
    "PATH is a music file, a folder of them or a playlist (.m3u, .m3u8, .pls).\n"
    "\n"
    "Options:\n"
    "  --server HOST:PORT  CDDB server (default gnudb.gnudb.org:8880)\n"
    "  --user EMAIL        e-mail address sent to the server\n"
    "  --local FOLDER      local CDDB folder, looked in before the server\n"
    "  --save              write the entry found into the local folder\n"
    "  --choose N          when the server offers several discs they are listed and the first\n"
    "                      is taken; take match N instead\n"
    "  --musicbrainz       look the disc up in MusicBrainz\n"
    "  --mb-server URL     MusicBrainz server (default https://musicbrainz.org)\n"
    "  --art-server URL    Cover Art Archive server (default https://coverartarchive.org)\n"
    "  --art FOLDER        lookup --musicbrainz: write the release's front and back pictures there\n"
    "                      (front.EXT, back.EXT); files: write the album's picture there as front.EXT\n"
    "  --timeout SECONDS   longest wait for the connection and for each reply (default 15 and\n"
    "                      20 seconds); the whole exchange may take three times as long (default 60)\n"
    "  -h, --help          show this help\n"
    "  -v, --version       show the version\n";

// Each field is zero-padded to two digits, so 2, 5, 7 gives "02:05:07".
QString Msf(int m, int s, int f)
{
    return QStringLiteral("%1:%2:%3")
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(f, 2, 10, QLatin1Char('0'));
}

// Has three outcomes. Any track at all means success. A reason filled in by ReadToc means the
// source was parsed and rejected. Otherwise the message depends on whether the path exists: an
// existing drive with no readable table of contents, or a path that is not there at all.
bool ReadDisc(const QString &source, TCDToc &toc, QTextStream &err)
{
    QString notADisc;
    toc = ReadToc(source, &notADisc);
    if (toc.NumTracks > 0)
        return true;
    if (!notADisc.isEmpty()) {
        // ShownText is applied to the reason before printing, as with the other text from the disc
        // in this file.
        err << QStringLiteral("%1 is not a valid disc: %2\n").arg(source, ShownText(notADisc));
        return false;
    }
    err << (QFileInfo::exists(source) ? QStringLiteral("No disc found in %1: no readable table of contents\n").arg(source)
                                      : QStringLiteral("No such drive or disc image: %1\n").arg(source));
    return false;
}

// Prints one line per track with its start time and kind, then the lead-out, which marks the end
// of the last track.
int Toc(const QString &source, QTextStream &out, QTextStream &err)
{
    TCDToc toc;
    if (!ReadDisc(source, toc, err))
        return Failed;
    for (int i = 0; i < toc.NumTracks; ++i) {
        const TTocEntry &e = toc.TocTracks[i];
        // Track numbers are one-based and two digits wide, so the first track prints as "Track
        // 01".
        out << QStringLiteral("Track %1  %2  %3\n")
                   .arg(i + 1, 2, 10, QLatin1Char('0'))
                   .arg(Msf(e.Minute, e.Second, e.Frame), e.IsAudio ? QStringLiteral("audio") : QStringLiteral("data"));
    }
    out << QStringLiteral("Lead-out  %1\n").arg(Msf(toc.LeadOut.Minute, toc.LeadOut.Second, toc.LeadOut.Frame));
    return Ok;
}

// Prints the CDDB disc id, then the query line built from that same id and the TOC.
int Id(const QString &source, QTextStream &out, QTextStream &err)
{
    TCDToc toc;
    if (!ReadDisc(source, toc, err))
        return Failed;
    const QString id = ComputeDiscID(toc);
    out << id << '\n' << BuildDiscIdQuery(toc, id) << '\n';
    return Ok;
}

// The MusicBrainz id is computed from the audio tracks only, so a disc with no audio tracks has an
// empty id and is reported as a failure.
int MbId(const QString &source, QTextStream &out, QTextStream &err)
{
    TCDToc toc;
    if (!ReadDisc(source, toc, err))
        return Failed;
    const TMusicBrainzDisc disc = MusicBrainzDiscOf(toc);
    if (disc.Id.isEmpty()) {
        err << "No audio tracks on " << source << ": there is no MusicBrainz disc id\n";
        return Failed;
    }
    out << disc.Id << '\n' << disc.TocString << '\n';
    return Ok;
}

// Waits for the client's answer (it may have come already, from the cache).
void WaitFor(TMusicBrainzClient &client)
{
    // The cache may already have emitted the answer during the call that started the request;
    // entering the loop then would wait for a signal that never comes.
    if (!client.Busy())
        return;
    QEventLoop loop;
    // Any one of the four outcome signals ends the wait, so callers must check which outcome
    // happened afterwards.
    for (auto signal : {&TMusicBrainzClient::OnReleasesFound, &TMusicBrainzClient::OnDiscNotFound,
                        &TMusicBrainzClient::OnError, &TMusicBrainzClient::OnArtFetched})
        QObject::connect(&client, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

// Copies a cached picture to folder/base.EXT through the safe writer.
bool CopyPicture(const QString &picture, const QString &folder, const QString &base, QTextStream &out, QTextStream &err)
{
    QByteArray bytes;
    // The read is bounded by the client's picture size limit, so an oversized cached file is
    // refused instead of loaded.
    if (SafeFiles::ReadRegularFile(picture, TMusicBrainzClient::MaxPictureBytes, bytes) != SafeFiles::TReadStatus::Ok) {
        err << "Cannot read " << picture << '\n';
        return false;
    }
    // The folder is split into its parent path and its own name for the writer. For example, "art"
    // under /home/x gives parent /home/x and folder name "art", and the file becomes
    // /home/x/art/front.jpg.
    const QFileInfo target(QDir(folder).absolutePath());
    const QString name = base + QLatin1Char('.') + QFileInfo(picture).suffix();
    QString error;
    // A root folder has an empty file name and is refused here before the writer is called.
    if (target.fileName().isEmpty()
        || !SafeFiles::WriteFileInFolder(target.absolutePath(), target.fileName(), name, bytes, error)) {
        // When the writer gave no reason, a generic message naming the folder is shown instead.
        err << (error.isEmpty() ? QStringLiteral("Cannot write into %1").arg(folder) : error) << '\n';
        return false;
    }
    out << "Picture: " << QDir(target.absoluteFilePath()).filePath(name) << '\n';
    return true;
}

// --timeout (the connection and each reply; the whole exchange three times
// as long) and --choose, alike for both kinds of lookup. False, with the
// reason on err, for a value out of range.
template <class TClient>
bool TakeTimeoutAndChoice(const QCommandLineParser &parser, QTextStream &err, TClient &client, int &choose)
{
    if (parser.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        const double seconds = parser.value(QStringLiteral("timeout")).toDouble(&ok);
        // Writing !(seconds > 0) rather than seconds <= 0 also rejects NaN, alongside zero and
        // negative values.
        if (!ok || !(seconds > 0) || seconds > 3600) {
            err << "--timeout needs a number of seconds (up to 3600)\n";
            return false;
        }
        // The result is clamped to at least 1 ms, so a tiny value such as 0.0001 does not become
        // 0. Then 2.5 seconds gives 2500 ms for the connection and each reply, and 7500 ms for the
        // whole exchange.
        const int ms = qMax(1, int(seconds * 1000));
        client.ConnectTimeout = client.ReplyTimeout = ms;
        client.ExchangeTimeout = 3 * ms;
    }
    if (parser.isSet(QStringLiteral("choose"))) {
        bool ok = false;
        // choose stays at its caller's default of 1 when the option is absent; it is one-based
        // here and turned into an index by the callers.
        choose = parser.value(QStringLiteral("choose")).toInt(&ok);
        if (!ok || choose < 1) {
            err << "--choose needs a match number from 1\n";
            return false;
        }
    }
    return true;
}

int MusicBrainzLookup(const QString &source, const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    // Only the user name is taken from the CDDB settings; it serves as the contact when --user is
    // not given.
    const TFreeDBSettings settings = ReadFreeDBSettings();
    const TMusicBrainzSettings servers = ReadMusicBrainzSettings();
    TMusicBrainzClient client;
    client.ClientVersion = QStringLiteral(TARVIK_VERSION);
    client.Server = parser.isSet(QStringLiteral("mb-server")) ? parser.value(QStringLiteral("mb-server"))
                                                               : servers.Server;
    client.ArtServer = parser.isSet(QStringLiteral("art-server")) ? parser.value(QStringLiteral("art-server"))
                                                                   : servers.ArtServer;
    // Both addresses are checked before any disc is read, and an unusable one counts as a usage
    // error.
    for (const QString &server : {client.Server, client.ArtServer}) {
        QString error;
        if (!TMusicBrainzClient::ServerUsable(server, &error)) {
            err << error << '\n';
            return Usage;
        }
    }
    // The contact falls back from --user, to the saved user name, to $USER@localhost, and finally
    // to tarvik@localhost when USER is unset.
    client.Contact = parser.isSet(QStringLiteral("user")) ? parser.value(QStringLiteral("user")) : settings.UserName;
    if (client.Contact.isEmpty())
        client.Contact = qEnvironmentVariable("USER", QStringLiteral("tarvik")) + QStringLiteral("@localhost");
    int choose = 1;
    if (!TakeTimeoutAndChoice(parser, err, client, choose))
        return Usage;
    TCDToc toc;
    if (!ReadDisc(source, toc, err))
        return Failed;
    const TMusicBrainzDisc disc = MusicBrainzDiscOf(toc);
    if (disc.Id.isEmpty()) {
        err << "No audio tracks on " << source << ": there is no MusicBrainz disc id\n";
        return Failed;
    }
    bool notFound = false;
    // The connection is made before LookUp, because a cached answer can be emitted synchronously
    // inside that call.
    QObject::connect(&client, &TMusicBrainzClient::OnDiscNotFound, &client, [&] { notFound = true; });
    client.LookUp(disc);
    WaitFor(client);
    if (notFound) {
        err << "Disc not found in MusicBrainz: " << disc.Id << '\n';
        return Failed;
    }
    // No releases and no not-found signal means the request failed, so the client's error text is
    // reported.
    if (client.Releases().isEmpty()) {
        err << client.ErrorText() << '\n';
        return Failed;
    }
    const QList<TMusicBrainzRelease> &releases = client.Releases();
    // With several releases, all are listed and the one numbered by --choose (default 1) is taken.
    // With a single release, only 1 is valid.
    if (releases.size() > 1) {
        out << "Multiple matches:\n";
        for (int i = 0; i < releases.size(); ++i) {
            const TMusicBrainzRelease &r = releases[i];
            out << QStringLiteral("  %1. %2 - %3 (%4 %5, disc %6 of %7) %8\n")
                       .arg(i + 1)
                       .arg(r.Artist, r.Title, r.Date, r.Country)
                       .arg(r.MediumPosition)
                       .arg(r.MediumCount)
                       .arg(r.Id);
        }
        if (choose > releases.size()) {
            err << "There is no match " << choose << '\n';
            return Usage;
        }
        out << "Taking match " << choose << "\n\n";
    } else if (choose > 1) {
        err << "There is no match " << choose << '\n';
        return Usage;
    }
    const TMusicBrainzRelease release = releases[choose - 1];
    out << "Artist: " << release.Artist << '\n'
        << "Title: " << release.Title << '\n'
        << "Year: " << release.Year << '\n'
        << "Disc ID: " << disc.Id << '\n';
    for (int i = 0; i < release.Tracks.size(); ++i) {
        out << QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0')) << release.Tracks[i];
        // QList::value gives 0 for an index past the end, so tracks without a known length, or
        // beyond the length list, print no time.
        if (release.TrackSeconds.value(i) > 0)
            out << "  " << TrackTimeText(release.TrackSeconds[i]);
        out << '\n';
    }
    if (!parser.isSet(QStringLiteral("art")))
        return Ok;
    const QString folder = parser.value(QStringLiteral("art"));
    // The art fetch reuses the same client, so WaitFor again returns on whichever outcome signal
    // comes first.
    client.FetchArt(release.Id, true);
    WaitFor(client);
    bool copied = true;
    if (!client.FrontPicture().isEmpty())
        copied = CopyPicture(client.FrontPicture(), folder, QStringLiteral("front"), out, err) && copied;
    if (!client.BackPicture().isEmpty())
        copied = CopyPicture(client.BackPicture(), folder, QStringLiteral("back"), out, err) && copied;
    if (!client.ArtErrorText().isEmpty())
        err << client.ArtErrorText() << '\n';
    // Success needs a front picture and every attempted copy to have worked; a release with only a
    // back picture counts as failed.
    return copied && !client.FrontPicture().isEmpty() ? Ok : Failed;
}

// Category is passed through ShownText before printing; the other fields print as they are.
void PrintDisc(const TCDDBDisc &disc, QTextStream &out)
{
    out << "Artist: " << disc.Artist << '\n'
        << "Title: " << disc.Title << '\n'
        << "Year: " << disc.Year << '\n'
        << "Genre: " << disc.Genre << '\n'
        << "Category: " << ShownText(disc.Category) << '\n'
        << "Disc ID: " << disc.DiscID << '\n';
    for (int i = 0; i < disc.TrackCount; ++i)
        out << QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0')) << disc.TrackTitles[i] << '\n';
}

int Lookup(const QString &source, const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    TCDDBFreeDB client;
    // The client is configured fully before QueryDisc. A server given without a colon keeps the
    // default port.
    client.SilentMode = true;
    client.ClientName = QStringLiteral("Tarvik");
    client.ClientVersion = QStringLiteral("1.14");

    if (parser.isSet(QStringLiteral("server"))) {
        const QString server = parser.value(QStringLiteral("server"));
        // The last colon splits host from port, so "example:8880" gives port 8880. "host:" fails
        // toInt and ":8880" leaves an empty host; both are rejected as usage errors.
        const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
        bool ok = true;
        const int port = colon < 0 ? TCDDBFreeDB::DefaultPort : server.mid(colon + 1).toInt(&ok);
        const QString host = colon < 0 ? server : server.left(colon);
        if (host.isEmpty() || !ok || port < 1 || port > 65535) {
            err << "Invalid server \"" << server << "\": expected HOST:PORT\n";
            return Usage;
        }
        client.CDDBServerName = host;
        client.CDDBServerPort = port;
    }
    // Unlike the MusicBrainz lookup, this does not consult the saved settings: it is --user, or
    // else $USER@localhost.
    client.UserName = parser.isSet(QStringLiteral("user"))
                          ? parser.value(QStringLiteral("user"))
                          : qEnvironmentVariable("USER", QStringLiteral("tarvik")) + QStringLiteral("@localhost");
    client.LocalCDDB = parser.value(QStringLiteral("local"));
    const bool save = parser.isSet(QStringLiteral("save"));
    // Saving writes into the local CDDB folder, so --save without --local is a usage error.
    if (save && client.LocalCDDB.isEmpty()) {
        err << "--save needs --local FOLDER\n";
        return Usage;
    }
    int choose = 1;
    if (!TakeTimeoutAndChoice(parser, err, client, choose))
        return Usage;

    // The TOC is read here only to validate the source early with ReadDisc's messages; the client
    // then registers the same source itself.
    TCDToc toc;
    if (!ReadDisc(source, toc, err))
        return Failed;
    client.SelectCDDrive(client.AddDiscImage(source));

    bool read = false;
    bool notFound = false;
    bool badChoice = false;
    QObject::connect(&client, &TCDDBFreeDB::OnReadDiscInfo, &client, [&] { read = true; });
    QObject::connect(&client, &TCDDBFreeDB::OnDiscNotFound, &client, [&] { notFound = true; });
    // Runs during QueryDisc when the server offers several discs. It lists them and picks
    // --choose's match, or cancels and flags badChoice when the number exceeds the list.
    QObject::connect(&client, &TCDDBFreeDB::OnMultipleDiscsFound, &client, [&] {
        const QList<tDiscResult> &matches = client.Matches();
        out << "Multiple matches:\n";
        for (int i = 0; i < matches.size(); ++i)
            out << QStringLiteral("  %1. %2 %3 %4\n").arg(i + 1).arg(ShownText(matches[i].Category),
                                                                       ShownText(matches[i].DiscID), matches[i].DiscTitle);
        if (choose > matches.size()) {
            badChoice = true;
            client.CancelMatches();
            return;
        }
        out << "Taking match " << choose << "\n\n";
        client.ChooseMatch(choose - 1);
    });

    // The handlers above set read, notFound and badChoice while this call runs; the checks below
    // rely on them being settled by the time it returns.
    client.QueryDisc();
    // Flushing puts any match list already printed onto standard output before the error text
    // below is written.
    out.flush();
    if (!client.ErrorText().isEmpty()) {
        // CDDB server replies use CRLF line ends, which are turned into plain newlines for the
        // terminal.
        err << client.ErrorText().replace(QLatin1String("\r\n"), QLatin1String("\n")) << '\n';
        return Failed;
    }
    if (badChoice) {
        err << "There is no match " << choose << '\n';
        return Usage;
    }
    // Not being told about a read is treated like not found, so every outcome without disc info
    // reports the disc id.
    if (notFound || !read) {
        err << "Disc not found: " << client.DiscID() << '\n';
        return Failed;
    }
    PrintDisc(client.CDDBDisc(), out);
    // An entry that came from the local folder is not written back to it.
    if (save && !client.LocalHit()) {
        if (!client.SaveLocalCopy()) {
            err << client.ErrorText() << '\n';
            return Failed;
        }
        out << "Saved: " << client.CDDBDisc().FileName << '\n';
    }
    return Ok;
}

int CdText(const QString &source, QTextStream &out, QTextStream &err)
{
    TDiscText text;
    QString reason;
    if (!ReadDiscText(source, text, &reason)) {
        err << source << ": " << ShownText(reason) << '\n';
        return Failed;
    }
    // A source that was read successfully but carried no titles is still reported as a failure.
    if (text.IsEmpty()) {
        err << "No CD-Text in " << source << '\n';
        return Failed;
    }
    out << "Artist: " << text.Performer << '\n' << "Title: " << text.Title << '\n';
    const QStringList lines = DiscTextLines(text);
    // Each track's own number is printed, not the line index, so a disc whose text starts at a
    // later track keeps its numbering.
    for (int i = 0; i < lines.size(); ++i)
        out << QStringLiteral("%1. ").arg(text.Tracks[i].Number, 2, 10, QLatin1Char('0')) << lines[i] << '\n';
    return Ok;
}

QString MinutesSeconds(int seconds)
{
    // Minutes are not padded; seconds are, so 125 gives "2:05" and 3605 gives "60:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int Files(const QStringList &paths, const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const TMusicAlbum album = ReadMusicFiles(paths);
    // Problems with single files are reported but do not stop the listing; only an album with no
    // readable tracks fails.
    for (const QString &problem : album.Problems)
        err << problem << '\n';
    if (album.Tracks.isEmpty()) {
        err << "No music files could be read\n";
        return Failed;
    }
    out << "Artist: " << album.Artist << '\n' << "Title: " << album.Title << '\n' << "Year: " << album.Year << '\n';
    const QStringList lines = album.TrackLines();
    int total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int seconds = album.Tracks[i].Seconds;
        // The total is the sum of the per-track seconds as listed, formatted the same way as each
        // track.
        total += seconds;
        out << QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0')) << lines[i] << "  " << MinutesSeconds(seconds)
            << '\n';
    }
    out << "Total: " << MinutesSeconds(total) << '\n';
    if (!parser.isSet(QStringLiteral("art")))
        return Ok;
    QString written;
    QStringList problems;
    const bool ok = WriteAlbumPicture(album, parser.value(QStringLiteral("art")), QStringLiteral("front"), &written,
                                      &problems);
    for (const QString &problem : problems)
        err << problem << '\n';
    if (!ok) {
        // The extra message is added only when the album had no picture at all; otherwise the
        // writer's own problems explain the failure.
        if (album.Pictures.isEmpty())
            err << "No picture found for the album\n";
        return Failed;
    }
    out << "Picture: " << written << '\n';
    return Ok;
}

} // namespace

int Run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Disc information for Tarvik"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("server"), QStringLiteral("CDDB server"), QStringLiteral("HOST:PORT")},
        {QStringLiteral("user"), QStringLiteral("E-mail address sent to the server"), QStringLiteral("EMAIL")},
        {QStringLiteral("local"), QStringLiteral("Local CDDB folder"), QStringLiteral("FOLDER")},
        {QStringLiteral("save"), QStringLiteral("Save the entry found in the local folder")},
        {QStringLiteral("choose"), QStringLiteral("Match to take when several are offered"), QStringLiteral("N")},
        {QStringLiteral("timeout"), QStringLiteral("Longest wait for the server"), QStringLiteral("SECONDS")},
        {QStringLiteral("musicbrainz"), QStringLiteral("Look the disc up in MusicBrainz")},
        {QStringLiteral("mb-server"), QStringLiteral("MusicBrainz server"), QStringLiteral("URL")},
        {QStringLiteral("art-server"), QStringLiteral("Cover Art Archive server"), QStringLiteral("URL")},
        {QStringLiteral("art"), QStringLiteral("Folder for the album's pictures"), QStringLiteral("FOLDER")},
    });
    // Any parse error prints the usage text as well, and counts as a usage error.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n\n" << UsageText;
        return Usage;
    }
    // --help and --help-all print the same usage text.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        out << UsageText;
        return Ok;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << "tarvik-disc " << TARVIK_VERSION << '\n';
        return Ok;
    }
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const bool needsSource = command == QLatin1String("toc") || command == QLatin1String("id")
                             || command == QLatin1String("mbid") || command == QLatin1String("lookup")
                             || command == QLatin1String("cdtext");
    // drives takes no further arguments. It still lists what was found and returns Ok when some
    // drives did not answer, with a warning on err.
    if (command == QLatin1String("drives") && args.size() == 1) {
        TCDDrives drives;
        const bool inquired = EnumerateCDDrives(drives);
        for (const QString &line : ListCDDrives(drives))
            out << line << '\n';
        if (!inquired)
            err << "Some drives did not answer their inquiry\n";
        return Ok;
    }
    // files is the only command taking several paths; every argument after the command is passed
    // on.
    if (command == QLatin1String("files") && args.size() >= 2)
        return Files(args.mid(1), parser, out, err);
    // The remaining commands take exactly one drive or image. An unknown or missing command gets
    // the usage text.
    if (!needsSource || args.size() != 2) {
        err << UsageText;
        return Usage;
    }
    // These four return before the option checks below, so lookup options given to them are
    // ignored without a message.
    if (command == QLatin1String("toc"))
        return Toc(args[1], out, err);
    if (command == QLatin1String("id"))
        return Id(args[1], out, err);
    if (command == QLatin1String("cdtext"))
        return CdText(args[1], out, err);
    if (command == QLatin1String("mbid"))
        return MbId(args[1], out, err);
    const bool musicBrainz = parser.isSet(QStringLiteral("musicbrainz"));
    // MusicBrainz-only options without --musicbrainz are rejected rather than ignored.
    for (const char *option : {"mb-server", "art-server", "art"})
        if (!musicBrainz && parser.isSet(QLatin1String(option))) {
            err << "--" << option << " needs --musicbrainz\n";
            return Usage;
        }
    if (musicBrainz) {
        // Likewise, options that only the CDDB lookup reads are rejected when --musicbrainz is
        // set.
        for (const char *option : {"server", "local", "save"})
            if (parser.isSet(QLatin1String(option))) {
                err << "--" << option << " is for CDDB lookups, not with --musicbrainz\n";
                return Usage;
            }
        return MusicBrainzLookup(args[1], parser, out, err);
    }
    return Lookup(args[1], parser, out, err);
}

} // namespace DiscTool
