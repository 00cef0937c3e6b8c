#include "app/StartRefusal.h"

#include <QApplication>
#include <QMessageBox>

#include "core/Localization.h"

namespace tavlo::app {

QMessageBox* startRefusal(const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Critical, core::localized("Zibo açılamadı"),
                                core::localized("Zibo açılamadı"), QMessageBox::Close);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(
        core::localized("Aynı veri klasöründe ikinci bir Zibo açılmasını önleyen kilit oluşturulamadı ya da çalışan "
                        "Zibo yanıt vermedi. Veri klasörünün yazılabilir olduğunu denetleyip Zibo’yu yeniden başlat."));
    box->setDetailedText(reason);
    return box;
}

int refuseToStart(QApplication& application, const QString& reason) {
    QMessageBox* box = startRefusal(reason);
    QObject::connect(box, &QMessageBox::finished, &application, [] { QApplication::exit(1); });
    box->show();
    return application.exec();
}

}  // namespace tavlo::app
