#pragma once
// What the benchmarks share: a large plan database made from a copy of the
// delivered one, and the figures they print.
//
// The large organisation: 5,000 key staff with 3 business functions each,
// 500 business functions in 40 categories (the odd keys critical), 200
// programs, 2,000 workstations with 5 business functions and 3 programs each.
// A larger scale multiplies every count (10: 50,000 staff, 5,000 functions,
// 20,000 workstations); with notes, staff notes and the descriptions of
// workstations and programs are a few sentences to a few paragraphs long, as
// a plan that is in use holds.

#include "udCRIXData.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

class QElapsedTimer;

namespace crix::bench {

struct LargePlanShape {
    int scale = 1;
    bool notes = false;
};

// Fills the plan database at path with the large organisation.
void generateLargePlan(const QString& path, const LargePlanShape& shape = {});
// Copies the delivered database to path (the build's share folder); fatal when missing.
void copyDeliveredDatabase(const QString& path);

// A user's folders for one benchmark run: settings kept in a temporary
// folder, the large plan database in its data folder (DatabaseLocation and
// DVCountry set), and message dialogs printed instead of shown.
class LargePlanInstall {
public:
    explicit LargePlanInstall(const LargePlanShape& shape = {});
    QString folder() const { return m_dir.path(); }
    QString databasePath() const;

private:
    QTemporaryDir m_dir;
};

// The window a benchmark's data module belongs to: typing edits at once.
class BenchHost : public ICRIXDataModuleHost {
public:
    bool autoEdit() const override { return true; }
    void setOtherIndustryVisible(bool) override {}
};

double median(QList<double> values);
double ms(const QElapsedTimer& timer);

} // namespace crix::bench
