#pragma once
// Communications Configurations: the organisation's telephone, radio and
// other communication technologies, sorted by activation time, a new page
// under the type's name whenever the type changes (so a type comes back on
// a later page when a later activation time has it again).

#include "urInfoSheet.h"

class TfrmCommunications : public TfrmInfoSheet {
public:
    explicit TfrmCommunications(const QString& connectionName);

    crix::Dataset* qryCommTechnologies = nullptr;
    crix::Dataset* qryFunctions = nullptr;
};
