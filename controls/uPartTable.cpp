/*
 * Holds the fixed row of each of the five parts and the per-page lookups read through partInfo and
 * the partpages functions. kParts is indexed by part minus one; partInfo falls back to part 1's
 * row. The help context, first control and caption tables are function-local static hashes, built
 * on first call and then shared. A page id is part*1000+400 plus the page number, so helpContext
 * can tell a page's part from its id by dividing by 1000. The bit sets made by pageSet and
 * pageRange mark which page numbers are text pages.
 */
#include "uPartTable.h"

#include <QHash>

namespace {

// One row per part, in order 1..5. The page sets mark text pages: for example, part A's
// pageRange(0, 4) | pageRange(14, 19) marks pages 0-4 and 14-19, and its pages 5-13 are data
// pages.
const TPartInfo kParts[5] = {
    {1, "1", "btnPart1", QColor(0x00, 0x00, 0x80), QColor(0x00, 0x00, 0x80), QColor(0x00, 0x00, 0xFF), 26,
     "Part 1 - Incident Management Training|CRIX Part 1 - Incident Management Training.",
     "|Part 1 - Incident Management Training", "frmPart1", "rvPart1", " Part 1 - Incident Management Training", 57, 29,
     pageRange(0, 57), false, false, false, ""},
    {2, "2", "btnPart2", QColor(0x80, 0x00, 0x00), QColor(0x80, 0x00, 0x00), QColor(0xFF, 0x00, 0x00), 28,
     "Part 2 - The Guided Analysis|CRIX Part 2 - The Guided Analysis.", "|Part 2 - Guided Analysis", "frmPart2",
     "rvPart2", " Part 2 - The Guided Analysis", 30, 28, pageSet({0, 1, 2, 6, 14, 21, 30}), true, true, true,
     "PageControl1"},
    {3, "3", "btnPart3", QColor(0x00, 0x80, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0xFF, 0x00), 50,
     "Part 3 - Plan Generation and Review|CRIX Part 3 - Plan Generation and Review.",
     "|Part 3- Plan Generation and Review", "frmPart3", "rvPart3", " Plan Generation and Review", 35, 50,
     pageSet({0, 1, 3, 9, 12, 16, 18}), true, false, false, "*"},
    {4, "A", "btnPartA", QColor(255, 128, 0), QColor(255, 156, 0), QColor(255, 171, 89), 94,
     "CRIX Appendices|CRIX Appendices - Further Resources for Incident Management.", "Appendices", "frmPart4",
     "rvPart4", " CRIX Appendices", 19, 94, pageRange(0, 4) | pageRange(14, 19), false, false, false, ""},
    // A page move would drop a pending pick-list edit without a word: the
    // page buttons refuse in edit mode here too.
    {5, "T", "btnPartT", QColor(0x80, 0x00, 0x80), QColor(0x80, 0x00, 0x80), QColor(0xFF, 0x00, 0xFF), 1,
     "CRIX Tools & Preferences|Configure how CRIX works.", "|Tools and Preferences ", "frmPart5", "rvPart5",
     " Tools & Preferences", 19, 1, pageSet({0, 1, 7, 8, 19}), true, true, true, "PageControl1"},
};

// The help contexts of the pages; the navigation tree and the page carry the
// same one.
const QHash<int, int>& helpContexts()
{
    // Keyed by page id, so each key carries its part in the thousands digit.
    static const QHash<int, int> table = [] {
        QHash<int, int> t;
        // Gives every listed page the same context.
        auto set = [&t](std::initializer_list<int> pages, int context) {
            for (int p : pages)
                t.insert(p, context);
        };
        // Gives consecutive pages contexts that grow by step from firstContext; a step of 0 gives
        // them all the same context.
        auto range = [&t](int first, int last, int firstContext, int step) {
            for (int p = first; p <= last; ++p)
                t.insert(p, firstContext + (p - first) * step);
        };
        // part 1
        set({1400, 1401}, 81);
        set({1402, 1403}, 21);
        set({1409, 1413, 1414, 1425, 1435, 1439}, 23);
        set({1411}, 108);
        set({1450, 1453, 1454, 1455, 1456}, 24);
        set({1457}, 25);
        // part 2
        set({2400, 2401}, 82);
        // 2402..2405 get 39, 40, 41 and 42.
        range(2402, 2405, 39, 1);
        set({2406}, 84);
        range(2407, 2413, 43, 1);
        set({2414}, 85);
        set({2415}, 103);
        set({2416}, 107);
        set({2417}, 83);
        range(2418, 2420, 87, 1);
        set({2421}, 29);
        // 2422..2430 get 30 up to 38.
        range(2422, 2430, 30, 1);
        // part 3
        set({3400, 3401}, 51);
        set({3402}, 53);
        set({3403}, 86);
        range(3404, 3408, 54, 1);
        set({3409}, 96);
        set({3410}, 59);
        set({3411}, 60);
        set({3412}, 98);
        set({3413}, 61);
        set({3414}, 62);
        set({3415}, 63);
        set({3416}, 97);
        set({3417}, 64);
        set({3418}, 99);
        set({3419}, 65);
        set({3420, 3421}, 66);
        set({3422}, 67);
        set({3423, 3424}, 68);
        set({3425}, 69);
        set({3426}, 70);
        set({3427}, 71);
        set({3428, 3429}, 73);
        range(3430, 3435, 74, 1);
        // part A
        set({4400, 4401}, 114);
        set({4403}, 113);
        set({4404}, 94);
        // Step 0: every page 4405..4413 has context 92.
        range(4405, 4413, 92, 0);
        set({4414}, 93);
        // Every page 4415..4419 has context 9.
        range(4415, 4419, 9, 0);
        // part T
        set({5400, 5401, 5403}, 1);
        set({5404}, 112);
        set({5405}, 4);
        set({5406}, 5);
        set({5407}, 6);
        set({5408}, 10);
        // 5409..5417 get 11 up to 19.
        range(5409, 5417, 11, 1);
        set({5418}, 7);
        set({5419}, 8);
        return t;
    }();
    return table;
}

// The first control of the pages of parts 2 and T (by page number); part 3
// always focuses its page control; parts 1 and A leave the focus alone.
const QHash<int, QString>& firstControls(int part)
{
    // Keyed by page number, not page id.
    static const QHash<int, QString> part2 = {
        {3, QStringLiteral("cboIndustry3")},       {4, QStringLiteral("PageControl4")},
        {5, QStringLiteral("PageControl5")},       {7, QStringLiteral("cboNumEmployees7")},
        {8, QStringLiteral("PageControl8")},       {9, QStringLiteral("tvCEO9")},
        {10, QStringLiteral("PageControl10")},     {11, QStringLiteral("PageControl11")},
        {12, QStringLiteral("PageControl12")},     {13, QStringLiteral("PageControl13")},
        {15, QStringLiteral("tvBizFunctions15a")}, {16, QStringLiteral("tvBizFunctions16")},
        {17, QStringLiteral("PageControl17")},     {18, QStringLiteral("PageControl18")},
        {19, QStringLiteral("PageControl19")},     {20, QStringLiteral("PageControl20")},
        {22, QStringLiteral("PageControl22")},     {23, QStringLiteral("PageControl23")},
        {24, QStringLiteral("PageControl24")},     {26, QStringLiteral("PageControl26")},
        {27, QStringLiteral("PageControl27")},     {28, QStringLiteral("PageControl28")},
        {29, QStringLiteral("PageControl29")},
    };
    static const QHash<int, QString> part5 = {
        {3, QStringLiteral("cbxSaveMenuLocation3")}, {4, QStringLiteral("eReportLocation4")},
        {5, QStringLiteral("eBackupLocation5")},     {6, QStringLiteral("eRestoreLocation6")},
        {9, QStringLiteral("dbgCommTechTypes9")},    {10, QStringLiteral("dbgConnectionTypes10")},
        {11, QStringLiteral("dbgContentTypes11")},   {12, QStringLiteral("dbgCountries12")},
        {13, QStringLiteral("dbgDeliveryTypes13")},  {14, QStringLiteral("dbgIndustries14")},
        {15, QStringLiteral("dbgMediaTypes15")},     {16, QStringLiteral("dbgPlatforms16")},
        {17, QStringLiteral("dbgServerTypes17")},
    };
    static const QHash<int, QString> none;
    // Parts other than 2 and 5 get the empty table, so every lookup for them yields "".
    return part == 2 ? part2 : part == 5 ? part5 : none;
}

// The captions of the guided analysis' pages.
const QHash<int, QString>& part2Captions()
{
    // Keyed by page number 0..30, so every page of part 2 has an entry.
    static const QHash<int, QString> captions = {
        {0, QStringLiteral(" Part 2 - The Guided Analysis")},
        {1, QStringLiteral(" Part 2 - The Guided Analysis")},
        {2, QStringLiteral(" Business Description")},
        {3, QStringLiteral(" Industry & Sector Analysis")},
        {4, QStringLiteral(" Organization Address")},
        {5, QStringLiteral(" Organization Contact Numbers")},
        {6, QStringLiteral(" Size and Complexity Analysis")},
        {7, QStringLiteral(" Number of Employees")},
        {8, QStringLiteral(" Key Personnel")},
        {9, QStringLiteral(" Key Manager")},
        {10, QStringLiteral(" Key Incident Management Personnel")},
        {11, QStringLiteral(" Key Technology Providers")},
        {12, QStringLiteral(" Emergency Services")},
        {13, QStringLiteral(" Emergency Operating Sites")},
        {14, QStringLiteral(" Business Function Analysis")},
        {15, QStringLiteral(" Business Functions Review")},
        {16, QStringLiteral(" Criticality Analysis")},
        {17, QStringLiteral(" Industry Issues")},
        {18, QStringLiteral(" Key Customers")},
        {19, QStringLiteral(" Key Vendors")},
        {20, QStringLiteral(" Critical Record")},
        {21, QStringLiteral(" Technology and Tools Description")},
        {22, QStringLiteral(" Software")},
        {23, QStringLiteral(" Network Equipment")},
        {24, QStringLiteral(" Workstation")},
        {25, QStringLiteral(" Summary of Computers")},
        {26, QStringLiteral(" Outsourced Resources")},
        {27, QStringLiteral(" Communications Technology")},
        {28, QStringLiteral(" Internet Resources")},
        {29, QStringLiteral(" Backups")},
        {30, QStringLiteral(" Conclusion")},
    };
    return captions;
}

} // namespace

const TPartInfo& partInfo(int part)
{
    // A part outside 1..5 reads row 0 (part 1's) instead of reading past the array.
    return kParts[part >= 1 && part <= 5 ? part - 1 : 0];
}

bool TPartInfo::isTextPage(int pageNo) const
{
    // The range check keeps the shift inside the 64 bits, so a negative or larger number is never
    // a text page.
    return pageNo >= 0 && pageNo <= 63 && (textPages >> pageNo) & 1;
}

int TPartInfo::pageIdOf(int pageNo) const
{
    // For example, part 2 page 35 gives 2400 + 30 = 2430, and page -3 gives 2400.
    return frontPageId() + qBound(0, pageNo, lastPage);
}

int partpages::helpContext(int part, int pageId)
{
    if (part < 1 || part > 5)
        return -1;
    const auto& t = helpContexts();
    auto it = t.find(pageId);
    // The id must also belong to this part. Part 2 with page id 2410 gives 46 (43 + 3), while part
    // 1 asking for 2410 falls back to part 1's default, 29.
    if (it != t.end() && pageId / 1000 == part)
        return it.value();
    return partInfo(part).defaultHelpContext;
}

QString partpages::firstControl(int part, int pageNo)
{
    // Part 3 names the same control for every page.
    if (part == 3)
        return QStringLiteral("PageControl");
    // value() yields "" for a page without an entry, e.g. part 2 page 6.
    return firstControls(part).value(pageNo);
}

QString partpages::caption(int part, int pageNo)
{
    // Only part 2 has page captions; for example, page 3 gives " Industry & Sector Analysis".
    return part == 2 ? part2Captions().value(pageNo) : QString();
}
