#pragma once
// The contact sheets (key customers, key vendors, key technical support
// providers): one block per record on a page of its own, with the record's
// name, product, opening hours, first and second contact, address and notes.
// The three differ only in their table, first caption and notes caption.

#include "urInfoSheet.h"

struct TContactSheet {
    int reportId;
    const char* table;          // KeyClients
    const char* keyField;       // KeyClientID
    const char* query;          // qryKeyClients
    const char* nameCaption;    // "Customer:"
    const char* nameField;      // Customer
    const char* notesCaption;   // "Notes:"
    const char* introduction;
};

class TfrmContactSheet : public TfrmInfoSheet {
public:
    TfrmContactSheet(const TContactSheet& sheet, const QString& connectionName);

    crix::Dataset* master = nullptr;
    crix::reports::ReportItem* lblOpeningHours = nullptr;
    crix::reports::ReportItem* mAddress = nullptr;
};
