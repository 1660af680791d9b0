// The track-list window's sources at the size of a large CD player
// database: 50,000 discs by 50,000 artists, next to a local CDDB folder of
// 1,000 entries. Prints the time to read both and to list the artists (the
// artist box is filled from that list when the window opens).

#include "CDDBTitleSources.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QStringLiteral("/tmp/tarvik-bench-titles-XXXXXX"));
    constexpr int Discs = 50000;
    QByteArray ini;
    for (int n = 0; n < Discs; ++n)
        ini += "[" + QByteArray::number(0x10000000 + n, 16) + "]\nARTIST=Artist " + QByteArray::number(n)
               + "\nTITLE=Album " + QByteArray::number(n) + "\nNUMTRACKS=2\n0=One\n1=Two\n";
    const QString iniPath = dir.filePath(QStringLiteral("CDPlayer.ini"));
    QFile f(iniPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(ini) != ini.size())
        qFatal("cannot write %s", qPrintable(iniPath));
    f.close();
    const QString folder = dir.filePath(QStringLiteral("cddb"));
    QDir().mkpath(folder + QStringLiteral("/rock"));
    for (int n = 0; n < 1000; ++n) {
        // every other folder artist is one of the database's as well
        QFile e(folder + QStringLiteral("/rock/%1").arg(0x20000000 + n, 8, 16, QLatin1Char('0')));
        const QByteArray text = "DTITLE=Artist " + QByteArray::number(n * 2) + " / Folder album\nTTITLE0=One\n";
        if (!e.open(QIODevice::WriteOnly) || e.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(e.fileName()));
    }

    TCDDBTitleSources sources;
    // processor time as well as wall time: on a busy machine the wall time
    // says little
    const auto cpuMs = [] { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; };
    QElapsedTimer t;
    t.start();
    double c = cpuMs();
    sources.Load(folder, iniPath);
    const double load = t.nsecsElapsed() / 1e6, loadCpu = cpuMs() - c;
    t.restart();
    c = cpuMs();
    const QStringList artists = sources.Artists();
    const double list = t.nsecsElapsed() / 1e6, listCpu = cpuMs() - c;
    if (artists.size() != Discs)
        qFatal("expected %d artists, got %lld", Discs, qlonglong(artists.size()));
    std::printf("reading the folder and a database of %d discs: %8.1f ms (processor %.1f ms)\n", Discs, load,
                loadCpu);
    std::printf("listing their %lld artists:                   %8.1f ms (processor %.1f ms)\n",
                qlonglong(artists.size()), list, listCpu);
    return 0;
}
