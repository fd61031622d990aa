#pragma once
// The plan's 28 reports as data: what each layout is, what its title band
// says, what it prints from, and the document information its files carry.

#include <QString>
#include <QStringList>
#include <vector>

// The shared event-handler families a layout attaches (see urFamilies.h).
enum TReportFamily : unsigned {
    F1 = 1u << 0,   // page footer: page-number label emptied
    F2 = 1u << 1,   // record footer: page and attached document captured
    F3 = 1u << 2,   // address block
    F4 = 1u << 3,   // opening hours
    F5 = 1u << 4,   // secondary contact only when there is one
    F6 = 1u << 5,   // Yes/No flags of a computer
    F7 = 1u << 6,   // category sub-header over supported business functions
    F8 = 1u << 7,   // band only when its query has records
    F9 = 1u << 8,   // key-staff block of a business function
    F10 = 1u << 9,  // operational impact of a business function
    F11 = 1u << 10, // caption on the first installed-software row only
};

// One row of the table, written with its fields named; the fields with a
// default are the ones a fixed page or a report without attachments leaves
// out.
struct TReportTableEntry {
    int id;
    const char* layoutClass;         // TfrmKeyClient
    const char* unit;                // urKeyClients
    const char* treeName;            // Reports.Report: the report tree's text and the files' base name
    // The title band's heading ("" for the cover page): the tree name in
    // capitals ("INFOSHEET: " before it on an information sheet), perhaps
    // followed by what the report covers, so that the tree, the table of
    // contents and the sheet name a report alike.
    const char* heading;
    const char* mainQuery = "";      // name of the master query ("" for fixed pages)
    const char* mainQueryText = "";  // its tables, joins, filter and order
    const char* blocks;              // what the body holds
    const char* sectionCaption = ""; // the caption over each record block ("" when none)
    unsigned families = 0u;
    const char* title;               // document information: Title
    const char* keywords;            // document information: Keywords (PDF and RTF)
    const char* htmlKeywords;        // Keywords of the HTML file
    const char* documentsQuery = ""; // the query whose record count sizes the document array ("" when none)
    QStringList queries = {};        // the queries the generation opens, in order
};

// Every report, in ReportID order (no report has ID 10 or 21).
const std::vector<TReportTableEntry>& reportTable();
// The entry of a ReportID, or null.
const TReportTableEntry* reportTableEntry(int reportId);

// Fixed document information of every report file.
inline constexpr const char* kReportSubject = "Incident Management Recovery";
inline constexpr const char* kReportCreator = "CRIX 2 from Harbex Corporation";
inline constexpr const char* kReportAuthor = "CRIX 2";
