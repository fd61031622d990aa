#pragma once
// The built-in PDF viewer: a document shown page after page, with a bar to
// page through it and to zoom, inside a part window. A document that cannot
// be shown leaves the viewer empty and says why; it never shows half a file
// or the previous document.

#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;
class QToolButton;

namespace crix {

class PdfViewer : public QWidget {
    Q_OBJECT
public:
    enum class LoadResult {
        Loaded,
        Missing,    // no such file
        NotAFile,   // a folder, a device or a pipe
        Unreadable, // the file cannot be read
        Damaged,    // empty, truncated or not a PDF document
        Protected,  // needs a password
    };

    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    // Shows the document in the file; on any failure the viewer is empty.
    LoadResult load(const QString& path);
    void clear();

    bool hasDocument() const;
    QString fileName() const { return m_fileName; }
    int pageCount() const;
    // The page at the top of the view, counted from 0.
    int currentPage() const;

    void goToPage(int page);
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    qreal zoomFactor() const;

    QPdfView* view() const { return m_view; }
    QPdfDocument* document() const { return m_document; }

signals:
    void documentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeButton(const QString& name, const QString& text, const QString& hint);
    void setZoom(qreal factor);
    void updateBar();

    QPdfDocument* m_document = nullptr;
    QPdfView* m_view = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_bar = nullptr;
    QToolButton* m_prior = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_pageLabel = nullptr;
    QToolButton* m_zoomOut = nullptr;
    QToolButton* m_zoomIn = nullptr;
    QToolButton* m_fitWidth = nullptr;
    QToolButton* m_fitPage = nullptr;
    QString m_fileName;
};

} // namespace crix
