// The composer's side of the assistant: attachments chosen for the next
// message and the folders the file search may read.
#include <QFileInfo>
#include <QPointer>

#include "assistant/AssistantPreferences.h"
#include "assistant/AttachmentReader.h"
#include "assistant/ErrorText.h"
#include "assistant/FileChooser.h"
#include "assistant/RunLoop.h"
#include "assistant/ZiboAssistant.h"
#include "core/Localization.h"
#include "core/Preferences.h"

namespace tavlo::assistant {

void ZiboAssistant::presentAuxiliary(bool presented) {
    if (auxiliaryPresenter_) auxiliaryPresenter_(presented);
}

void ZiboAssistant::chooseAttachments() {
    FileChooser::Request request;
    request.multiple = true;
    request.nameFilters = {core::localized("PDF, görsel ve metin (%1)")
                               .arg(QStringLiteral("*.pdf *.PDF *.png *.jpg *.jpeg *.gif *.bmp *.webp *.txt *.md"))};
    request.prompt = core::localized("Sohbete ekle");
    request.message = core::localized(
        "Gönderdiğinde bu dosyalar AI tarafından incelenir. En fazla 3 dosya; dosya başına yaklaşık 2,8 MB.");
    presentAuxiliary(true);
    environment_.chooser.choose(request, this, [this](std::optional<QStringList> paths) {
        presentAuxiliary(false);
        if (paths) addAttachments(*paths);
    });
}

void ZiboAssistant::addAttachments(const QStringList& paths) {
    if (attachments_.size() + paths.size() > kMaxAttachments) {
        setError(core::localized("Bir mesaja en fazla 3 dosya ekleyebilirsin."));
        return;
    }
    QList<ZiboAssistantAttachment> added;
    for (const QString& path : paths) {
        try {
            added.append(readAttachment(path));
        } catch (...) {
            setError(errorMessage(std::current_exception()));
            return;
        }
    }
    setAttachments(attachments_ + added);
    setError(std::nullopt);
}

void ZiboAssistant::addScreen() {
    if (attachments_.size() >= kMaxAttachments) {
        setError(core::localized("En fazla 3 ek kullanabilirsin."));
        environment_.tools.endScreenGlow();
        return;
    }
    [](QPointer<ZiboAssistant> self) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            const ZiboAssistantAttachment screen = co_await self->capture();
            if (!self) co_return;
            self->setAttachments(self->attachments_ + QList{screen});
            self->setError(std::nullopt);
            co_return;
        } catch (const AssistantGone&) {
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        self->setError(errorMessage(failure));
        self->environment_.tools.endScreenGlow();
    }(QPointer<ZiboAssistant>(this));
}

void ZiboAssistant::chooseFolder() {
    FileChooser::Request request;
    request.folders = true;
    request.prompt = core::localized("Aramaya izin ver");
    request.message = core::localized(
        "Zibo yalnızca seçtiğin klasörlerde arar. Arama sonuçları (ad ve kısa metin) AI’a gönderilir; dosyanın "
        "tamamı okunmadan önce sorulur.");
    presentAuxiliary(true);
    environment_.chooser.choose(request, this, [this](std::optional<QStringList> paths) {
        presentAuxiliary(false);
        if (paths && !paths->isEmpty()) addSearchFolder(paths->first());
    });
}

void ZiboAssistant::addSearchFolder(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty() || searchFolders_.contains(resolved)) return;
    setSearchFolders(searchFolders_ + QStringList{resolved});
    writeSearchFolders();
}

void ZiboAssistant::removeFolder(const QString& path) {
    removeSearchFolder(path);
    files_.clear();
}

void ZiboAssistant::removeSearchFolder(const QString& path) {
    QStringList kept = searchFolders_;
    kept.removeAll(path);
    setSearchFolders(kept);
    writeSearchFolders();
}

void ZiboAssistant::writeSearchFolders() {
    assistantPreferences::searchFolders.write(environment_.preferences, searchFolders_);
}

}  // namespace tavlo::assistant
