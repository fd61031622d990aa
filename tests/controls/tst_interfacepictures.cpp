// The pictures are built into the program decoded: every interface picture
// and page figure reads back exactly as Qt's own PNG reader gives its source
// file (pixels, format, colour table, resolution), so the windows and pages
// look as they did when the pictures were decoded as they were shown. The
// pictures a window shows only as pixmaps are kept as a pixmap holds them:
// exactly the PNG's image as a pixmap converts it.

#include "TestSupport.h"

#include "core/CrixError.h"
#include "resources/ModuleResources.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QtTest>

using crix::ModuleResources;

class TestInterfacePictures : public QObject {
    Q_OBJECT
private slots:
    void readAsTheirPng_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("png");
        QTest::addColumn<bool>("figure");
        // The program's own pictures, the shared controls', and those of the
        // parts that have any.
        for (const char* module : {"crix", "crix2", "crix_part1", "crix_part2", "crix_part3", "crix_part5"}) {
            for (const char* kind : {"images", "figures"}) {
                QDirIterator it(crix::test::sourceDir()
                                    + QStringLiteral("/resources/%1/%2").arg(QLatin1String(module), QLatin1String(kind)),
                                {QStringLiteral("*.png")}, QDir::Files);
                while (it.hasNext()) {
                    const QString png = it.next();
                    QTest::addRow("%s/%s/%s", module, kind, qPrintable(QFileInfo(png).fileName()))
                        << QString::fromLatin1(module) << png << (kind[0] == 'f');
                }
            }
        }
    }

    void readAsTheirPng()
    {
        QFETCH(QString, module);
        QFETCH(QString, png);
        QFETCH(bool, figure);
        QImageReader reader(png, "png");
        QImage expected = reader.read();
        QVERIFY2(!expected.isNull(), qPrintable(reader.errorString()));
        const QString name = QFileInfo(png).completeBaseName();
        if (figure)
            QVERIFY(ModuleResources::hasFigure(module, name));
        const QImage shown = figure ? ModuleResources::figure(module, name) : ModuleResources::image(module, name);
        // Shown as a pixmap, the stored picture and the PNG are the same
        // pixels, whichever form the picture is stored in.
        QCOMPARE(QPixmap::fromImage(shown).toImage(), QPixmap::fromImage(expected).toImage());
        if (!figure && shown.format() != expected.format()) {
            QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
            expected = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown.format(), expected.format());
        QCOMPARE(shown.colorTable(), expected.colorTable());
        QCOMPARE(shown.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(shown.dotsPerMeterY(), expected.dotsPerMeterY());
        QVERIFY(shown == expected);
        // The pictures are shown from the rows where they are kept (the
        // library's read-only memory for an interface picture): changing a
        // copy changes its own pixels, never the program's.
        QImage changed = shown;
        changed.fill(0);
        changed.fill(1);
        QVERIFY(figure ? ModuleResources::figure(module, name) == expected
                       : ModuleResources::image(module, name) == expected);
        // An interface picture asked for again is the same one, not decoded
        // anew.
        if (!figure)
            QCOMPARE(ModuleResources::image(module, name).cacheKey(), shown.cacheKey());
    }

    void missingPicture()
    {
        QVERIFY(ModuleResources::image(QStringLiteral("crix2"), QStringLiteral("noSuchPicture")).isNull());
        QVERIFY(ModuleResources::image(QStringLiteral("noSuchModule"), QStringLiteral("btnFirstPage")).isNull());
        QVERIFY(!ModuleResources::hasFigure(QStringLiteral("crix_part1"), QStringLiteral("FIG9999")));
        QVERIFY_THROWS_EXCEPTION(crix::ResourceError,
                                 ModuleResources::figure(QStringLiteral("crix_part1"), QStringLiteral("FIG9999")));
    }
};

QTEST_MAIN(TestInterfacePictures)
#include "tst_interfacepictures.moc"
