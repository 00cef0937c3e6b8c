#include "app/views/AppPicker.h"

#include "app/ApplicationControl.h"
#include "app/ports/DrawerController.h"
#include "app/views/OpenPanel.h"
#include "core/Localization.h"

namespace tavlo::app::views {
namespace {

OpenPanelRequest request(bool applications, bool multiple) {
    OpenPanelRequest request;
    request.allowsMultiple = multiple;
    request.applicationsOnly = applications;
    request.canChooseFolders = !applications;
    request.startFolder = applications ? applicationsFolder() : QString();
    request.message = applications ? core::localized("Eklemek istediğin uygulamayı seç")
                                   : core::localized("Eklemek istediğin dosya veya klasörü seç");
    request.prompt = core::localized("Seç");
    return request;
}

}  // namespace

AppPicker::AppPicker(OpenPanel& panel, ports::DrawerController& drawer, ApplicationControl& application)
    : panel_(panel), drawer_(drawer), application_(application) {}

void AppPicker::choose(bool applications, bool multiple, std::function<void(QList<QUrl>)> completion) {
    const bool previous = drawer_.auxiliaryPresented();
    drawer_.setAuxiliaryPresented(true);
    application_.activate();
    auto& drawer = drawer_;
    panel_.open(request(applications, multiple),
                [&drawer, previous, completion = std::move(completion)](QList<QUrl> chosen) {
                    drawer.setAuxiliaryPresented(previous);
                    completion(std::move(chosen));
                });
}

QList<QUrl> AppPicker::pick(bool multiple) {
    const bool previous = drawer_.auxiliaryPresented();
    drawer_.setAuxiliaryPresented(true);
    application_.activate();
    QList<QUrl> chosen = panel_.runModal(request(true, multiple));
    drawer_.setAuxiliaryPresented(previous);
    return chosen;
}

std::optional<QUrl> AppPicker::pickFile() {
    const bool previous = drawer_.auxiliaryPresented();
    drawer_.setAuxiliaryPresented(true);
    application_.activate();
    OpenPanelRequest fileRequest = request(false, false);
    const QList<QUrl> chosen = panel_.runModal(fileRequest);
    drawer_.setAuxiliaryPresented(previous);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

}  // namespace tavlo::app::views
