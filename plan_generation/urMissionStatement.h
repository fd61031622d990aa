#pragma once
// Mission Statement: the organisation's commitment to its incident
// management plan, signed by the chief executive.

#include "urFrame.h"

class TfrmMissionStatement : public TfrmReportFrame {
public:
    explicit TfrmMissionStatement(const QString& connectionName);

    crix::Dataset* qryCEO = nullptr;

    // The five lines of the statement for an organisation and the chief
    // executive's title (empty when no one is marked as chief executive).
    static QStringList statement(const QString& organization, const QString& ceoTitle);
};
