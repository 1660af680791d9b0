/*
 * Runs one disc lookup or picture fetch at a time as a small state machine keyed by FStage. LookUp
 * and FetchArt set the stage. Send and SendNow pace MusicBrainz requests through a clock shared by
 * every client. StartReply opens a reply whose headers, data and end come back to ReplyHeaders,
 * ReplyData and ReplyFinished, and Answered routes the status and body by stage to DiscAnswered,
 * ListingAnswered or PictureAnswered. Four single-shot timers split the waiting: the queue timer
 * delays sends and retries, the header and reply timers bound one request, and the exchange timer
 * bounds the whole run. Every path ends in Finish or Fail, which stop the timers, set the stage to
 * Idle and emit the closing signal.
 */
#include "MusicBrainzClient.h"

#include "PictureLimits.h"
#include "SafeFiles.h"
#include "VelImgUtils.h"
#include "uResource.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Subfolders of CacheFolder: disc answers go under the first, art listings and pictures under the
// second, so the two kinds of names never meet.
const QString DiscFolder = QStringLiteral("musicbrainz");
const QString ArtFolder = QStringLiteral("coverart");
constexpr int MaxRedirects = 5;
// Caps a server's Retry-After, so a reply asking for 300 seconds is retried after 60.
constexpr int MaxRetryAfterSeconds = 60;
// How much of a picture is looked at for its size before giving up on
// knowing it early.
constexpr qint64 ProbeBytes = qint64(256) << 10;
// The formats a fetched picture may be kept in, and the extensions CachedPicture tries, in this
// order; UsePicture turns the reader's jpeg into jpg before matching.
const char *const PictureExtensions[] = {"jpg", "png", "gif", "webp", "bmp", "tiff"};

// When the MusicBrainz server was last asked, for every client of the
// program: the service allows one request a second from one program.
struct TRequestClock {
    // An elapsed-time clock, so a change of the wall clock neither skips nor stretches the pause.
    QElapsedTimer Clock;
    // -1 until the first request, so the first request is never delayed.
    qint64 LastSent = -1;
    TRequestClock() { Clock.start(); }
};
// A function-local static: built on first use and shared by every TMusicBrainzClient in the
// process.
TRequestClock &RequestClock()
{
    static TRequestClock clock;
    return clock;
}

// Accepts the 8-4-4-4-12 hex form in either case; FetchArt lower-cases the id before it goes into
// the archive's address.
bool IsReleaseId(const QString &id)
{
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}$"));
    return uuid.match(id).hasMatch();
}

// The id becomes a cache file name and part of a URL path, so besides the character set and the
// length of 1 to 64 it must also pass IsPlainName.
bool IsDiscId(const QString &id)
{
    static const QRegularExpression discId(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    return discId.match(id).hasMatch() && SafeFiles::IsPlainName(id);
}

QString Trimmed(QString server)
{
    server = server.trimmed();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server;
}

// Scheme and host are compared without regard to case; port(0) reads an absent port as 0 on both
// sides.
bool SameServer(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(0) == b.port(0);
}

// True only for a valid URL with a host and the http or https scheme.
bool IsWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

// The network manager and the four timers are children of this object, so they are deleted with
// it.
TMusicBrainzClient::TMusicBrainzClient(QObject *parent)
    : QObject(parent)
    , FNetwork(new QNetworkAccessManager(this))
    , FQueueTimer(new QTimer(this))
    , FHeaderTimer(new QTimer(this))
    , FReplyTimer(new QTimer(this))
    , FExchangeTimer(new QTimer(this))
{
    // Starts as this build's version; the owner may overwrite it before a request.
    ClientVersion = QStringLiteral(TARVIK_VERSION);
    // Redirects are decided here, one by one; nothing is kept between runs
    // but the cache folder.
    FNetwork->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Without a cookie jar, no cookie is stored from one reply or sent with the next.
    FNetwork->setCookieJar(nullptr);
    // Single-shot: each timer fires once per start, and start() on a running timer restarts it
    // with the new interval.
    for (QTimer *timer : {FQueueTimer, FHeaderTimer, FReplyTimer, FExchangeTimer})
        timer->setSingleShot(true);
    // The queue timer resumes a delayed send or a retry; both per-request timers report through
    // ReplyTimedOut, which tells them apart by sender.
    connect(FQueueTimer, &QTimer::timeout, this, &TMusicBrainzClient::SendNow);
    connect(FHeaderTimer, &QTimer::timeout, this, &TMusicBrainzClient::ReplyTimedOut);
    connect(FReplyTimer, &QTimer::timeout, this, &TMusicBrainzClient::ReplyTimedOut);
    connect(FExchangeTimer, &QTimer::timeout, this, &TMusicBrainzClient::ExchangeTimedOut);
}

TMusicBrainzClient::~TMusicBrainzClient()
{
    // Aborts and disconnects a reply still in flight; no signal of this client follows.
    StopReply();
}

QString TMusicBrainzClient::DefaultCacheFolder()
{
    // An empty location gives an empty folder, which switches caching off, since CacheFolder
    // starts from this value.
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return root.isEmpty() ? QString() : root + QStringLiteral("/Renvald/Tarvik");
}

QString TMusicBrainzClient::UserAgent() const
{
    return QStringLiteral("Tarvik/%1 ( %2 )").arg(ClientVersion, OneLine(Contact));
}

// Parsed strictly after trimming. Besides being http or https with a host, the address may carry
// no query, fragment or user info, since paths are appended to it and a query or fragment would
// swallow them. The message quotes the text as given, untrimmed.
bool TMusicBrainzClient::ServerUsable(const QString &server, QString *error)
{
    const QUrl url(Trimmed(server), QUrl::StrictMode);
    const bool usable = IsWebAddress(url) && url.query().isEmpty() && url.fragment().isEmpty()
                        && url.userInfo().isEmpty();
    if (!usable && error)
        *error = Str(11225).arg(server);
    return usable;
}

// ---- the lookup -----------------------------------------------------------

void TMusicBrainzClient::LookUp(const TMusicBrainzDisc &disc)
{
    // A running lookup or fetch is dropped silently first, so one client never answers two
    // requests.
    Abort();
    FDisc = disc;
    FReleases.clear();
    FFromCache = false;
    FErrorText.clear();
    // Checked before the cache is read, since the id becomes a file name.
    if (!IsDiscId(disc.Id) || disc.TrackCount < 1) {
        FErrorText = Str(11230);
        emit OnError();
        return;
    }
    QByteArray cached;
    // A cached answer counts only if it still parses to at least one release for this disc;
    // otherwise the network is asked, and a new answer with releases is written under the same
    // name.
    if (ReadCache(DiscFolder, disc.Id + QStringLiteral(".json"), cached)) {
        QList<TMusicBrainzRelease> releases;
        if (ParseDiscReleases(cached, disc, releases, nullptr) && !releases.isEmpty()) {
            FReleases = releases;
            FFromCache = true;
            emit OnReleasesFound();
            return;
        }
    }
    QString error;
    // Checked only after the cache, so a cached disc is found even with an unusable server
    // setting.
    if (!ServerUsable(Server, &error)) {
        FErrorText = error;
        emit OnError();
        return;
    }
    // The exchange timer spans both the id request and the table-of-contents request, pauses
    // included.
    FStage = TStage::DiscId;
    FExchangeTimer->start(ExchangeTimeout);
    Send(QUrl(Trimmed(Server) + QStringLiteral("/ws/2/discid/") + disc.Id
              + QStringLiteral("?inc=recordings+artist-credits&fmt=json")));
}

void TMusicBrainzClient::DiscAnswered(int status, const QByteArray &body)
{
    // A 200 that fails to parse fails the lookup; a 200 with releases is cached and finishes; a
    // 200 without releases and a 404 both fall through to the second try; any other status fails.
    if (status == 200) {
        QList<TMusicBrainzRelease> releases;
        QString error;
        if (!ParseDiscReleases(body, FDisc, releases, &error)) {
            Fail(error);
            return;
        }
        if (!releases.isEmpty()) {
            FReleases = releases;
            WriteCache(DiscFolder, FDisc.Id + QStringLiteral(".json"), body);
            Finish(true);
            return;
        }
    } else if (status != 404) {
        Fail(Str(11235).arg(FUrl.host()).arg(status));
        return;
    }
    // Not known by its id (or known without a release): once more by the
    // table of contents, which finds releases of a slightly different pressing.
    if (FStage == TStage::DiscId) {
        // Only from the DiscId stage, so an empty answer to the Toc request ends in OnDiscNotFound
        // instead of a third request.
        FStage = TStage::Toc;
        QString toc = FDisc.TocString;
        // Blanks become plus signs in the query, e.g. "1 2 300 150" becomes "1+2+300+150".
        toc.replace(QLatin1Char(' '), QLatin1Char('+'));
        Send(QUrl(Trimmed(Server) + QStringLiteral("/ws/2/discid/-?toc=") + toc
                  + QStringLiteral("&inc=recordings+artist-credits&cdstubs=no&fmt=json")));
        return;
    }
    Finish(false);
}

// The signal depends on the stage before the reset: every picture stage gives OnArtFetched
// whatever found says, and the disc stages give OnReleasesFound or OnDiscNotFound.
void TMusicBrainzClient::Finish(bool found)
{
    StopReply();
    FExchangeTimer->stop();
    FQueueTimer->stop();
    const TStage stage = FStage;
    // Idle is set before emitting, so Busy() is already false in the slots and a slot may start a
    // new run.
    FStage = TStage::Idle;
    // Clears the status line; Status emits OnStatus only when the text changes.
    Status(QString());
    if (stage == TStage::Listing || stage == TStage::Front || stage == TStage::Back)
        emit OnArtFetched();
    else if (found)
        emit OnReleasesFound();
    else
        emit OnDiscNotFound();
}

void TMusicBrainzClient::Fail(const QString &text)
{
    // In picture stages only the first error is kept. A failed front still lets the back be
    // fetched while the exchange time lasts; otherwise the fetch finishes with what it has. Disc
    // stages stop everything and emit OnError with the text.
    if (FStage == TStage::Listing || FStage == TStage::Front || FStage == TStage::Back) {
        // A picture that cannot be had costs only that picture.
        if (FArtErrorText.isEmpty())
            FArtErrorText = text;
        StopReply();
        // After ExchangeTimedOut the single-shot exchange timer is no longer active, so a
        // timed-out run finishes instead of starting the back picture.
        if (FStage == TStage::Front && FWantBack && FListing.Back.Present() && FExchangeTimer->isActive())
            NextPicture();
        else
            Finish(false);
        return;
    }
    StopReply();
    FExchangeTimer->stop();
    FQueueTimer->stop();
    FStage = TStage::Idle;
    FErrorText = text;
    Status(QString());
    emit OnError();
}

// Emits nothing. The last run's releases, pictures and error texts stay until LookUp or FetchArt
// clears them.
void TMusicBrainzClient::Abort()
{
    StopReply();
    FQueueTimer->stop();
    FExchangeTimer->stop();
    FStage = TStage::Idle;
}

void TMusicBrainzClient::Status(const QString &text)
{
    if (text == FStatusMessage)
        return;
    FStatusMessage = text;
    emit OnStatus();
}

// ---- requests -------------------------------------------------------------

void TMusicBrainzClient::Send(const QUrl &url)
{
    // A new address starts its own count of retries and redirects; redirects and retries re-enter
    // through SendNow instead, which keeps both counts.
    FUrl = url;
    FRetries = 0;
    FRedirects = 0;
    // The thumbnail flag survives only into a picture stage, so a listing or disc request never
    // starts with it set.
    FUsingThumbnail = FUsingThumbnail && (FStage == TStage::Front || FStage == TStage::Back);
    SendNow();
}

void TMusicBrainzClient::SendNow()
{
    // Guards against a queued send firing after the run has ended.
    if (FStage == TStage::Idle)
        return;
    // Only MusicBrainz requests are paced. With a 1000 ms interval and the last request at 4200
    // ms, a call at 4700 ms waits 500 ms on the queue timer and comes back here. Art requests go
    // out at once.
    if (IsMusicBrainzRequest()) {
        TRequestClock &clock = RequestClock();
        const qint64 now = clock.Clock.elapsed();
        if (clock.LastSent >= 0 && now - clock.LastSent < RequestInterval) {
            FQueueTimer->start(int(clock.LastSent + RequestInterval - now));
            return;
        }
        // Taken when a request is let through, not when its answer comes.
        clock.LastSent = now;
    }
    StartReply();
}

void TMusicBrainzClient::StartReply()
{
    // Replaces any reply still open. The header timer stops at the first headers or data, the
    // reply timer only at the end.
    StopReply();
    QNetworkRequest request(FUrl);
    request.setRawHeader("User-Agent", UserAgent().toUtf8());
    const bool picture = FStage == TStage::Front || FStage == TStage::Back;
    request.setRawHeader("Accept", picture ? "image/*" : "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Always goes to the network, never to Qt's own cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    FBody.clear();
    // Each reply's picture is probed afresh.
    FProbed = false;
    Status(Str(11240).arg(FUrl.host()));
    FReply = FNetwork->get(request);
    connect(FReply, &QNetworkReply::metaDataChanged, this, &TMusicBrainzClient::ReplyHeaders);
    connect(FReply, &QNetworkReply::readyRead, this, &TMusicBrainzClient::ReplyData);
    connect(FReply, &QNetworkReply::finished, this, &TMusicBrainzClient::ReplyFinished);
    FHeaderTimer->start(ConnectTimeout);
    FReplyTimer->start(ReplyTimeout);
}

void TMusicBrainzClient::StopReply()
{
    FHeaderTimer->stop();
    FReplyTimer->stop();
    if (!FReply)
        return;
    QNetworkReply *reply = FReply;
    FReply = nullptr;
    // Disconnects before aborting, so aborting cannot call back into ReplyFinished; deleteLater
    // because the reply may be inside one of its own signals.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void TMusicBrainzClient::ReplyHeaders()
{
    if (!FReply)
        return;
    FHeaderTimer->stop();
    const bool picture = FStage == TStage::Front || FStage == TStage::Back;
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Refuses early when a 200 announces more than the limit for its kind: 4 MiB for JSON, 16 MiB
    // for pictures. Without a Content-Length the check falls to ReplyData.
    if (status == 200 && length.isValid() && length.toLongLong() > (picture ? MaxPictureBytes : MaxJsonBytes))
        TooLarge();
}

void TMusicBrainzClient::ReplyData()
{
    if (!FReply)
        return;
    FHeaderTimer->stop();
    const bool picture = FStage == TStage::Front || FStage == TStage::Back;
    const qint64 limit = picture ? MaxPictureBytes : MaxJsonBytes;
    // Reads at most one byte past the limit in total, so going over is seen without holding more:
    // with 4194304 allowed and 4194000 held, at most 305 more bytes are read.
    FBody += FReply->read(limit + 1 - FBody.size());
    if (FBody.size() > limit) {
        TooLarge();
        return;
    }
    // Pictures are probed as they come in, until their size is known or the probe window has
    // passed.
    if (picture && !FProbed)
        ProbePicture();
}

void TMusicBrainzClient::ReplyFinished()
{
    QNetworkReply *reply = FReply;
    // Ignores a finished signal from any reply but the current one.
    if (!reply || sender() != reply)
        return;
    FHeaderTimer->stop();
    FReplyTimer->stop();
    const bool picture = FStage == TStage::Front || FStage == TStage::Back;
    const qint64 limit = picture ? MaxPictureBytes : MaxJsonBytes;
    FBody += reply->read(limit + 1 - FBody.size());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorString = reply->errorString();
    const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
    const QByteArray retryAfter = reply->rawHeader("Retry-After");
    // Everything needed was read off the reply before it is dropped.
    FReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();

    // Status 0 means no HTTP answer came, so the network error is reported.
    if (status == 0) {
        Fail(Str(11245).arg(FUrl.host(), errorString));
        return;
    }
    if (status >= 300 && status < 400 && status != 304) {
        if (!location.isValid() || location.isEmpty()) {
            Fail(Str(11235).arg(FUrl.host()).arg(status));
            return;
        }
        // Location is resolved against the current URL, so a relative target works.
        FollowRedirect(FUrl.resolved(location));
        return;
    }
    if (status == 503) {
        if (FRetries >= MaxRetries) {
            Fail(Str(11250).arg(FUrl.host()));
            return;
        }
        // With MaxRetries at 3, the fourth 503 in a row fails: the retries count 1, 2, 3, then the
        // check trips.
        ++FRetries;
        bool ok = false;
        // A missing or bad Retry-After gives 1 second.
        int seconds = retryAfter.trimmed().toInt(&ok);
        if (!ok || seconds < 0)
            seconds = 1;
        Status(Str(11255).arg(FUrl.host()));
        // The queue timer re-enters SendNow, so a MusicBrainz retry is still paced, and FUrl and
        // both counts are kept.
        FQueueTimer->start(qMin(seconds, MaxRetryAfterSeconds) * 1000);
        return;
    }
    if (status == 200 && FBody.size() > limit) {
        TooLarge();
        return;
    }
    Answered(status, FBody);
}

bool TMusicBrainzClient::FollowRedirect(const QUrl &target)
{
    // MusicBrainz stays on its own server; the Cover Art Archive sends its
    // files from elsewhere, over the web only.
    const bool allowed = IsWebAddress(target)
                         && (!IsMusicBrainzRequest() || SameServer(target, QUrl(Trimmed(Server))));
    if (!allowed) {
        Fail(Str(11260).arg(FUrl.host(), target.toDisplayString()));
        return false;
    }
    // Counted from the Send that began this request, so the sixth hop fails.
    if (++FRedirects > MaxRedirects) {
        Fail(Str(11265).arg(FUrl.host()));
        return false;
    }
    FUrl = target;
    // SendNow keeps both counts, and a MusicBrainz hop is paced like a new request.
    SendNow();
    return true;
}

void TMusicBrainzClient::TooLarge()
{
    // A picture too large for the program is taken as its thumbnail when
    // the archive has one; anything else too large is refused.
    StopReply();
    FBody.clear();
    const bool picture = FStage == TStage::Front || FStage == TStage::Back;
    const TCoverArtImage &image = FStage == TStage::Back ? FListing.Back : FListing.Front;
    // Only once per picture: a thumbnail that is still too large fails.
    if (picture && !FUsingThumbnail && !image.Thumbnail1200.isEmpty()) {
        FUsingThumbnail = true;
        Send(image.Thumbnail1200);
        return;
    }
    Fail(Str(11270).arg(FUrl.host()));
}

void TMusicBrainzClient::Answered(int status, const QByteArray &body)
{
    // Reached only with a status that is not 0, 503 or a 3xx other than 304.
    switch (FStage) {
    case TStage::DiscId:
    case TStage::Toc:
        DiscAnswered(status, body);
        break;
    case TStage::Listing:
        ListingAnswered(status, body);
        break;
    case TStage::Front:
    case TStage::Back:
        PictureAnswered(status, body);
        break;
    case TStage::Idle:
        break;
    }
}

void TMusicBrainzClient::ReplyTimedOut()
{
    const bool header = sender() == FHeaderTimer;
    // Whole seconds, at least 1: 15000 ms shows as 15, 500 ms as 1.
    const int seconds = qMax(1, (header ? ConnectTimeout : ReplyTimeout) / 1000);
    Fail(Str(header ? 11275 : 11280).arg(FUrl.host()).arg(seconds));
}

void TMusicBrainzClient::ExchangeTimedOut()
{
    Fail(Str(11285).arg(qMax(1, ExchangeTimeout / 1000)));
}

// ---- pictures -------------------------------------------------------------

void TMusicBrainzClient::FetchArt(const QString &releaseId, bool back)
{
    // Clears every picture result first, so files from an earlier release are never reported for
    // this one.
    Abort();
    FReleaseId = releaseId;
    FWantBack = back;
    FListing = {};
    FFrontPicture.clear();
    FBackPicture.clear();
    FArtErrorText.clear();
    FUsingThumbnail = false;
    // A malformed id ends at once with OnArtFetched and an error text; a picture fetch never emits
    // OnError.
    if (!IsReleaseId(releaseId)) {
        FArtErrorText = Str(11290);
        emit OnArtFetched();
        return;
    }
    // With every wanted picture already cached, no listing is needed.
    FFrontPicture = CachedPicture(releaseId + QStringLiteral("-front"));
    if (back)
        FBackPicture = CachedPicture(releaseId + QStringLiteral("-back"));
    if (!FFrontPicture.isEmpty() && (!back || !FBackPicture.isEmpty())) {
        emit OnArtFetched();
        return;
    }
    // The stage and the exchange timer are set before the cached listing is read, so NextPicture
    // and Fail treat what follows as a picture fetch.
    FStage = TStage::Listing;
    FExchangeTimer->start(ExchangeTimeout);
    QByteArray cached;
    // A cached listing saves the archive's listing request; only a missing or unparsable one is
    // fetched.
    if (ReadCache(ArtFolder, releaseId + QStringLiteral(".json"), cached)
        && ParseCoverArtListing(cached, FListing, nullptr)) {
        NextPicture();
        return;
    }
    QString error;
    if (!ServerUsable(ArtServer, &error)) {
        Fail(error);
        return;
    }
    Send(QUrl(Trimmed(ArtServer) + QStringLiteral("/release/") + releaseId.toLower()));
}

void TMusicBrainzClient::ListingAnswered(int status, const QByteArray &body)
{
    // A 404 fails with the same message NextPicture gives when no front is listed.
    if (status == 404) {
        Fail(Str(11295));
        return;
    }
    if (status != 200) {
        Fail(Str(11235).arg(FUrl.host()).arg(status));
        return;
    }
    QString error;
    if (!ParseCoverArtListing(body, FListing, &error)) {
        Fail(error);
        return;
    }
    // The listing is cached before any picture is fetched.
    WriteCache(ArtFolder, FReleaseId + QStringLiteral(".json"), body);
    NextPicture();
}

void TMusicBrainzClient::NextPicture()
{
    // Listing -> front -> back, each only when wanted, listed and not cached.
    TStage next = TStage::Idle;
    // From Listing, the front comes first when it is not cached and is listed. From Front, or from
    // Listing when the front is cached or absent, the back comes when wanted, listed and not
    // cached. E.g. front cached, back wanted and listed: Listing goes straight to Back.
    if (FStage == TStage::Listing && FFrontPicture.isEmpty() && FListing.Front.Present())
        next = TStage::Front;
    else if ((FStage == TStage::Listing || FStage == TStage::Front) && FWantBack && FBackPicture.isEmpty()
             && FListing.Back.Present())
        next = TStage::Back;
    if (next == TStage::Idle) {
        // The no-front message is set only when nothing else explains the missing front.
        if (FFrontPicture.isEmpty() && FArtErrorText.isEmpty() && !FListing.Front.Present())
            FArtErrorText = Str(11295);
        Finish(false);
        return;
    }
    FStage = next;
    const TCoverArtImage &image = next == TStage::Front ? FListing.Front : FListing.Back;
    // Takes the thumbnail when the listing gives no full image address.
    FUsingThumbnail = image.Image.isEmpty();
    QUrl url = FUsingThumbnail ? image.Thumbnail1200 : image.Image;
    // The listing may only send to the archive itself; its addresses are
    // written with http, and go over https when the archive is reached so.
    const QUrl art(Trimmed(ArtServer));
    if (IsWebAddress(url) && url.host().compare(art.host(), Qt::CaseInsensitive) == 0 && url.port(0) == art.port(0)
        && url.scheme() != art.scheme())
        url.setScheme(art.scheme());
    // Any other host is refused here; redirects answering this request go through FollowRedirect,
    // which accepts any web address for pictures.
    if (!IsWebAddress(url) || !SameServer(url, art)) {
        Fail(Str(11260).arg(art.host(), url.toDisplayString()));
        return;
    }
    Send(url);
}

bool TMusicBrainzClient::ProbePicture()
{
    // Tries to read the size from what has arrived. Until it can, the probe repeats on each chunk
    // and gives up once more than 256 KiB are held. A size over FrontCoverPixels on its longer
    // side, or one PictureSizeAllowed refuses, switches once to the 1200-pixel thumbnail:
    // 3000x3000 switches, 1400x1000 is kept.
    QBuffer buffer(&FBody);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid()) {
        FProbed = FBody.size() > ProbeBytes;
        return false;
    }
    FProbed = true;
    const TCoverArtImage &image = FStage == TStage::Back ? FListing.Back : FListing.Front;
    const bool larger = qMax(size.width(), size.height()) > FrontCoverPixels;
    if ((larger || !PictureSizeAllowed(size)) && !FUsingThumbnail && !image.Thumbnail1200.isEmpty()) {
        StopReply();
        FUsingThumbnail = true;
        Send(image.Thumbnail1200);
        return true;
    }
    return false;
}

void TMusicBrainzClient::PictureAnswered(int status, const QByteArray &body)
{
    if (status != 200) {
        Fail(Str(11235).arg(FUrl.host()).arg(status));
        return;
    }
    QString path;
    QString error;
    if (!UsePicture(body, path, error)) {
        Fail(error);
        return;
    }
    (FStage == TStage::Front ? FFrontPicture : FBackPicture) = path;
    NextPicture();
}

bool TMusicBrainzClient::UsePicture(const QByteArray &bytes, QString &path, QString &error)
{
    // A copy for the buffer, since QBuffer needs a non-const array; the original bytes are what
    // get written.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QString format = QString::fromLatin1(reader.canRead() ? reader.format() : QByteArray()).toLower();
    if (format == QLatin1String("jpeg"))
        format = QStringLiteral("jpg");
    bool known = false;
    for (const char *ext : PictureExtensions)
        known = known || format == QLatin1String(ext);
    QString sizeError;
    // The format must be one the reader recognises and PictureExtensions lists, and the size one
    // PictureSizeAllowed accepts.
    if (!known || !PictureSizeAllowed(reader.size(), &sizeError)) {
        error = Str(11300).arg(FUrl.host());
        return false;
    }
    // Without a cache folder a picture has nowhere to be kept and is refused, while JSON answers
    // only lose their caching.
    if (CacheFolder.isEmpty()) {
        error = Str(11305);
        return false;
    }
    // Named after the release, the side and the format, e.g. "<id>-front.jpg".
    const QString name = FReleaseId + (FStage == TStage::Back ? QStringLiteral("-back.") : QStringLiteral("-front.")) + format;
    QString writeError;
    if (!SafeFiles::WriteFileInFolder(CacheFolder, ArtFolder, name, bytes, writeError)) {
        error = writeError;
        return false;
    }
    path = CacheFolder + QLatin1Char('/') + ArtFolder + QLatin1Char('/') + name;
    // Through the program's own picture loader, small: what cannot be read
    // there is not handed on.
    const QImage check = ReadPicture(path, [](QSize own) { return own.scaled(64, 64, Qt::KeepAspectRatio); });
    // A file the program's own loader cannot read is removed, so CachedPicture never offers it
    // later.
    if (check.isNull()) {
        QFile::remove(path);
        path.clear();
        error = Str(11300).arg(FUrl.host());
        return false;
    }
    return true;
}

QString TMusicBrainzClient::CachedPicture(const QString &name) const
{
    // A linked art folder switches the cached-picture lookup off.
    if (CacheFolder.isEmpty() || SafeFiles::Inspect(CacheFolder + QLatin1Char('/') + ArtFolder).IsLink)
        return {};
    // Returns the first extension, in PictureExtensions order, whose file is a regular file and
    // not a link, within MaxPictureBytes, and loads.
    for (const char *ext : PictureExtensions) {
        const QString path = CacheFolder + QLatin1Char('/') + ArtFolder + QLatin1Char('/') + name + QLatin1Char('.')
                             + QLatin1String(ext);
        const SafeFiles::TFileInfo info = SafeFiles::Inspect(path);
        if (info.IsLink || info.Kind != SafeFiles::TFileKind::Regular || info.Size > MaxPictureBytes
            || !SafeFiles::IsRegularFile(path))
            continue;
        // Loads at most 64 pixels on a side, enough to prove the file reads.
        if (!ReadPicture(path, [](QSize own) { return own.scaled(64, 64, Qt::KeepAspectRatio); }).isNull())
            return path;
    }
    return {};
}

// ---- the cache ------------------------------------------------------------

bool TMusicBrainzClient::ReadCache(const QString &folder, const QString &name, QByteArray &bytes) const
{
    // Any outcome but a real directory and a non-link file of at most MaxJsonBytes is a miss,
    // never an error; art listings share that limit.
    if (CacheFolder.isEmpty())
        return false;
    const QString dir = CacheFolder + QLatin1Char('/') + folder;
    const SafeFiles::TFileInfo dirInfo = SafeFiles::Inspect(dir);
    if (dirInfo.IsLink || dirInfo.Kind != SafeFiles::TFileKind::Directory)
        return false;
    const QString path = dir + QLatin1Char('/') + name;
    if (SafeFiles::Inspect(path).IsLink)
        return false;
    return SafeFiles::ReadRegularFile(path, MaxJsonBytes, bytes) == SafeFiles::TReadStatus::Ok;
}

void TMusicBrainzClient::WriteCache(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // A cache that cannot be written costs only the next lookup's network.
    QString error;
    // The error is ignored; with no cache folder nothing is written.
    if (!CacheFolder.isEmpty())
        SafeFiles::WriteFileInFolder(CacheFolder, folder, name, bytes, error);
}
