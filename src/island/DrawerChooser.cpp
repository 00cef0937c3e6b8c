#include "island/DrawerChooser.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>

#include "core/Localization.h"

namespace tavlo::island {

DrawerChooser::DrawerChooser(bool applications, QWidget* parent) : QFileDialog(parent), applications_(applications) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    // Qt's own dialog: the desktop's native choosers cannot pick files and folders together.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    setLabelText(QFileDialog::Accept, core::localized("Çekmece’ye ekle"));
    setWindowTitle(applications ? core::localized("Çekmece’ye eklenecek uygulamaları seç")
                                : core::localized("Çekmece’ye eklenecek dosya veya klasörleri seç"));
    if (applications) {
        setDirectory(applicationsFolder);
        setNameFilter(core::localized("Uygulamalar (*.desktop)"));
    } else {
        setDirectory(QDir::homePath());
    }
}

void DrawerChooser::accept() {
    // Files only: the dialog's own rule, which also reads a typed name.
    if (applications_) {
        chosen_ = selectedUrls();
        QFileDialog::accept();
        return;
    }
    // A selected folder counts as chosen instead of being entered.
    const QList<QUrl> inView = selectedInView();
    if (inView.isEmpty()) {
        chosen_ = selectedUrls();
        QFileDialog::accept();
        return;
    }
    chosen_ = inView;
    QDialog::accept();
}

QList<QUrl> DrawerChooser::selectedInView() const {
    QList<QUrl> urls;
    for (const QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || view->selectionModel() == nullptr) continue;
        if (view->objectName() != QLatin1String("listView") && view->objectName() != QLatin1String("treeView"))
            continue;
        for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
            urls.append(QUrl::fromLocalFile(index.data(QFileSystemModel::FilePathRole).toString()));
        }
        if (!urls.isEmpty()) break;
    }
    return urls;
}

}  // namespace tavlo::island
