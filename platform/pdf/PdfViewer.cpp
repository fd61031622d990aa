/*
 * PdfViewer stacks an empty-state label and a QPdfView over one QPdfDocument, with a bar of
 * buttons above them. load() checks the file itself before the PDF library reads it, and any
 * failure leaves the viewer cleared. Buttons, shortcuts and Ctrl+wheel all act through goToPage()
 * and the zoom methods. updateBar() recomputes the buttons and the page label after every change
 * of page, zoom, zoom mode or viewport size. zoomFactor() derives the scale a fitting mode
 * actually shows, so zooming goes on from what is on screen.
 */
#include "pdf/PdfViewer.h"

#include "app/Colours.h"
#include "app/Guard.h"
#include "hints/Hints.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace crix {

namespace {

// Custom zoom stays between a quarter and four times. Each step multiplies or divides by 1.25, so
// zooming in twice from 1.0 gives 1.5625.
constexpr qreal kMinZoom = 0.25;
constexpr qreal kMaxZoom = 4.0;
constexpr qreal kZoomStep = 1.25;

// A PDF file ends with "%%EOF" (a few bytes of trailing junk are common). A
// file cut short by a failed copy has lost it; the PDF library would guess
// at the remains and show a part of the document as if it were all of it.
bool endsLikePdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Reads at most the last 1024 bytes; a shorter file is read whole from offset 0.
    const qint64 tail = std::min<qint64>(f.size(), 1024);
    if (!f.seek(f.size() - tail))
        return false;
    // "%%EOF" anywhere in the tail passes, which allows for trailing junk.
    return f.read(tail).contains("%%EOF");
}

} // namespace

PdfViewer::PdfViewer(QWidget* parent) : QWidget(parent)
{
    // One document object serves every load; it is closed and reloaded rather than replaced.
    m_document = new QPdfDocument(this);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("pdfBar"));
    // Hints are "short|long": the tool tip reads "Previous Page" and the status line shows the
    // sentence.
    m_prior = makeButton(QStringLiteral("btnPdfPriorPage"), QStringLiteral("\u25C0"),
                         QStringLiteral("Previous Page|Show the previous page of the document."));
    m_next = makeButton(QStringLiteral("btnPdfNextPage"), QStringLiteral("\u25B6"),
                        QStringLiteral("Next Page|Show the next page of the document."));
    m_pageLabel = new QLabel(m_bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPdfPage"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_zoomOut = makeButton(QStringLiteral("btnPdfZoomOut"), QStringLiteral("\u2212"),
                           QStringLiteral("Zoom Out|Make the document smaller (Ctrl+minus)."));
    m_zoomIn = makeButton(QStringLiteral("btnPdfZoomIn"), QStringLiteral("+"),
                          QStringLiteral("Zoom In|Make the document larger (Ctrl+plus)."));
    m_fitWidth = makeButton(QStringLiteral("btnPdfFitWidth"), QStringLiteral("Fit Width"),
                            QStringLiteral("Fit Width|Make the pages as wide as the window."));
    m_fitPage = makeButton(QStringLiteral("btnPdfFitPage"), QStringLiteral("Whole Page"),
                           QStringLiteral("Whole Page|Show one whole page in the window."));
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(4);
    bar->addStretch(1);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addSpacing(16);
    bar->addWidget(m_zoomOut);
    bar->addWidget(m_zoomIn);
    bar->addWidget(m_fitWidth);
    bar->addWidget(m_fitPage);
    bar->addStretch(1);

    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setAccessibleName(QStringLiteral("Document"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(8);
    m_view->setDocumentMargins(QMargins(8, 8, 8, 8));
    m_view->setFocusPolicy(Qt::StrongFocus);
    // Wheel and resize events reach the viewport, not the QPdfView itself.
    m_view->viewport()->installEventFilter(this);

    m_empty = new QLabel(QStringLiteral("No document is shown."), this);
    m_empty->setObjectName(QStringLiteral("lblPdfEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, greyText());
    m_empty->setPalette(grey);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_stack, 1);

    connect(m_prior, &QToolButton::clicked, this, guard(this, &PdfViewer::previousPage));
    connect(m_next, &QToolButton::clicked, this, guard(this, &PdfViewer::nextPage));
    connect(m_zoomOut, &QToolButton::clicked, this, guard(this, &PdfViewer::zoomOut));
    connect(m_zoomIn, &QToolButton::clicked, this, guard(this, &PdfViewer::zoomIn));
    connect(m_fitWidth, &QToolButton::clicked, this, guard(this, &PdfViewer::fitWidth));
    connect(m_fitPage, &QToolButton::clicked, this, guard(this, &PdfViewer::fitPage));
    // The bar is refreshed on every change of page, zoom factor or zoom mode.
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &PdfViewer::updateBar);
    connect(m_view, &QPdfView::zoomFactorChanged, this, &PdfViewer::updateBar);
    connect(m_view, &QPdfView::zoomModeChanged, this, &PdfViewer::updateBar);

    auto shortcut = [this](const QKeySequence& keys, void (PdfViewer::*slot)()) {
        auto* s = new QShortcut(keys, this);
        // The shortcuts work only while the focus is in the viewer or one of its children.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, guard(this, slot));
    };
    shortcut(QKeySequence::ZoomIn, &PdfViewer::zoomIn);
    // Ctrl+= zooms in too, besides the platform's standard ZoomIn keys.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &PdfViewer::zoomIn);
    shortcut(QKeySequence::ZoomOut, &PdfViewer::zoomOut);

    // The viewer starts empty with the bar disabled; no documentChanged is emitted, since nothing
    // was shown.
    clear();
}

PdfViewer::~PdfViewer()
{
    // The view must not paint a document that is going away.
    m_view->setDocument(nullptr);
}

QToolButton* PdfViewer::makeButton(const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(m_bar);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    // NoFocus keeps the keyboard focus where it was when a button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    setHint(b, hint);
    return b;
}

PdfViewer::LoadResult PdfViewer::load(const QString& path)
{
    // Clearing first makes every early return below leave the viewer empty, with documentChanged
    // emitted if a document was shown.
    clear();
    const QFileInfo info(path);
    if (!info.exists())
        return LoadResult::Missing;
    // Reading a pipe or a device could wait for ever; only plain files are read.
    if (!info.isFile())
        return LoadResult::NotAFile;
    if (!info.isReadable())
        return LoadResult::Unreadable;
    // An empty file fails before it is opened; otherwise its tail must hold "%%EOF".
    if (info.size() == 0 || !endsLikePdf(path))
        return LoadResult::Damaged;

    const QPdfDocument::Error error = m_document->load(path);
    // A load without error but with no pages counts as damaged, by the default case.
    if (error != QPdfDocument::Error::None || m_document->pageCount() < 1) {
        // The failed document is closed, so no partial content stays attached.
        m_document->close();
        switch (error) {
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return LoadResult::Protected;
        case QPdfDocument::Error::FileNotFound:
            // The file existed at the checks above, so a file that cannot be found now is reported
            // as unreadable.
            return LoadResult::Unreadable;
        default:
            return LoadResult::Damaged;
        }
    }
    // m_fileName is set only on success; hasDocument() and every method guarded by it depend on
    // this.
    m_fileName = path;
    m_view->setDocument(m_document);
    // Every new document starts at its first page, fitted to the width.
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->pageNavigator()->jump(0, QPointF(), 0);
    m_stack->setCurrentWidget(m_view);
    updateBar();
    emit documentChanged();
    return LoadResult::Loaded;
}

void PdfViewer::clear()
{
    // Recorded before clearing, so documentChanged is emitted only when a document was actually
    // removed.
    const bool had = hasDocument();
    // The view lets go of the document before the document is closed.
    m_view->setDocument(nullptr);
    m_document->close();
    m_fileName.clear();
    m_stack->setCurrentWidget(m_empty);
    updateBar();
    if (had)
        emit documentChanged();
}

bool PdfViewer::hasDocument() const
{
    return !m_fileName.isEmpty();
}

int PdfViewer::pageCount() const
{
    return hasDocument() ? m_document->pageCount() : 0;
}

int PdfViewer::currentPage() const
{
    // The result is -1 without a document, so callers adding or subtracting one still reach
    // goToPage(), which ignores the call.
    return hasDocument() ? m_view->pageNavigator()->currentPage() : -1;
}

void PdfViewer::goToPage(int page)
{
    if (!hasDocument())
        return;
    // load() accepts only documents with at least one page, so the range is never empty. Example:
    // page 7 of 5 pages becomes 4, and -1 becomes 0, so next or previous at an end stays put.
    page = std::clamp(page, 0, pageCount() - 1);
    // The jump keeps the current zoom.
    m_view->pageNavigator()->jump(page, QPointF(), m_view->pageNavigator()->currentZoom());
    updateBar();
}

void PdfViewer::nextPage()
{
    goToPage(currentPage() + 1);
}

void PdfViewer::previousPage()
{
    goToPage(currentPage() - 1);
}

qreal PdfViewer::zoomFactor() const
{
    // In custom mode the factor is exactly what is shown.
    if (m_view->zoomMode() == QPdfView::ZoomMode::Custom || !hasDocument())
        return m_view->zoomFactor();
    // The fitting modes scale the pages themselves and leave the factor
    // alone; zooming from there starts at the scale actually shown.
    const QSizeF points = m_document->pagePointSize(std::max(currentPage(), 0));
    if (points.width() <= 0)
        return m_view->zoomFactor();
    // Page sizes are in points, 72 to the inch.
    const qreal dotsPerPoint = m_view->logicalDpiY() / 72.0;
    const QMargins m = m_view->documentMargins();
    // Example: a 816-pixel-wide viewport with 8-pixel margins, a 612-point page and 96 dpi give
    // 800 / (612 × 1.333) ≈ 0.98.
    const qreal byWidth = (m_view->viewport()->width() - m.left() - m.right()) / (points.width() * dotsPerPoint);
    if (m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth || points.height() <= 0)
        return byWidth;
    const qreal byHeight = (m_view->viewport()->height() - m.top() - m.bottom()) / (points.height() * dotsPerPoint);
    return std::min(byWidth, byHeight);
}

void PdfViewer::setZoom(qreal factor)
{
    if (!hasDocument())
        return;
    // The mode changes to Custom first, or the fitting mode would keep scaling the pages.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    // Example: zooming in from 3.5 gives 4.375, which is clamped to 4.0.
    m_view->setZoomFactor(std::clamp(factor, kMinZoom, kMaxZoom));
}

void PdfViewer::zoomIn()
{
    // From fit-to-width at 0.98 this gives a custom zoom of about 1.225.
    setZoom(zoomFactor() * kZoomStep);
}

void PdfViewer::zoomOut()
{
    setZoom(zoomFactor() / kZoomStep);
}

void PdfViewer::fitWidth()
{
    if (hasDocument())
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

void PdfViewer::fitPage()
{
    if (hasDocument())
        m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
}

void PdfViewer::updateBar()
{
    const bool on = hasDocument();
    const int page = currentPage();
    m_prior->setEnabled(on && page > 0);
    m_next->setEnabled(on && page < pageCount() - 1);
    // zoomFactor() is read again for each button; a button turns off at its bound.
    m_zoomOut->setEnabled(on && zoomFactor() > kMinZoom);
    m_zoomIn->setEnabled(on && zoomFactor() < kMaxZoom);
    m_fitWidth->setEnabled(on);
    m_fitPage->setEnabled(on);
    // Pages are counted from 1 for the reader.
    m_pageLabel->setText(on ? QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()) : QString());
}

bool PdfViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The fitting modes change the scale with the window's size.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        updateBar();
    // Ctrl and the mouse wheel zoom, as in every document viewer.
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl+wheel is consumed even when the delta is 0, so the view never scrolls for it;
        // without Ctrl the wheel scrolls as usual.
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta > 0)
                zoomIn();
            else if (delta < 0)
                zoomOut();
            return true;
        }
    }
    // Every other event goes on as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace crix
