// Bytes as the settings file: every value read from it (label sizes and
// margins, preferences, text styles) lies in its range, whatever the file
// holds. The file lives in memory where there is such a
// folder: settings are written with a sync to disk, which would set the pace
// of the whole run.

#include "DefaultStyles.h"
#include "FuzzCheck.h"
#include "TVKRegistry.h"
#include "VelMeasureRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

void checkSettings(const QByteArray &bytes)
{
    static const std::unique_ptr<QTemporaryDir> home = [] {
        // in memory where there is such a folder: settings are written with
        // a sync to disk, which would set the pace of the whole run
        auto dir = QFileInfo(QStringLiteral("/dev/shm")).isDir()
            ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX"))
            : std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir->path()));
        QDir(dir->path()).mkpath(QStringLiteral("Renvald"));
        return dir;
    }();
    QFile file(TVKRegistry::SettingsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
    file.close();
    using VelMeasureRoutines::CmToInches;
    const double diameter = TVKRegistry::ReadLabelSetting(QStringLiteral("RoundLabel"));
    check(diameter >= CmToInches(1.0f) && diameter <= CmToInches(30.0f), "label diameter out of range");
    for (const char *name : {"XMargin0", "YMargin1", "XPrinterMargin"}) {
        const double margin = TVKRegistry::ReadLabelSetting(QLatin1String(name));
        check(margin >= 0 && margin <= TVKRegistry::MaxSheetInches, "margin out of range");
    }
    const double count = TVKRegistry::ReadLabelSetting(QStringLiteral("NumberPerPage"));
    check(count >= 1 && count <= 3, "labels per sheet out of range");
    TVKRegistry::ReadPreference(TVKRegistry::prDefaultUdm);
    TVKRegistry::ReadRegInteger(QString(), TVKRegistry::FreeDBKey, QStringLiteral("Port"), 8880);
    for (int n = 0; n < StyleCount; ++n) {
        const TTextStyleRecord style = ReadStyle(n);
        check(style.FontSize >= 1 && style.FontSize <= MaxStyleFontSize, "style font size out of range");
    }
    TVKRegistry::TakeSettingsReport();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSettings(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
