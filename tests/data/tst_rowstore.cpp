// The packed rows of a dataset: every value comes back as it was given, of
// the same type, whatever its neighbours, after rows around it are inserted,
// replaced and erased; texts held once for a column stay right when the
// column stops being pooled.
#include "data/RowStore.h"

#include <QDate>
#include <QTime>

#include <random>
#include <vector>

#include <QtTest>

using namespace crix;

namespace {

// Same type and same value: QVariant's == alone would let 5 equal 5.0 and a
// null text equal an empty one.
bool same(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.typeId() == QMetaType::QString)
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    return a == b;
}

QString describe(const QVariant& v)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"), v.toString());
}

} // namespace

class TestRowStore : public QObject {
    Q_OBJECT

private slots:
    void valuesComeBackAsGiven_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty") << QVariant();
        QTest::newRow("not read") << RowStore::notRead();
        QTest::newRow("int") << QVariant(42);
        QTest::newRow("negative int") << QVariant(-7);
        QTest::newRow("int limits") << QVariant(std::numeric_limits<int>::min());
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("long long") << QVariant(qlonglong(1) << 40);
        QTest::newRow("double") << QVariant(2.5);
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("latin-1 text") << QVariant(QStringLiteral("Sean O'Brien, caf\u00e9"));
        QTest::newRow("other text") << QVariant(QStringLiteral("\u0141\u00f3d\u017a \u6771\u4eac \U0001F600"));
        QTest::newRow("long text") << QVariant(QString(5000, QLatin1Char('x')));
        QTest::newRow("time") << QVariant(QTime(23, 59));
        QTest::newRow("midnight") << QVariant(QTime(0, 0));
        QTest::newRow("invalid time") << QVariant(QTime());
        QTest::newRow("date") << QVariant(QDate(2026, 12, 16));
        QTest::newRow("invalid date") << QVariant(QDate());
        QTest::newRow("bytes") << QVariant(QByteArray("\0\1\2", 3));
        QTest::newRow("unsigned (kept aside)") << QVariant(quint64(1) << 63);
        QTest::newRow("date and time (kept aside)") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    }

    // Each value in each place of a row whose other places hold a text, a
    // number and an empty value; the row read back whole and value by value.
    void valuesComeBackAsGiven()
    {
        QFETCH(QVariant, value);
        for (int place = 0; place < 4; ++place) {
            RowStore store(4, {true, false, true, false});
            RowStore::Values row = {QStringLiteral("Dublin"), 7, QVariant(), QStringLiteral("x\u0101")};
            row[size_t(place)] = value;
            store.append(row);
            store.append({});
            for (int f = 0; f < 4; ++f) {
                QVERIFY2(same(store.value(0, f), row[size_t(f)]),
                         qPrintable(QStringLiteral("place %1, field %2: %3").arg(place).arg(f).arg(describe(store.value(0, f)))));
                QVERIFY(!store.value(1, f).isValid());
            }
            const RowStore::Values back = store.row(0);
            QCOMPARE(back.size(), size_t(4));
            for (int f = 0; f < 4; ++f)
                QVERIFY(same(back[size_t(f)], row[size_t(f)]));
            QCOMPARE(store.isNotRead(0, place), RowStore::isNotRead(value));
        }
    }

    void equalsAsVariantsCompare()
    {
        RowStore store(2, {false, false});
        store.append({5, QStringLiteral("5")});
        store.append({QVariant(), qlonglong(5)});
        QVERIFY(store.equals(0, 0, 5));
        QVERIFY(!store.equals(0, 0, 6));
        QVERIFY(!store.equals(1, 0, 0)); // an empty value is no key
        for (const auto& [row, field, v] : {std::tuple{0, 1, QVariant(QStringLiteral("5"))}, std::tuple{1, 1, QVariant(5)}})
            QCOMPARE(store.equals(row, field, v), store.value(row, field) == v);
        QVERIFY(!store.equals(2, 0, 5)); // no such row
    }

    // A scan down a column reuses one variant; a text a caller kept from an
    // earlier row stays as it was.
    void scanReusesTheVariant()
    {
        RowStore store(1, {true});
        const QStringList texts = {QStringLiteral("PC-0001"), QStringLiteral("Town"), QStringLiteral("Town"), QString(),
                                   QStringLiteral("Łódź laptop"), QStringLiteral("A much longer name than any before it, well past forty characters"),
                                   QStringLiteral("x")};
        for (const QString& t : texts)
            store.append({t.isNull() ? QVariant() : QVariant(t)});
        QVariant v = QString();
        QStringList kept;
        for (int r = 0; r < store.size(); ++r) {
            store.valueInto(r, 0, v);
            QVERIFY(same(v, store.value(r, 0)));
            kept << v.toString();
        }
        for (int r = 0; r < store.size(); ++r)
            QCOMPARE(kept[r], texts[r].isNull() ? QString() : texts[r]);
    }

    // Rows placed, replaced and erased keep their neighbours' values, pooled
    // texts among them.
    void rowsMoveWithoutMixingValues()
    {
        RowStore store(3, {false, true, true});
        auto make = [](int i) {
            return RowStore::Values{i, QStringLiteral("Town %1").arg(i % 3), i % 2 ? QVariant(QStringLiteral("Notes of %1").arg(i)) : QVariant()};
        };
        std::vector<int> order;
        for (int i = 0; i < 20; ++i) {
            store.append(make(i));
            order.push_back(i);
        }
        store.insert(0, make(100));
        order.insert(order.begin(), 100);
        store.insert(10, make(101));
        order.insert(order.begin() + 10, 101);
        store.insert(store.size(), make(102));
        order.push_back(102);
        store.erase(5);
        order.erase(order.begin() + 5);
        store.setRow(3, make(103));
        order[3] = 103;
        QCOMPARE(store.size(), int(order.size()));
        for (int r = 0; r < store.size(); ++r) {
            const RowStore::Values want = make(order[size_t(r)]);
            for (int f = 0; f < 3; ++f)
                QVERIFY2(same(store.value(r, f), want[size_t(f)]), qPrintable(QStringLiteral("row %1 field %2").arg(r).arg(f)));
        }
        store.clear();
        QVERIFY(store.empty());
        store.append(make(1));
        QCOMPARE(store.value(0, 1).toString(), QStringLiteral("Town 1"));
    }

    void rowsKeepTheirOrderThroughManyChanges_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("a few hundred rows") << 300;
        QTest::newRow("thousands of rows") << 2600;
    }

    // Saves add, move and remove rows far apart and close together, from
    // one end to the other among them, with appends, replacements, windows
    // and a move of the whole store between them; then every row goes and
    // new ones come: the rows stay in the order a plain list of them keeps.
    void rowsKeepTheirOrderThroughManyChanges()
    {
        QFETCH(int, rows);
        RowStore store(2, {false, true});
        auto make = [](int i) { return RowStore::Values{i, QStringLiteral("Town %1").arg(i % 7)}; };
        std::vector<int> order;
        for (int i = 0; i < rows; ++i) {
            store.append(make(i));
            order.push_back(i);
        }
        auto check = [&](int step) {
            QCOMPARE(store.size(), int(order.size()));
            QCOMPARE(store.storedCount(), int(order.size()));
            for (int r = 0; r < store.size(); ++r)
                if (store.value(r, 0).toInt() != order[size_t(r)] || store.value(r, 1) != make(order[size_t(r)])[1])
                    QFAIL(qPrintable(QStringLiteral("step %1, row %2: %3 where %4 belongs")
                                         .arg(step).arg(r).arg(store.value(r, 0).toInt()).arg(order[size_t(r)])));
        };
        std::mt19937 random(28);
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        int next = rows;
        for (int step = 0; step < 400; ++step) {
            const int n = int(order.size());
            switch (pick(8)) {
            case 0:
            case 1: { // a new record, nearly always near the last change
                const int at = pick(n + 1);
                store.insert(at, make(next));
                order.insert(order.begin() + at, next++);
                break;
            }
            case 2: {
                const int at = pick(n);
                store.erase(at);
                order.erase(order.begin() + at);
                break;
            }
            case 3: {
                const int from = pick(n), to = pick(n);
                store.moveRow(from, to);
                const int v = order[size_t(from)];
                order.erase(order.begin() + from);
                order.insert(order.begin() + to, v);
                break;
            }
            case 4: {
                store.append(make(next));
                order.push_back(next++);
                break;
            }
            case 5: { // from one end to the other
                const bool down = pick(2) == 0;
                const int from = down ? 0 : n - 1, to = down ? n - 1 : 0;
                store.moveRow(from, to);
                const int v = order[size_t(from)];
                order.erase(order.begin() + from);
                order.insert(order.begin() + to, v);
                break;
            }
            case 6: { // the first or the last row goes
                const int at = pick(2) == 0 ? 0 : n - 1;
                store.erase(at);
                order.erase(order.begin() + at);
                break;
            }
            default: {
                const int at = pick(n);
                store.setRow(at, make(next));
                order[size_t(at)] = next++;
                break;
            }
            }
            if (step % 50 == 0) {
                // Read through a window, then hand the rows to another store.
                const int first = pick(int(order.size()));
                store.setWindow(first, int(order.size()) - first);
                QCOMPARE(store.value(0, 0).toInt(), order[size_t(first)]);
                store.clearWindow();
                RowStore moved(std::move(store));
                QVERIFY(store.empty());
                store = std::move(moved);
            }
            check(step);
        }
        for (int step = 0; !order.empty(); ++step) {
            const int at = pick(int(order.size()));
            store.erase(at);
            order.erase(order.begin() + at);
            if (order.size() % 97 == 0)
                check(step);
        }
        check(-1);
        for (int i = 0; i < rows; ++i) {
            const int at = pick(int(order.size()) + 1);
            store.insert(at, make(next));
            order.insert(order.begin() + at, next++);
        }
        check(-2);
    }

    // A column of distinct names stops being pooled part way; the rows read
    // before and after still give their own texts, and a column of a few
    // repeated towns holds each town once.
    void poolingStopsForDistinctTexts()
    {
        RowStore store(2, {true, true});
        const int rows = 2000;
        for (int i = 0; i < rows; ++i)
            store.append({QStringLiteral("Surname%1").arg(i), QStringLiteral("Town %1").arg(i % 4)});
        for (int i = 0; i < rows; i += 97) {
            QCOMPARE(store.value(i, 0).toString(), QStringLiteral("Surname%1").arg(i));
            QCOMPARE(store.value(i, 1).toString(), QStringLiteral("Town %1").arg(i % 4));
        }
        // The town texts are shared, not copied per row.
        QCOMPARE(store.value(0, 1).toString().constData(), store.value(4, 1).toString().constData());
        // Packed: well under the 32 bytes a value QVariants took, texts apart.
        QVERIFY2(store.bytesHeld() < qint64(rows) * 40, qPrintable(QString::number(store.bytesHeld())));
    }
};

QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_rowstore.moc"
