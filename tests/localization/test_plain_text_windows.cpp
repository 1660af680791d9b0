// Every window with a language module whose texts all look like HTML, with
// a picture Qt would read: no label, message box or tool tip renders them.
// The texts are shown as written, so a module (or a file name, a path, a
// server's reply) can never make the program read a file of its choosing.

#include "../app/AppTestSupport.h"
#include "../printing/PrintTestSupport.h"
#include "LanguageModuleBuilder.h"

#include "ClipboardBlock.h"
#include "DocumentFile.h"
#include "EnglishStrings.h"
#include "FreeDB.h"
#include "ImagePrintJob.h"
#include "LanguageModule.h"
#include "MessageBoxes.h"
#include "PlainText.h"
#include "PrintingDialog.h"
#include "TfrmAboutBox.h"
#include "TfrmAlignment.h"
#include "TfrmCreatingDialog.h"
#include "TfrmDefaultStyles.h"
#include "TfrmPrintLabel.h"
#include "TfrmPrinting.h"
#include "TfrmSetRoundLabel.h"
#include "TfrmWizard.h"
#include "WizardLines.h"
#include "uCDDBFRM.h"
#include "uMultipleCd.h"
#include "uResource.h"
#include "uStatusCDDB.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using AppTest::Child;

namespace {

// A wizard target with no track lines that drops the titles it is given, needed to build the CD
// database dialogs.
struct TNoWizard : TWizardLinesTarget {
    QStringList CurrentTrackLines() const override { return {}; }
    void ReceiveTitles(const TWizardTitles &) override {}
};

// What a label shows as HTML although its text holds the module's markup.
QStringList richLabels(QWidget *window)
{
    QStringList faults;
    QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const QString text = label->text();
        const bool rendersRich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        // A label left at AutoText is flagged whatever its text, since Qt guesses its format from
        // the text. One set to RichText is flagged only when its text holds an img tag.
        if (label->textFormat() == Qt::AutoText || (rendersRich && text.contains(QLatin1String("<img"))))
            faults << QStringLiteral("%1 %2 (%3): %4")
                          .arg(QLatin1String(window->metaObject()->className()), label->objectName())
                          .arg(int(label->textFormat()))
                          .arg(text.left(80));
    }
    return faults;
}

} // namespace

// Puts a module in use whose every text is bold markup plus an img tag pointing at an empty file.
// It then checks that no window, tool tip or message box renders that markup.
class TestPlainTextWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    // Path of the empty picture file that every img tag in the module points at.
    QString FMarker;
    std::shared_ptr<const TLanguageModule> FModule;

    void checkWindow(QWidget *window)
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList faults = richLabels(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase()
    {
        // From here on, tool tips shown anywhere in the application go through PlainText's
        // handling, which the tool tip check below relies on.
        PlainText::InstallPlainToolTips(qApp);
        // an empty file where a picture would be: read, it would show nothing
        FMarker = FDir.filePath(QStringLiteral("marker.png"));
        QFile marker(FMarker);
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QMap<int, QString> texts;
        // Each English id gets its English text in bold followed by an img tag naming the marker.
        for (int id : EnglishStringIds()) {
            // the version and the character set are read as such, not shown
            if (id == 1 || id == 10)
                continue;
            texts.insert(id, QStringLiteral("<b>%1</b><img src=\"%2\">").arg(EnglishString(id), FMarker));
        }
        const QString path = LanguageModuleBuilder::build(FDir.filePath(QStringLiteral("html")), texts);
        QVERIFY(!path.isEmpty());
        QString error;
        FModule = TLanguageModule::Load(path, &error);
        QVERIFY2(FModule, qPrintable(error));
        UseLanguageModule(FModule);
        // A text starting with <b> shows that the built module, not the English one, is in use.
        QVERIFY(Str(105).startsWith(QLatin1String("<b>")));
    }
    void cleanupTestCase() { UseLanguageModule(nullptr); }

    void mainWindowAndAboutBox()
    {
        AppTest::Boxes boxes;
        auto w = AppTest::makeWindow();
        checkWindow(w.get());
        TfrmAboutBox box(w.get());
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        checkWindow(&box);
        // The version label really holds the markup, so the label check above tests a real case.
        QVERIFY(box.lblVersion->text().contains(QLatin1String("<img")));

        // A tool tip from the module is shown as written.
        auto *wizardButton = Child<QToolButton>(*w, "btnWizard");
        QVERIFY(wizardButton->toolTip().contains(QLatin1String("<img")));
        // A tool tip event at 2,2 inside the button, as a resting mouse would send.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), wizardButton->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(wizardButton, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(!QToolTip::text().contains(QLatin1String("<img")), qPrintable(QToolTip::text()));
        // The escaped "&lt;img" shows that the markup was kept as characters rather than dropped.
        QVERIFY(QToolTip::text().contains(QLatin1String("&lt;img")));
        // The tip is hidden so it does not stay up during later tests.
        QToolTip::hideText();
    }

    void dialogs()
    {
        AppTest::Boxes boxes;
        TImagePrintJob printer(20, QSizeF(8.27, 11.69), QMarginsF(0.25, 0.17, 0.25, 0.5));
        TCoverDocument doc = PrintTest::EmptyDocument();
        TCoverPrintOptions held;
        {
            TfrmPrinting dialog(printer, doc, held, false);
            checkWindow(&dialog);
        }
        {
            TfrmPrintLabel dialog(printer, doc, true, {});
            checkWindow(&dialog);
        }
        {
            TfrmSetRoundLabel dialog(11.8f, 1.5f, false);
            checkWindow(&dialog);
        }
        {
            TCoverSettings settings = TCoverSettings::Defaults();
            TfrmDefaultStyles dialog(settings);
            checkWindow(&dialog);
        }
        {
            QWidget surface;
            // The surface owns the label and deletes it at the end of the block.
            QList<QWidget *> elements{new QLabel(QStringLiteral("x"), &surface)};
            TfrmAlignment dialog(elements);
            checkWindow(&dialog);
        }
        {
            TfrmPrintingDialog dialog(printer);
            checkWindow(&dialog);
        }
        {
            TfrmCreatingDialog dialog;
            checkWindow(&dialog);
        }
        TNoWizard wizard;
        {
            TfrmCDDB dialog(wizard);
            checkWindow(&dialog);
        }
        {
            TfrmFreeDB dialog(wizard);
            checkWindow(&dialog);
        }
        {
            TfrmStatusCDDB status;
            status.SetMessage(Str(9100));
            checkWindow(&status);
        }
        {
            TfrmMultipleCD matches;
            checkWindow(&matches);
        }
        {
            auto w = AppTest::makeWindow();
            // The wizard window comes from the wizard button. It is hidden after the check so it
            // does not stay up.
            w->btnWizardClick(true);
            QVERIFY(w->Wizard());
            checkWindow(w->Wizard());
            w->Wizard()->hide();
        }
    }

    // A picture path from a document or from a pasted block that looks
    // like HTML reaches the "could not be found" question as written.
    void picturePathsInQuestions()
    {
        // With no module, the question's own wording holds no markup, so the only markup in it
        // comes from the path. The guard puts the markup module back however the function ends.
        UseLanguageModule(nullptr);
        auto back = qScopeGuard([this] { UseLanguageModule(FModule); });
        MessageBoxes::SetAnswerer({});
        // A picture file name that is itself an img tag pointing at the marker, ending in .png.
        const QString hostile = QStringLiteral("<img src=\"%1\">.png").arg(FMarker);
        auto w = AppTest::makeWindow();
        QStringList questions;
        QTimer poll;
        // Every 10 ms the active modal message box, if any, is recorded as its label's text format
        // and its text, and answered No.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            questions << QStringLiteral("%1|%2")
                             .arg(int(box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->textFormat()))
                             .arg(box->text());
            box->done(QMessageBox::No);
        });
        poll.start(10);

        TDocumentRecord record;
        ClearDocumentRecord(record);
        record.Colors = DefaultDocumentColors();
        record.Images[0].ImageFileName = hostile;
        record.Images[0].WidthInches = record.Images[0].HeightInches = 1;
        const QString doc = FDir.filePath(QStringLiteral("hostile.tvk"));
        QVERIFY(WriteDocumentFile(doc, record).Ok);
        w->OpenDocument(doc);
        // Opening the document must raise exactly one question about its picture.
        QTRY_COMPARE(questions.size(), 1);

        TTarvikData block;
        block.Count = 1;
        block.Kinds[0] = 1;
        block.Images[0].ImageFileName = hostile;
        block.Images[0].WidthInches = block.Images[0].HeightInches = 1;
        // The clipboard takes ownership of the mime data set on it.
        auto *mime = new QMimeData;
        mime->setData(ClipboardBlock::MimeType(), PackTarvikData(block));
        QApplication::clipboard()->setMimeData(mime);
        AppTest::Action(*w, "mnuPaste")->trigger();
        QTRY_COMPARE(questions.size(), 2);
        for (const QString &q : questions) {
            // Each question was shown as plain text, and holds the hostile name in full.
            QVERIFY2(q.startsWith(QString::number(int(Qt::PlainText)) + QLatin1Char('|')), qPrintable(q));
            QVERIFY2(q.contains(hostile), qPrintable(q));
        }
    }

    // The message boxes of the program show any text as it is.
    void messageBoxes()
    {
        MessageBoxes::SetAnswerer({});
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        // The zero-delay timer fires from the event loop the modal box runs. It waits for the box,
        // records its label's format and text, then accepts it so ShowError returns.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            format = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->textFormat();
            shown = box->text();
            box->accept();
        });
        // String 2710 followed by an img tag, shown as an error.
        MessageBoxes::ShowError(nullptr, Str(2710) + QStringLiteral("<img src=\"%1\">").arg(FMarker));
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(shown.contains(QLatin1String("<img")));
    }
};

TARVIK_TEST_MAIN(TestPlainTextWindows)
#include "test_plain_text_windows.moc"
