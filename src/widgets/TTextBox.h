#pragma once
// The Text tab's text box: several lines, with the calls of a one-line
// field (text, setText, cursorPosition, hasSelectedText, ...) so the panel
// treats it as it treated the line field. Enter alone is left to the
// window (it moves the next new text one line down); Ctrl+Enter and
// Shift+Enter start a new line; Tab types a tab, which sends the rest of
// the line to the block's right edge.

#include <QPlainTextEdit>

class TTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TTextBox(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    // Nothing happens when the text is already this one (as with a line
    // field: no change signal); otherwise the cursor goes to the end.
    void setText(const QString &text);
    bool hasSelectedText() const { return textCursor().hasSelection(); }
    QString selectedText() const;
    int cursorPosition() const { return textCursor().position(); }
    void setCursorPosition(int position);
    void deselect();
    // Marks `length` characters from `start`, the cursor at their end.
    void setSelection(int start, int length);
    bool isUndoAvailable() const { return document()->isUndoAvailable(); }

    // Whether a key is the new-line key: Enter or Return with Ctrl or Shift.
    static bool IsNewLineKey(int key, Qt::KeyboardModifiers modifiers);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
