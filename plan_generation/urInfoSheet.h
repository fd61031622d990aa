#pragma once
// What the information sheets share beyond the frame: the document array of
// the sheets whose records carry attached documents, the record footer that
// fills it, the supported business functions of a record by its link table
// and the key staff of a record by its link table. A sheet derives from
// TfrmInfoSheet and describes its blocks with TRecordLines.

#include "urFrame.h"

// Where a functions list puts its caption "Business Functions Supported:".
enum class TFunctionsCaption {
    FirstCategory, // in the first category header, which grows for it
    OwnLine,       // on a line of its own above the list
    None,          // the sheet prints it itself, or not at all
};

class TfrmInfoSheet : public TfrmReportFrame {
public:
    TfrmInfoSheet(int reportId, const QString& connectionName);

    // One element per master record: its last page and its document (only
    // the sheets whose table entry captures documents).
    TDocumentArray Document;
    TDocumentArray* documentArray() override;

protected:
    // The record block's footer records the page and the master record's
    // Document after it has printed: the page the block's tail stands on
    // (the footer moves with the block's last band), so the attached
    // document follows the record's last page and never splits it.
    void captureDocuments(crix::reports::ReportBand& footer, crix::Dataset* master);

    // The business functions a record supports: a query named queryName on
    // the record's link table, bound to the record's keyField, and under the
    // record per category its name, then the function names indented; all of
    // it printed only when the record supports a function. indent moves the
    // list right (a list under an item of a record).
    crix::reports::DataBand& addFunctionsList(crix::reports::DataBand& parent, crix::Dataset* record,
                                              const QString& queryName, const QString& linkTable,
                                              const QString& keyField, TFunctionsCaption caption,
                                              double indent = 0);

    // The programs installed on a computer (qrySoftware through its link
    // table, by name): one a line, the caption "Installed Software:" beside
    // the first.
    crix::reports::DataBand& addSoftwareList(crix::reports::DataBand& parent, crix::Dataset* computer,
                                             const QString& linkTable, const QString& keyField);

    // The key staff of a record through its link table, by name: KeyStaffID,
    // StaffName and (contact) the person's title and numbers.
    crix::Dataset* addKeyStaffQuery(const QString& name, const QString& linkTable, const QString& keyField,
                                    crix::Dataset* record, bool contact = false);

    // Lines in a band of their own below band (a child band, printed only
    // when band prints), starting top pixels down: a group of lines that
    // grows with its rich text apart from the lines above it.
    TRecordLines addLines(crix::reports::ReportBand& band, double top = 8);

    // A computer's hardware, "Vendor:" to "Other Peripherals:", with the
    // Yes/No flags set each time the band prints.
    void addComputerLines(TRecordLines& lines, crix::Dataset* computer);

    // "Company:" to "Email 2:" of an outside resource.
    void addCompanyLines(TRecordLines& lines, crix::Dataset* resource);
    // A record block captioned with the record's own text (field) instead
    // of the section caption; the pages it goes on to repeat that text.
    crix::reports::ReportGroup& addCaptionedBlock(crix::reports::DataBand& level, const QString& keyField,
                                                  crix::Dataset* record, const QString& field, bool newPage);

    // An outside resource's query: every column of table with its
    // connection type, country, delivery method and activation time, by
    // activation time, name, company, city and country.
    static QString resourceSql(const QString& table, const QString& keyField, const QString& nameField);

    // A caption over the list that follows it, on a line of its own in band
    // (top pixels down); the band never ends a page without the list's first
    // line.
    crix::reports::ReportItem& addListCaption(crix::reports::ReportBand& band, const QString& text, double top = 8);

    // A band printed once, whatever the rows (a caption between two lists).
    crix::reports::ReportBand& addFixedBand(crix::reports::DataBand& parent, const QString& name, double height);

private:
    int m_bands = 0;
};
