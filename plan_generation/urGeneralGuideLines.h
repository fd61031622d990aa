#pragma once
// General Guidelines for Emergency Operations: the code of conduct during an
// incident, then the organisation's own topics with the key staff
// responsible for each.

#include "urFrame.h"

class TfrmGenGuideLines : public TfrmReportFrame {
public:
    explicit TfrmGenGuideLines(const QString& connectionName);

    crix::Dataset* qryIndustryIssues = nullptr;
    crix::Dataset* qryKeyStaff = nullptr;
    TDocumentArray Document;

    TDocumentArray* documentArray() override { return &Document; }
};
