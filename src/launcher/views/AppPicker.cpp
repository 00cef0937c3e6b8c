#include "launcher/views/AppPicker.h"

#include "core/Localization.h"
#include "launcher/views/OpenPanel.h"

namespace tavlo::launcher::views {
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

AppPicker::AppPicker(OpenPanel& panel, ChooserHost& host) : panel_(panel), host_(host) {}

void AppPicker::choose(bool applications, bool multiple, std::function<void(QList<QUrl>)> completion) {
    const bool previous = host_.auxiliaryPresented();
    host_.setAuxiliaryPresented(true);
    host_.activateApplication();
    auto& host = host_;
    panel_.open(request(applications, multiple),
                [&host, previous, completion = std::move(completion)](QList<QUrl> chosen) {
                    host.setAuxiliaryPresented(previous);
                    completion(std::move(chosen));
                });
}

QList<QUrl> AppPicker::pick(bool multiple) {
    const bool previous = host_.auxiliaryPresented();
    host_.setAuxiliaryPresented(true);
    host_.activateApplication();
    QList<QUrl> chosen = panel_.runModal(request(true, multiple));
    host_.setAuxiliaryPresented(previous);
    return chosen;
}

std::optional<QUrl> AppPicker::pickFile() {
    const bool previous = host_.auxiliaryPresented();
    host_.setAuxiliaryPresented(true);
    host_.activateApplication();
    OpenPanelRequest fileRequest = request(false, false);
    const QList<QUrl> chosen = panel_.runModal(fileRequest);
    host_.setAuxiliaryPresented(previous);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

}  // namespace tavlo::launcher::views
