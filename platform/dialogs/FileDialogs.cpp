#include "dialogs/FileDialogs.h"

#include <QFileDialog>

namespace crix {

namespace {

OpenFileChooser& chooser()
{
    static OpenFileChooser c;
    return c;
}

SaveFileChooser& saveChooser()
{
    static SaveFileChooser c;
    return c;
}

} // namespace

QString chooseOpenFile(QWidget* parent, const OpenFileRequest& request)
{
    if (chooser())
        return chooser()(parent, request);
    QFileDialog dialog(parent, request.title, request.start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Every file can be chosen: a file of another kind is then told as such
    // by the caller's own check, where the dialog would only say that an
    // existing file "was not found".
    dialog.setNameFilters({request.filter, QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void setOpenFileChooserForTesting(OpenFileChooser c)
{
    chooser() = std::move(c);
}

QString chooseSaveFile(QWidget* parent, const SaveFileRequest& request)
{
    if (saveChooser())
        return saveChooser()(parent, request);
    QFileDialog dialog(parent, request.title, request.start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void setSaveFileChooserForTesting(SaveFileChooser c)
{
    saveChooser() = std::move(c);
}

} // namespace crix
