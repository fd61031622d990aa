#pragma once
// The glossary of the appendices: pages 16 to 19, one paragraph in bold
// naming each term and the paragraph after it defining it. A "See" or
// "See also" reference is a link whose target is "glossary:" + the term as
// its entry names it; the bracketed abbreviation of an entry may be left
// out ("Business continuity management" finds "Business continuity
// management (BCM)"). Free of widgets.

#include <QString>
#include <QTextBlock>

class QTextDocument;

namespace glossary {

constexpr int kFirstPageId = 4416;
constexpr int kLastPageId = 4419;

bool isTermLink(const QString& target);
QString termOfLink(const QString& target);
QString linkTo(const QString& term);

// The key a term is found by: lower case, without its bracketed abbreviation.
QString termKey(const QString& term);

// The paragraph of the document that names the term's entry; invalid when
// the document has none.
QTextBlock entryBlock(const QTextDocument* document, const QString& term);

// The glossary page (PageId) whose text in the module's string table holds
// the term's entry; 0 when none does.
int pageOf(const QString& module, const QString& term);

} // namespace glossary
