#include "assistant/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace tavlo::assistant {

void DialogFileChooser::choose(const Request& request, QObject* context,
                               std::function<void(std::optional<QStringList>)> done) {
    auto* dialog = new QFileDialog();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(request.message);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Never the process's working folder, which means nothing to the user.
    dialog->setDirectory(QDir::homePath());
    if (request.folders) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        if (!request.nameFilters.isEmpty()) dialog->setNameFilters(request.nameFilters);
    }
    QPointer<QObject> guard(context);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, guard, done = std::move(done)](int result) {
        if (!guard) return;
        if (result == QDialog::Accepted) {
            done(dialog->selectedFiles());
        } else {
            done(std::nullopt);
        }
    });
    dialog->open();
}

}  // namespace tavlo::assistant
