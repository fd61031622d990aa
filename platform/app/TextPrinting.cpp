/*
 * Resolves the print function from the crixprint library on every call and turns its int result
 * into TextPrintResult. A load failure throws from resolveFunction().
 */
#include "app/TextPrinting.h"

#include "core/Libraries.h"

#include <QCoreApplication>

namespace crix {

TextPrintResult printTextDocument(const QTextDocument& document, const TextPrintJob& job)
{
    using Print = int (*)(const QTextDocument&, const TextPrintJob&);
    const auto print = reinterpret_cast<Print>(resolveFunction(
        QStringLiteral("crixprint"), "crix_print_text_document",
        QCoreApplication::translate("crix::TextPrinting", "printing")));
    return static_cast<TextPrintResult>(print(document, job));
}

} // namespace crix
