#include "uMain.h"

#include "uAppException.h"
#include "uErrorLog.h"
#include "uMenuNode.h"
#include "uPartModules.h"
#include "uPartTable.h"
#include "uPartWindow.h"
#include "ReadWriteLED.h"
#include "crixSpeedButton.h"

#include "app/CrixApplication.h"
#include "app/Colours.h"
#include "app/Guard.h"
#include "app/PdfSupport.h"
#include "app/Screens.h"
#include "fonts/Fonts.h"
#include "core/CrixError.h"
#include "data/DataNotices.h"
#include "data/SqliteConnection.h"
#include "dialogs/MessageDialog.h"
#include "docking/DockPanel.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "resources/ModuleResources.h"
#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

TfrmMainCRIX* frmMainCRIX = nullptr;

namespace {

const QString kLeaveEditMode =
    QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before leaving this page.");
const QString kCloseEditMode =
    QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before closing CRIX.");
const QString kBusy = QStringLiteral(
    "CRIX is still generating your reports.\rPlease wait until it has finished, or click Cancel in its progress window.");

QIcon treeIcon(int imageIndex)
{
    // Each tree shows a few of the same images on many nodes: each icon is
    // made once.
    static QHash<int, QIcon> icons;
    if (auto it = icons.constFind(imageIndex); it != icons.constEnd())
        return *it;
    auto img = [](int i) {
        return QPixmap::fromImage(crix::ModuleResources::image(QStringLiteral("crix"),
                                                               QStringLiteral("ImageList1_%1").arg(i, 2, 10, QLatin1Char('0'))));
    };
    QIcon icon;
    const QPixmap normal = img(imageIndex);
    const QPixmap selected = img(imageIndex + 1);
    if (!normal.isNull())
        icon.addPixmap(normal, QIcon::Normal);
    if (!selected.isNull())
        icon.addPixmap(selected, QIcon::Selected);
    icons.insert(imageIndex, icon);
    return icon;
}

// Shows the busy cursor for its lifetime, also when an error leaves early.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---------------------------------------------------------------------------

TGuardedSelectionModel::TGuardedSelectionModel(QAbstractItemModel* model, std::function<bool()> mayChange)
    : QItemSelectionModel(model), m_mayChange(std::move(mayChange))
{
}

bool TGuardedSelectionModel::allowed(const QModelIndex& index)
{
    if (index == currentIndex() || !m_mayChange)
        return true;
    return m_mayChange();
}

void TGuardedSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (!allowed(index))
        return;
    m_inSetCurrent = true;
    QItemSelectionModel::setCurrentIndex(index, command);
    m_inSetCurrent = false;
}

// The trees select one node, the current one. A selection of another node
// that does not come with an accepted change of the current node (a mouse
// press whose current-node change was refused) is dropped.
bool TGuardedSelectionModel::selectionAllowed(const QModelIndex& target) const
{
    return m_inSetCurrent || !m_mayChange || !target.isValid() || target == currentIndex();
}

void TGuardedSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (selectionAllowed(index))
        QItemSelectionModel::select(index, command);
}

void TGuardedSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndexList indexes = selection.indexes();
    if (selectionAllowed(indexes.isEmpty() ? QModelIndex() : indexes.first()))
        QItemSelectionModel::select(selection, command);
}

// ---------------------------------------------------------------------------

int TfrmMainCRIX::lastPageNo(int part)
{
    return part >= 1 && part <= 5 ? partInfo(part).lastPage : 0;
}

int TfrmMainCRIX::lastPageId(int part)
{
    return frontPageId(part) + lastPageNo(part);
}

int TfrmMainCRIX::defaultHelpContext(int part)
{
    return part >= 1 && part <= 5 ? partInfo(part).defaultHelpContext : -1;
}

int TfrmMainCRIX::menuHelpContext(int part, int pageId)
{
    return partpages::helpContext(part, pageId);
}

TfrmMainCRIX::TfrmMainCRIX(QWidget* parent) : QWidget(parent)
{
    frmMainCRIX = this;
    setObjectName(QStringLiteral("frmMainCRIX"));
    setWindowTitle(QStringLiteral(" CRIX 3"));
    buildLayout();
    crix::registerPartMessageReceiver(this, this);
    FormCreate();
}

TfrmMainCRIX::~TfrmMainCRIX()
{
    // The part window still open goes first, while its errors can still be
    // reported. Then: the base destructor hides the window, which moves the
    // focus, and nothing of this class may run then.
    destroyPartWindows();
    crix::UserNotices::setListener({});
    crix::Help::setFallbackContext({});
    crix::guarded([this] { showNotices(); });
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(m_hintHandler);
    crix::CrixApplication::setExceptionHandler(nullptr);
    crix::setErrorRecorder({});
    crix::resetWaitIndicator();
    for (int part = 1; part <= 5; ++part) {
        m_changeTimers[part].stop();
        if (m_trees[part])
            m_trees[part]->viewport()->removeEventFilter(this);
    }
    pnlDock->removeEventFilter(this);
    crix::unregisterPartMessageReceiver(this);
    if (frmMainCRIX == this)
        frmMainCRIX = nullptr;
}

void TfrmMainCRIX::buildLayout()
{
    setAutoFillBackground(true);
    crix::useWhitePalette(this);
    setFont(crix::pixelFont(QStringLiteral("Verdana"), 13));

    // Left column.
    pnlTreeView = new QWidget;
    pnlTreeView->setObjectName(QStringLiteral("pnlTreeView"));
    pnlTreeView->setMinimumWidth(255);
    iHarbex40 = new QLabel;
    iHarbex40->setObjectName(QStringLiteral("iHarbex40"));
    iHarbex40->setPixmap(QPixmap::fromImage(crix::ModuleResources::image(QStringLiteral("crix"), QStringLiteral("iHarbex40"))));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    for (int part = 1; part <= 5; ++part) {
        const TPartInfo& info = partInfo(part);
        auto* b = new TcrixSpeedButton(pnlTreeView);
        b->setObjectName(QLatin1String(info.buttonName));
        b->setCaption(QLatin1String(info.label));
        b->setGroupIndex(1);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        const QImage glyph = crix::ModuleResources::image(QStringLiteral("crix"), QLatin1String(info.buttonName));
        b->setGlyph(glyph);
        b->setFixedSize(glyph.isNull() ? QSize(48, 48) : QSize(glyph.height(), glyph.height()));
        QFont f = crix::pixelFont(QStringLiteral("Verdana"), 24, true);
        b->setFont(f);
        QPalette bp = b->palette();
        bp.setColor(QPalette::ButtonText, info.fontColor);
        b->setPalette(bp);
        b->setMainFontColor(info.mainFontColor);
        b->setMouseOverColor(info.mouseOverColor);
        crix::setHelpContext(b, info.buttonHelpContext);
        crix::setHint(b, QString::fromUtf8(info.buttonHint));
        connect(b, &QAbstractButton::clicked, this, crix::guard([this, part] { btnPartClick(part); }));
        // A stop of the Tab order, pressed by Space or Enter; Alt + the part's
        // number switches to it from anywhere.
        b->setFocusPolicy(Qt::TabFocus);
        b->installEventFilter(this);
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + part)), this);
        key->setObjectName(QStringLiteral("keyPart%1").arg(part));
        key->setContext(Qt::ApplicationShortcut);
        connect(key, &QShortcut::activated, this, crix::guard([this, part] { switchPartByKey(part); }));
        m_buttons[part] = b;
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch(1);

    m_treeStack = new QStackedWidget;
    m_treeStack->setObjectName(QStringLiteral("stackTrees"));
    // The trees themselves are made when first asked for (tree()).
    for (int part = 1; part <= 5; ++part) {
        m_changeTimers[part].setInterval(50);
        connect(&m_changeTimers[part], &crix::DelayTimer::timeout, this,
                crix::guard([this, part] { tvMenuChange(part, tree(part)->currentItem()); }));
    }
    iFooterLogo = new QLabel;
    iFooterLogo->setObjectName(QStringLiteral("iFooterLogo"));
    iFooterLogo->setPixmap(QPixmap::fromImage(crix::ModuleResources::image(QStringLiteral("crix"), QStringLiteral("iFooterLogo"))));
    crix::setHint(iFooterLogo, QStringLiteral("|CRIX Version 3"));

    auto* left = new QVBoxLayout(pnlTreeView);
    left->setContentsMargins(4, 4, 4, 4);
    left->addWidget(iHarbex40);
    left->addLayout(buttonRow);
    left->addWidget(m_treeStack, 1);
    left->addWidget(iFooterLogo);

    // Content area.
    pnlContent = new QWidget;
    pnlContent->setObjectName(QStringLiteral("pnlContent"));
    m_titles = new QStackedWidget;
    m_titles->setObjectName(QStringLiteral("stackTitles"));
    // All five title pictures are of one height.
    const int titlePictureHeight =
        crix::ModuleResources::image(QStringLiteral("crix"), QStringLiteral("iPart1")).height();
    for (int part = 1; part <= 5; ++part) {
        auto* l = new QLabel;
        l->setObjectName(partInfo(part).titlePictureName());
        // The picture itself is set when its part is first shown.
        l->setFixedHeight(titlePictureHeight);
        // A narrow window cuts the picture's right end (its fading tail)
        // rather than growing past the screen.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        l->setMinimumWidth(0);
        crix::setHint(l, QString::fromUtf8(partInfo(part).titleHint));
        m_titlePictures[part] = l;
        m_titles->addWidget(l);
    }
    m_titles->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pnlDock = new crix::DockPanel;
    pnlDock->setObjectName(QStringLiteral("pnlDock"));
    pnlDock->setAccessibleName(QStringLiteral("Page area"));
    pnlDock->setMouseTracking(true);
    pnlDock->installEventFilter(this);
    crix::setHelpContext(pnlDock, 104);
    auto* content = new QVBoxLayout(pnlContent);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(m_titles);
    content->addWidget(pnlDock, 1);

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(pnlTreeView);
    Splitter1->addWidget(pnlContent);
    Splitter1->setCollapsible(0, false);
    Splitter1->setCollapsible(1, false);
    Splitter1->setStretchFactor(1, 1);

    // Status strip.
    pnlStatusBar = new QWidget;
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    eHelp = new QLineEdit;
    eHelp->setObjectName(QStringLiteral("eHelp"));
    eHelp->setAccessibleName(QStringLiteral("Status line"));
    eHelp->setReadOnly(true);
    eHelp->setFocusPolicy(Qt::NoFocus);
    eHelp->setFrame(false);
    eHelp->setFont(crix::pixelFont(QStringLiteral("Verdana"), 11));
    // Grey text on the strip's own background, by palette: a style sheet
    // would bring the style sheet engine to the start of the program.
    QPalette helpPal = eHelp->palette();
    helpPal.setColor(QPalette::Text, crix::greyText());
    helpPal.setColor(QPalette::Base, Qt::transparent);
    eHelp->setPalette(helpPal);
    crix::setHelpContext(eHelp, 108);
    ReadWriteLED = new TReadWriteLED;
    ReadWriteLED->setObjectName(QStringLiteral("ReadWriteLED"));
    auto* status = new QHBoxLayout(pnlStatusBar);
    status->setContentsMargins(4, 2, 4, 2);
    status->addWidget(eHelp, 1);
    status->addWidget(ReadWriteLED);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(Splitter1, 1);
    main->addWidget(pnlStatusBar);

    // The window fits a 1024 x 768 screen with a task bar: the page area
    // and its pictures give way, and the splitter keeps room to move even at
    // the smallest size.
    Splitter1->setSizes({pnlTreeView->minimumWidth(), 1100 - pnlTreeView->minimumWidth()});
    setMinimumSize(QSize(900, 620).boundedTo(crix::availableGeometry().size() - QSize(8, 34)));
    crix::centreWindow(this, QSize(1100, 760));

    connect(qApp, &QApplication::focusChanged, this, crix::guard(this, &TfrmMainCRIX::focusChanged));
}

void TfrmMainCRIX::FormCreate()
{
    // The typed reads never fail: a value in the wrong form reads as its
    // packaged default and the user is told once, after the window is up.
    {
        crix::Settings s;
        FSaveMenuLocation = s.value(crix::setting::SaveMenuLocation);
        FProgramLocation = s.value(crix::setting::ProgramLocation);
        FCurrentPart = s.value(crix::setting::PartNo);
        FPendingPage = s.value(crix::setting::Menu(FCurrentPart));
    }
    FPdfAvailable = crix::PdfSupport::viewerAvailable();
    m_hintHandler = new crix::HintHandler([this](const QString& text) {
        // Over a tree node the node's own hint stands.
        if (!FHotNode)
            eHelp->setText(text);
    }, this);
    qApp->installEventFilter(m_hintHandler);
    crix::CrixApplication::setExceptionHandler(TAppException([this] {
        return TAppErrorContext{FProgramLocation, FCurrentPart, FSavedPage};
    }).handler());
    // A save that meets another program's lock waits for it: that shows at
    // once, as the wait cursor and a line in the status bar, painted now,
    // since the window handles no events while it waits.
    crix::setWaitIndicator([this, before = std::make_shared<QString>()](bool on) {
        if (on) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            *before = eHelp->text();
            eHelp->setText(crix::waitingForLockText());
            eHelp->repaint();
        } else {
            QGuiApplication::restoreOverrideCursor();
            if (eHelp->text() == crix::waitingForLockText())
                eHelp->setText(*before);
        }
    });
    crix::setErrorRecorder([this](const QString& className, const QString& text) {
        WriteErrorLog(FProgramLocation, className, FCurrentPart, FSavedPage, text, QDateTime::currentDateTime());
    });
    crix::Help::setHelpFile(FProgramLocation + QStringLiteral("help/crix2.hlp"));
    crix::Help::installF1Handler();
    crix::Help::setFallbackContext([this] {
        if (TfrmPart* w = partWindow(FCurrentPart))
            return w->pageHelpContext(w->FPageNo);
        return crix::helpContext(tree(FCurrentPart));
    });
    crix::UserNotices::setListener([this] { scheduleNotices(); });
    if (crix::UserNotices::hasPending())
        scheduleNotices();
    crix::guarded([this] {
        // The page chosen at start is shown at once: the rest delay is for
        // walking the tree.
        if (LoadMenu(FCurrentPart, tree(FCurrentPart < 1 || FCurrentPart > 5 ? 1 : FCurrentPart)))
            m_changeTimers[FCurrentPart].startOnce(0);
    });
}

void TfrmMainCRIX::scheduleNotices()
{
    if (m_noticesScheduled)
        return;
    m_noticesScheduled = true;
    QMetaObject::invokeMethod(this, crix::guard(this, &TfrmMainCRIX::showNotices), Qt::QueuedConnection);
}

void TfrmMainCRIX::showNotices()
{
    m_noticesScheduled = false;
    const QStringList notices = crix::UserNotices::take();
    if (!notices.isEmpty())
        crix::messageDlg(notices.join(QStringLiteral("\r\r")), crix::MsgType::Warning, crix::mbOK, 0, this);
}

QTreeWidget* TfrmMainCRIX::tree(int part) const
{
    if (part < 1 || part > 5)
        return nullptr;
    if (m_trees[part])
        return m_trees[part];
    // Made when first asked for: at start only the first page's part has one.
    auto* self = const_cast<TfrmMainCRIX*>(this);
    auto* t = new QTreeWidget;
    t->setObjectName(partInfo(part).treeName());
    // Read out as the part it lists ("Navigation: Part 2 - The Guided Analysis").
    t->setAccessibleName(QStringLiteral("Navigation: ") + crix::shortHint(QString::fromUtf8(partInfo(part).buttonHint)));
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setIndentation(19);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFont(crix::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    t->setMouseTracking(true);
    t->viewport()->setMouseTracking(true);
    t->viewport()->installEventFilter(self);
    t->installEventFilter(self);
    t->setFrameShape(QFrame::NoFrame);
    t->setEnabled(false);
    crix::setHelpContext(t, partInfo(part).buttonHelpContext);
    if (part == 2 || part == 5)
        t->setSelectionModel(new TGuardedSelectionModel(t->model(), [self, part] { return self->tvMenuChanging(part); }));
    // The tree widget reports item changes only from its first selection
    // model, so the change is taken from the model in use.
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, self,
            [self, part] { self->m_changeTimers[part].start(); });
    // The stack keeps the tree in front that was, not the one made last.
    QWidget* front = m_treeStack->currentWidget();
    m_treeStack->addWidget(t);
    if (front)
        m_treeStack->setCurrentWidget(front);
    self->m_trees[part] = t;
    return t;
}

TcrixSpeedButton* TfrmMainCRIX::partButton(int part) const
{
    return part >= 1 && part <= 5 ? m_buttons[part] : nullptr;
}

TMenuNode* TfrmMainCRIX::nodeAt(int part, int absoluteIndex) const
{
    if (part < 1 || part > 5 || absoluteIndex < 0 || absoluteIndex >= m_nodes[part].size())
        return nullptr;
    return m_nodes[part][absoluteIndex];
}

int TfrmMainCRIX::nodeCount(int part) const
{
    return part >= 1 && part <= 5 ? m_nodes[part].size() : 0;
}

int TfrmMainCRIX::selectedIndex(int part) const
{
    if (part < 1 || part > 5)
        return -1;
    auto* node = m_trees[part] ? dynamic_cast<TMenuNode*>(m_trees[part]->currentItem()) : nullptr;
    return node ? node->absoluteIndex : -1;
}

bool TfrmMainCRIX::LoadMenu(int part, QTreeWidget* tree)
{
    if (part < 1 || part > 5)
        part = 1;
    FSavedPage = crix::Settings().value(crix::setting::Menu(part));
    BusyCursor busy;
    // The part's menu lines are in its own library.
    partmodules::load(part);
    m_changeTimers[part].stop();
    {
        QSignalBlocker block(tree);
        tree->clear();
    }
    m_nodes[part].clear();
    FHotNode = nullptr;
    if (m_titlePictures[part]->pixmap().isNull())
        m_titlePictures[part]->setPixmap(QPixmap::fromImage(
            crix::ModuleResources::image(QStringLiteral("crix"), QStringLiteral("iPart%1").arg(part))));
    m_titles->setCurrentWidget(m_titlePictures[part]);
    m_treeStack->setCurrentWidget(tree);

    const int first = part * 1000;
    TMenuNode* candidate = nullptr;
    for (int i = 0;; ++i) {
        const QString line = crix::ModuleResources::findString(first + i);
        if (line.isEmpty())
            break;
        const TMenuNodeRec rec = ParseMenuNode(line);
        auto* node = new TMenuNode(rec, i);
        node->setText(0, rec.Title);
        node->setIcon(0, treeIcon(rec.ImageIndex));
        if (rec.Parent == -1) {
            tree->addTopLevelItem(node);
        } else if (rec.Parent >= 0 && rec.Parent < m_nodes[part].size()) {
            m_nodes[part][rec.Parent]->addChild(node);
        } else {
            delete node;
            throw crix::MenuError(
                QStringLiteral("The menu line \"%1\" names the parent %2, which is no earlier line.").arg(line).arg(rec.Parent));
        }
        m_nodes[part].append(node);
        if (rec.Parent == -1 || (FSaveMenuLocation && rec.pageId() <= FSavedPage))
            candidate = node;
    }
    if (!candidate)
        return false;
    tree->setCurrentItem(candidate);
    candidate->setExpanded(true);
    tree->setEnabled(true);
    return true;
}

void TfrmMainCRIX::WriteMenuPage(int part, int pageId)
{
    crix::Settings().setValue(crix::setting::Menu(part), pageId);
}

void TfrmMainCRIX::SetMenuHelpContext(int part, int pageId)
{
    const int context = menuHelpContext(part, pageId);
    if (context >= 0)
        crix::setHelpContext(tree(part), context);
}

void TfrmMainCRIX::forgetPartWindow(int part)
{
    partmodules::forget(part);
}

TfrmPart* TfrmMainCRIX::partWindow(int part) const
{
    return partmodules::window(part);
}

void TfrmMainCRIX::btnPartClick(int part)
{
    if (FCurrentPart == part) {
        FPendingPage = frontPageId(part);
        if (selectedIndex(part) != 0) {
            selectNode(part, 0);
        } else {
            m_changeTimers[part].stop();
            tvMenuChange(part, nodeAt(part, 0));
        }
        return;
    }
    // Every other part window goes, not only the current part's: the dock
    // holds one part window at a time whatever state the shell is in.
    for (int other = 1; other <= 5; ++other) {
        TfrmPart* w = partWindow(other);
        // Leaving a part that is editing a record would drop the record;
        // one that is generating would lose the window under its run.
        if (other != part && w && (w->FEditMode || w->FBusy)) {
            crix::messageDlg(w->FBusy ? kBusy : kLeaveEditMode, crix::MsgType::Warning, crix::mbOK, 0, this);
            if (FCurrentPart >= 1 && FCurrentPart <= 5)
                m_buttons[FCurrentPart]->setDown(true);
            return;
        }
    }
    closePartWindowsExcept(part);
    for (int other = 1; other <= 5; ++other)
        if (other != part && m_trees[other])
            m_trees[other]->setEnabled(false);
    FCurrentPart = part;
    FPendingPage = crix::Settings().value(crix::setting::Menu(part));
    LoadMenu(part, tree(part));
}

void TfrmMainCRIX::closePartWindowsExcept(int part)
{
    for (int other = 1; other <= 5; ++other) {
        if (other == part)
            continue;
        if (TfrmPart* w = partWindow(other)) {
            w->FMayClose = true;
            w->close(); // its closing clears the tree and resets FCurrentPart
        }
    }
}

void TfrmMainCRIX::tvMenuChange(int part, QTreeWidgetItem* item)
{
    auto* node = dynamic_cast<TMenuNode*>(item);
    if (!node)
        return;
    TfrmPart* w = partWindow(part);
    if (!w) {
        closePartWindowsExcept(part);
        if (part < 1 || part > 5)
            return;
        w = partmodules::create(part);
        if (part == 3 || part == 4)
            w->FPdfAvailable = FPdfAvailable;
        // Part 3 prints only through a viewer; its other buttons stay enabled.
        if (part == 3)
            if (auto* print = w->findChild<QWidget*>(QStringLiteral("btnPrint")))
                print->setEnabled(FPdfAvailable);
        watchPageButtons(w);
        pnlDock->dock(w);
        w->show();
        // The window that had the focus is gone: it goes to the new page, so
        // that the keyboard and F1 act on what is shown (also from the part
        // button the closing handed it to, or that Space pressed).
        QWidget* focused = QApplication::focusWidget();
        const bool onPartButton = std::find(std::begin(m_buttons), std::end(m_buttons), focused) != std::end(m_buttons);
        if (isActiveWindow() && (!focused || focused == pnlDock || onPartButton))
            w->PageControl1->setFocus(Qt::OtherFocusReason);
    }
    int page;
    if (part == 1) {
        if (FPendingPage == 1399)
            page = node->rec.pageId();
        else if (FPendingPage < 1399)
            page = FPendingPage + 1400;
        else
            page = FPendingPage;
    } else {
        page = FPendingPage < frontPageId(part) ? node->rec.pageId() : FPendingPage;
    }
    SetMenuHelpContext(part, page);
    FPendingPage = idlePage(part);
    w->LoadPage(page);
    emit pageShown(part, page);
}

bool TfrmMainCRIX::tvMenuChanging(int part)
{
    TfrmPart* w = partWindow(part);
    if (w && (w->FEditMode || w->FBusy)) {
        crix::messageDlg(w->FBusy ? kBusy : kLeaveEditMode, crix::MsgType::Warning, crix::mbOK, 0, this);
        return false;
    }
    return true;
}

void TfrmMainCRIX::selectNode(int part, int absoluteIndex)
{
    if (TMenuNode* node = nodeAt(part, absoluteIndex))
        tree(part)->setCurrentItem(node);
}

void TfrmMainCRIX::partMessage(int msg, int wParam, qintptr lParam)
{
    if (msg == crix::WM_PART_STATUSTEXT) {
        QWidget* w = crix::widgetFromHandle(lParam);
        eHelp->setText(w ? w->property("statusText").toString().left(255) : QString());
        return;
    }
    if (wParam < 1 || wParam > 5) {
        if (msg == crix::WM_PART_CLOSED)
            FCurrentPart = 0;
        return;
    }
    const int part = wParam;
    // A page move from a part whose tree is empty (its window closed while the
    // move waited in the queue, as a second quick click does at the edge of a
    // part) moves nothing: crossing again from there would reopen the other
    // part at its front page.
    const bool pageMove = msg == crix::WM_PART_FIRSTPAGE || msg == crix::WM_PART_PRIORPAGE
        || msg == crix::WM_PART_NEXTPAGE || msg == crix::WM_PART_LASTPAGE || msg == crix::WM_PART_GOTOPAGE;
    if (pageMove && nodeCount(part) == 0)
        return;
    switch (msg) {
    case crix::WM_PART_FIRSTPAGE:
        selectNode(part, 0);
        break;
    case crix::WM_PART_LASTPAGE:
        selectNode(part, nodeCount(part) - 1);
        break;
    case crix::WM_PART_PRIORPAGE: {
        const int index = selectedIndex(part);
        if (index > 0) {
            FPendingPage = static_cast<int>(lParam);
            selectNode(part, index - 1);
        } else if (part > 1) {
            WriteMenuPage(part - 1, lastPageId(part - 1));
            m_buttons[part - 1]->click();
            m_buttons[part - 1]->setDown(true);
        }
        break;
    }
    case crix::WM_PART_NEXTPAGE: {
        const int L = lastPageNo(part);
        if (lParam == 1) {
            tree(part)->setCurrentItem(nullptr);
            selectNode(part, 0);
        } else if (lParam >= 2 && lParam <= L - 1) {
            const int index = selectedIndex(part);
            if (index >= 0)
                selectNode(part, index + 1);
        } else if (lParam == L) {
            selectNode(part, nodeCount(part) - 1);
        } else if (lParam == L + 1 && part < 5) {
            WriteMenuPage(part + 1, frontPageId(part + 1));
            m_buttons[part + 1]->click();
            m_buttons[part + 1]->setDown(true);
        }
        break;
    }
    case crix::WM_PART_GOTOPAGE: {
        // The last node whose page does not lie beyond the page asked for.
        TMenuNode* target = nullptr;
        for (TMenuNode* node : m_nodes[part])
            if (node->rec.pageId() <= lParam)
                target = node;
        if (target && target != tree(part)->currentItem()) {
            FPendingPage = static_cast<int>(lParam);
            tree(part)->setCurrentItem(target);
        }
        break;
    }
    case crix::WM_PART_CLOSED: {
        m_changeTimers[part].stop();
        if (m_trees[part]) {
            QSignalBlocker block(m_trees[part]);
            m_trees[part]->clear();
        }
        m_nodes[part].clear();
        FHotNode = nullptr;
        TfrmPart* w = partWindow(part);
        forgetPartWindow(part);
        if (w) {
            m_released.append(w);
            w->deleteLater();
        }
        FCurrentPart = 0;
        break;
    }
    case crix::WM_PART_REDOCK:
        if (TfrmPart* w = partWindow(part)) {
            pnlDock->dock(w);
            if (part == 3 || part == 4)
                w->EndDock();
        }
        break;
    case crix::WM_PART_TREEFOCUS:
        if (m_trees[part] && m_trees[part]->isEnabled() && m_trees[part]->isVisible())
            m_trees[part]->setFocus();
        break;
    default:
        break;
    }
}

bool TfrmMainCRIX::event(QEvent* event)
{
    if (event->type() == crix::PartMessageEvent::eventType()) {
        auto* e = static_cast<crix::PartMessageEvent*>(event);
        crix::guarded([&] { partMessage(e->msg, e->wParam, e->lParam); });
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        crix::guarded([this] { FormActivate(); });
    return QWidget::event(event);
}

void TfrmMainCRIX::FormActivate()
{
    if (pnlDock->dockedWindow())
        return;
    for (int part = 1; part <= 5; ++part) {
        if (TfrmPart* w = partWindow(part)) {
            w->activateWindow();
            w->setFocus();
            return;
        }
    }
}

void TfrmMainCRIX::focusChanged(QWidget* old, QWidget* now)
{
    const bool wasInside = old && pnlDock->isAncestorOf(old);
    const bool isInside = now && (now == pnlDock || pnlDock->isAncestorOf(now));
    if (isInside && !wasInside)
        pnlDockEnter(now);
    if (wasInside && !isInside)
        pnlDock->setCaption(QString());
}

void TfrmMainCRIX::pnlDockEnter(QWidget* now)
{
    QWidget* docked = pnlDock->dockedWindow();
    if (!docked)
        return;
    auto* w = qobject_cast<TfrmPart*>(docked);
    if (!w)
        return;
    // The panel is a tab stop of its own; tabbing onto it goes on to the
    // docked window's first control, where the routing below takes over.
    if (now == pnlDock) {
        QWidget* first = docked->nextInFocusChain();
        while (first && first != docked && docked->isAncestorOf(first)
               && !((first->focusPolicy() & Qt::TabFocus) && first->isVisibleTo(docked) && first->isEnabled()))
            first = first->nextInFocusChain();
        if (!first || first == docked || !docked->isAncestorOf(first))
            return;
        first->setFocus(Qt::TabFocusReason);
        now = first;
    }
    const QString target = w->focusTargetOnEnter(now ? now->objectName() : QString());
    if (target.isEmpty())
        return;
    if (auto* t = w->findChild<QWidget*>(target); t && t->isVisible() && t->isEnabled())
        t->setFocus(Qt::TabFocusReason);
}

void TfrmMainCRIX::switchPartByKey(int part)
{
    if (part >= 1 && part <= 5 && m_buttons[part]->isEnabled())
        m_buttons[part]->activate();
}

void TfrmMainCRIX::watchPageButtons(TfrmPart* w)
{
    for (TcrixSpeedButton* b : {w->btnFirstPage, w->btnPriorPage, w->btnNextPage, w->btnLastPage})
        b->installEventFilter(this);
}

QList<QWidget*> TfrmMainCRIX::tabStops() const
{
    QList<QWidget*> stops{m_treeStack->currentWidget()};
    for (int part = 1; part <= 5; ++part)
        stops << m_buttons[part];
    // A floating window keeps its own order.
    if (auto* w = qobject_cast<TfrmPart*>(pnlDock->dockedWindow()))
        stops << w->btnFirstPage << w->btnPriorPage << w->btnNextPage << w->btnLastPage;
    return stops;
}

bool TfrmMainCRIX::tabFromStop(QWidget* from, bool backward)
{
    const QList<QWidget*> stops = tabStops();
    qsizetype i = stops.indexOf(from);
    if (i < 0)
        return false;
    for (;;) {
        i += backward ? -1 : 1;
        if (i < 0 || i >= stops.size())
            break;
        QWidget* next = stops[i];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    // Past either end: into the page, where the part's own walk goes on (and
    // leads back to the tree); without a page, the tree.
    if (pnlDock->dockedWindow()) {
        pnlDock->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // From a page button the focus was inside the panel already, so the
        // panel's entry did not run by itself.
        if (QApplication::focusWidget() == pnlDock)
            pnlDockEnter(pnlDock);
    } else
        stops.first()->setFocus(Qt::TabFocusReason);
    return true;
}

bool TfrmMainCRIX::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool backward = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
            bool handled = false;
            crix::guarded([&] { handled = tabFromStop(static_cast<QWidget*>(watched), backward); });
            if (handled)
                return true;
        }
    }
    if (watched == pnlDock && event->type() == QEvent::MouseMove && !pnlDock->dockedWindow())
        pnlDock->setCaption(QStringLiteral("Loading . . . ."));
    for (int part = 1; part <= 5; ++part) {
        if (m_trees[part] && watched == m_trees[part]->viewport()) {
            if (event->type() == QEvent::MouseMove)
                showNodeHint(part, static_cast<QMouseEvent*>(event)->position().toPoint());
            else if (event->type() == QEvent::Leave)
                showNodeHint(part, QPoint(-1, -1));
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMainCRIX::showNodeHint(int part, const QPoint& pos)
{
    QTreeWidgetItem* item = pos.x() < 0 ? nullptr : m_trees[part]->itemAt(pos);
    if (item == FHotNode)
        return;
    FHotNode = item;
    auto* node = dynamic_cast<TMenuNode*>(item);
    eHelp->setText(node ? node->rec.Hint : QString());
}

void TfrmMainCRIX::closeEvent(QCloseEvent* event)
{
    // The edit guard applies to every part window wherever it is, docked or
    // floating: closing would drop the record or pick-list entry being edited.
    for (int part = 1; part <= 5; ++part) {
        const TfrmPart* w = partWindow(part);
        if (w && (w->FEditMode || w->FBusy)) {
            crix::messageDlg(w->FBusy ? kBusy : kCloseEditMode, crix::MsgType::Warning, crix::mbOK, 0, this);
            event->ignore();
            return;
        }
    }
    event->accept();
    destroyPartWindows();
    // What the part windows could not save is said now, before the program ends.
    crix::guarded([this] { showNotices(); });
}

void TfrmMainCRIX::destroyPartWindows()
{
    // A window released a moment ago and not deleted yet goes first: its
    // destructor writes its part and page, and the window still open must
    // write last, so that the next start shows that one.
    for (const QPointer<TfrmPart>& w : std::exchange(m_released, {}))
        delete w.data();
    // The window still open is destroyed here, docked or floating, so its
    // destructor records the part and page for the next start.
    for (int part = 1; part <= 5; ++part) {
        TfrmPart* w = partWindow(part);
        if (!w)
            continue;
        forgetPartWindow(part);
        delete w;
    }
}
