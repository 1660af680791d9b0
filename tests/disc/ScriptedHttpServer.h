#pragma once
// An HTTP server on 127.0.0.1 that answers from a script: for each request
// the answer of the longest route its target (path and query) begins with.
// A route holds a queue of answers; its last answer repeats. It records
// every request (target, headers, when it came), and can trickle an answer
// one byte at a time, stay silent, or announce a length it does not send.

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

struct THttpAnswer {
    int Status = 200;
    QByteArray Body;
    QList<std::pair<QByteArray, QByteArray>> Headers;
    bool Silent = false;  // reads the request, never answers
    int DripMs = 0;       // > 0: one byte of the answer every DripMs
    bool NoLength = false; // no Content-Length: the end of the connection ends the body
};

struct THttpRequest {
    QByteArray Target;
    QHash<QByteArray, QByteArray> Headers; // names in lower case
    qint64 AtMs = 0;
};

class ScriptedHttpServer : public QObject {
public:
    QHash<QByteArray, QList<THttpAnswer>> Routes;
    QList<THttpRequest> Requests;

    ScriptedHttpServer()
    {
        FClock.start();
        QObject::connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        if (!FServer.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen");
    }
    quint16 Port() const { return FServer.serverPort(); }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port()); }
    void Close() { FServer.close(); }
    int Count(const QByteArray &prefix) const
    {
        int n = 0;
        for (const THttpRequest &r : Requests)
            n += r.Target.startsWith(prefix) ? 1 : 0;
        return n;
    }

    static THttpAnswer Json(const QByteArray &body, int status = 200)
    {
        THttpAnswer a;
        a.Status = status;
        a.Body = body;
        a.Headers = {{"Content-Type", "application/json"}};
        return a;
    }
    static THttpAnswer Redirect(const QByteArray &location, int status = 307)
    {
        THttpAnswer a;
        a.Status = status;
        a.Headers = {{"Location", location}};
        return a;
    }

private:
    void Read(QTcpSocket *socket)
    {
        QByteArray &buffer = FBuffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        THttpRequest request;
        request.AtMs = FClock.elapsed();
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.Target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        Requests << request;
        QByteArray key;
        for (auto it = Routes.cbegin(); it != Routes.cend(); ++it)
            if (request.Target.startsWith(it.key()) && it.key().size() >= key.size())
                key = it.key();
        QList<THttpAnswer> &queue = Routes[key];
        THttpAnswer answer = queue.isEmpty() ? THttpAnswer{404, "{\"error\":\"Not Found\"}", {}, false, 0, false}
                                             : queue.size() > 1 ? queue.takeFirst() : queue.first();
        if (answer.Silent)
            return;
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(answer.Status) + " Scripted\r\n";
        bool hasLength = false;
        for (const auto &[name, value] : answer.Headers) {
            bytes += name + ": " + value + "\r\n";
            hasLength = hasLength || name.toLower() == "content-length";
        }
        if (!hasLength && !answer.NoLength)
            bytes += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
        bytes += "Connection: close\r\n\r\n" + answer.Body;
        if (answer.DripMs <= 0) {
            socket->write(bytes);
            socket->disconnectFromHost();
            return;
        }
        Drip(QPointer<QTcpSocket>(socket), bytes, answer.DripMs);
    }

    void Drip(QPointer<QTcpSocket> socket, QByteArray rest, int ms)
    {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(rest.left(1));
        rest.remove(0, 1);
        if (rest.isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(ms, this, [this, socket, rest, ms] { Drip(socket, rest, ms); });
    }

    QTcpServer FServer;
    QElapsedTimer FClock;
    QHash<QTcpSocket *, QByteArray> FBuffers;
};
