#pragma once
// TMusicBrainzClient: titles, track lengths and the album's own pictures of
// a disc, from MusicBrainz and the Cover Art Archive over HTTP(S). It needs
// no window: it reports through its signals, and its owner (a window, the
// command-line tool, a test) answers them.
//
//     client.Server = ...; client.Contact = eMail; client.CacheFolder = ...;
//     client.LookUp(MusicBrainzDiscOf(toc));  // then OnReleasesFound, OnDiscNotFound or OnError
//     client.FetchArt(client.Releases()[i].Id, wantBack); // then OnArtFetched
//
// The manners the service asks for: a User-Agent naming the program and a
// contact address, at most one request a second to the MusicBrainz server
// (for every client of the program: later requests wait their turn on the
// event loop), a busy server (503) asked again after its Retry-After, at
// most three times. Only the two configured servers are asked; the Cover
// Art Archive's redirects (to where its files are kept) are followed over
// http and https, those of MusicBrainz only within its own server. Replies
// are bounded, every wait has a time limit, and what was fetched is kept in
// the cache folder, so the same disc a second time needs no network.

#include "MusicBrainzParser.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class TMusicBrainzClient : public QObject {
    Q_OBJECT
public:
    static constexpr const char *DefaultServer = "https://musicbrainz.org";
    static constexpr const char *DefaultArtServer = "https://coverartarchive.org";
    static constexpr int DefaultConnectTimeout = 15000;
    static constexpr int DefaultReplyTimeout = 20000;
    static constexpr int DefaultExchangeTimeout = 60000;
    static constexpr int DefaultRequestInterval = 1000;
    static constexpr int MaxRetries = 3;
    static constexpr qint64 MaxJsonBytes = qint64(4) << 20;
    static constexpr qint64 MaxPictureBytes = qint64(16) << 20;
    // The longer side a front cover printed at 300 pixels an inch needs: a
    // larger original is fetched as its 1200-pixel thumbnail.
    static constexpr int FrontCoverPixels = 1430;

    explicit TMusicBrainzClient(QObject *parent = nullptr);
    ~TMusicBrainzClient() override;

    // Settings, filled by the owner before use.
    QString Server = QString::fromLatin1(DefaultServer);
    QString ArtServer = QString::fromLatin1(DefaultArtServer);
    QString Contact;        // the user's e-mail address, sent in the User-Agent
    QString ClientVersion;  // the program's version, sent in the User-Agent (this build's at first)
    QString CacheFolder = DefaultCacheFolder(); // empty: nothing is kept or read back
    // Longest waits, in milliseconds: for the server to start answering a
    // request, for a whole reply however slowly it comes, and for the whole
    // lookup (or the whole fetch of the pictures) with its pauses.
    int ConnectTimeout = DefaultConnectTimeout;
    int ReplyTimeout = DefaultReplyTimeout;
    int ExchangeTimeout = DefaultExchangeTimeout;
    int RequestInterval = DefaultRequestInterval; // between two requests to MusicBrainz

    // ~/.cache/Renvald/Tarvik (the user's cache folder).
    static QString DefaultCacheFolder();
    // The User-Agent sent: "Tarvik/<version> ( <contact> )".
    QString UserAgent() const;
    // False with a message when a server setting is no http or https address.
    static bool ServerUsable(const QString &server, QString *error = nullptr);

    // Looks the disc up (the cache first). Ends with exactly one of
    // OnReleasesFound, OnDiscNotFound and OnError.
    void LookUp(const TMusicBrainzDisc &disc);
    // Fetches the front picture of a release, and its back one when asked.
    // Ends with OnArtFetched; FrontPicture()/BackPicture() are the files (in
    // the cache folder) of what could be had, ArtErrorText() why one could not.
    void FetchArt(const QString &releaseId, bool back);
    // Stops whatever runs; no signal follows.
    void Abort();
    bool Busy() const { return FStage != TStage::Idle; }

    const TMusicBrainzDisc &Disc() const { return FDisc; }
    const QList<TMusicBrainzRelease> &Releases() const { return FReleases; }
    bool FromCache() const { return FFromCache; }
    QString ErrorText() const { return FErrorText; }
    QString FrontPicture() const { return FFrontPicture; }
    QString BackPicture() const { return FBackPicture; }
    QString ArtErrorText() const { return FArtErrorText; }
    QString StatusMessage() const { return FStatusMessage; }

signals:
    void OnReleasesFound();
    void OnDiscNotFound();
    void OnError();
    void OnArtFetched();
    void OnStatus(); // StatusMessage changed

private:
    enum class TStage { Idle, DiscId, Toc, Listing, Front, Back };

    void Send(const QUrl &url);
    void SendNow();
    void StartReply();
    void ReplyData();
    void ReplyHeaders();
    void ReplyFinished();
    void ReplyTimedOut();
    void ExchangeTimedOut();
    void Finish(bool ok);
    void Fail(const QString &text);
    void Status(const QString &text);
    bool FollowRedirect(const QUrl &target);
    void Answered(int status, const QByteArray &body);
    void TooLarge();
    void DiscAnswered(int status, const QByteArray &body);
    void ListingAnswered(int status, const QByteArray &body);
    void PictureAnswered(int status, const QByteArray &body);
    void NextPicture();
    bool ProbePicture();
    bool UsePicture(const QByteArray &bytes, QString &path, QString &error);
    QString CachedPicture(const QString &name) const;
    bool ReadCache(const QString &folder, const QString &name, QByteArray &bytes) const;
    void WriteCache(const QString &folder, const QString &name, const QByteArray &bytes);
    void StopReply();
    bool IsMusicBrainzRequest() const { return FStage == TStage::DiscId || FStage == TStage::Toc; }

    QNetworkAccessManager *FNetwork;
    QPointer<QNetworkReply> FReply;
    QTimer *FQueueTimer;
    QTimer *FHeaderTimer;
    QTimer *FReplyTimer;
    QTimer *FExchangeTimer;
    TStage FStage = TStage::Idle;
    QUrl FUrl;
    QByteArray FBody;
    int FRetries = 0;
    int FRedirects = 0;
    bool FProbed = false;
    bool FUsingThumbnail = false;

    TMusicBrainzDisc FDisc;
    QList<TMusicBrainzRelease> FReleases;
    bool FFromCache = false;
    QString FErrorText;
    QString FStatusMessage;

    QString FReleaseId;
    bool FWantBack = false;
    TCoverArtListing FListing;
    QString FFrontPicture;
    QString FBackPicture;
    QString FArtErrorText;
};
