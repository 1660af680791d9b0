#include "IniFile.h"

#include "SafeFiles.h"
#include "uResource.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>
#include <QLockFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>

namespace IniFile {

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// As QSettings writes a key: letters, digits and "_-." as they are, "/"
// as "\", everything else as %XX or %UXXXX.
void appendKey(const QString &key, QByteArray &out)
{
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                   || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%' + QByteArray::number(uint(c), 16).toUpper().rightJustified(2, '0');
        } else {
            out += "%U" + QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0');
        }
    }
}

// One value as QSettings writes it: backslashes, quotes and control
// characters escaped (a hex digit right after a numeric escape too, since
// the reader would take it into the number), and the whole in quotes when
// it holds a comma, semicolon or equals sign or has a space at either end,
// which the reader would otherwise take as a list, a comment, or trim.
void appendEscaped(const QString &text, QByteArray &out)
{
    const qsizetype start = out.size();
    bool afterNumber = false;
    // plain characters go out as UTF-8 together, so that a character
    // beyond 16 bits keeps both its halves
    QString run;
    auto flush = [&] {
        out += run.toUtf8();
        run.clear();
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c > 0x1F && c != 0x7F && c != u'"' && c != u'\\' && !(afterNumber && isHexDigit(c))) {
            afterNumber = false;
            run += qc;
            continue;
        }
        flush();
        if (afterNumber && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        afterNumber = false;
        switch (c) {
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        default:
            out += "\\x" + QByteArray::number(uint(c), 16);
            afterNumber = true;
        }
    }
    flush();
    const QByteArrayView written = QByteArrayView(out).sliced(start);
    if (written.contains(',') || written.contains(';') || written.contains('=') || written.startsWith(' ')
        || written.endsWith(' ')) {
        out.insert(start, '"');
        out += '"';
    }
}

QString escapedAt(const QString &text)
{
    return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
}

// The text QSettings makes of a value: its own "@Type(...)" forms for what
// is not text.
QString valueText(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: return QStringLiteral("@ByteArray(") + QString::fromLatin1(v.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString s = v.toString();
        return s.contains(QChar::Null) ? QStringLiteral("@String(") + s + u')' : escapedAt(s);
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: return QString::asprintf("@Size(%d %d)", v.toSize().width(), v.toSize().height());
    case QMetaType::QPoint: return QString::asprintf("@Point(%d %d)", v.toPoint().x(), v.toPoint().y());
    default: {
        const bool dateTime = v.metaType().id() == QMetaType::QDateTime;
        QByteArray a;
        {
            QDataStream s(&a, QIODevice::WriteOnly);
            s.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            s << v;
        }
        return (dateTime ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant(")) + QString::fromLatin1(a)
               + u')';
    }
    }
}

void appendValue(const QVariant &v, QByteArray &out)
{
    const int type = v.metaType().id();
    // a list of one reads back as its one text, as with QSettings itself
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && v.toList().size() != 1)) {
        QStringList items;
        if (type == QMetaType::QStringList) {
            for (const QString &s : v.toStringList())
                items << escapedAt(s);
        } else {
            for (const QVariant &item : v.toList())
                items << valueText(item);
        }
        if (items.isEmpty()) {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i)
                out += ", ";
            appendEscaped(items[i], out);
        }
        return;
    }
    appendEscaped(valueText(type == QMetaType::QVariantList ? v.toList().first() : v), out);
}

} // namespace

QByteArray Bytes(const TValues &values)
{
    // section -> (key within it -> value); the general section first
    QMap<QString, TValues> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto s = sections.constBegin(); s != sections.constEnd(); ++s) {
        if (!out.isEmpty())
            out += '\n';
        QByteArray name;
        appendKey(s.key(), name);
        if (name.isEmpty())
            out += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%" + name + "]\n";
        else
            out += '[' + name + "]\n";
        for (auto k = s->constBegin(); k != s->constEnd(); ++k) {
            appendKey(k.key(), out);
            out += '=';
            appendValue(k.value(), out);
            out += '\n';
        }
    }
    return out;
}

bool Update(const QString &path, const TValues &changes, QString *reason)
{
    // Other programs' QSettings take this lock while they write the file.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(2000);

    TValues values;
    {
        QSettings file(path, QSettings::IniFormat);
        if (file.status() == QSettings::AccessError) {
            if (reason)
                *reason = Str(10005);
            return false;
        }
        const QStringList keys = file.allKeys();
        for (const QString &key : keys)
            values.insert(key, file.value(key));
    }
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.value().isValid())
            values.insert(it.key(), it.value());
        else
            values.remove(it.key());
    }
    return SafeFiles::WriteFile(path, Bytes(values), reason);
}

} // namespace IniFile
