#include "ExportFiles.h"

#include "SafeFiles.h"

#include <QDir>
#include <QSaveFile>

#include <memory>
#include <vector>

bool WriteExportFiles(const QList<TExportFile> &files, QString *error)
{
    auto failed = [error](const QString &fileName, const QString &why) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), why);
        return false;
    };
    for (const TExportFile &f : files) {
        const SafeFiles::TFileInfo info = SafeFiles::Inspect(f.FileName);
        if (info.Kind != SafeFiles::TFileKind::Missing && info.Kind != SafeFiles::TFileKind::Regular)
            return failed(f.FileName, QStringLiteral("it is not a regular file"));
    }
    // All written before any is committed; the save files that are not
    // committed are removed when they go.
    std::vector<std::unique_ptr<QSaveFile>> saves;
    for (const TExportFile &f : files) {
        auto save = std::make_unique<QSaveFile>(f.FileName);
        if (!save->open(QIODevice::WriteOnly))
            return failed(f.FileName, save->errorString());
        if (save->write(f.Bytes) != f.Bytes.size())
            return failed(f.FileName, save->errorString());
        saves.push_back(std::move(save));
    }
    for (size_t i = 0; i < saves.size(); ++i) {
        if (!saves[i]->commit())
            return failed(files[qsizetype(i)].FileName, saves[i]->errorString());
    }
    return true;
}
