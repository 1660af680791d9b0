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
    for (const TExportFile &f : files)
        if (const QString why = SafeFiles::UnwritableTargetReason(f.FileName); !why.isEmpty())
            return failed(f.FileName, why);
    // All written before any is committed; the save files that are not
    // committed are removed when they go.
    std::vector<std::unique_ptr<QSaveFile>> saves;
    for (const TExportFile &f : files) {
        // Unbuffered, so a write the disk cannot take fails here and the
        // file is never committed cut short.
        auto save = std::make_unique<QSaveFile>(f.FileName);
        if (!save->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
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
