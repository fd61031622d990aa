/*
 * Finds glossary entries. A link target carries a term after a fixed prefix, and the term is
 * reduced to a key. That key is matched against the bold paragraphs of a page, or of each glossary
 * page in turn when the page shown lacks it.
 */
#include "Glossary.h"

#include "resources/ModuleResources.h"
#include "richtext/Rtf.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace glossary {

namespace {

const QString kPrefix = QStringLiteral("glossary:");

// A paragraph whose every letter is bold.
bool allBold(const QTextBlock& block)
{
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        // Blank fragments, such as spaces between bold words, decide nothing. A paragraph holding
        // only blanks is not bold.
        if (it.fragment().text().trimmed().isEmpty())
            continue;
        if (it.fragment().charFormat().fontWeight() < QFont::Bold)
            return false;
        any = true;
    }
    return any;
}

} // namespace

bool isTermLink(const QString& target)
{
    // The prefix alone, with no term after it, is not a link.
    return target.startsWith(kPrefix, Qt::CaseInsensitive) && target.size() > kPrefix.size();
}

QString termOfLink(const QString& target)
{
    return isTermLink(target) ? target.mid(kPrefix.size()).trimmed() : QString();
}

QString linkTo(const QString& term)
{
    return kPrefix + term;
}

QString termKey(const QString& term)
{
    static const QRegularExpression abbreviation(QStringLiteral("\\s*\\([^)]*\\)"));
    QString key = term;
    // Each bracketed part goes together with the spaces before it: "Business continuity management
    // (BCM)" becomes "business continuity management".
    key.remove(abbreviation);
    return key.simplified().toLower();
}

QTextBlock entryBlock(const QTextDocument* document, const QString& term)
{
    const QString key = termKey(term);
    if (!document || key.isEmpty())
        return {};
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        if (allBold(b) && termKey(b.text()) == key)
            return b;
    return {};
}

int pageOf(const QString& module, const QString& term)
{
    for (int id = kFirstPageId; id <= kLastPageId; ++id) {
        QTextDocument doc;
        // Each id is parsed into a fresh document, so one search reads up to four pages.
        crix::rtf::load(&doc, crix::ModuleResources::string(module, id));
        if (entryBlock(&doc, term).isValid())
            return id;
    }
    return 0;
}

} // namespace glossary
