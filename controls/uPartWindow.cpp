/*
 * Builds the part window that every part shares, and loads its pages from the part's module
 * resources. A page number becomes a page id through basePageId(). A page's text, intro, help and
 * status line sit at that id, at id - 200, id + 200 and id + 400. LoadPage clamps and checks the
 * requested page and applies the table's caption and help context. It then fills either tab0 (a
 * text page) or tab1 (intro above the data panel). The page buttons don't move pages themselves:
 * they post part messages with the part and, for prior and next, the new number; docking and
 * closing go through part messages too.
 */
#include "uPartWindow.h"

#include "FigureMarkup.h"
#include "KeyboardDispatcher.h"
#include "crixSpeedButton.h"
#include "uCommon2.h"
#include "uPartTable.h"

#include "app/CrixApplication.h"
#include "app/Colours.h"
#include "app/Guard.h"
#include "fonts/Fonts.h"
#include "core/CrixError.h"
#include "dialogs/MessageDialog.h"
#include "docking/DockPanel.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "messages/PartMessages.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const QString kEditModeWarning =
    QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before leaving this page.");

} // namespace

// Copies the part's table row. The text-page bits become a set over 0..lastPage only, so bits
// above the last page are dropped.
TPartConstants TPartConstants::forPart(int part, const QString& module)
{
    const TPartInfo& info = partInfo(part);
    TPartConstants c;
    c.part = info.part;
    c.module = module;
    c.windowName = QLatin1String(info.windowName);
    c.pageViewName = QLatin1String(info.pageViewName);
    c.lastPage = info.lastPage;
    for (int p = 0; p <= info.lastPage; ++p)
        if (info.isTextPage(p))
            c.textPages.insert(p);
    c.hasIntro = info.hasIntro;
    c.refuseButtonsInEditMode = info.refuseButtonsInEditMode;
    return c;
}

TfrmPart::TfrmPart(const TPartConstants& constants, QWidget* parent) : QWidget(parent), m_c(constants)
{
    setObjectName(m_c.windowName);
    // A floating part window shows the part's caption, not the program's.
    setWindowTitle(QString::fromUtf8(partInfo(m_c.part).caption));
    // Closing never deletes the window; closeEvent decides whether it closes at all.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    // Also while it floats, away from the main window's palette.
    crix::useWhitePalette(this);
    setFont(crix::pixelFont(QStringLiteral("Verdana"), 13));

    // FormCreate of the pattern: the page setting is always one of the
    // part's pages (the typed read falls back to the front page).
    FPageNo = crix::Settings().value(crix::setting::Menu(m_c.part)) - m_c.basePageId();
    // The total shown in the page label; 30 for part 2.
    FPageCount = QString::number(m_c.lastPage);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFocusPolicy(Qt::TabFocus);
    // The names a screen reader gives the page's areas.
    PageControl1->setAccessibleName(QStringLiteral("Page"));

    // tab0 shows text pages: a single rich view that fills the tab.
    tab0 = new QWidget;
    tab0->setObjectName(QStringLiteral("tab0"));
    rvPage = new crix::RichView(tab0);
    rvPage->setObjectName(m_c.pageViewName);
    rvPage->setFrameShape(QFrame::NoFrame);
    rvPage->setAccessibleName(QStringLiteral("Page text"));
    auto* l0 = new QVBoxLayout(tab0);
    l0->setContentsMargins(8, 8, 8, 8);
    l0->addWidget(rvPage);
    PageControl1->addWidget(tab0);

    // tab1 shows the other pages: the intro strip above the stacked data panel, which takes the
    // spare height. The strip is hidden for parts without an intro.
    tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("tab1"));
    rvIntro = new crix::RichView(tab1);
    rvIntro->setObjectName(QStringLiteral("rvIntro"));
    rvIntro->setFrameShape(QFrame::NoFrame);
    rvIntro->setAccessibleName(QStringLiteral("About this page"));
    pnlData = new QStackedWidget(tab1);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    auto* l1 = new QVBoxLayout(tab1);
    l1->setContentsMargins(8, 4, 8, 4);
    l1->addWidget(rvIntro);
    l1->addWidget(pnlData, 1);
    rvIntro->setVisible(m_c.hasIntro);
    PageControl1->addWidget(tab1);

    pnlHelp = new QWidget(this);
    pnlHelp->setObjectName(QStringLiteral("pnlHelp"));
    rvHelp = new crix::RichView(pnlHelp);
    rvHelp->setObjectName(QStringLiteral("rvHelp"));
    rvHelp->setAccessibleName(QStringLiteral("Help"));
    // The help pane carries help context 108, and the palette's tooltip background is its base
    // colour.
    crix::setHelpContext(rvHelp, 108);
    {
        QPalette hp = rvHelp->palette();
        hp.setColor(QPalette::Base, crix::whitePalette().color(QPalette::ToolTipBase));
        rvHelp->setPalette(hp);
    }
    auto* lh = new QVBoxLayout(pnlHelp);
    lh->setContentsMargins(8, 0, 8, 0);
    lh->addWidget(rvHelp);

    pnlFooter = new QWidget(this);
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    pnlButtons = new QWidget(pnlFooter);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnFirstPage = makePageButton(QStringLiteral("btnFirstPage"), QStringLiteral("9"),
                                  QStringLiteral("First Page|Go to the first page of this section."));
    btnPriorPage = makePageButton(QStringLiteral("btnPriorPage"), QStringLiteral("7"),
                                  QStringLiteral("Previous Page|Go to the previous page in this section."));
    btnNextPage = makePageButton(QStringLiteral("btnNextPage"), QStringLiteral("8"),
                                 QStringLiteral("Next Page|Go to the next page in this section."));
    btnLastPage = makePageButton(QStringLiteral("btnLastPage"), QStringLiteral(":"),
                                 QStringLiteral("Last Page|Go to the last page of this section."));
    lblPageNo = new QLabel(pnlButtons);
    lblPageNo->setObjectName(QStringLiteral("lblPageNo"));
    lblPageNo->setAlignment(Qt::AlignCenter);
    lblPageNo->setMinimumWidth(120);
    lblPageNo->setFont(crix::pixelFont(QStringLiteral("Verdana"), 13));
    QPalette pageNoPal = lblPageNo->palette();
    pageNoPal.setColor(QPalette::WindowText, crix::greyText());
    lblPageNo->setPalette(pageNoPal);
    auto* lb = new QHBoxLayout(pnlButtons);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(4);
    lb->addWidget(btnFirstPage);
    lb->addWidget(btnPriorPage);
    lb->addWidget(lblPageNo);
    lb->addWidget(btnNextPage);
    lb->addWidget(btnLastPage);
    auto* lf = new QHBoxLayout(pnlFooter);
    lf->setContentsMargins(0, 2, 0, 2);
    lf->addStretch(1);
    lf->addWidget(pnlButtons);
    lf->addStretch(1);

    // The page area takes all the spare height; the help pane and the footer keep their own.
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(PageControl1, 1);
    main->addWidget(pnlHelp);
    main->addWidget(pnlFooter);

    connect(btnFirstPage, &QAbstractButton::clicked, this, crix::guard(this, &TfrmPart::btnFirstPageClick));
    connect(btnPriorPage, &QAbstractButton::clicked, this, crix::guard(this, &TfrmPart::btnPriorPageClick));
    connect(btnNextPage, &QAbstractButton::clicked, this, crix::guard(this, &TfrmPart::btnNextPageClick));
    connect(btnLastPage, &QAbstractButton::clicked, this, crix::guard(this, &TfrmPart::btnLastPageClick));
    connect(rvPage, &crix::RichView::linkClicked, this, crix::guard(this, &TfrmPart::pageLinkClicked));
    connect(rvIntro, &crix::RichView::linkClicked, this, crix::guard(this, &TfrmPart::pageLinkClicked));
    connect(rvHelp, &crix::RichView::linkClicked, this, crix::guard(this, &TfrmPart::helpLinkClicked));

    // Starts on the text tab, with the heights for the current dock state.
    PageControl1->setCurrentWidget(tab0);
    applyDockHeights();
}

TfrmPart::~TfrmPart()
{
    // Errors here must not leave the destructor: they are reported and the
    // program carries on.
    try {
        // Stores the part and the page as the window goes away.
        writeBookkeeping();
    } catch (...) {
        crix::CrixApplication::reportCurrentException();
    }
}

void TfrmPart::writeBookkeeping()
{
    crix::Settings s;
    s.setValue(crix::setting::PartNo, m_c.part);
    // Clamped to 0..lastPage before storing: -1 becomes 0, and 31 in part 2 becomes 30.
    const int page = qBound(0, FPageNo, m_c.lastPage);
    // With SaveMenuLocation off only the base id is stored, so the constructor's next read gives
    // page 0.
    s.setValue(crix::setting::Menu(m_c.part),
               m_c.basePageId() + (s.value(crix::setting::SaveMenuLocation) ? page : 0));
    // A failed flush is reported to the user rather than thrown, because this runs from the
    // destructor.
    if (!s.flush())
        crix::Settings::tellWriteFailure(
            QStringLiteral("CRIX could not save the page you were on to your settings file:\r%1\r\r"
                           "The next time CRIX starts, it opens at the page saved before."));
}

TcrixSpeedButton* TfrmPart::makePageButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new TcrixSpeedButton(pnlButtons);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(30, 30);
    // A stop of the Tab order, pressed by Space or Enter.
    b->setFocusPolicy(Qt::TabFocus);
    // The symbol font of these captions does not exist here: the glyph carries
    // the symbol, and the one-character caption stays the button's name.
    b->setAccessibleName(caption);
    // The object name is also the key of the button's glyph in the crix2 resources.
    b->setGlyph(crix::ModuleResources::image(QStringLiteral("crix2"), name));
    b->setMainFontColor(crix::greyText());
    b->setMouseOverColor(QColor(0x00, 0xFF, 0x00));
    crix::setHint(b, hint);
    return b;
}

QString TfrmPart::statusText() const
{
    // The status text is a dynamic property of pnlHelp, written by LoadStatusbarText.
    return pnlHelp->property("statusText").toString();
}

void TfrmPart::LoadPage(int pageId)
{
    // prepareLeavingPage runs before FPageNo changes, while the old page is still the current one.
    prepareLeavingPage();
    // pageToShow may replace the requested number, and the id is rebuilt from its result, so every
    // later load uses a page the part has. For example, if part 2 is asked for base+50, the number
    // 50 clamps to 30 and the id becomes base+30.
    FPageNo = pageToShow(pageId - m_c.basePageId());
    pageId = m_c.basePageId() + FPageNo;
    applyPageTable(FPageNo);
    setPageCaption(FPageNo);
    // Text pages go to tab0; any other page goes through loadOtherPage, which switches to tab1
    // itself.
    if (m_c.textPages.contains(FPageNo)) {
        LoadTextPage(pageId);
        PageControl1->setCurrentWidget(tab0);
    } else {
        loadOtherPage(pageId);
    }
}

// Does nothing in this class.
void TfrmPart::setPageCaption(int) {}

bool TfrmPart::hasTextPage(int pageNo) const
{
    // A text page exists when it is in range, is marked as a text page, and its string at its page
    // id is non-empty.
    return pageNo >= 0 && pageNo <= m_c.lastPage && m_c.textPages.contains(pageNo)
        && !crix::ModuleResources::string(m_c.module, m_c.basePageId() + pageNo).isEmpty();
}

bool TfrmPart::hasPage(int pageNo) const
{
    if (pageNo < 0 || pageNo > m_c.lastPage)
        return false;
    if (m_c.textPages.contains(pageNo))
        return hasTextPage(pageNo);
    // A data page counts as present when its intro string, at page id minus 200, is non-empty;
    // LoadRichViewIntro reads the same id.
    return !crix::ModuleResources::string(m_c.module, m_c.basePageId() + pageNo - 200).isEmpty();
}

int TfrmPart::pageToShow(int pageNo) const
{
    // A page outside the part (a stray request) shows the nearest page of it.
    const int page = qBound(0, pageNo, m_c.lastPage);
    if (hasPage(page))
        return page;
    // A page the part does not have (remembered from a settings file written
    // by hand or by another version) would open as an empty, half-working
    // page: the front page is shown instead, and the user learns why.
    const QString part = QString::fromUtf8(partInfo(m_c.part).buttonHint).section(QLatin1Char('|'), 0, 0);
    // The part's name is the first |-section of its button hint, e.g. "Part 2 - The Guided
    // Analysis".
    crix::UserNotices::add(QStringLiteral("missing-page:%1:%2").arg(m_c.part).arg(page),
                           QStringLiteral("CRIX was to open page %1 of %2, but that part has no such page.\r"
                                          "It shows the front page of %2 instead.")
                               .arg(page)
                               .arg(part));
    return 0;
}

int TfrmPart::pageHelpContext(int pageNo) const
{
    return partpages::helpContext(m_c.part, m_c.basePageId() + pageNo);
}

QString TfrmPart::firstControl(int pageNo) const
{
    return partpages::firstControl(m_c.part, pageNo);
}

QString TfrmPart::pageCaption(int pageNo) const
{
    return partpages::caption(m_c.part, pageNo);
}

QString TfrmPart::focusTargetOnEnter(const QString& focusedName) const
{
    // Follows the table's routeFocusFrom: an empty value never routes, "*" routes from any
    // control, and any other name routes only from that control. For example, in part 2 with
    // PageControl1 focused, page 3 routes to cboIndustry3; part 3 always gets PageControl.
    const QString from = QString::fromLatin1(partInfo(m_c.part).routeFocusFrom);
    if (from.isEmpty() || (from != QLatin1String("*") && from != focusedName))
        return {};
    return firstControl(FPageNo);
}

void TfrmPart::applyPageTable(int pageNo)
{
    const QString caption = pageCaption(pageNo);
    // Only part 2's pages have captions; for the others the title stays as it was.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    const int context = pageHelpContext(pageNo);
    // The context goes to the page control, both tabs and the text view, so help asked from any of
    // them shows the page's topic. A context of 0 or below changes none of them.
    if (context > 0) {
        for (QWidget* w : {static_cast<QWidget*>(PageControl1), tab0, tab1, static_cast<QWidget*>(rvPage)})
            crix::setHelpContext(w, context);
    }
}

void TfrmPart::setPageLabel()
{
    // Page 0 shows no label; page 5 of part 2 shows "Page 5 of 30".
    lblPageNo->setText(FPageNo == 0 ? QString() : QStringLiteral("Page %1 of %2").arg(FPageNo).arg(FPageCount));
}

bool TfrmPart::LoadTextPage(int pageId)
{
    rvPage->clear();
    // The label is set before the text loads, so it shows the new page even when the loading
    // throws.
    setPageLabel();
    const QString text = crix::ModuleResources::string(m_c.module, pageId);
    const FigureMarkup fig = FigureMarkup::parse(text);
    // Without figure markup the whole string is one RTF block.
    if (!fig.found) {
        rvPage->appendRtf(text);
    } else {
        rvPage->appendRtf(fig.before);
        // A broken figure ends the page loading with an error; the half-built
        // page is not left on screen.
        if (fig.layout != QLatin1Char('0') && fig.layout != QLatin1Char('1') && fig.layout != QLatin1Char('2')) {
            rvPage->clear();
            throw crix::ResourceError(
                QStringLiteral("The figure \"%1\" of page %2 has an unknown layout.").arg(fig.name).arg(pageId));
        }
        QImage picture;
        // Any failure to load the figure clears the page, then passes the same exception on.
        try {
            picture = crix::ModuleResources::figure(m_c.module, fig.name);
        } catch (...) {
            rvPage->clear();
            throw;
        }
        // Layout 0 puts the picture on the right; 1 and 2 put it on the left, and 2 leaves out the
        // caption paragraphs.
        const bool pictureLeft = fig.layout != QLatin1Char('0');
        rvPage->appendFigureTable(picture, fig.name, pictureLeft,
                                  fig.layout == QLatin1Char('2') ? QStringList() : fig.captionParagraphs());
        rvPage->appendRtf(fig.after);
    }
    // The status line follows the page shown, whether or not its help text
    // loaded: a failed help text must not leave the last page's status.
    LoadRichViewHelp(pageId);
    // The method returns the status line's result, not the text's.
    const bool result = LoadStatusbarText(pageId);
    // Formatting runs once, after all the appends.
    rvPage->format();
    return result;
}

bool TfrmPart::LoadRichViewIntro(int pageId)
{
    rvIntro->clear();
    bool loaded = false;
    try {
        // The intro sits 200 below the page id. An std::exception from the read counts as not
        // loaded; any other exception still leaves the method.
        loaded = rvIntro->appendRtf(crix::ModuleResources::string(m_c.module, pageId - 200));
    } catch (const std::exception&) {
        loaded = false;
    }
    // Formatted even when nothing loaded, so the cleared view is laid out.
    rvIntro->format();
    return loaded;
}

bool TfrmPart::LoadRichViewHelp(int pageId)
{
    rvHelp->clear();
    bool loaded = false;
    try {
        // The help text sits 200 above the page id; failures are handled as for the intro.
        loaded = rvHelp->appendRtf(crix::ModuleResources::string(m_c.module, pageId + 200));
    } catch (const std::exception&) {
        loaded = false;
    }
    rvHelp->format();
    return loaded;
}

bool TfrmPart::LoadStatusbarText(int pageId)
{
    // The status text sits 400 above the page id. The message then carries pnlHelp's window
    // handle, and statusText() reads the property back.
    pnlHelp->setProperty("statusText", crix::ModuleResources::string(m_c.module, pageId + 400));
    crix::sendPartMessage(crix::WM_PART_STATUSTEXT, 0, crix::windowHandle(pnlHelp));
    return true;
}

void TfrmPart::loadOtherPage(int pageId)
{
    setPageLabel();
    // Switches to tab1 before loading, so the tab shows even when the intro fails.
    PageControl1->setCurrentWidget(tab1);
    // The help pane and the status text follow the intro's result alone.
    if (LoadRichViewIntro(pageId)) {
        LoadRichViewHelp(pageId);
        LoadStatusbarText(pageId);
    }
}

bool TfrmPart::pageButtonsAllowed()
{
    // Only parts whose row sets refuseButtonsInEditMode (2 and T) refuse, and only while FEditMode
    // is set; the warning offers help context 109.
    if (m_c.refuseButtonsInEditMode && FEditMode) {
        crix::messageDlg(kEditModeWarning, crix::MsgType::Warning, crix::mbOK | crix::mbHelp, 109, this);
        return false;
    }
    return true;
}

void TfrmPart::btnFirstPageClick()
{
    if (!pageButtonsAllowed())
        return;
    // First and last send 0 as the page argument.
    crix::postPartMessage(crix::WM_PART_FIRSTPAGE, m_c.part, 0);
}

void TfrmPart::btnPriorPageClick()
{
    if (!pageButtonsAllowed())
        return;
    // FPageNo moves before the message is posted, and the message carries the new number. It isn't
    // bounded here: on page 0 it posts -1, while writeBookkeeping and pageToShow clamp the number
    // when they use it.
    FPageNo = FPageNo - 1;
    crix::postPartMessage(crix::WM_PART_PRIORPAGE, m_c.part, FPageNo);
}

void TfrmPart::btnNextPageClick()
{
    if (!pageButtonsAllowed())
        return;
    // In the same way, on the last page of part 2 it posts 31.
    FPageNo = FPageNo + 1;
    crix::postPartMessage(crix::WM_PART_NEXTPAGE, m_c.part, FPageNo);
}

void TfrmPart::btnLastPageClick()
{
    if (!pageButtonsAllowed())
        return;
    crix::postPartMessage(crix::WM_PART_LASTPAGE, m_c.part, 0);
}

void TfrmPart::SetTreeViewFocus()
{
    crix::sendPartMessage(crix::WM_PART_TREEFOCUS, m_c.part, 0);
}

bool TfrmPart::tabOutOfThePage(const QWidget* from, const QWidget* to)
{
    // A floating window keeps its own order: the tree is in another window.
    if (!crix::DockPanel::isDocked(this))
        return false;
    // A widget counts as in the page when it is inside this window but not among the page buttons,
    // so a Tab to a page button also leaves the page.
    auto inPage = [this](const QWidget* w) { return w && isAncestorOf(w) && !pnlButtons->isAncestorOf(w); };
    // Acts only on a Tab that goes from inside the page to outside it, or to no widget at all.
    if (!inPage(from) || inPage(to))
        return false;
    SetTreeViewFocus();
    // True only when the focus really moved, so the caller skips Qt's own Tab step; when the tree
    // took no focus, Qt's order runs.
    return QApplication::focusWidget() != from;
}

bool TfrmPart::focusNextPrevChild(bool next)
{
    // Qt's own Tab (the pages without a keyboard table of their own).
    if (next) {
        QWidget* from = QApplication::focusWidget();
        if (from && tabOutOfThePage(from, crix::keys::nextTabStop(from, false)))
            return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TfrmPart::pageLinkClicked(const QString& target)
{
    // Only addresses are opened from page text; help-pane links go through helpLinkClicked.
    uCommon2::OpenPageTextLink(target);
}

void TfrmPart::helpLinkClicked(const QString& target)
{
    uCommon2::OpenHelpPaneLink(target);
}

void TfrmPart::closeEvent(QCloseEvent* event)
{
    // A floating window closed by the user goes back into the dock panel and
    // stays open; only the main window's own close (FMayClose) closes it.
    event->setAccepted(FMayClose);
    crix::guarded([this] {
        // One close can send both messages: a floating window that may close is first redocked,
        // then reported closed.
        if (!crix::DockPanel::isDocked(this))
            crix::sendPartMessage(crix::WM_PART_REDOCK, m_c.part, 0);
        if (FMayClose)
            crix::sendPartMessage(crix::WM_PART_CLOSED, m_c.part, 0);
    });
}

void TfrmPart::applyDockHeights()
{
    const bool docked = crix::DockPanel::isDocked(this);
    // Docked: help 77 and intro 55 pixels high; floating: 100 and 80.
    pnlHelp->setFixedHeight(docked ? 77 : 100);
    rvIntro->setFixedHeight(docked ? 55 : 80);
}

void TfrmPart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyDockHeights();
}

bool TfrmPart::event(QEvent* event)
{
    // The heights are also recomputed when the parent changes, since isDocked is asked afresh each
    // time.
    if (event->type() == QEvent::ParentChange)
        applyDockHeights();
    return QWidget::event(event);
}

void TfrmPart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only the left button arms the drag. The global position is kept so the distance is
        // measured in screen coordinates.
        m_pressed = true;
        m_pressPos = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TfrmPart::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging the window's background out of the dock panel floats it.
    if (m_pressed && crix::DockPanel::isDocked(this)
        && (event->globalPosition().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared first, so one press floats the window only once; after undocking, the window
        // system takes over the move.
        m_pressed = false;
        crix::DockPanel::undock(this, event->globalPosition().toPoint());
        // startSystemMove needs a native window; without one the window is only undocked.
        if (windowHandle())
            windowHandle()->startSystemMove();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TfrmPart::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release, of any button, ends the press.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}
