/*
 * Keeps the program's settings in one INI file: each read goes through a fresh QSettings from
 * OpenStore, and each write goes through WriteValues and IniFile::Update, so every access sees the
 * file as it stands. Typed readers turn a stored QVariant into the wanted type. A value of another
 * type or outside its range is replaced by a default and noted. Notes gather in one shared
 * TProblems tied to the current settings file path. They reach the user through TakeSettingsReport
 * or, once a reporter is set, through Tell as soon as they are noted.
 */
#include "TVKRegistry.h"

#include "IniFile.h"
#include "SafeFiles.h"
#include "VelMeasureRoutines.h"
#include "XdgFileTypes.h"
#include "uResource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace TVKRegistry {

namespace {

const QString PreferencesGroup = QStringLiteral("Preferences");
const QString RoundLabelGroup = QStringLiteral("Preferences/RoundLabel");

// ---- problems, for one message ------------------------------------------

struct TProblems {
    QString File;            // the settings file they concern
    QString NotKept;         // the sentence about a file that cannot be used or written
    bool NotKeptTold = false; // noted since the last successful write
    QStringList Replaced;    // one line per value replaced
    // Kept across a change of settings file; while it is empty, notes wait for TakeSettingsReport.
    std::function<void(const QString &)> Reporter;
};

// The one shared record of notes. Every access compares its file with SettingsFilePath() and
// clears the notes when the path changed, but keeps the reporter.
TProblems &Problems()
{
    static TProblems problems;
    // Another settings file (a test's, or a changed configuration folder)
    // starts afresh.
    const QString file = SettingsFilePath();
    if (problems.File != file) {
        problems.File = file;
        problems.NotKept.clear();
        problems.NotKeptTold = false;
        problems.Replaced.clear();
    }
    return problems;
}

void Tell()
{
    // A reporter that shows a message runs the event loop, where more may
    // be noted: that waits for the next message.
    static bool telling = false;
    // Without a reporter nothing is told, and notes stay until TakeSettingsReport. Taking the
    // report clears it, so each note reaches the reporter once.
    if (telling || !Problems().Reporter)
        return;
    const QString text = TakeSettingsReport();
    if (text.isEmpty())
        return;
    telling = true;
    Problems().Reporter(text);
    telling = false;
}

void NoteNotKept(const QString &sentence)
{
    TProblems &p = Problems();
    // A failure to keep the file is noted only once until WriteValues succeeds and clears
    // NotKeptTold, so repeated failed writes give one message; a different sentence noted in
    // between is dropped as well.
    if (p.NotKeptTold)
        return;
    p.NotKeptTold = true;
    p.NotKept = sentence;
    Tell();
}

void NoteReplaced(const QString &line)
{
    TProblems &p = Problems();
    // The same replacement met again, such as one preference read many times, is listed once.
    if (!p.Replaced.contains(line))
        p.Replaced << line;
    Tell();
}

QString InvalidTypeText(const QString &name)
{
    return QStringLiteral("Invalid data type for '%1'").arg(name);
}

// ---- the store ----------------------------------------------------------

// "\Software\Renvald\Tarvik\" + "FreeDB" -> "FreeDB"; "Preferences\Styles\4"
// -> "Preferences/Styles/4". The program's own key is the store itself.
QString groupOf(const QString &rootPath, const QString &subKey)
{
    // Example: an empty rootPath with subKey "Preferences\Styles\4" gives "Preferences/Styles/4";
    // empty parts from leading or doubled separators vanish.
    QString path = rootPath + subKey;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    static const QStringList programKey = {QStringLiteral("Software"), QStringLiteral("Renvald"),
                                           QStringLiteral("Tarvik")};
    // The first three parts are dropped only when they match the program key in any letter case; a
    // path with fewer parts, or under another root, is kept whole as the group.
    bool underProgramKey = parts.size() >= programKey.size();
    for (qsizetype i = 0; underProgramKey && i < programKey.size(); ++i)
        underProgramKey = parts[i].compare(programKey[i], Qt::CaseInsensitive) == 0;
    if (underProgramKey)
        parts.remove(0, programKey.size());
    return parts.join(QLatin1Char('/'));
}

// Reads one value; an invalid QVariant when absent or when the store cannot
// be used.
QVariant readValue(const QString &group, const QString &name)
{
    // A new store per read, so the value comes from the file as it is now; the store closes when s
    // goes out of scope.
    auto s = OpenStore();
    if (!s)
        return {};
    s->beginGroup(group);
    return s->value(name);
}

void writeValue(const QString &group, const QString &name, const QVariant &value)
{
    // Every single write rewrites the whole file through WriteValues; its result is not passed on.
    WriteValues(group, {{name, value}});
}

std::optional<QString> toStringValue(const QVariant &v)
{
    // Numbers and booleans count as strings and become their text; any other type, such as a map,
    // gives no value, so the caller uses its default.
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.toString();
    case QMetaType::QStringList:
        // an unquoted comma in a hand-edited file splits the text into a list
        return v.toStringList().join(QLatin1Char(','));
    default:
        return std::nullopt;
    }
}

std::optional<int> toIntValue(const QVariant &v)
{
    bool ok = false;
    int r = 0;
    // Bool counts as 1 or 0. Strings and byte arrays are trimmed and read in base 10, so " 42 "
    // gives 42, while "0x10" or "1.5" give no value; a stored double gives none either.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        r = v.toInt(&ok);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        r = v.toString().trimmed().toInt(&ok, 10);
        break;
    default:
        break;
    }
    if (!ok)
        return std::nullopt;
    return r;
}

std::optional<bool> toBoolValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        // Words count in any letter case, so "TRUE" is true. Anything else falls through to the
        // integer reading, where "0" is false, "2" is true and "yes" gives no value.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const std::optional<int> i = toIntValue(v);
    if (!i)
        return std::nullopt;
    return *i != 0;
}

std::optional<double> toDoubleValue(const QVariant &v)
{
    bool ok = false;
    double r = 0;
    // A bool is not accepted as a length; " 2.5 " reads as 2.5 after trimming.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        r = v.toDouble(&ok);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        r = v.toString().trimmed().toDouble(&ok);
        break;
    default:
        break;
    }
    // geometry is computed from these values: "nan" and "inf" are no lengths
    if (!ok || !std::isfinite(r))
        return std::nullopt;
    return r;
}

// The value read as T, or the default when it is of another type (noted).
template <typename T>
T orDefault(const std::optional<T> &value, const QString &name, const T &def)
{
    if (value)
        return *value;
    // The note names the value, and the wrong value stays in the file, so each read notes it again
    // but the report lists it once.
    NoteReplaced(Str(9750).arg(InvalidTypeText(name)));
    return def;
}

QString homeFolder()
{
    // The home folder in native form with a trailing separator, the default of the three folder
    // preferences.
    return QDir::toNativeSeparators(QDir::homePath() + QLatin1Char('/'));
}

struct TLabelEntry {
    const char *name;
    double value;
    double low;
    double high;
};

const TLabelEntry *labelEntry(const QString &name)
{
    using VelMeasureRoutines::CmToInches;
    // Built once, on the first call; the ranges are in inches, converted from centimetres.
    // NumberPerPage is a count: default 2, range 1 to 3.
    static const double sheet = MaxSheetInches;
    static const TLabelEntry table[] = {
        {"RoundLabel", CmToInches(11.5f), CmToInches(1.0f), CmToInches(30.0f)},
        {"InnerCircle", CmToInches(4.5f), 0.0, CmToInches(30.0f)},
        {"NumberPerPage", 2.0, 1.0, 3.0},
        {"XMargin0", CmToInches(4.8f), 0.0, sheet},
        {"YMargin0", CmToInches(2.2f), 0.0, sheet},
        {"XMargin1", CmToInches(4.8f), 0.0, sheet},
        {"YMargin1", CmToInches(16.3f), 0.0, sheet},
        {"XMargin2", 0.0, 0.0, sheet},
        {"YMargin2", 0.0, 0.0, sheet},
        {"XPrinterMargin", 0.2, 0.0, sheet},
        {"YPrinterMargin", 0.5, 0.0, sheet},
    };
    // Names are matched exactly; an unknown name gives null, and ReadLabelSetting then has no
    // default and no range for it.
    for (const TLabelEntry &e : table)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

QString labelGroup(const QString &name)
{
    // Only the two printer margins live in the preferences group; every other name, known or not,
    // goes to the round-label group.
    if (name == QLatin1String("XPrinterMargin") || name == QLatin1String("YPrinterMargin"))
        return PreferencesGroup;
    return RoundLabelGroup;
}

} // namespace

QString SettingsFilePath()
{
    // A fixed path under the user's generic configuration location; Problems() compares against it
    // to start afresh when it changes.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Renvald/Tarvik.conf");
}

QString UnusableSettingsFileReason(const QString &path)
{
    const SafeFiles::TFileInfo f = SafeFiles::Inspect(path);
    switch (f.Kind) {
    case SafeFiles::TFileKind::Missing:
        // a write would make the file the link leads to, wherever it is
        return f.IsLink ? Str(9705) : QString();
    case SafeFiles::TFileKind::Regular:
        // writes replace the file a link leads to, which must stay beside it
        if (f.IsLink
            && QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath()
                   != QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath())
            return Str(9710);
        // Example: a file of 1048577 bytes is refused; one of exactly 1048576 bytes is accepted.
        if (f.Size > MaxSettingsFileSize)
            return Str(9715).arg(MaxSettingsFileSize);
        return {};
    case SafeFiles::TFileKind::Directory:
        return Str(9720);
    // Every other kind that Inspect reports is refused.
    default:
        return Str(9725);
    }
}

std::unique_ptr<QSettings> OpenStore()
{
    const QString path = SettingsFilePath();
    // Checked on every open, so a file that becomes unusable while the program runs is no longer
    // read.
    const QString unusable = UnusableSettingsFileReason(path);
    if (!unusable.isEmpty()) {
        NoteNotKept(Str(9700).arg(QDir::toNativeSeparators(path), unusable));
        return nullptr;
    }
    // One file by its path: the store is the user's own, and no
    // organisation-wide or system file may answer for it.
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    s->setFallbacksEnabled(false);
    return s;
}

bool WriteValues(const QString &group, const QMap<QString, QVariant> &values)
{
    const QString path = SettingsFilePath();
    // Checked before anything is made, so no folder is created for a file that could not be used
    // anyway.
    if (const QString unusable = UnusableSettingsFileReason(path); !unusable.isEmpty()) {
        NoteNotKept(Str(9700).arg(QDir::toNativeSeparators(path), unusable));
        return false;
    }
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        NoteNotKept(Str(9730).arg(file, Str(9740).arg(QDir::toNativeSeparators(folder))));
        return false;
    }
    IniFile::TValues changes;
    // Example: group "Preferences/RoundLabel" and name "InnerCircle" give the key
    // "Preferences/RoundLabel/InnerCircle"; an empty group puts the names in the general section.
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        changes.insert(prefix + it.key(), it.value());
    QString reason;
    // Update rereads the file and writes it whole with these changes applied, so the file's other
    // keys are kept; on failure the old file stays as it was.
    if (!IniFile::Update(path, changes, &reason)) {
        NoteNotKept(Str(9730).arg(file, reason));
        return false;
    }
    // A success lets the next failure be noted and told again.
    Problems().NotKeptTold = false;
    return true;
}

QString TakeSettingsReport()
{
    TProblems &p = Problems();
    QStringList parts;
    if (!p.NotKept.isEmpty())
        parts << p.NotKept;
    if (!p.Replaced.isEmpty())
        parts << Str(9745).arg(QDir::toNativeSeparators(p.File), p.Replaced.join(QLatin1Char('\n')));
    // NotKeptTold stays set, so the same file that cannot be written is not reported again until a
    // write succeeds.
    p.NotKept.clear();
    p.Replaced.clear();
    return parts.join(QStringLiteral("\n\n"));
}

void SetSettingsReporter(std::function<void(const QString &)> reporter)
{
    // Telling at once hands over whatever was noted before any reporter was set.
    Problems().Reporter = std::move(reporter);
    Tell();
}

void ForgetSettingsProblems()
{
    // Clears the notes and the once-only flag but keeps the reporter and the file the notes
    // concern.
    TProblems &p = Problems();
    p.NotKept.clear();
    p.NotKeptTold = false;
    p.Replaced.clear();
}

QString PreferenceName(int index)
{
    // In the order of TPreference, so index prDefaultUdm (4) gives "DefaultUdm".
    static const char *const names[] = {
        "CDDBFolder", "FileOpenDir", "FileSaveDir", "ImageOpenDir", "DefaultUdm",
        "NewInstall", "ArtistBeforeTitle", "PrintCuttingGuides", "PrintSeparationLines", "PrintPortrait",
    };
    if (index < 0 || index >= int(std::size(names)))
        return {};
    return QLatin1String(names[index]);
}

namespace {

QString defaultPreference(int index)
{
    // prCDDBFolder, and any index without a case, default to an empty text.
    switch (index) {
    case prFileOpenDir:
    case prFileSaveDir:
    case prImageOpenDir: return homeFolder();
    case prDefaultUdm: return QStringLiteral("Inches");
    case prNewInstall: return QStringLiteral("True");
    case prArtistBeforeTitle: return QStringLiteral("True");
    case prPrintCuttingGuides: return QStringLiteral("0");
    case prPrintSeparationLines: return QStringLiteral("1");
    case prPrintPortrait: return QStringLiteral("0");
    default: return {};
    }
}

} // namespace

QString ReadPreference(int index)
{
    const QString name = PreferenceName(index);
    if (name.isEmpty())
        return {};
    const QVariant v = readValue(PreferencesGroup, name);
    // An absent value gives the default, which PreferenceDefault also stores; this includes every
    // read while the store cannot be opened.
    if (!v.isValid())
        return PreferenceDefault(index);
    // a value of another type stays in the file as it is
    return orDefault(toStringValue(v), name, defaultPreference(index));
}

QString PreferenceDefault(int index)
{
    if (PreferenceName(index).isEmpty())
        return {};
    const QString def = defaultPreference(index);
    // Stored on every call, so after a successful write the default is in the file.
    WritePreference(index, def);
    return def;
}

void WritePreference(int index, const QString &value)
{
    const QString name = PreferenceName(index);
    if (name.isEmpty())
        return;
    writeValue(PreferencesGroup, name, value);
}

double ReadLabelSetting(const QString &name)
{
    const TLabelEntry *entry = labelEntry(name);
    const QVariant v = readValue(labelGroup(name), name);
    // An absent known name stores and returns its default; an unknown name gives 0 and stores
    // nothing.
    if (!v.isValid()) {
        if (!entry)
            return 0;
        WriteLabelSetting(name, entry->value);
        return entry->value;
    }
    // A value of the wrong type becomes the default (0 for an unknown name); values of unknown
    // names are returned without any range check.
    const double value = orDefault(toDoubleValue(v), name, entry ? entry->value : 0.0);
    if (!entry || (value >= entry->low && value <= entry->high))
        return value;
    // A length far outside its range would overflow the geometry computed
    // from it; the nearest sane length takes its place.
    const double clamped = std::clamp(value, entry->low, entry->high);
    // Example: NumberPerPage stored as 7 reads as 3 and is noted without a unit, while every other
    // name carries the length unit in the note. The clamped value is not written back.
    const QString unit = name == QLatin1String("NumberPerPage") ? QString() : QLatin1Char(' ') + Str(6130);
    NoteReplaced(Str(9755).arg(name, QString::number(value), QString::number(entry->low),
                               QString::number(entry->high), unit, QString::number(clamped)));
    return clamped;
}

void WriteLabelSetting(const QString &name, double value)
{
    // Stored as a double in the same group labelGroup picks for ReadLabelSetting.
    writeValue(labelGroup(name), name, value);
}

QString ReadRegString(const QString &rootPath, const QString &subKey, const QString &name, const QString &def)
{
    const QVariant v = readValue(groupOf(rootPath, subKey), name);
    // An absent value gives def and stores nothing, unlike the numbered preferences; a value of
    // the wrong type gives def and is noted.
    return v.isValid() ? orDefault(toStringValue(v), name, def) : def;
}

int ReadRegInteger(const QString &rootPath, const QString &subKey, const QString &name, int def)
{
    const QVariant v = readValue(groupOf(rootPath, subKey), name);
    return v.isValid() ? orDefault(toIntValue(v), name, def) : def;
}

bool ReadRegBool(const QString &rootPath, const QString &subKey, const QString &name, bool def)
{
    const QVariant v = readValue(groupOf(rootPath, subKey), name);
    return v.isValid() ? orDefault(toBoolValue(v), name, def) : def;
}

void WriteRegString(const QString &rootPath, const QString &subKey, const QString &name, const QString &value)
{
    writeValue(groupOf(rootPath, subKey), name, value);
}

void WriteRegInteger(const QString &rootPath, const QString &subKey, const QString &name, int value)
{
    writeValue(groupOf(rootPath, subKey), name, value);
}

void WriteRegBool(const QString &rootPath, const QString &subKey, const QString &name, bool value)
{
    // Stored as a bool QVariant, whose text toBoolValue reads back in any letter case.
    writeValue(groupOf(rootPath, subKey), name, value);
}

void RegisterFileType(const QString &ext, const QString &programPath, int iconIndex, const QString &description)
{
    Q_UNUSED(iconIndex);
    // This single registration refreshes the caches it made stale right away.
    XdgFileTypes::RefreshCaches(XdgFileTypes::Register(ext, programPath, description));
}

void AssociateFileTypes()
{
    // Both types first, then each cache refreshed once for the two.
    const QString program = QCoreApplication::applicationFilePath();
    XdgFileTypes::TStaleCaches stale = XdgFileTypes::Register(QStringLiteral("tvk"), program, QStringLiteral("Tarvik file"));
    stale |= XdgFileTypes::Register(QStringLiteral("tvt"), program, QStringLiteral("Tarvik template"));
    XdgFileTypes::RefreshCaches(stale);
}

void FirstRunSetup()
{
    // An exact, case-sensitive comparison: only the text "True", which is also the default when
    // the value is absent, starts the association. The flag is set to "False" before associating.
    if (ReadPreference(prNewInstall) == QLatin1String("True")) {
        WritePreference(prNewInstall, QStringLiteral("False"));
        AssociateFileTypes();
    }
}

} // namespace TVKRegistry
