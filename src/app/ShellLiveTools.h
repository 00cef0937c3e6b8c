#pragma once

#include "voice/live/LiveTools.h"

namespace tavlo::app {

// The live conversation's tools over the shared assistant, its screen tools
// and desktop tools, the chat hub's local command handler, the memories, the
// meeting recorder, the application catalogue and the screen glow.
class ShellLiveTools : public voice::live::LiveTools {
public:
    bool screenEnabled() const override;
    QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation) override;
    QCoro::Task<Picture> capture() override;
    bool frontIsPrivate() const override;
    QCoro::Task<QString> readUI(int limit) override;
    QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                  core::CancellationToken cancellation) override;
    QCoro::Task<QString> pressKeys(QString keys, core::CancellationToken cancellation) override;
    QCoro::Task<QString> scroll(bool down, int pages) override;
    QCoro::Task<QString> searchMail(QString query) override;
    std::optional<QString> namedFolder(const QString& word) const override;
    QCoro::Task<bool> openFolder(QString path) override;
    std::optional<Browser> chooseBrowser(const std::optional<QString>& name) override;
    QCoro::Task<bool> openUrl(QUrl url, std::optional<Browser> browser) override;
    void runAssistant(QString message, std::function<void()> cancelled,
                      std::function<void(QString)> completion) override;
    bool performLocalCommand(const QJsonObject& command, std::function<void(QString)> reply) override;
    QCoro::Task<bool> remember(QString text) override;
    std::optional<QString> memoryError() const override;
    bool appendMeetingNote(const QString& text) override;
    QStringList installedApplications() const override;
    void beginConversationGlow() override;
    void endScreenGlow() override;
};

}  // namespace tavlo::app
