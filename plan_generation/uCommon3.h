#pragma once
// Types plan generation shares between the layouts and the PDF work after
// export.

#include <QString>
#include <utility>
#include <vector>

// One element per record of a layout's master query, in query order: the
// page on which the record's section ends (decimal text) and the path of the
// PDF document attached to the record ("" when none). Filled by the layout
// while it prints (its document-capture handler), read when the attached
// documents are inserted after the report's pages.
using TDocumentArray = std::vector<std::pair<QString, QString>>;
