/*
 * Gives a plain-text editor the calls of a one-line field: text, cursor and selection work on the
 * document's plain text, with positions clamped into it. keyPressEvent splits Enter: with Ctrl or
 * Shift it inserts '\n', and alone it is ignored so the window receives it.
 */
#include "TTextBox.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>

TTextBox::TTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Tab is typed into the text instead of moving focus; a tab stop is four space widths of the
    // font.
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
}

void TTextBox::setText(const QString &text)
{
    // Comparing first avoids setPlainText, which would clear the undo history and report a change
    // for the same text.
    if (text == toPlainText())
        return;
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

QString TTextBox::selectedText() const
{
    QString s = textCursor().selectedText();
    // Qt marks line breaks in a selection with paragraph or line separators; both become '\n' to
    // match text().
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

void TTextBox::setCursorPosition(int position)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(position, 0, int(toPlainText().size())));
    setTextCursor(c);
}

void TTextBox::deselect()
{
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

void TTextBox::setSelection(int start, int length)
{
    const int size = int(toPlainText().size());
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, size));
    // With 5 characters, setSelection(3, 10) selects 3 to 5; a negative length selects backwards,
    // leaving the cursor at the lower end.
    c.setPosition(std::clamp(start + length, 0, size), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

bool TTextBox::IsNewLineKey(int key, Qt::KeyboardModifiers modifiers)
{
    return (key == Qt::Key_Return || key == Qt::Key_Enter)
        && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
}

QSize TTextBox::sizeHint() const
{
    // room for four lines
    const int h = fontMetrics().lineSpacing() * 4 + 2 * frameWidth() + int(document()->documentMargin() * 2);
    return QSize(QPlainTextEdit::sizeHint().width(), h);
}

QSize TTextBox::minimumSizeHint() const
{
    const int h = fontMetrics().lineSpacing() * 2 + 2 * frameWidth() + int(document()->documentMargin() * 2);
    return QSize(QPlainTextEdit::minimumSizeHint().width(), h);
}

void TTextBox::keyPressEvent(QKeyEvent *event)
{
    if (IsNewLineKey(event->key(), event->modifiers())) {
        // a plain '\n', never a line separator of the rich-text kind
        insertPlainText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore(); // the window's own meaning of Enter
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
