/*
 * A fixed-size dialog holding one rich-text viewer that fills it edge to edge, with no margins.
 * LoadResource replaces the viewer's content with one string of the module's string table. The
 * global frmPopup is cleared when the pop-up it points to is destroyed.
 */
#include "uRVPopup.h"

#include "PageText.h"

#include "app/Colours.h"
#include "fonts/Fonts.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QVBoxLayout>

TfrmPopup* frmPopup = nullptr;

TfrmPopup::TfrmPopup(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPopup"));
    // A dialog border with only a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    // The pop-up shows page text, whose colours are chosen for white.
    crix::useWhitePalette(this);
    rvPopup = new crix::RichView(this);
    rvPopup->setObjectName(QStringLiteral("rvPopup"));
    rvPopup->setFrameShape(QFrame::NoFrame);
    rvPopup->setFont(crix::pixelFont(QStringLiteral("Verdana"), 12));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rvPopup);
}

TfrmPopup::~TfrmPopup()
{
    // The global is cleared only when it still refers to this dialog, so destroying some other
    // pop-up leaves a live one reachable.
    if (frmPopup == this)
        frmPopup = nullptr;
}

bool TfrmPopup::LoadResource(int stringId)
{
    // Clearing first makes a second call replace the text rather than add to it. Missing figures
    // are handled as MissingFigure::Throw asks; the function has no false path and returns true
    // whenever it returns.
    rvPopup->clear();
    part1::appendPageText(rvPopup, QStringLiteral(CRIX_MODULE),
                          crix::ModuleResources::string(QStringLiteral(CRIX_MODULE), stringId),
                          part1::MissingFigure::Throw);
    // Formatted once, after all the text has been appended.
    rvPopup->format();
    return true;
}
