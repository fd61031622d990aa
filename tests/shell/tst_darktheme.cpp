// Every part under a dark desktop palette: the program's windows are white
// pages with colours of their own, and what stands on them must stay
// readable. Each part is photographed (screenshots/dark-*.png in the build
// tree), and in the photograph every tool-bar caption, record label and page
// label is measured: the contrast of its darkest (or lightest) pixel against
// its background, 4.5:1 for what is enabled, and a disabled caption must be
// seen as disabled, yet still be read. The texts of the page views and the
// labels of the check-box trees (the report tree's grey on pale green) are
// held to 4.5:1 by their colours.

#include "CheckTree.h"
#include "CheckTreeDelegate.h"
#include "ShellDriver.h"
#include "TestSupport.h"
#include "uMain.h"
#include "uPartWindow.h"

#include "app/Colours.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {

// A dark palette as a dark desktop theme gives it: pale text on dark grey.
QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee), disabled(0x7f, 0x7f, 0x7f);
    QPalette p(text, window, QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30), text, Qt::white,
               base, window);
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, disabled);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, disabled);
    return p;
}

struct Measured {
    QString name;
    bool enabled;
    double contrast;
    bool caption; // a tool button's, not a label's
};

// The contrast of a text area of the photograph: its most frequent colour is
// the background, and the pixel that differs most from it is where a glyph
// is drawn at full strength.
double textContrast(const QImage& shot, const QRect& area)
{
    QHash<QRgb, int> count;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

// Where a tool button draws its caption, in the window's coordinates.
QRect captionArea(const QToolButton* b, const QWidget* window)
{
    QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
    r.adjust(2, 2, -2, -2);
    if (b->icon().isNull())
        return r; // the caption alone, whatever the style
    const QSize icon = b->iconSize();
    switch (b->toolButtonStyle()) {
    case Qt::ToolButtonIconOnly: return {};
    case Qt::ToolButtonTextOnly: return r;
    case Qt::ToolButtonTextBesideIcon: return r.adjusted(icon.width() + 2, 0, 0, 0);
    case Qt::ToolButtonTextUnderIcon:
    case Qt::ToolButtonFollowStyle: return r.adjusted(0, icon.height() + 2, 0, 0);
    }
    return r;
}

} // namespace

class TestDarkTheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
        QApplication::setPalette(darkPalette());
    }
    void cleanupTestCase() { QApplication::setPalette(QPalette()); }

    void everyPartIsReadable_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("captions"); // at least this many captions are measured
        QTest::newRow("1 training") << 1 << 1401 << 0;
        QTest::newRow("1 test") << 1 << 1418 << 2;
        QTest::newRow("2 record page") << 2 << 2408 << 8;
        QTest::newRow("2 functions") << 2 << 2416 << 4;
        QTest::newRow("2 function trees") << 2 << 2409 << 4;
        QTest::newRow("3 generate reports") << 3 << 3402 << 2;
        QTest::newRow("3 report page") << 3 << 3404 << 4;
        QTest::newRow("A appendix text") << 4 << 4401 << 0;
        QTest::newRow("A appendix document") << 4 << 4405 << 0;
        QTest::newRow("T preferences") << 5 << 5403 << 3;
        QTest::newRow("T file locations") << 5 << 5404 << 3;
        QTest::newRow("T pick list") << 5 << 5415 << 6;
    }
    void everyPartIsReadable()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        QFETCH(int, captions);
        test::ManualTime time;
        test::IsolatedSettings iso;
        test::ScriptedDialogs dialogs;
        test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = part;
        values[setting::Menu(part).name()] = page;
        iso.set(values);
        auto w = std::make_unique<TfrmMainCRIX>();
        w->resize(1200, 850);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        test::settle();
        TfrmPart* window = w->partWindow(part);
        QVERIFY(window);
        QCOMPARE(window->FPageNo, page - part * 1000 - 400);
        const QImage shot = w->grab().toImage();
        shot.save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/dark-%1.png").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));

        QList<Measured> measured;
        for (QToolButton* b : window->findChildren<QToolButton*>()) {
            if (!b->isVisibleTo(w.get()) || b->text().isEmpty())
                continue;
            const QRect area = captionArea(b, w.get());
            if (!area.isEmpty())
                measured.append({b->objectName() + QLatin1Char(' ') + b->text(), b->isEnabled(), textContrast(shot, area), true});
        }
        const int toolbarCaptions = int(measured.size());
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(w.get()) || l->text().isEmpty() || l->text().startsWith(QLatin1Char('<')))
                continue;
            if (l->objectName().startsWith(QLatin1String("lblRecordSet")) || l->objectName() == QLatin1String("lblPageNo"))
                measured.append({l->objectName() + QLatin1Char(' ') + l->text(), l->isEnabled(),
                                 textContrast(shot, QRect(l->mapTo(w.get(), l->contentsRect().topLeft()), l->contentsRect().size())),
                                 false});
        }
        QVERIFY2(toolbarCaptions >= captions, qPrintable(QString::number(toolbarCaptions)));
        for (const CheckTree* t : window->findChildren<CheckTree*>())
            measured.append({t->objectName(), true,
                             contrastRatio(CheckTreeDelegate::textColor(t), t->palette().color(QPalette::Active, QPalette::Base)),
                             false});
        for (const RichView* v : window->findChildren<RichView*>())
            measured.append({v->objectName(), true,
                             contrastRatio(v->palette().color(QPalette::Active, QPalette::Text),
                                           v->palette().color(QPalette::Active, QPalette::Base)),
                             false});
        double weakestEnabled = 21;
        for (const Measured& m : measured)
            if (m.enabled) {
                QVERIFY2(m.contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(m.name).arg(m.contrast, 0, 'f', 1)));
                if (m.caption)
                    weakestEnabled = std::min(weakestEnabled, m.contrast);
            }
        for (const Measured& m : measured)
            if (!m.enabled) {
                // Read, but not to be taken for an enabled caption.
                QVERIFY2(m.contrast >= 2.5, qPrintable(QStringLiteral("%1: %2:1").arg(m.name).arg(m.contrast, 0, 'f', 1)));
                QVERIFY2(m.contrast <= weakestEnabled / 2,
                         qPrintable(QStringLiteral("%1 looks enabled: %2:1").arg(m.name).arg(m.contrast, 0, 'f', 1)));
            }
    }
};

QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
