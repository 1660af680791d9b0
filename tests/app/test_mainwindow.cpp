// The main window as a user meets it: its components and texts, the surfaces
// at their sizes, New and the discard question, the close query, units,
// dropped files, help, and the error log.

#include "ExceptionLog.h"
#include "MessageBoxes.h"
#include "StartupLayout.h"
#include "TShape.h"
#include "TSurfacePanel.h"
#include "TTarvikApplication.h"
#include "TVKRegistry.h"
#include "TVelPickColor.h"
#include "TVelWinSpinEdit.h"
#include "AppTestSupport.h"
#include "TfrmTarvik.h"
#include "THelpWindow.h"
#include "TfrmAboutBox.h"
#include "VelRotateLabel.h"
#include "VelMeasureRoutines.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

#include <sys/stat.h>
#include <unistd.h>

using AppTest::Action;
using AppTest::Child;

namespace {

// Message boxes are cancelled unless a test says otherwise.
struct Boxes : AppTest::Boxes {
    // Every box the test code raises is answered with Cancel unless the test sets another answer
    // on this object; the texts shown collect in its texts list.
    Boxes()
        : AppTest::Boxes(QMessageBox::Cancel)
    {
    }
};
using AppTest::makeWindow;

// Throws a standard exception from event delivery when it receives a User event, so a test can
// watch what happens to an exception that escapes a handler inside the event loop.
class ThrowingObject : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // Only the User event type throws; every other event goes on to the base handler
        // unchanged.
        if (e->type() == QEvent::User)
            throw std::runtime_error("Disk full");
        return QObject::event(e);
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Screen density is set to 96 before any window is built, so the pixel sizes and positions
    // expected below all rest on that density.
    void initTestCase() { VelMeasureRoutines::SetScreenPPI(96); }

    void componentsAndTexts()
    {
        auto w = makeWindow();
        // A new window with no file shows the bare program name as its caption.
        QCOMPARE(AppTest::Caption(*w), QStringLiteral("Tarvik"));
        // The application pins no display name of its own: the desktop would
        // add it to every caption ("Tarvik - jazz.tvk — Tarvik").
        const QString name = QCoreApplication::applicationName();
        // Probe: with no display name of its own, the display name falls back to the application
        // name, so setting the name to "probe" must give "probe" back.
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        const QString displayName = QGuiApplication::applicationDisplayName();
        // The real name is restored before the comparison, so a failing check does not leave later
        // tests running under the probe name.
        QCoreApplication::setApplicationName(name);
        QCOMPARE(displayName, QStringLiteral("probe"));
        QCOMPARE(w->SBPanel0->text(), QStringLiteral("For Help press F1"));
        QCOMPARE(w->SBPanel1->text(), QStringLiteral("Zoom: 100 %"));
        QCOMPARE(Action(*w, "mnuPrinterSetup")->text(), QStringLiteral("Printer Set&up..."));
        QCOMPARE(Action(*w, "mnuNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(Action(*w, "mnuDelete")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(Child<QToolButton>(*w, "btnWizard")->toolTip(), QStringLiteral("Create the cover using Tarvik Wizard"));
        // Edit Wizard starts disabled in a fresh window.
        QVERIFY(!Action(*w, "btnEditWizard")->isEnabled());

        // toolbar order with its separators; each button shows the one
        // action of its command, which the menus share
        QStringList order;
        // Walks the toolbar's actions in order, writing "|" for each separator and otherwise the
        // object name of the widget that shows the action, so the whole layout compares as one
        // string.
        for (QAction *a : w->TarvikDock->actions())
            order << (a->isSeparator() ? QStringLiteral("|") : w->TarvikDock->widgetForAction(a)->objectName());
        QCOMPARE(order.join(' '),
                 QStringLiteral("btnNew btnOpen btnSave btnPrint | btnInsertText btnImage btnUndo btnCopy "
                                "btnCut btnPaste btnDelete | btnSelect btnSelectNone btnZoomIn btnZoomOut "
                                "btnBringToFront btnSendToBack | btnLeft btnCenter btnRight btnTop btnMiddle "
                                "btnBottom | btnEditWizard btnWizard btnHelp"));
        // Each action that is not a separator must carry an icon; the failure names the action.
        for (QAction *a : w->TarvikDock->actions())
            QVERIFY2(a->isSeparator() || !a->icon().isNull(), qPrintable(a->objectName()));

        QStringList menus;
        for (QAction *a : w->menuBar()->actions())
            menus << a->text();
        // The top-level menus compare by text, ampersand mnemonics included.
        QCOMPARE(menus, QStringList({"&File", "&Edit", "&Insert", "&Align", "&?"}));

        QCOMPARE(w->pagCover->tabText(0), QStringLiteral("CD Front Cover"));
        QCOMPARE(w->pagCover->tabText(3), QStringLiteral("CD Label"));
        QCOMPARE(w->pagEdit->count(), 3);
        QCOMPARE(w->cmbFitTo->count(), 7);
        QCOMPARE(w->cmbFitTo->itemText(3), QStringLiteral("front & inside cover"));
        QCOMPARE(w->cmbApplyStyle->count(), 8);
        // The style list's first entry is empty, so there are eight items but only seven named
        // styles.
        QCOMPARE(w->cmbApplyStyle->itemText(0), QString());
        QCOMPARE(w->cmbApplyStyle->itemText(1), QStringLiteral("CD Title"));
        // style 0 in the Text tab
        QCOMPARE(w->cmbFontSize->currentText(), QStringLiteral("22"));
    }

    void oneActionPerCommand_data()
    {
        // A command's menu item, toolbar button and pop-up item with the
        // same handler and state are one action: a state set once shows
        // everywhere.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("menus");
        QTest::newRow("New") << "btnNew" << "mnuNew" << QStringList{"mnuFile"};
        QTest::newRow("Undo") << "btnUndo" << "mnuUndo" << QStringList{"mnuEdit"};
        QTest::newRow("Delete") << "btnDelete" << "mnuDelete" << QStringList{"mnuEdit", "txtMenu"};
        QTest::newRow("Bring to Front") << "btnBringToFront" << "mnuBringtofront" << QStringList{"mnuEdit", "txtMenu"};
        QTest::newRow("Insert image") << "btnImage" << "mnuInsertImage" << QStringList{"mnuInsert"};
        QTest::newRow("Center") << "btnCenter" << "mnuCenter" << QStringList{"mnuHorizontally"};
        QTest::newRow("Help") << "btnHelp" << "mnuContents" << QStringList{"mnuHelp"};
        QTest::newRow("Zoom in, toolbar only") << "btnZoomIn" << "btnZoomIn" << QStringList{};
        QTest::newRow("Align, no button") << QString() << "mnuAlign" << QStringList{"mnuEdit", "txtMenu"};
    }
    // For each row, the action with the named object name must be unique in the window, must be
    // the default action of the named toolbar button (skipped when the button column is empty),
    // and must appear in each listed menu.
    void oneActionPerCommand()
    {
        QFETCH(QString, button);
        QFETCH(QString, action);
        QFETCH(QStringList, menus);
        auto w = makeWindow();
        QAction *a = Action(*w, qPrintable(action));
        // A second QAction with the same object name would make the shared action ambiguous, so
        // exactly one must exist.
        QCOMPARE(w->findChildren<QAction *>(action).size(), 1);
        if (!button.isEmpty())
            QCOMPARE(Child<QToolButton>(*w, qPrintable(button))->defaultAction(), a);
        for (const QString &menu : menus)
            QVERIFY2(Child<QMenu>(*w, qPrintable(menu))->actions().contains(a), qPrintable(menu));
    }

    void toolbarHintsOnlyForButtons()
    {
        // The status bar shows a button's hint while the mouse is over it;
        // the menu item of the same command keeps the bar's own text.
        auto w = makeWindow();
        // Enter and Leave are delivered synchronously with sendEvent, so the status text can be
        // checked right after each one without running the event loop.
        auto *button = Child<QToolButton>(*w, "btnDelete");
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(w->SBPanel0->text(), QStringLiteral("Delete"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(w->SBPanel0->text(), QStringLiteral("For Help press F1"));
        // A menu item's status tip, unlike the button's hover, must leave the status bar at its
        // own text.
        Action(*w, "mnuDelete")->showStatusText(w->menuBar());
        QCOMPARE(w->SBPanel0->text(), QStringLiteral("For Help press F1"));
        QCOMPARE(button->toolTip(), QStringLiteral("Delete"));
    }

    void surfaceGeometry_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("front");
        QTest::addColumn<QSize>("back");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0f << QSize(461, 457) << QSize(569, 446);
        QTest::newRow("640x480") << QSize(640, 480) << 0.9f << QSize(415, 412) << QSize(512, 401);
    }
    // Builds a window for the row's screen size and checks the zoom chosen for it and the pixel
    // sizes of the surfaces; the inside cover shares the front column because both have the same
    // size.
    void surfaceGeometry()
    {
        QFETCH(QSize, screen);
        auto w = makeWindow(screen);
        QFETCH(float, zoom);
        QCOMPARE(w->FZoom, zoom);
        QTEST(w->pnlFrontCover->size(), "front");
        QTEST(w->pnlInsideCover->size(), "front");
        QTEST(w->pnlBackCover->size(), "back");
        // Line and circle positions are only checked at 100 % zoom, where the numbers are exact.
        if (w->FZoom == 1.0f) {
            QCOMPARE(w->pnlBackCover->lineLeft()->x(), 23);
            QCOMPARE(w->pnlBackCover->lineRight()->x(), 546);
            QCOMPARE(w->pnlBackCover->lineLeft()->size(), QSize(1, 446));
            QCOMPARE(w->pnlRoundLabel->size(), QSize(435, 435));
            // The inner circle is centred in the 435-pixel label: (435 − 170) / 2 = 132.5,
            // truncated to 132 on both axes.
            QCOMPARE(w->pnlRoundLabel->innerCircle()->geometry(), QRect(132, 132, 170, 170));
            QCOMPARE(w->pnlRoundLabel->outerCircle()->geometry(), QRect(0, 0, 435, 435));
        }
        // the panel is centred in its sheet, its shadow 4 pixels off
        const QSize sheet = w->TabFrontCover->size();
        // Horizontally the panel sits in the middle of its sheet; vertically 15 pixels are taken
        // off the sheet height first, for example a 500-pixel sheet and a 457-pixel panel give y =
        // (500 − 457 − 15) / 2 = 14.
        QCOMPARE(w->pnlFrontCover->pos(),
                 QPoint((sheet.width() - w->pnlFrontCover->width()) / 2,
                        (sheet.height() - w->pnlFrontCover->height() - 15) / 2));
        // The shadow is the panel's rectangle moved 4 pixels right and 4 down.
        QCOMPARE(w->ShadowFrontCover->geometry(), w->pnlFrontCover->geometry().translated(4, 4));
        for (TShape *shadow : {w->ShadowFrontCover, w->shadowInsideCover, w->ShadowBackCover, w->ShadowRoundLabel})
            QCOMPARE(shadow->brushColor(), QColor(128, 128, 128));
    }

    void windowSizeByScreen()
    {
        // An 800×600 screen opens the window maximised, at 90 % zoom, and the status bar reports
        // that zoom.
        auto small = makeWindow(QSize(800, 600));
        QVERIFY(small->windowState() & Qt::WindowMaximized);
        QCOMPARE(small->FZoom, 0.9f);
        QCOMPARE(small->SBPanel1->text(), QStringLiteral("Zoom: 90 %"));
    }

    // The window opens as large and where it was closed; the surface of the
    // tab shown stays centred when the window is resized, on every tab.
    void windowPlaceKeptAndSurfaceCentred()
    {
        {
            // The first window is given a known geometry and closed, so the second one can show
            // that the place was stored.
            auto w = makeWindow();
            w->setGeometry(QRect(60, 70, 900, 640));
            QVERIFY(w->close());
        }
        // Built directly rather than through the helper, so the window starts the way the program
        // starts it and reads the stored place.
        TfrmTarvik w{QStringList()};
        w.show();
        // The stored geometry is applied around the first activation, so the test waits until
        // FFirstActivation has cleared before comparing.
        QVERIFY(QTest::qWaitFor([&] { return !w.FFirstActivation; }));
        QCOMPARE(w.geometry(), QRect(60, 70, 900, 640));

        const std::pair<QWidget *, TSurfacePanel *> tabs[] = {{w.tabBackCover, w.pnlBackCover},
                                                              {w.TabInsideCover, w.pnlInsideCover},
                                                              {w.TabFrontCover, w.pnlFrontCover}};
        // The window shrinks by 60×40 before each tab: 940×720, then 880×680, then 820×640, so
        // each tab is checked after a resize of its own.
        QSize size(1000, 760);
        for (const auto &[tab, panel] : tabs) {
            w.pagCover->setCurrentWidget(tab);
            size += QSize(-60, -40);
            w.resize(size);
            // Waits until the resize has reached the shown tab, and then lets pending layout
            // events run before the panel position is read.
            QTRY_COMPARE(tab->size(), w.pagCover->currentWidget()->size());
            QCoreApplication::processEvents();
            const QSize sheet = tab->size();
            QCOMPARE(panel->pos(), QPoint((sheet.width() - panel->width()) / 2,
                                          (sheet.height() - panel->height() - 15) / 2));
        }
        // Cleared so closing the window at scope end asks nothing, and the stored place is removed
        // so later tests start from the default geometry.
        w.Modified = false;
        QSettings().remove(QStringLiteral("Preferences/WindowPlace"));
    }

    void newDocument()
    {
        // The front colour is set to a non-white value and a file name is given, so New visibly
        // has something to reset.
        auto w = makeWindow();
        Boxes boxes;
        w->CoverSettings.Colors[ciFront] = 0x0000FF;
        w->FCurrentFile = QStringLiteral("/tmp/jazz.tvk");
        w->UpdateCaption();
        QCOMPARE(AppTest::Caption(*w), QStringLiteral("Tarvik - jazz.tvk"));
        // unsaved work shows in the caption
        w->Modified = true;
        // The caption follows the Modified flag at once, with a trailing asterisk.
        QCOMPARE(AppTest::Caption(*w), QStringLiteral("Tarvik - jazz.tvk*"));
        w->Modified = false;
        // With Modified false, New must replace the document without raising a box.
        Action(*w, "mnuNew")->trigger();
        QVERIFY(boxes.texts.isEmpty()); // an unmodified document is not asked about
        QCOMPARE(AppTest::Caption(*w), QStringLiteral("Tarvik"));
        QVERIFY(w->FCurrentFile.isEmpty());
        QVERIFY(!w->Modified);
        // After New every surface colour from ciFront to ciRoundLabel is white and the line colour
        // is black, and the panels draw those colours.
        for (int i = ciFront; i <= ciRoundLabel; ++i)
            QCOMPARE(w->CoverSettings.Colors[i], clWhite);
        QCOMPARE(w->CoverSettings.Colors[ciLines], clBlack);
        QCOMPARE(w->pnlFrontCover->backgroundColor(), QColor(Qt::white));
        QCOMPARE(w->pnlBackCover->lineLeft()->brushColor(), QColor(Qt::black));
    }

    void confirmDiscard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
        QTest::newRow("no") << int(QMessageBox::No) << true;
    }
    // The row's answer goes to the discard question: Cancel makes ConfirmDiscard return false, No
    // returns true; the question text is checked word for word.
    void confirmDiscard()
    {
        auto w = makeWindow();
        Boxes boxes;
        QFETCH(int, answer);
        boxes.answer = QMessageBox::StandardButton(answer);
        w->Modified = true;
        QTEST(w->ConfirmDiscard(), "goesOn");
        QCOMPARE(boxes.texts, QStringList{"The file has changed, do you want to save it before closing?"});
        // New after Cancel keeps the document as it was
        boxes.texts.clear();
        // A file name is set so the effect of New can be seen: after Cancel the name stays, after
        // No it is cleared.
        w->FCurrentFile = QStringLiteral("/tmp/kept.tvk");
        Action(*w, "mnuNew")->trigger();
        QCOMPARE(w->FCurrentFile.isEmpty(), boxes.answer == QMessageBox::No);
    }

    void closeQuery()
    {
        // Closing an unmodified window succeeds and raises no box.
        auto w = makeWindow();
        Boxes boxes;
        QVERIFY(w->close()); // unmodified: closes without a question
        QVERIFY(boxes.texts.isEmpty());

        auto m = makeWindow();
        m->Modified = true;
        boxes.answer = QMessageBox::Cancel;
        // Cancel vetoes the close: close() returns false and the window stays visible and still
        // modified.
        QVERIFY(!m->close());
        QVERIFY(m->isVisible());
        QVERIFY(m->Modified);
        boxes.answer = QMessageBox::No;
        // No lets the close go on; two questions in all were asked, one for each close attempt.
        QVERIFY(m->close());
        QVERIFY(!m->isVisible());
        QCOMPARE(boxes.texts.size(), 2);
    }

    // Yes to "save before?" and then no save: the document stays, whatever
    // was about to replace it or close it.
    void unsavedYesKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("save");
        // Six rows: each of New, Open and Close, with the save dialog either cancelled or pointing
        // at a file that cannot be written.
        for (const char *command : {"new", "open", "close"})
            for (const char *save : {"cancelled", "failed"})
                QTest::newRow(qPrintable(QStringLiteral("%1, save %2").arg(command, save))) << command << save;
    }
    // Answers Yes to the save question, then makes the save fail in the row's way, and checks that
    // the document, its text and its Modified flag survive, and that Open's file dialog was never
    // reached.
    void unsavedYesKeepsTheDocument()
    {
        QFETCH(QString, command);
        QFETCH(QString, save);
        QTemporaryDir dir;
        // A plain file is created so that a path under it, "plainfile/a.tvk", names a folder that
        // cannot exist and the write must fail.
        QFile blocker(dir.filePath(QStringLiteral("plainfile")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        auto w = makeWindow();
        AppTest::Boxes boxes(QMessageBox::Yes);
        w->txtText->setText(QStringLiteral("unsaved work"));
        // Placing the typed text on the front cover is what marks the document modified.
        w->pnlFrontCoverClick();
        QVERIFY(w->Modified);
        w->SaveFileChooser = [&] {
            return save == QLatin1String("cancelled") ? QString() : blocker.fileName() + QStringLiteral("/a.tvk");
        };
        int opened = 0;
        // Counts calls to the Open file dialog; any call would mean Open went on past the failed
        // save.
        w->OpenFileChooser = [&] {
            ++opened;
            return QString();
        };

        if (command == QLatin1String("new"))
            Action(*w, "mnuNew")->trigger();
        else if (command == QLatin1String("open"))
            Action(*w, "mnuOpen")->trigger();
        else
            QVERIFY(!w->close());

        QVERIFY(w->isVisible());
        QVERIFY(w->Modified);
        QVERIFY(w->TextSlots[0]);
        QCOMPARE(w->TextSlots[0]->Caption(), QStringLiteral("unsaved work"));
        QCOMPARE(opened, 0); // the Open dialog never came
        QCOMPARE(boxes.texts.first(), QStringLiteral("The file has changed, do you want to save it before closing?"));
        // a failed write says why; a cancelled dialog needs no words
        QCOMPARE(boxes.texts.size(), save == QLatin1String("failed") ? 2 : 1);

        // and when the save does happen, the command goes on
        w->SaveFileChooser = [&] { return dir.filePath(QStringLiteral("saved.tvk")); };
        Action(*w, "mnuNew")->trigger();
        QVERIFY(!w->TextSlots[0]);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("saved.tvk"))));
    }

    void customColoursPersist()
    {
        {
            auto w = makeWindow();
            // Custom colour slot 2 is set before the close, so the close has that value to store.
            QColorDialog::setCustomColor(2, QColor(0x12, 0x34, 0x56));
            QVERIFY(w->close());
        }
        // The slot is reset to white before the next window is built, so the later comparison can
        // only pass if the window restored it.
        QColorDialog::setCustomColor(2, Qt::white);
        auto w = makeWindow();
        QCOMPARE(QColorDialog::customColor(2), QColor(0x12, 0x34, 0x56));
    }

    void units()
    {
        // Typed text is cleared by switching units, and centimetres keep two decimals with a step
        // of 0.1.
        auto w = makeWindow();
        // the stored default is inches
        QVERIFY(w->UseInches);
        QCOMPARE(w->SpinX->decimals(), 2);
        QCOMPARE(w->SpinX->toolTip(), QStringLiteral("Horizontal Position (in inches)"));
        w->txtText->setText(QStringLiteral("typed"));
        Action(*w, "mnuCm")->trigger();
        QVERIFY(!w->UseInches);
        QVERIFY(Action(*w, "mnuCm")->isChecked());
        QVERIFY(w->txtText->text().isEmpty());
        QCOMPARE(w->SpinX->decimals(), 2); // a tenth of a millimetre
        QCOMPARE(w->SpinY->singleStep(), 0.1);
        QCOMPARE(w->SpinImgWidth->toolTip(), QStringLiteral("Value in cm"));
        // The choice of centimetres is written to the preferences as "Cm".
        QCOMPARE(TVKRegistry::ReadPreference(TVKRegistry::prDefaultUdm), QStringLiteral("Cm"));
        w.reset();
        // "Cm" exactly selects centimetres at the next start; anything else inches
        QVERIFY(!makeWindow()->UseInches);
        TVKRegistry::WritePreference(TVKRegistry::prDefaultUdm, QStringLiteral("cm"));
        QVERIFY(makeWindow()->UseInches);
    }

    void settingsAfterOneStart()
    {
        // All settings are cleared first, so the values read back are the ones a first start
        // writes.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Renvald", "Tarvik").clear();
        TVKRegistry::FirstRunSetup();
        auto w = makeWindow();
        TVKRegistry::ReadPreference(TVKRegistry::prArtistBeforeTitle);
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Renvald", "Tarvik");
        QCOMPARE(s.value("Preferences/NewInstall").toString(), QStringLiteral("False"));
        QCOMPARE(s.value("Preferences/DefaultUdm").toString(), QStringLiteral("Inches"));
        QCOMPARE(s.value("Preferences/ArtistBeforeTitle").toString(), QStringLiteral("True"));
        // The round label's default diameter is stored in inches: 11.5 cm divided by 2.54,
        // computed in float and compared as double so the stored value must match exactly.
        QCOMPARE(s.value("Preferences/RoundLabel/RoundLabel").toDouble(), double(11.5f / 2.54f));
        // Each of these round-label keys must exist after one start; the failure names the missing
        // key.
        for (const char *name : {"InnerCircle", "NumberPerPage", "XMargin0", "YMargin0", "XMargin1", "YMargin1",
                                 "XMargin2", "YMargin2"})
            QVERIFY2(s.contains(QStringLiteral("Preferences/RoundLabel/") + name), name);
        QCOMPARE(s.value("Preferences/XPrinterMargin").toDouble(), 0.2);
        QCOMPARE(s.value("Preferences/YPrinterMargin").toDouble(), 0.5);
    }

    // Values of the wrong type and lengths far outside their range: the
    // window starts with sane values and one message names the file and
    // every value replaced.
    void badLabelSettings_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<float>("outer");
        QTest::addColumn<QStringList>("told");
        using VelMeasureRoutines::CmToInches;
        // A diameter of 1e9 inches is clamped to the 30 cm upper limit and reported as lying
        // outside its range.
        QTest::newRow("diameter of 25 km") << QStringList{"RoundLabel=1e9"} << CmToInches(30.0f)
                                           << QStringList{"'RoundLabel' = 1e+09 lies outside"};
        // Text where a number is expected is reported as an invalid type and replaced by the
        // default diameter; a label count of 12 is reported as out of range.
        QTest::newRow("several values of the wrong type")
            << QStringList{"RoundLabel=abc", "XMargin0=left", "InnerCircle=nan", "NumberPerPage=12"}
            << TCoverSettings::Defaults().OuterDiameter
            << QStringList{"Invalid data type for 'RoundLabel'", "Invalid data type for 'XMargin0'",
                           "Invalid data type for 'InnerCircle'", "'NumberPerPage' = 12 lies outside"};
    }
    // Writes the row's round-label values straight into the settings, starts a window, and expects
    // one box naming the settings file and each replaced value, with the label drawn at the
    // corrected size.
    void badLabelSettings()
    {
        QFETCH(QStringList, values);
        QFETCH(float, outer);
        QFETCH(QStringList, told);
        // Earlier reported problems are forgotten first, so this start's message is raised again
        // rather than suppressed.
        TVKRegistry::ForgetSettingsProblems();
        {
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Renvald", "Tarvik");
            s.clear();
            for (const QString &v : values)
                s.setValue("Preferences/RoundLabel/" + v.section('=', 0, 0), v.section('=', 1));
        }
        AppTest::Boxes boxes(QMessageBox::Ok);
        auto w = makeWindow();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(TVKRegistry::SettingsFilePath()), qPrintable(boxes.texts[0]));
        for (const QString &t : told)
            QVERIFY2(boxes.texts[0].contains(t), qPrintable(boxes.texts[0]));
        QCOMPARE(w->CoverSettings.OuterDiameter, outer);
        // The label panel must be square, with a side equal to the corrected diameter in screen
        // pixels at the window's zoom.
        const int side = VelMeasureRoutines::InchesToScreenPixels(outer, w->FZoom);
        QCOMPARE(w->pnlRoundLabel->size(), QSize(side, side));
        QVERIFY(w->CoverSettings.LabelsPerPage >= 1 && w->CoverSettings.LabelsPerPage <= 3);
        // the label page is drawn: the label's outline runs along its top
        w->ShowSurface(TSurfaceCode::RoundLabel);
        // Grabs the drawn label and looks down the middle column of the top three rows for a dark
        // pixel (grey below 128), which shows that the outline was painted.
        const QImage shot = w->pnlRoundLabel->grab().toImage();
        bool outline = false;
        for (int y = 0; y < 3 && y < shot.height(); ++y)
            outline = outline || qGray(shot.pixel(side / 2, y)) < 128;
        QVERIFY(outline);
        // The settings are cleared so the bad values do not reach later tests.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Renvald", "Tarvik").clear();
    }

    // A settings file that cannot be kept (a folder, a pipe, a folder the
    // user may not write): the program starts with the defaults, says so
    // once, naming the file, and goes on.
    void unkeptSettingsAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("settings file is a folder") << "folder" << "cannot be used: it is a folder";
        QTest::newRow("settings file is a pipe") << "pipe" << "cannot be used: it is not a regular file";
        QTest::newRow("settings file links to a pipe") << "link" << "cannot be used: it is not a regular file";
        QTest::newRow("settings folder not writable") << "readonly" << "cannot be written";
    }
    // Turns the settings file's path into something that cannot hold settings, starts the program,
    // and expects defaults, one box naming the file and the reason, and no second box when a
    // setting later changes.
    void unkeptSettingsAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        // The read-only case is skipped when running as root, since root can write into the folder
        // anyway.
        if (kind == "readonly" && ::geteuid() == 0)
            QSKIP("root writes into any folder; the folder and pipe cases hold for root too");
        const QString conf = TVKRegistry::SettingsFilePath();
        const QString folder = QFileInfo(conf).absolutePath();
        QTemporaryDir tmp;
        QFile::remove(conf);
        // Runs on every exit path: restores owner read, write and execute on the folder and
        // removes whatever stands at the path, file or folder, so later tests get a normal
        // settings file.
        auto cleanup = qScopeGuard([&] {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QFile::remove(conf);
            QDir(conf).removeRecursively();
            TVKRegistry::ForgetSettingsProblems();
        });
        QVERIFY(QDir().mkpath(folder));
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(conf));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
        } else if (kind == "link") {
            // The pipe is made in a temporary folder and linked from the settings path, so a
            // symbolic link to a pipe is rejected too.
            QCOMPARE(::mkfifo(QFile::encodeName(tmp.filePath("pipe")).constData(), 0600), 0);
            QVERIFY(QFile::link(tmp.filePath("pipe"), conf));
        } else {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        // Cleared after the path is set up, so the problem found at this start is the one told.
        TVKRegistry::ForgetSettingsProblems();

        AppTest::Boxes boxes(QMessageBox::Ok);
        // the start as the program makes it
        TVKRegistry::FirstRunSetup();
        auto w = makeWindow();
        QCOMPARE(TVKRegistry::ReadPreference(TVKRegistry::prArtistBeforeTitle), QStringLiteral("True"));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(conf) && boxes.texts[0].contains(told)
                     && boxes.texts[0].contains("will not be kept"),
                 qPrintable(boxes.texts[0]));
        QVERIFY(w->UseInches);
        QCOMPARE(w->CoverSettings.OuterDiameter, TCoverSettings::Defaults().OuterDiameter);
        // going on: a changed setting is not kept, and not told again
        Action(*w, "mnuCm")->trigger();
        QVERIFY(!w->UseInches);
        // Changing units after start still works in memory but raises no further box.
        QCOMPARE(boxes.texts.size(), 1);
        if (kind != "readonly")
            QVERIFY(!QFileInfo(conf).isFile());
    }

    void droppedUnknownFile()
    {
        auto w = makeWindow();
        Boxes boxes;
        // Of the four entries, only the two before the empty one are reported, each with the path
        // in parentheses on a second line.
        w->DragDropFilesDropped({"/home/u/notes.txt", "/home/u/more.doc", QString(), "/home/u/never.txt"});
        QCOMPARE(boxes.texts, QStringList({"Sorry, the dropped file format is unknown!\n(/home/u/notes.txt)",
                                           "Sorry, the dropped file format is unknown!\n(/home/u/more.doc)"}));
    }

    void helpContexts()
    {
        auto w = makeWindow();
        // Each widget maps to its own help context number, and the status bar panel gives the
        // general one.
        QCOMPARE(w->HelpContextOf(w->txtText), 170);
        QCOMPARE(w->HelpContextOf(w->cmbFitTo), 160);
        QCOMPARE(w->HelpContextOf(w->SpinX), 200);
        QCOMPARE(w->HelpContextOf(w->pnlBackCover), 180);
        QCOMPARE(w->HelpContextOf(w->SBPanel0), 100);
        w->txtText->setFocus();
        // F1 opens the help window at the page of the context of the focused widget, 170 for the
        // text field.
        QTest::keyClick(w.get(), Qt::Key_F1);
        QTRY_VERIFY(THelpWindow::instance()->isVisible());
        QCOMPARE(THelpWindow::instance()->currentUrl(), THelpWindow::UrlOfContext(170));
        THelpWindow::instance()->close();
    }

    // At the window's smallest size every control of the property panel has
    // the room it needs and can be reached (the panel scrolls).
    void propertyPanelAtMinimumSize()
    {
        auto w = makeWindow();
        w->resize(w->minimumSize());
        // The minimum size must be exactly 500×400.
        QCOMPARE(w->size(), QSize(500, 400));
        for (QWidget *page : {w->tabText, w->TabImage, w->TabColors}) {
            w->pagEdit->setCurrentWidget(page);
            QCoreApplication::processEvents();
            QList<QWidget *> controls = page->findChildren<QWidget *>();
            controls << w->SpinX << w->SpinY;
            for (QWidget *c : controls) {
                // Only visible input controls are checked: buttons, lists, line edits, spin fields
                // and colour pickers.
                if (!c->isVisibleTo(w.get()) || !(qobject_cast<QAbstractButton *>(c) || qobject_cast<QComboBox *>(c)
                                                  || qobject_cast<QLineEdit *>(c) || qobject_cast<QAbstractSpinBox *>(c)
                                                  || qobject_cast<TVelPickColor *>(c)))
                    continue;
                // The line edits inside combo boxes and spin boxes belong to those controls and
                // are checked through them.
                if (qobject_cast<QComboBox *>(c->parentWidget()) || qobject_cast<QAbstractSpinBox *>(c->parentWidget()))
                    continue; // a list's or a spin field's own line
                const QByteArray name = c->objectName().toUtf8() + ' ' + c->metaObject()->className();
                // Each control must be at least as tall as its minimum size hint; the failure
                // names it and its class.
                QVERIFY2(c->height() >= c->minimumSizeHint().height(), name.constData());
                // Scrolls the nearest enclosing scroll area until the control's centre is in view,
                // so controls below the fold count as reachable.
                for (QWidget *p = c->parentWidget(); p; p = p->parentWidget())
                    if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
                        const QPoint at = c->mapTo(scroll->widget(), QPoint(c->width() / 2, c->height() / 2));
                        scroll->ensureVisible(at.x(), at.y(), c->width() / 2, c->height() / 2);
                        break;
                    }
                // The control's rectangle in window coordinates must lie inside the central
                // widget.
                const QRect shown(c->mapTo(w.get(), QPoint(0, 0)), c->size());
                QVERIFY2(w->centralWidget()->geometry().contains(shown), name.constData());
            }
        }
    }

    void aboutBoxNamesNoMissingAddress()
    {
        auto w = makeWindow();
        TfrmAboutBox box(w.get());
        // The box lives on the stack, so closing must not delete it.
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        box.show();
        QStringList shown;
        // Only labels actually shown are gathered, so hidden texts do not count either way.
        for (QLabel *l : box.findChildren<QLabel *>())
            if (l->isVisible())
                shown << l->text();
        QVERIFY(shown.join(' ').contains(QStringLiteral("1.14")));
        for (const QString &text : shown) {
            QVERIFY2(!text.contains(QStringLiteral("send comments")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("web site")), qPrintable(text));
        }
    }

    // Every command of the menus works now: the help must not say otherwise.
    void helpClaimsNothingIsMissing()
    {
        QFile page(QStringLiteral(":/help/contents.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // Whitespace is collapsed, so a phrase broken across lines in the page still matches.
        const QString html = QString::fromUtf8(page.readAll()).simplified();
        QVERIFY2(!html.contains(QStringLiteral("class=\"notyet\"")), "a paragraph still says a feature is missing");
        QVERIFY(!html.contains(QStringLiteral("not available yet")));
    }

    void errorsAreLoggedAndShown()
    {
        Boxes boxes;
        // The log is removed first, so what is read back is only the line written by this test.
        QFile::remove(ExceptionLog::LogFilePath());
        ThrowingObject thrower;
        // The User event is posted and then run by processEvents, so the throw happens during
        // event delivery.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        // The exception's text is shown in a box as it is.
        QCOMPARE(boxes.texts, QStringList{"Disk full"});
        QFile log(ExceptionLog::LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll());
        // The log line ends with a colon, the message and a newline, and begins with today's date
        // in the locale's short format.
        QVERIFY2(line.endsWith(QStringLiteral(":Disk full\n")), qPrintable(line));
        QVERIFY(line.startsWith(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    }
};

TARVIK_APP_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
