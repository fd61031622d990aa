/*
 * The appendices part's window. Text pages go through the base class, and document pages go to the
 * PDF viewer, with a warning dialog when a document cannot be shown. A glossary link moves to its
 * entry, loading the entry's page through the main window when needed. An application-wide event
 * filter turns Shift with Home, End, Left or Right into the page buttons. The exported entry
 * points reuse the single window held in frmPart4.
 */
#include "uPart4.h"

#include "AppendixDocuments.h"
#include "Glossary.h"
#include "crixSpeedButton.h"
#include "uProgressBar3.h"

#include "app/Guard.h"
#include "dialogs/MessageDialog.h"
#include "docking/DockPanel.h"
#include "hints/Hints.h"
#include "messages/PartMessages.h"
#include "pdf/PdfViewer.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <utility>

TfrmPart4* frmPart4 = nullptr;


TfrmPart4::TfrmPart4(QWidget* parent) : TfrmPart(TPartConstants::forPart(4, QStringLiteral(CRIX_MODULE)), parent)
{
    crix::setHint(btnFirstPage, QStringLiteral("First Page|Go to the first page of Part A."));
    crix::setHint(btnPriorPage, QStringLiteral("Previous Page|Go to the previous page."));
    crix::setHint(btnNextPage, QStringLiteral("Next Page|Go to the next page."));
    crix::setHint(btnLastPage, QStringLiteral("Last Page|Go to the last page of Part A."));

    // Read once here; every document path is built from it.
    FProgramLocation = crix::Settings().value(crix::setting::ProgramLocation);

    WebBrowser = new crix::PdfViewer(pnlData);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    pnlData->addWidget(WebBrowser);
    pnlData->setCurrentWidget(WebBrowser);

    // The page keys work wherever the focus is in this window.
    qApp->installEventFilter(this);
}

TfrmPart4::~TfrmPart4()
{
    qApp->removeEventFilter(this);
    // The global is cleared only while it still points at this window.
    if (frmPart4 == this)
        frmPart4 = nullptr;
}

bool TfrmPart4::LoadPart4(int pageId)
{
    return LoadTextPage(pageId);
}

bool TfrmPart4::hasPage(int pageNo) const
{
    if (hasTextPage(pageNo))
        return true;
    // A document page exists only when the string table has a file name at its id; page 7, for
    // instance, is looked up at the base id plus 7.
    return appendix::isDocumentPage(pageNo)
        && !crix::ModuleResources::string(constants().module, constants().basePageId() + pageNo).isEmpty();
}

void TfrmPart4::LoadPage(int pageId)
{
    // The pending term is taken and cleared before the load, so it is used at most once, by this
    // load only.
    const QString term = std::exchange(m_pendingTerm, QString());
    TfrmPart::LoadPage(pageId);
    // Only the text tab holds the rich text the entry is looked up in.
    if (!term.isEmpty() && PageControl1->currentWidget() == tab0)
        showGlossaryEntry(term);
}

void TfrmPart4::pageLinkClicked(const QString& target)
{
    if (!glossary::isTermLink(target)) {
        TfrmPart::pageLinkClicked(target);
        return;
    }
    const QString term = glossary::termOfLink(target);
    // An entry already on the page shown is reached with no page change.
    if (showGlossaryEntry(term))
        return;
    const int pageId = glossary::pageOf(constants().module, term);
    if (pageId == 0)
        return;
    // The move goes through the main window, so its tree shows the page.
    m_pendingTerm = term;
    crix::postPartMessage(crix::WM_PART_GOTOPAGE, constants().part, pageId);
}

bool TfrmPart4::showGlossaryEntry(const QString& term)
{
    const QTextBlock block = glossary::entryBlock(rvPage->document(), term);
    if (!block.isValid())
        return false;
    QTextCursor cursor(block);
    // The selection spans the entry's whole paragraph, so the term shows highlighted.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    rvPage->setTextCursor(cursor);
    const QRectF box = rvPage->document()->documentLayout()->blockBoundingRect(block);
    // The block's top, in document coordinates, becomes the scroll position, which puts the entry
    // at the top of the view.
    rvPage->verticalScrollBar()->setValue(int(box.top()));
    return true;
}

void TfrmPart4::loadOtherPage(int pageId)
{
    // The current page number, not pageId, decides; other pages leave the tabs as they are.
    if (!appendix::isDocumentPage(FPageNo))
        return;
    LoadPDFResource(pageId);
    PageControl1->setCurrentWidget(tab1);
}

bool TfrmPart4::LoadPDFResource(int pageId)
{
    setPageLabel();
    bool result = LoadRichViewHelp(pageId);
    // The status text is tried only after the help loaded, and the result reports these two, not
    // the document.
    if (result)
        result = LoadStatusbarText(pageId);

    const QString name = crix::ModuleResources::string(constants().module, pageId);
    // Whatever cannot be shown, the viewer never keeps another page's
    // document under this page's label and help.
    if (!FPdfAvailable) {
        WebBrowser->clear();
        showDocumentWarning(appendix::kNoViewerWarning, appendix::kNoViewerHelpContext);
        return result;
    }
    // An empty path comes from a missing program folder or a refused name. It is reported as a
    // missing document under its bare name, since there is no path to show.
    const QString path = appendix::documentPath(FProgramLocation, name);
    if (path.isEmpty()) {
        WebBrowser->clear();
        showDocumentWarning(appendix::warningText(crix::PdfViewer::LoadResult::Missing, name),
                            appendix::kDocumentHelpContext);
        return result;
    }
    const auto loaded = WebBrowser->load(path);
    // On a failed load, the warning names the full path.
    if (loaded != crix::PdfViewer::LoadResult::Loaded)
        showDocumentWarning(appendix::warningText(loaded, path), appendix::kDocumentHelpContext);
    return result;
}

void TfrmPart4::showDocumentWarning(const QString& text, int helpContext)
{
    crix::messageDlg(text, crix::MsgType::Warning, crix::mbOK | crix::mbHelp, helpContext, this);
}

void TfrmPart4::EndDock()
{
    if (!appendix::isDocumentPage(FPageNo))
        return;
    // The reload runs behind the progress window, with kFirstPageId plus the page number as the
    // page id.
    TfrmProgressBar3::reloadBehind(this, [this] { LoadPDFResource(appendix::kFirstPageId + FPageNo); });
}

bool TfrmPart4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return TfrmPart::eventFilter(watched, event);
    auto* target = static_cast<QWidget*>(watched);
    // Key presses for widgets outside this window pass through untouched.
    if (target != this && !isAncestorOf(target))
        return TfrmPart::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift with a navigation key turns the pages; the same keys without
    // Shift, or with Ctrl or Alt as well, keep their usual meaning.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return false;
    void (TfrmPart::*click)() = nullptr;
    switch (key->key()) {
    case Qt::Key_End:
        click = &TfrmPart::btnLastPageClick;
        break;
    case Qt::Key_Home:
        click = &TfrmPart::btnFirstPageClick;
        break;
    case Qt::Key_Left:
        click = &TfrmPart::btnPriorPageClick;
        break;
    case Qt::Key_Right:
        click = &TfrmPart::btnNextPageClick;
        break;
    default:
        return false;
    }
    // The key is consumed after the guarded click, so it does not also move the caret or scroll.
    crix::guarded([&] { (this->*click)(); });
    return true;
}

int Execute(QWidget* dockInto)
{
    // A second window would leave the first one behind, still counted as the
    // part's window by nobody: the existing one is docked instead.
    TfrmPart4* w = frmPart4;
    // A new window is stored in frmPart4 at once, so later calls and ExecuteButton find it.
    if (!w)
        w = frmPart4 = new TfrmPart4;
    if (auto* panel = qobject_cast<crix::DockPanel*>(dockInto)) {
        panel->dock(w);
    } else if (dockInto && w->parentWidget() != dockInto) {
        w->setParent(dockInto, Qt::Widget);
        // A control without a layout gets a margin-free vertical one to hold the window.
        if (!dockInto->layout()) {
            auto* layout = new QVBoxLayout(dockInto);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        dockInto->layout()->addWidget(w);
    }
    w->show();
    return 0;
}

void ExecuteButton(int index)
{
    if (!frmPart4)
        return;
    switch (index) {
    case 10:
        frmPart4->btnFirstPageClick();
        break;
    case 11:
        frmPart4->btnPriorPageClick();
        break;
    case 13:
        frmPart4->btnNextPageClick();
        break;
    case 14:
        frmPart4->btnLastPageClick();
        break;
    default:
        break;
    }
}
