/*
 * Lists the language modules found under each search folder's "languages" subfolder, tells which
 * of them the user's copy in the app data folder matches byte for byte, and installs or removes
 * that copy. ChooseLanguageModule checks a module with TLanguageLoader before copying it through
 * SafeFiles::WriteFile. ChosenLanguageModule compares contents, not paths, because the copy lives
 * apart from the shipped modules.
 */
#include "LanguageChoice.h"

#include "LanguageModule.h"
#include "SafeFiles.h"
#include "ShippedData.h"
#include "uResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString ModuleFileName = QStringLiteral("TarvikLan.dll");

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QList<TShippedLanguage> ShippedLanguages(const QStringList &folders)
{
    QList<TShippedLanguage> languages;
    QStringList names;
    for (const QString &folder : folders) {
        const QDir dir(folder + QStringLiteral("/languages"));
        const QStringList found = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString &name : found) {
            const QString path = dir.filePath(name + QLatin1Char('/') + ModuleFileName);
            // A name found in an earlier folder wins, so the order of folders decides which copy
            // of a language is listed; a subfolder without the module file is skipped.
            if (!names.contains(name) && QFileInfo(path).isFile()) {
                names.append(name);
                languages.append({name, path});
            }
        }
    }
    // Each folder's list is sorted only within itself, so the merged list is sorted again by name,
    // ignoring case.
    std::sort(languages.begin(), languages.end(), [](const TShippedLanguage &a, const TShippedLanguage &b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    return languages;
}

QList<TShippedLanguage> ShippedLanguages()
{
    return ShippedLanguages(ShippedData::SearchFolders());
}

QString UserLanguageModulePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + ModuleFileName;
}

QString ChosenLanguageModule(const QList<TShippedLanguage> &languages)
{
    const QString chosen = UserLanguageModulePath();
    QFile copy(chosen);
    // No readable copy means no choice, given as an empty path.
    if (!copy.open(QIODevice::ReadOnly))
        return {};
    // Both files are read to at most MaxFileSize + 1 bytes, which keeps the comparison bounded.
    const QByteArray data = copy.read(TLanguageModule::MaxFileSize + 1);
    for (const TShippedLanguage &language : languages) {
        QFile shipped(language.Path);
        if (shipped.size() == data.size() && shipped.open(QIODevice::ReadOnly)
            && shipped.read(TLanguageModule::MaxFileSize + 1) == data)
            return language.Path;
    }
    // A copy that matches no shipped module is still reported, by its own path.
    return chosen;
}

bool ChooseLanguageModule(const QString &modulePath, QString *error)
{
    const QString target = UserLanguageModulePath();
    // An empty path removes the copy; a copy already missing counts as success.
    if (modulePath.isEmpty()) {
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return fail(error, Str(9540).arg(target));
        return true;
    }
    // the same checks the program makes at start, version included
    QString problem;
    TLanguageLoader loader([&problem](const QString &text) { problem = text; });
    if (!loader.Open(modulePath))
        return fail(error, problem);
    QFile source(modulePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(modulePath, source.errorString()));
    const QByteArray data = source.read(TLanguageModule::MaxFileSize + 1);
    // The app data folder may not exist yet, so it is made before the copy is written.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // written whole or not at all, so a failed copy leaves the old choice
    QString why;
    if (!SafeFiles::WriteFile(target, data, &why))
        return fail(error, QStringLiteral("%1: %2").arg(target, why));
    return true;
}
