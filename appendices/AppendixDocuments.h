#pragma once
// What the appendices part shows on each page, and how a page's document is
// found and explained when it cannot be shown. Free of widgets.

#include "pdf/PdfViewer.h"

#include <QString>

namespace appendix {

constexpr int kFirstPageId = 4400;
constexpr int kLastPageNo = 19;
constexpr int kFirstDocumentPage = 5;
constexpr int kLastDocumentPage = 13;

bool isDocumentPage(int pageNo);
bool isTextPage(int pageNo);

// The file of a document page: the program folder's "appendices/" folder and
// the page's file name. Empty when there is no program folder, or when the
// name is empty or could lead out of that folder ("/", "\", "..").
QString documentPath(const QString& programLocation, const QString& fileName);

// The warning for a document that could not be shown.
QString warningText(crix::PdfViewer::LoadResult result, const QString& path);

// "CRIX cannot find a copy of Adobe ..." (help context 8).
extern const QString kNoViewerWarning;
constexpr int kNoViewerHelpContext = 8;
// "This document appears to be missing." and the other failures (92).
extern const QString kMissingWarning;
constexpr int kDocumentHelpContext = 92;

} // namespace appendix
