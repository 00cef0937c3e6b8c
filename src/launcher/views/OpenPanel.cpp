#include "launcher/views/OpenPanel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/Localization.h"

namespace tavlo::launcher::views {
namespace {

// Confirming while a folder is selected chooses that folder instead of
// opening it, when folders may be chosen.
class FileOrFolderDialog : public QFileDialog {
public:
    explicit FileOrFolderDialog(bool foldersChoosable) : foldersChoosable_(foldersChoosable) {}

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (foldersChoosable_ && chosen.size() == 1 && QFileInfo(chosen.first()).isDir()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    bool foldersChoosable_;
};

QList<QUrl> chosenUrls(const QFileDialog& dialog, int result) {
    if (result != QDialog::Accepted) return {};
    return dialog.selectedUrls();
}

}  // namespace

QString applicationsFolder() {
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (folder.startsWith(QStringLiteral("/usr")) && QFileInfo(folder).isDir()) return folder;
    }
    return QStringLiteral("/usr/share/applications");
}

QFileDialog* FileDialogOpenPanel::createDialog(const OpenPanelRequest& request) {
    auto* dialog = new FileOrFolderDialog(request.canChooseFolders);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(request.allowsMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (request.applicationsOnly) {
        dialog->setNameFilter(core::localized("Uygulamalar") + QStringLiteral(" (*.desktop)"));
    }
    // Never the process's working folder, which means nothing to the user.
    dialog->setDirectory(request.startFolder.isEmpty() ? QDir::homePath() : request.startFolder);
    dialog->setWindowTitle(request.message);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    return dialog;
}

QList<QUrl> FileDialogOpenPanel::runModal(const OpenPanelRequest& request) {
    std::unique_ptr<QFileDialog> dialog(createDialog(request));
    const int result = dialog->exec();
    return chosenUrls(*dialog, result);
}

void FileDialogOpenPanel::open(const OpenPanelRequest& request, std::function<void(QList<QUrl>)> done) {
    QFileDialog* dialog = createDialog(request);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, done = std::move(done)](int result) { done(chosenUrls(*dialog, result)); });
    dialog->open();
}

}  // namespace tavlo::launcher::views
