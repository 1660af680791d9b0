#include "SampleCovers.h"

#include "ShippedData.h"
#include "uResource.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace SampleCovers {

namespace {

struct TKnownSample {
    const char *Name;
    int TitleId;
};

// The shipped samples in the order the list shows them, with their titles,
// translated with the rest of the program.
constexpr TKnownSample KnownSamples[] = {
    {"northern-light", 12175},
    {"night-drive-label", 12180},
    {"mozart-classics", 12185},
};
constexpr int KnownCount = int(std::size(KnownSamples));

int RankOf(const QString &baseName)
{
    for (int i = 0; i < KnownCount; ++i)
        if (baseName == QLatin1String(KnownSamples[i].Name))
            return i;
    return KnownCount;
}

QString TitleOf(const QString &baseName)
{
    const int rank = RankOf(baseName);
    return rank < KnownCount ? Str(KnownSamples[rank].TitleId) : baseName;
}

} // namespace

QString Folder(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QFileInfo examples(folder + QStringLiteral("/examples"));
        if (examples.isDir())
            return examples.absoluteFilePath();
    }
    return {};
}

QString Folder()
{
    return Folder(ShippedData::SearchFolders());
}

QList<TSample> List(const QString &folder)
{
    QList<TSample> samples;
    if (folder.isEmpty())
        return samples;
    const QDir dir(folder);
    // regular files only: a folder or a pipe named *.tvk is no document
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.tvk")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        if (!file.isFile())
            continue;
        TSample s;
        s.Path = file.absoluteFilePath();
        s.Title = TitleOf(file.completeBaseName());
        const QFileInfo preview(dir.filePath(QStringLiteral("previews/%1.png").arg(file.completeBaseName())));
        if (preview.isFile())
            s.Preview = preview.absoluteFilePath();
        samples.append(s);
    }
    // the shipped ones first, in their order; the others by file name
    std::stable_sort(samples.begin(), samples.end(), [](const TSample &a, const TSample &b) {
        return RankOf(QFileInfo(a.Path).completeBaseName()) < RankOf(QFileInfo(b.Path).completeBaseName());
    });
    return samples;
}

} // namespace SampleCovers
