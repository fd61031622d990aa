/*
 * Splits a page text at its figure marker and fills the rich view with the RTF before the marker,
 * the figure table when the figure can be shown, and the RTF after it; a text without a marker
 * goes in whole.
 */
#include "PageText.h"

#include "FigureMarkup.h"

#include "core/CrixError.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

namespace part1 {

void appendPageText(crix::RichView* view, const QString& module, const QString& text, MissingFigure missing)
{
    const FigureMarkup fig = FigureMarkup::parse(text);
    if (!fig.found) {
        view->appendRtf(text);
        return;
    }
    // Only layouts '0', '1' and '2' are known; any other layout counts as a figure that cannot be
    // shown.
    const bool knownLayout =
        fig.layout == QLatin1Char('0') || fig.layout == QLatin1Char('1') || fig.layout == QLatin1Char('2');
    const bool canShow = knownLayout && crix::ModuleResources::hasFigure(module, fig.name);
    if (!canShow && missing == MissingFigure::Throw) {
        throw crix::ResourceError(knownLayout
                                      ? QStringLiteral("The figure \"%1\" is missing.").arg(fig.name)
                                      : QStringLiteral("The figure \"%1\" has an unknown layout.").arg(fig.name));
    }
    view->appendRtf(fig.before);
    if (canShow) {
        // Layout '1' passes true with the caption paragraphs, '2' passes true with an empty
        // caption list, and '0' passes false with the captions.
        view->appendFigureTable(crix::ModuleResources::figure(module, fig.name), fig.name,
                                fig.layout != QLatin1Char('0'),
                                fig.layout == QLatin1Char('2') ? QStringList() : fig.captionParagraphs());
    }
    view->appendRtf(fig.after);
}

} // namespace part1
