// The interface pictures are built into the program decoded: every one of
// them reads back exactly as Qt's own PNG reader gives its source file
// (pixels, format, colour table, resolution), so the windows look as they
// did when the pictures were decoded at start.

#include "TestSupport.h"

#include "resources/ModuleResources.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QtTest>

using crix::ModuleResources;

class TestInterfacePictures : public QObject {
    Q_OBJECT
private slots:
    void readAsTheirPng_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("png");
        // The program's own pictures, the shared controls', and those of the
        // parts that have any.
        for (const char* module : {"crix", "crix2", "crix_part1", "crix_part3", "crix_part5"}) {
            const QString folder =
                crix::test::sourceDir() + QStringLiteral("/resources/%1/images").arg(QLatin1String(module));
            QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files);
            int count = 0;
            while (it.hasNext()) {
                const QString png = it.next();
                QTest::addRow("%s/%s", module, qPrintable(QFileInfo(png).fileName())) << QString::fromLatin1(module) << png;
                ++count;
            }
            QVERIFY2(count > 0, module);
        }
    }

    void readAsTheirPng()
    {
        QFETCH(QString, module);
        QFETCH(QString, png);
        QImageReader reader(png, "png");
        const QImage expected = reader.read();
        QVERIFY2(!expected.isNull(), qPrintable(reader.errorString()));
        const QImage shown = ModuleResources::image(module, QFileInfo(png).completeBaseName());
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown.format(), expected.format());
        QCOMPARE(shown.colorTable(), expected.colorTable());
        QCOMPARE(shown.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(shown.dotsPerMeterY(), expected.dotsPerMeterY());
        QVERIFY(shown == expected);
        // A picture asked for again is the same one, not decoded anew.
        QCOMPARE(ModuleResources::image(module, QFileInfo(png).completeBaseName()).cacheKey(), shown.cacheKey());
    }

    void missingPictureIsNull()
    {
        QVERIFY(ModuleResources::image(QStringLiteral("crix2"), QStringLiteral("noSuchPicture")).isNull());
        QVERIFY(ModuleResources::image(QStringLiteral("noSuchModule"), QStringLiteral("btnFirstPage")).isNull());
    }
};

QTEST_MAIN(TestInterfacePictures)
#include "tst_interfacepictures.moc"
