#include "assistant/ZiboAssistant.h"

#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "assistant/AssistantPreferences.h"
#include "assistant/AssistantRequests.h"
#include "assistant/AssistantTrace.h"
#include "assistant/AttachmentReader.h"
#include "assistant/ErrorText.h"
#include "assistant/RunLoop.h"
#include "assistant/tools/FolderSearch.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "core/Text.h"
#include "core/Uuid.h"

namespace tavlo::assistant {
namespace {

bool isImage(const ZiboAssistantAttachment& attachment) {
    return attachment.mime.startsWith(u"image/");
}

}  // namespace

ZiboAssistant::ZiboAssistant(AssistantEnvironment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      screenEnabled_(assistantPreferences::screenHelp.read(environment_.preferences)),
      computerEnabled_(assistantPreferences::computerHelp.read(environment_.preferences)),
      autoApprove_(assistantPreferences::autoApprove.read(environment_.preferences)),
      searchFolders_(assistantPreferences::searchFolders.read(environment_.preferences)) {}

ZiboAssistant::~ZiboAssistant() {
    // A running request ends silently: its task finds the assistant gone.
    if (job_) job_->cancel();
    lifetime_.cancel();
    // Askers still waiting for their turn hear no; none of them was shown a card.
    for (const Question& waiting : std::exchange(waiting_, {})) waiting.decision.resolve(false);
}

void ZiboAssistant::setScreenEnabled(bool enabled) {
    assistantPreferences::screenHelp.write(environment_.preferences, enabled);
    if (screenEnabled_ == enabled) return;
    screenEnabled_ = enabled;
    emit screenEnabledChanged(enabled);
}

void ZiboAssistant::setComputerEnabled(bool enabled) {
    assistantPreferences::computerHelp.write(environment_.preferences, enabled);
    if (computerEnabled_ == enabled) return;
    computerEnabled_ = enabled;
    emit computerEnabledChanged(enabled);
}

void ZiboAssistant::setAutoApprove(bool enabled) {
    assistantPreferences::autoApprove.write(environment_.preferences, enabled);
    if (autoApprove_ == enabled) return;
    autoApprove_ = enabled;
    emit autoApproveChanged(enabled);
}

void ZiboAssistant::setAttachments(QList<ZiboAssistantAttachment> attachments) {
    const auto ids = [](const QList<ZiboAssistantAttachment>& list) {
        QList<QUuid> result;
        for (const auto& attachment : list) result.append(attachment.id);
        return result;
    };
    const bool changed = ids(attachments) != ids(attachments_);
    attachments_ = std::move(attachments);
    if (changed) emit attachmentsChanged();
}

void ZiboAssistant::setSearchFolders(QStringList folders) {
    if (searchFolders_ == folders) return;
    searchFolders_ = std::move(folders);
    emit searchFoldersChanged(searchFolders_);
}

void ZiboAssistant::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged(status_);
}

void ZiboAssistant::setApproval(std::optional<ZiboAssistantApproval> approval) {
    if (!approval && !approval_) return;
    approval_ = std::move(approval);
    emit approvalChanged();
}

void ZiboAssistant::setError(std::optional<QString> error) {
    if (error_ == error) return;
    error_ = std::move(error);
    emit errorChanged();
}

void ZiboAssistant::run(QString message, bool voice, PerformLocalCommand perform, std::function<void()> cancelled,
                        Completion completion) {
    cancel();
    setError(std::nullopt);
    const QString requestId = core::newUuidText();
    runID_ = requestId;

    QList<ZiboAssistantAttachment> taken = attachments_;
    const bool computer = computerEnabled_;
    setAttachments({});

    if (!environment_.tools.screenGlowActive()) sharedScreen_.reset();
    if (sharedScreen_ && taken.size() <= 2 && std::none_of(taken.cbegin(), taken.cend(), isImage)) {
        ZiboAssistantAttachment again = *sharedScreen_;
        again.name = core::graphemePrefix(
            core::localized("Bu sohbette daha önce paylaşılan ekran · %1").arg(sharedScreen_->name), 200);
        taken.append(again);
    }

    const core::CancellationToken cancellation;
    job_ = cancellation;
    if (!perform) perform = localCommands_;
    RunValues values{requestId,          std::move(message),   std::move(taken), computer, voice, std::move(completion),
                     std::move(perform), std::move(cancelled), cancellation};
    // Started on the next turn, so a caller never sees its callbacks inside run();
    // an assistant destroyed by then starts nothing.
    environment_.scheduler.nextTurn(this, [this, values = std::move(values)]() mutable {
        runAssistantRequest(QPointer<ZiboAssistant>(this), std::move(values));
    });
}

void ZiboAssistant::cancel() {
    if (job_) {
        job_->cancel();
        job_.reset();
    }
    environment_.tools.stopSpeaking(true);
    if (runID_) {
        // Fire and forget: the server may drop the run; nothing is reported.
        [](AssistantRequest request, QString path, core::CancellationToken lifetime) -> QCoro::Task<> {
            try {
                co_await request(std::move(path), QStringLiteral("DELETE"), std::nullopt, std::move(lifetime));
            } catch (...) {
                qCInfo(lcServer) << "Assistant cancel request failed";
            }
        }(environment_.request, cancelPath(*runID_), lifetime_);
        runID_.reset();
    }
    setStatus(QString());
    files_.clear();
    // Last, so that a question from another asker that takes the card keeps its status.
    decide(false);
}

void ZiboAssistant::reset() {
    cancel();
    setAttachments({});
    setComputerEnabled(false);
    setError(std::nullopt);
    setSearchFolders({});
    assistantPreferences::searchFolders.remove(environment_.preferences);
    imageSize_.reset();
    environment_.tools.forgetCapture();
}

QCoro::Task<bool> ZiboAssistant::approved(QString title, QString detail, core::CancellationToken cancellation) {
    if (autoApprove_) co_return true;
    co_return co_await confirm(std::move(title), std::move(detail), std::move(cancellation));
}

QCoro::Task<bool> ZiboAssistant::confirm(QString title, QString detail, core::CancellationToken cancellation) {
    if (cancellation.isCancelled()) co_return false;
    const core::OneShot<bool> decision;
    waiting_.push_back(Question{decision, cancellation, std::move(title), std::move(detail)});
    const QMetaObject::Connection onCancel =
        cancellation.onCancelled(this, [this, cancellation] { withdraw(cancellation); });
    if (!question_) askNext();
    const bool answer = co_await decision;
    QObject::disconnect(onCancel);
    co_return answer;
}

void ZiboAssistant::askNext() {
    if (waiting_.empty()) return;
    question_ = std::move(waiting_.front());
    waiting_.pop_front();
    setStatus(core::localized("Onayını bekliyorum"));
    setApproval(ZiboAssistantApproval{QUuid::createUuid(), question_->title, question_->detail});
}

void ZiboAssistant::decide(bool answer) {
    const std::optional<Question> question = std::exchange(question_, std::nullopt);
    setApproval(std::nullopt);
    if (question) question->decision.resolve(answer);
    askNext();
}

void ZiboAssistant::withdraw(const core::CancellationToken& asker) {
    std::deque<Question> kept;
    for (Question& waiting : std::exchange(waiting_, {})) {
        if (waiting.asker == asker) {
            waiting.decision.resolve(false);
        } else {
            kept.push_back(std::move(waiting));
        }
    }
    waiting_ = std::move(kept);
    if (question_ && question_->asker == asker) decide(false);
}

void ZiboAssistant::speak(const QString& text, std::function<void()> completion) {
    environment_.tools.speak(text, std::move(completion));
}

void ZiboAssistant::stopSpeaking() {
    environment_.tools.stopSpeaking(false);
}

void ZiboAssistant::endRun(const QString& requestId) {
    if (runID_ != requestId) return;  // a newer run owns the state now
    setStatus(QString());
    // Another caller (the live conversation) may be waiting on the card.
    if (job_) withdraw(*job_);
    job_.reset();
}

bool ZiboAssistant::isAllowed(const QString& path) const {
    return FolderSearch::isAllowed(path, searchFolders_);
}

std::optional<QString> ZiboAssistant::fileForId(const QString& id) const {
    const auto found = files_.constFind(id);
    if (found == files_.cend()) return std::nullopt;
    return *found;
}

QCoro::Task<ZiboAssistantAttachment> ZiboAssistant::capture() {
    const QPointer<ZiboAssistant> self(this);
    const AssistantTools::Capture capture = co_await environment_.tools.capture();
    if (!self) throw AssistantGone();
    imageSize_ = capture.pixelSize;
    sharedScreen_ = capture.image;
    environment_.trace.screenshot(capture.image.data, capture.image.name);
    co_return capture.image;
}

QCoro::Task<QString> ZiboAssistant::search(QString query, QString kind, std::optional<QDateTime> from,
                                           std::optional<QDateTime> to, bool listRootsWhenEmpty,
                                           core::CancellationToken cancellation) {
    const QPointer<ZiboAssistant> self(this);
    const AssistantTools::SearchResult result =
        co_await environment_.tools.search(std::move(query), std::move(kind), std::move(from), std::move(to),
                                           listRootsWhenEmpty, searchFolders_, std::move(cancellation));
    if (!self) throw AssistantGone();
    for (auto it = result.files.cbegin(); it != result.files.cend(); ++it) files_.insert(it.key(), it.value());
    co_return result.text;
}

}  // namespace tavlo::assistant
