#pragma once
// Puts a page text of this part's string table into a rich view: the RTF
// before the figure marker, the figure table, and the rest.

#include <QString>

namespace crix {
class RichView;
}

namespace part1 {

enum class MissingFigure {
    Throw, // a figure that cannot be shown ends the loading with a ResourceError
    Skip,  // the text is shown without its figure
};

void appendPageText(crix::RichView* view, const QString& module, const QString& text, MissingFigure missing);

} // namespace part1
