#include "app/StartRefusal.h"

#include <QApplication>
#include <QMessageBox>

#include "core/Localization.h"

namespace tavlo::app {

int refuseToStart(QApplication& application, const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Critical, core::localized("tavlo açılamadı"),
                                core::localized("tavlo açılamadı"), QMessageBox::Close);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(core::localized(
        "İkinci bir tavlo açılmasını önleyen kilit ne çalışma klasöründe ne de veri klasöründe oluşturulabildi. "
        "Bu klasörlerin yazılabilir olduğunu denetleyip tavlo’yu yeniden başlat."));
    box->setDetailedText(reason);
    QObject::connect(box, &QMessageBox::finished, &application, [] { QApplication::exit(1); });
    box->show();
    return application.exec();
}

}  // namespace tavlo::app
