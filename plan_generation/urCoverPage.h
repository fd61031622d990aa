#pragma once
// Cover Page: the organisation's name, the plan's title, the date, and the
// organisation's address and telephone numbers, centred on the page.

#include "urFrame.h"

class TfrmCoverPage : public TfrmReportFrame {
public:
    explicit TfrmCoverPage(const QString& connectionName);

    crix::Dataset* qryOrgDetails = nullptr;
    crix::reports::ReportItem* mAddress = nullptr;
};
