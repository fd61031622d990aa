#pragma once
// The program's own colours. Its windows are white pages with grey text and
// the part colours, and its page texts, pictures and help topics carry
// colours of their own chosen for white. A desktop theme's palette (a dark
// one, say) must not pair those backgrounds with its own pale text, nor
// those texts with its dark fields: each window that shows them carries the
// white palette below, whole, so that every background it paints stands with
// the foreground meant for it. Message and file dialogs, which show nothing
// of the program's own colours, follow the desktop.

#include <QColor>
#include <QPalette>

class QWidget;

namespace crix {

// Grey of body text, page labels and status lines: 5.7:1 on white and 5.2:1
// on the pale green of the selection trees (a text needs 4.5:1 to be read
// with ease).
QColor greyText();

// The palette of the program's white surfaces: white window and fields,
// black text, disabled text a grey that is still read (3.4:1) but plainly
// not the enabled black, and the desktop's own selection colours where they
// can be read.
QPalette whitePalette();

// Gives w the white palette, every role of every group, so that nothing of
// the desktop's palette is mixed into it; its children take it from w.
void useWhitePalette(QWidget* w);

// The contrast ratio of two colours as the accessibility guidelines define
// it: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace crix
