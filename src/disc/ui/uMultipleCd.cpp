/*
 * Builds, in code, a stay-on-top chooser among several database matches: a label, a four-column
 * list, and Cancel and Select buttons. Fill adds one row per match that has a disc id, and each
 * row keeps that match's index in the caller's list. Select or a double-click stores that index in
 * ChosenIndex and ends with SelectedResult. Cancel and any reject store -1 and end with
 * CancelledResult.
 */
#include "uMultipleCd.h"

#include "CDDBParser.h"
#include "PlainText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmMultipleCD::TfrmMultipleCD(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("FreeDB"));

    lblMultiple = new QLabel(
        QStringLiteral("Multiple entries found in the FreeDB database, please select  one of the CD title displayed!"), this);
    lblMultiple->setWordWrap(true);

    lstCDs = new QTreeWidget(this);
    lstCDs->setRootIsDecorated(false);
    lstCDs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstCDs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCDs->setHeaderLabels({QStringLiteral("DiscID"), QStringLiteral("Artist"), QStringLiteral("Title"),
                             QStringLiteral("Genre")});
    // The identifier column is widened when the font would cut its 8 digits.
    const int idWidth = qMax(60, lstCDs->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    const int widths[] = {idWidth, 107, 150, 94};
    for (int i = 0; i < 4; ++i)
        lstCDs->setColumnWidth(i, widths[i]);
    // The minimum width is the four column widths plus 8 pixels; for example, an id width of 72
    // gives 431.
    lstCDs->setMinimumWidth(idWidth + 107 + 150 + 94 + 8);

    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnSelect = new QPushButton(QStringLiteral("&Select"), this);
    btnSelect->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnSelect);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMultiple);
    layout->addWidget(lstCDs, 1);
    layout->addLayout(buttons);

    connect(btnSelect, &QPushButton::clicked, this, &TfrmMultipleCD::btnSelectClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMultipleCD::btnCancelClick);
    connect(lstCDs, &QTreeWidget::itemDoubleClicked, this, &TfrmMultipleCD::btnSelectClick);
    PlainText::MakeLabelsPlain(this);
}

void TfrmMultipleCD::Fill(const QList<tDiscResult> &matches)
{
    lstCDs->clear();
    FChosenIndex = -1;
    for (int i = 0; i < matches.size(); ++i) {
        const tDiscResult &m = matches[i];
        // Rows with an empty disc id are skipped, but each row keeps its match's index. For
        // example, when only matches 0 and 2 are shown, choosing the second row gives 2.
        if (m.DiscID.isEmpty())
            continue;
        auto *row = new QTreeWidgetItem(lstCDs, {ShownText(m.DiscID), m.Artist, m.Title, ShownText(m.Category)});
        row->setData(0, Qt::UserRole, i);
    }
}

void TfrmMultipleCD::btnSelectClick()
{
    const QList<QTreeWidgetItem *> selected = lstCDs->selectedItems();
    // With nothing selected, Select does nothing and the dialog stays open.
    if (selected.isEmpty())
        return;
    FChosenIndex = selected.first()->data(0, Qt::UserRole).toInt();
    done(SelectedResult);
}

void TfrmMultipleCD::btnCancelClick()
{
    FChosenIndex = -1;
    done(CancelledResult);
}

// Escape and other rejections go through Cancel, so they end with CancelledResult and a
// ChosenIndex of -1 instead of QDialog's own reject result.
void TfrmMultipleCD::reject()
{
    btnCancelClick();
}
