// The start-up benchmark's second anchor: the program's first page built
// with Qt's own widgets, in a process that loads Qt Widgets and nothing of
// ours. Where the tree anchor draws one font, this one draws what the first
// page draws: the same pictures, the navigation tree with its items and
// icons, the five part buttons with their digits, the page text with its
// figure in a text browser, the note area, the page buttons and the status
// line, each in the font the program gives it, in a window of the program's
// size. What it shows is read at start from the folder named on the command
// line, which the benchmark writes from the program's own window: a list of
// records (scene.txt), the page texts as HTML and the pictures as the
// program's library keeps them (rows, neither packed nor decoded).
// Once its first paint is done it prints the steady clock and the processor
// time spent, the same way the program does, and quits; with
// PAGE_ANCHOR_SCREENSHOT set it saves its window there first.
// No settings, no resources of ours, no part library, no hidden widgets (the
// program's media bar, its other trees and part windows, its test sheets).

#include "AnchorPainted.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace {

const QColor kGrey(0x80, 0x80, 0x80);

class Scene {
public:
    explicit Scene(const QString& dir) : m_dir(dir + QLatin1Char('/'))
    {
        const QString text = QString::fromUtf8(contents(QStringLiteral("scene.txt")));
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList fields = line.split(QLatin1Char('\t'));
            const QString key = fields.takeFirst();
            m_records[key].append(fields);
        }
    }

    bool isEmpty() const { return m_records.isEmpty(); }

    QList<QStringList> all(const QString& key) const { return m_records.value(key); }
    QStringList one(const QString& key) const
    {
        const QList<QStringList> r = all(key);
        return r.isEmpty() ? QStringList() : r.first();
    }
    QString text(const QString& key) const { return one(key).value(0); }
    QFont font(const QString& what) const
    {
        for (const QStringList& r : all(QStringLiteral("font")))
            if (r.value(0) == what) {
                QFont f;
                f.fromString(r.value(1));
                return f;
            }
        return QFont();
    }

    QByteArray contents(const QString& name) const
    {
        QFile f(m_dir + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A picture mapped from its file, as the program shows its pictures from
    // its library's pages: width, height, bytes per line and format (four
    // 32-bit numbers), then the rows. The file stays mapped while the
    // application runs.
    QImage picture(const QString& name) const
    {
        auto* f = new QFile(m_dir + name, qApp);
        if (!f->open(QIODevice::ReadOnly) || f->size() < 16)
            return {};
        const uchar* p = f->map(0, f->size());
        if (!p)
            return {};
        qint32 h[4];
        std::memcpy(h, p, sizeof h);
        if (f->size() < 16 + qint64(h[1]) * h[2])
            return {};
        return QImage(p + 16, h[0], h[1], h[2], QImage::Format(h[3]));
    }

private:
    QString m_dir;
    QHash<QString, QList<QStringList>> m_records;
};

QLabel* pictureLabel(const QImage& image)
{
    auto* l = new QLabel;
    l->setPixmap(QPixmap::fromImage(image));
    return l;
}

// A picture button: the face fills the button, the caption (if any) is
// centred on it.
QToolButton* pictureButton(const QImage& face, const QString& text, const QFont& font, const QColor& colour)
{
    auto* b = new QToolButton;
    b->setAutoRaise(true);
    b->setFixedSize(face.size());
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setBrush(QPalette::Button, QBrush(QPixmap::fromImage(face)));
    if (colour.isValid())
        p.setColor(QPalette::ButtonText, colour);
    b->setPalette(p);
    if (!text.isEmpty()) {
        b->setFont(font);
        b->setText(text);
    }
    return b;
}

QTextBrowser* textView(const Scene& scene, const QString& htmlFile)
{
    auto* v = new QTextBrowser;
    v->setOpenLinks(false);
    QPalette p = v->palette();
    p.setColor(QPalette::Text, kGrey);
    p.setColor(QPalette::Base, Qt::white);
    v->setPalette(p);
    // text file, the name the text gives the figure, picture file
    for (const QStringList& r : scene.all(QStringLiteral("figure")))
        if (r.value(0) == htmlFile)
            v->document()->addResource(QTextDocument::ImageResource, QUrl(r.value(1)), scene.picture(r.value(2)));
    const QByteArray html = scene.contents(htmlFile);
    if (html.isEmpty())
        return v;
    v->setHtml(QString::fromUtf8(html));
    // Each paragraph keeps the glyphs its layout shaped, as the program's
    // page text does: a text layout drops them at the end of its layout
    // unless told to keep them, and the paint would shape every line again.
    for (QTextBlock b = v->document()->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
    return v;
}

QTreeWidget* navigationTree(const Scene& scene)
{
    auto* t = new QTreeWidget;
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setIndentation(19);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFont(scene.font(QStringLiteral("tree")));
    t->setFrameShape(QFrame::NoFrame);
    // Each image of the tree is one icon, shared by its nodes.
    QHash<QString, QIcon> icons;
    for (const QStringList& r : scene.all(QStringLiteral("icon"))) {
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(scene.picture(r.value(1))), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(scene.picture(r.value(2))), QIcon::Selected);
        icons.insert(r.value(0), icon);
    }
    // parent (index of an earlier node, -1 for a top node), icon, expanded,
    // current, title
    const QList<QStringList> rows = scene.all(QStringLiteral("node"));
    QList<QTreeWidgetItem*> nodes;
    QTreeWidgetItem* current = nullptr;
    for (const QStringList& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList(r.value(4)));
        item->setIcon(0, icons.value(r.value(1)));
        const int parent = r.value(0).toInt();
        if (parent >= 0 && parent < nodes.size())
            nodes[parent]->addChild(item);
        else
            t->addTopLevelItem(item);
        nodes.append(item);
        if (r.value(3) == QLatin1String("1"))
            current = item;
    }
    if (current)
        t->setCurrentItem(current);
    for (int i = 0; i < nodes.size(); ++i)
        if (rows.at(i).value(2) == QLatin1String("1"))
            nodes[i]->setExpanded(true);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const Scene scene(QString::fromLocal8Bit(argv[1]));
    if (scene.isEmpty()) {
        std::fprintf(stderr, "%s: no scene in %s\n", argv[0], argv[1]);
        return 2;
    }
    for (const QStringList& r : scene.all(QStringLiteral("substitute")))
        QFont::insertSubstitution(r.value(0), r.value(1));

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    window.setFont(scene.font(QStringLiteral("window")));

    // Left column: logo, part buttons, tree, version line.
    auto* left = new QWidget;
    left->setMinimumWidth(255);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    leftLayout->addWidget(pictureLabel(scene.picture(scene.text(QStringLiteral("logo")))));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    for (const QStringList& r : scene.all(QStringLiteral("part"))) {
        QFont f;
        f.fromString(r.value(2));
        buttonRow->addWidget(pictureButton(scene.picture(r.value(3)), r.value(0), f, QColor(r.value(1))));
    }
    buttonRow->addStretch(1);
    leftLayout->addLayout(buttonRow);
    leftLayout->addWidget(navigationTree(scene), 1);
    leftLayout->addWidget(pictureLabel(scene.picture(scene.text(QStringLiteral("version")))));

    // Content: the title picture over the page, its note area and its page
    // buttons.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    const QImage titleImage = scene.picture(scene.text(QStringLiteral("title")));
    QLabel* title = pictureLabel(titleImage);
    title->setFixedHeight(titleImage.height());
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    title->setMinimumWidth(0);
    contentLayout->addWidget(title);

    auto* pageArea = new QWidget;
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(8, 8, 8, 8);
    QTextBrowser* page = textView(scene, QStringLiteral("page.html"));
    page->setFrameShape(QFrame::NoFrame);
    pageLayout->addWidget(page);
    contentLayout->addWidget(pageArea, 1);

    auto* noteArea = new QWidget;
    noteArea->setFixedHeight(scene.one(QStringLiteral("note-height")).value(0).toInt());
    auto* noteLayout = new QVBoxLayout(noteArea);
    noteLayout->setContentsMargins(8, 0, 8, 0);
    QTextBrowser* note = textView(scene, QStringLiteral("note.html"));
    QPalette notePal = note->palette();
    notePal.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    note->setPalette(notePal);
    noteLayout->addWidget(note);
    contentLayout->addWidget(noteArea);

    auto* footer = new QWidget;
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(0, 2, 0, 2);
    footerLayout->addStretch(1);
    auto* pageButtons = new QHBoxLayout;
    pageButtons->setSpacing(4);
    const QList<QStringList> faces = scene.all(QStringLiteral("page-button"));
    auto* pageNo = new QLabel(scene.text(QStringLiteral("page-number")));
    pageNo->setAlignment(Qt::AlignCenter);
    pageNo->setMinimumWidth(120);
    pageNo->setFont(scene.font(QStringLiteral("page-number")));
    QPalette pageNoPal = pageNo->palette();
    pageNoPal.setColor(QPalette::WindowText, kGrey);
    pageNo->setPalette(pageNoPal);
    for (int i = 0; i < faces.size(); ++i) {
        if (i == faces.size() / 2)
            pageButtons->addWidget(pageNo);
        pageButtons->addWidget(pictureButton(scene.picture(faces[i].value(0)), QString(), QFont(), QColor()));
    }
    footerLayout->addLayout(pageButtons);
    footerLayout->addStretch(1);
    contentLayout->addWidget(footer);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(content);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    splitter->setStretchFactor(1, 1);

    // Status line.
    auto* statusBar = new QWidget;
    auto* statusLayout = new QHBoxLayout(statusBar);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    auto* status = new QLineEdit(scene.text(QStringLiteral("status")));
    status->setReadOnly(true);
    status->setFocusPolicy(Qt::NoFocus);
    status->setFrame(false);
    status->setFont(scene.font(QStringLiteral("status")));
    QPalette statusPal = status->palette();
    statusPal.setColor(QPalette::Text, kGrey);
    statusPal.setColor(QPalette::Base, Qt::transparent);
    status->setPalette(statusPal);
    statusLayout->addWidget(status, 1);
    // The program's read/write lamp, unlit: a black box of its size.
    const QStringList lamp = scene.one(QStringLiteral("lamp"));
    auto* led = new QWidget;
    led->setFixedSize(lamp.value(0).toInt(), lamp.value(1).toInt());
    led->setAutoFillBackground(true);
    QPalette ledPal = led->palette();
    ledPal.setColor(QPalette::Window, Qt::black);
    led->setPalette(ledPal);
    statusLayout->addWidget(led);

    auto* main = new QVBoxLayout(&window);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(splitter, 1);
    main->addWidget(statusBar);

    const QStringList size = scene.one(QStringLiteral("size"));
    const QStringList sizes = scene.one(QStringLiteral("splitter"));
    splitter->setSizes({sizes.value(0).toInt(), sizes.value(1).toInt()});
    window.resize(size.value(0).toInt(), size.value(1).toInt());

    const QString screenshot = qEnvironmentVariable("PAGE_ANCHOR_SCREENSHOT");
    AnchorPainted painted([&window, screenshot] {
        if (!screenshot.isEmpty())
            window.grab().save(screenshot);
    });
    window.installEventFilter(&painted);
    window.show();
    return app.exec();
}
