/*
 * Keeps outside text from being rendered as HTML. MakeLabelsPlain switches one window's labels at
 * a time, and InstallPlainToolTips puts a single application-wide event filter in place that shows
 * HTML-looking tool tips escaped through ToolTipText.
 */
#include "PlainText.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace PlainText {

namespace {

class TPlainToolTips : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event so Qt does not show its own rendering of the tip; other
    // tips pass through unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString tip = widget->toolTip();
        if (tip.isEmpty() || !Qt::mightBeRichText(tip))
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), ToolTipText(tip), widget, QRect(), widget->toolTipDuration());
        return true;
    }
};

} // namespace

void MakeLabelsPlain(QWidget *root)
{
    if (!root)
        return;
    QList<QLabel *> labels = root->findChildren<QLabel *>();
    // findChildren leaves root out, so a label given as root is added.
    if (auto *self = qobject_cast<QLabel *>(root))
        labels.prepend(self);
    for (QLabel *label : labels) {
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    }
}

QString ToolTipText(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void InstallPlainToolTips(QCoreApplication *app)
{
    // The QPointer turns null once the filter is destroyed with its application, so a later call
    // installs a new one; while it lives, repeat calls do nothing.
    static QPointer<TPlainToolTips> filter;
    if (!app || filter)
        return;
    filter = new TPlainToolTips(app);
    app->installEventFilter(filter);
}

} // namespace PlainText
