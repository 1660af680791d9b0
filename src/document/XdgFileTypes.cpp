/*
 * Registers one file extension with the desktop by rewriting per-user files: a shared-mime-info
 * package, a desktop entry and mimeapps.list. Register chooses a mode from whether the installed
 * desktop entry exists. If it does, Register only removes per-user files an earlier run wrote. If
 * not, it merges this type into the parsed package and into the entry's MimeType list and writes
 * both. In either mode it then sets the default application. packageXml and desktopEntry produce
 * the same bytes from the same values, which lets removeIfUnchanged recognise an earlier
 * registration by regenerating its text. Register reports which caches went stale, and
 * RefreshCaches then starts the tools without waiting for them.
 */
#include "XdgFileTypes.h"

#include "SafeFiles.h"
#include "ShippedData.h"
#include "TarvikError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace XdgFileTypes {

namespace {

// One mime-type element: its type name, its comment without a language, and its glob patterns.
struct TMimeType {
    QString type;
    QString comment;
    QStringList globs;
};

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString &path, const QByteArray &content)
{
    // mkpath creates missing parent folders first; a failed mkpath skips the write, and either
    // failure throws.
    const bool ok = QDir().mkpath(QFileInfo(path).absolutePath()) && SafeFiles::WriteFile(path, content);
    if (!ok)
        throw ETarvikError(QStringLiteral("Failed to set data for '%1'").arg(path));
}

// The types of a package's text; a damaged package counts as empty.
QList<TMimeType> parsePackage(const QString &text)
{
    QList<TMimeType> types;
    QXmlStreamReader xml(text);
    // Set right after each append and cleared at each mime-type end, so comments and globs outside
    // a mime-type are ignored.
    TMimeType *current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("mime-type")) {
                types.append({xml.attributes().value(QLatin1String("type")).toString(), {}, {}});
                current = &types.last();
            } else if (current && xml.name() == QLatin1String("comment")
                       && xml.attributes().value(QLatin1String("xml:lang")).isEmpty()) {
                current->comment = xml.readElementText();
            } else if (current && xml.name() == QLatin1String("glob")) {
                current->globs.append(xml.attributes().value(QLatin1String("pattern")).toString());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("mime-type")) {
            current = nullptr;
        }
    }
    // A parse error anywhere discards even the types read before it, so Register then writes a
    // package holding this type alone.
    if (xml.hasError())
        return {};
    return types;
}

QByteArray packageXml(const QList<TMimeType> &types)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // The output depends only on `types`, so the same types always give the same bytes;
    // removeIfUnchanged compares a file with such a rewrite.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const TMimeType &t : types) {
        xml.writeStartElement(QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), t.type);
        // An empty comment is still written, as an empty element.
        xml.writeTextElement(QStringLiteral("comment"), t.comment);
        for (const QString &g : t.globs) {
            xml.writeEmptyElement(QStringLiteral("glob"));
            xml.writeAttribute(QStringLiteral("pattern"), g);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// The value of `key` in desktop entry text, or a null string.
QString desktopValue(const QString &text, const QString &key)
{
    // Only a line starting exactly with key= matches (no spaces before the =), and the first such
    // line wins, whatever group it is in.
    const QString prefix = key + QLatin1Char('=');
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// MimeType entries of an existing desktop entry, in their order.
QStringList desktopMimeTypes(const QString &path)
{
    // A missing or unreadable file reads as empty text, which gives an empty list.
    return desktopValue(readText(path), QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QByteArray desktopEntry(const QString &exec, const QStringList &mimeTypes)
{
    QString s;
    s += QLatin1String("[Desktop Entry]\n");
    s += QLatin1String("Type=Application\n");
    s += QLatin1String("Name=Tarvik\n");
    s += QLatin1String("Comment=Design and print CD covers and disc labels\n");
    s += QLatin1String("Exec=") + exec + QLatin1Char('\n');
    s += QLatin1String("Icon=tarvik\n");
    s += QLatin1String("Terminal=false\n");
    s += QLatin1String("Categories=Graphics;Office;\n");
    // The list always ends with ';', so no types give "MimeType=;".
    s += QLatin1String("MimeType=") + mimeTypes.join(QLatin1Char(';')) + QLatin1String(";\n");
    return s.toUtf8();
}

// Removes a per-user file this registration wrote, when its content is
// exactly what `rewrite` makes of it; true when it was removed. The
// installed file itself (a program installed into ~/.local) is never taken.
bool removeIfUnchanged(const QString &path, const QString &installedPath,
                       const std::function<QByteArray(const QString &)> &rewrite)
{
    // Canonical paths see through symlinks to the installed file. Two missing files both give an
    // empty path and also return false here.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(installedPath).canonicalFilePath())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = f.readAll();
    f.close();
    // The file is rebuilt from its own parsed content. Any difference (an added key, other
    // whitespace, a damaged package) keeps the file.
    return content == rewrite(QString::fromUtf8(content)) && QFile::remove(path);
}

// Starts a cache refresh and does not wait for it: the desktop's caches
// are its own business, and a refresh that hangs must not hang the program.
void startIfInstalled(const QString &program, const QString &folder)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return;
    // startDetached runs the tool apart from this QProcess object, so the object can go out of
    // scope while the tool still runs.
    QProcess p;
    p.setProgram(exe);
    p.setArguments({folder});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.startDetached();
}

} // namespace

QString MimeTypeOfExtension(const QString &ext)
{
    // Lower-casing makes "TVK" and "tvk" one type; any other extension gets application/x-tarvik-
    // plus itself, e.g. "abc" gives application/x-tarvik-abc.
    const QString e = ext.toLower();
    if (e == QLatin1String("tvk"))
        return QStringLiteral("application/x-tarvik");
    if (e == QLatin1String("tvt"))
        return QStringLiteral("application/x-tarvik-template");
    return QStringLiteral("application/x-tarvik-") + e;
}

QString DesktopExec(const QString &programPath)
{
    // Inside the quotes `"`, `` ` ``, `$` and `\` take a backslash; the value
    // as a whole escapes its backslashes once more and doubles `%`.
    QString quoted;
    // Example: /opt/a$b becomes /opt/a\$b here, then /opt/a\\$b below, giving "/opt/a\\$b" %f.
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // This runs after the inner escaping, so it also doubles the backslashes just added: one
    // backslash in the path ends as four.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1String("\" %f");
}

QString SetDefaultApplication(const QString &mimeAppsList, const QString &mimeType, const QString &desktopFile)
{
    // A trailing newline leaves an empty last element; it is dropped here so that the join adds
    // exactly one newline back.
    QStringList lines = mimeAppsList.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = mimeType + QLatin1Char('=') + desktopFile;

    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first header that matches after trimming is used.
        if (lines[i].trimmed() == QLatin1String("[Default Applications]")) {
            section = i;
            break;
        }
    }
    if (section < 0) {
        // A blank line separates the new group from the text before it; empty input puts the
        // header on the first line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QStringLiteral("[Default Applications]"));
        lines.append(entry);
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // Tracks the group's last non-blank line, so a new entry goes before the blank lines that
    // separate the group from the next one.
    qsizetype lastEntry = section;
    for (qsizetype i = section + 1; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.startsWith(QLatin1Char('[')))
            break;
        if (!t.isEmpty())
            lastEntry = i;
        // The key is the text before the first '=', trimmed, so "x/y = a.desktop" also matches.
        // The whole line is replaced, dropping any other applications listed for the type; only
        // the first match is replaced.
        if (t.section(QLatin1Char('='), 0, 0).trimmed() == mimeType) {
            lines[i] = entry;
            return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
    }
    // In a group with no entries, lastEntry is still the header, so the entry goes right below it.
    lines.insert(lastEntry + 1, entry);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString InstalledDesktopEntry(const QString &programPath)
{
    // Derived from the folder holding the program, not from the user's data folder.
    return ShippedData::InstalledShareFolder(QFileInfo(programPath).absolutePath()) + QLatin1String("/applications/")
           + DesktopFileName;
}

namespace {

QString installedPackage(const QString &programPath)
{
    return ShippedData::InstalledShareFolder(QFileInfo(programPath).absolutePath())
           + QLatin1String("/mime/packages/tarvik.xml");
}

} // namespace

TStaleCaches Register(const QString &extension, const QString &programPath, const QString &description)
{
    QString ext = extension.toLower();
    // Every leading dot is removed, so "..TVK" registers as "tvk".
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    const QString type = MimeTypeOfExtension(ext);
    const QString data = dataHome();
    const QString packagePath = data + QLatin1String("/mime/packages/tarvik.xml");
    const QString desktopPath = data + QLatin1String("/applications/") + DesktopFileName;

    bool packageChanged = false;
    bool entryChanged = false;
    if (QFileInfo::exists(InstalledDesktopEntry(programPath))) {
        packageChanged = removeIfUnchanged(packagePath, installedPackage(programPath), [](const QString &text) {
            return packageXml(parsePackage(text));
        });
        // The rewrite keeps only Exec and MimeType, so an entry with any other edit to the written
        // keys fails the comparison and stays.
        entryChanged = removeIfUnchanged(desktopPath, InstalledDesktopEntry(programPath), [](const QString &text) {
            return desktopEntry(desktopValue(text, QStringLiteral("Exec")),
                                desktopValue(text, QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts));
        });
    } else {
        QList<TMimeType> types = parsePackage(readText(packagePath));
        // The glob comes from the cleaned extension, e.g. "*.tvk".
        const TMimeType mine{type, description, {QStringLiteral("*.") + ext}};
        bool replaced = false;
        // Every element with this type is overwritten, so duplicates remain, each equal to the new
        // type.
        for (TMimeType &t : types) {
            if (t.type == type) {
                t = mine;
                replaced = true;
            }
        }
        if (!replaced)
            types.append(mine);
        writeFile(packagePath, packageXml(types));

        QStringList mimeTypes = desktopMimeTypes(desktopPath);
        // Types already listed keep their order; this one is added once, at the end.
        if (!mimeTypes.contains(type))
            mimeTypes.append(type);
        writeFile(desktopPath, desktopEntry(DesktopExec(programPath), mimeTypes));
        // Both files are written even when their content is the same as before, so both caches
        // count as stale.
        packageChanged = entryChanged = true;
    }

    const QString mimeApps = configHome() + QLatin1String("/mimeapps.list");
    // Written in both modes; a failure here throws after the type's files are already written.
    writeFile(mimeApps, SetDefaultApplication(readText(mimeApps), type, DesktopFileName).toUtf8());

    return {packageChanged, entryChanged};
}

void RefreshCaches(TStaleCaches stale)
{
    const QString data = dataHome();
    // Each tool is given the user's own folder.
    if (stale.Mime)
        startIfInstalled(QStringLiteral("update-mime-database"), data + QLatin1String("/mime"));
    if (stale.Desktop)
        startIfInstalled(QStringLiteral("update-desktop-database"), data + QLatin1String("/applications"));
}

} // namespace XdgFileTypes
