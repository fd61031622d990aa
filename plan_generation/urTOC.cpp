/*
 * Builds the table of contents. A heading bar sits in the page header, the introduction entries in
 * the title band, and every other section in one detail band as a heading label (plus a
 * sub-heading for the three sheet groups) over a memo of report names. Before each print, layOut
 * empties every memo and refills them from the checked reports in kEntries order. It then shows
 * only the sections that gained an entry and stacks those by their entry counts.
 */
#include "urTOC.h"

#include <algorithm>

using namespace crix::reports;
using namespace frame;

namespace {

// These values index parts[] in layOut, so their order must match that array: Intro, Policy,
// Recovery, Regular, People, Business, Technology.
enum class Section { Intro, Policy, Recovery, Regular, People, Business, Technology };

struct TocEntry {
    int reportId;
    Section section;
};

// The entries by ReportID, each section in the order the delivered report
// tree has them; a database whose tree is ordered differently still gets the
// right entries. Each entry is the report's name in the tree (and so the
// name of its file and the start of its heading).
constexpr TocEntry kEntries[] = {
    {5, Section::Intro}, {17, Section::Intro}, {29, Section::Intro}, {1, Section::Intro}, {18, Section::Intro},
    {2, Section::Policy}, {3, Section::Policy},
    {22, Section::Recovery}, {15, Section::Recovery}, {4, Section::Recovery},
    {16, Section::Regular},
    {20, Section::People}, {13, Section::People}, {14, Section::People}, {12, Section::People},
    {8, Section::Business}, {9, Section::Business}, {11, Section::Business}, {30, Section::Business}, {19, Section::Business},
    {6, Section::Technology}, {7, Section::Technology}, {28, Section::Technology}, {27, Section::Technology},
    {23, Section::Technology}, {26, Section::Technology}, {24, Section::Technology}, {25, Section::Technology},
};

constexpr double kMemoX = kValueX;

QFont sectionFont()
{
    QFont f = boldFont();
    f.setPointSizeF(12);
    return f;
}

QFont subHeadingFont()
{
    QFont f = boldFont();
    f.setItalic(true);
    return f;
}

} // namespace

TfrmTOC::TfrmTOC(const QString& connectionName) : TfrmReportFrame(17, connectionName)
{
    // The heading bar stands in the page header, on every page.
    ReportBand& header = *QuickRep1.pageHeader();
    header.addFilledRect(QStringLiteral("shpTitleBar"), QRectF(0, 48, kWidth, 32), navy()).fullWidth = true;
    lblHeading = &header.addLabel(QStringLiteral("lblHeading"), QRectF(0, 53, kWidth, 24),
                                  QString::fromUtf8(entry().heading), frame::headingFont());
    lblHeading->role = ItemRole::Heading;
    lblHeading->color = Qt::white;
    lblHeading->alignment = Qt::AlignHCenter;
    lblHeading->fullWidth = true;
    header.height = 92;

    // The introduction group's entries, without a heading.
    ReportBand& intro = QuickRep1.setTitle(QStringLiteral("bIntro"), 0);
    mBodyTest = nullptr;
    bIntro = &intro;
    mIntro = &intro.addMemo(QStringLiteral("mIntro"), QRectF(kMemoX, 4, kWidth - kMemoX, kEntryLine), valueFont());
    mIntro->fullWidth = true;
    // The band height is a 4 px top, one entry line and 8 px below; layOut recomputes it from the
    // real entry count.
    intro.height = 4 + kEntryLine + 8;

    ReportBand& policy = QuickRep1.master().detail(QStringLiteral("bPolicy"), 0);
    bPolicy = &policy;
    // All three helpers add to the policy band, so every section after the introduction lives in
    // bPolicy and is placed by layOut rather than by band flow.
    auto headingLabel = [&](const char* name, const char* text) {
        ReportItem& l = policy.addLabel(QLatin1String(name), QRectF(0, 0, kMemoX - 8, 20), QLatin1String(text), sectionFont());
        l.color = navy();
        return &l;
    };
    auto memo = [&](const char* name) {
        ReportItem& m = policy.addMemo(QLatin1String(name), QRectF(kMemoX, 0, kWidth - kMemoX, kEntryLine), valueFont());
        m.fullWidth = true;
        return &m;
    };
    auto subHeading = [&](const char* name, const char* text) {
        return &policy.addLabel(QLatin1String(name), QRectF(24, 0, kMemoX - 32, 18), QLatin1String(text), subHeadingFont());
    };
    lblPolicy = headingLabel("lblPolicy", "Policy Statements");
    mPolicy = memo("mPolicy");
    lblRecovery = headingLabel("lblRecovery", "Recovery Procedures");
    mRecovery = memo("mRecovery");
    lblRegular = headingLabel("lblRegular", "Regular Procedures");
    mRegular = memo("mRegular");
    lblInfo1 = headingLabel("lblInfo1", "Information Sheets");
    lblInfo12 = subHeading("lblInfo12", "People");
    mPeople = memo("mPeople");
    lblInfo2 = headingLabel("lblInfo2", "Information Sheets");
    lblInfo22 = subHeading("lblInfo22", "Business");
    mBusiness = memo("mBusiness");
    lblInfo3 = headingLabel("lblInfo3", "Information Sheets");
    lblInfo32 = subHeading("lblInfo32", "Technology");
    mTechnology = memo("mTechnology");
    // Only the policy pair gets fixed tops here; layOut places every later section from t = 28, or
    // from below the policy memo.
    lblPolicy->setTop(4);
    mPolicy->setTop(28);

    // The footer carries the product line only.
    lblPageNumber->visible = false;

    // layOut runs before every print, so each run picks up the set of reports checked at that
    // time.
    QuickRep1.beforePrint = [this](Report&) { layOut(); };
}

void TfrmTOC::layOut()
{
    struct Part {
        ReportItem* heading;
        ReportItem* subHeading;
        ReportItem* memo;
    };
    const Part parts[] = {
        {nullptr, nullptr, mIntro},
        {lblPolicy, nullptr, mPolicy},
        {lblRecovery, nullptr, mRecovery},
        {lblRegular, nullptr, mRegular},
        {lblInfo1, lblInfo12, mPeople},
        {lblInfo2, lblInfo22, mBusiness},
        {lblInfo3, lblInfo32, mTechnology},
    };
    // Every item starts hidden and empty, so a section with no checked report prints neither its
    // heading nor a blank memo.
    bIntro->enabled = false;
    for (const Part& p : parts) {
        p.memo->lines.clear();
        for (ReportItem* i : {p.heading, p.subHeading, p.memo})
            if (i)
                i->visible = false;
    }

    // Every checked report's entry, in the section it belongs to.
    const std::vector<int>& checked = checkedReports();
    for (const TocEntry& e : kEntries) {
        if (std::find(checked.begin(), checked.end(), e.reportId) == checked.end())
            continue;
        // Indexing by Section puts each entry in its own section's memo, in kEntries order,
        // whatever order checkedReports returns.
        const Part& p = parts[size_t(e.section)];
        if (e.section == Section::Intro)
            bIntro->enabled = true;
        for (ReportItem* i : {p.heading, p.subHeading, p.memo})
            if (i)
                i->visible = true;
        // Each ID in kEntries must have a report table entry, because the lookup's result is used
        // without a null check.
        p.memo->lines << QString::fromUtf8(reportTableEntry(e.reportId)->treeName);
    }

    // A memo is as tall as its entries, so it never pushes the sections below
    // it: they are placed from the entry count already.
    auto lines = [](const ReportItem* memo) { return std::max(1, Report::printedLineCount(*memo)); };
    auto size = [&](ReportItem* memo) { memo->setHeight(kEntryLine * lines(memo)); };
    size(mIntro);
    // For example, three introduction entries give a 63 px memo and a band of 4 + 63 + 8 = 75.
    bIntro->height = 4 + mIntro->geometry.height() + 8;

    double t = 28;
    if (lblPolicy->visible) {
        size(mPolicy);
        // The policy memo starts at 28, so the next section starts 6 px below its end: two entries
        // give 34 + 42 = 76.
        t = 34 + kEntryLine * lines(mPolicy);
    }
    double bottom = lblPolicy->visible ? t : 0;
    // Each visible section puts its heading at t and its memo and sub-heading 24 px lower, then
    // moves t 6 px past the memo. For example, from 76 with three entries the memo spans 100 to
    // 163 and t becomes 169.
    for (const Part& p : {parts[2], parts[3], parts[4], parts[5], parts[6]}) {
        if (!p.heading->visible)
            continue;
        p.heading->setTop(t);
        p.memo->setTop(t + 24);
        size(p.memo);
        if (p.subHeading)
            p.subHeading->setTop(t + 24);
        bottom = p.memo->geometry.bottom();
        t += kEntryLine * lines(p.memo) + 30;
    }
    // bottom is the lowest visible memo's edge, or 0 when no section shows, which leaves an 8 px
    // band.
    bPolicy->height = bottom + 8;
}
