#pragma once

#include "assistant/AssistantTools.h"
#include "assistant/AssistantTrace.h"

namespace tavlo::assistant {

// The assistant tools before their own work lands: no capture, window
// reading or input; folder and drawer searches report that they are not
// available; the system's default browser opens pages; no screen glow. The
// mail search, named folders, browser choice and speech are SystemTools'.
class PlaceholderTools : public AssistantTools {
public:
    bool screenGlowActive() const override { return false; }
    QCoro::Task<Capture> capture() override;
    void forgetCapture() override {}
    QCoro::Task<QString> readUI(int limit) override;
    QCoro::Task<QString> uiAction(int id, QString action, QString text, bool submit, QString name) override;
    QCoro::Task<> execute(QList<ZiboComputerAction> actions) override;
    QCoro::Task<SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                     std::optional<QDateTime> to, bool listRootsWhenEmpty,
                                     QStringList folders) override;
    std::optional<QDateTime> searchDate(const std::optional<QString>& text) const override;
    QString drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                         const std::optional<QDateTime>& to) override;
    QCoro::Task<> openInBrowser(QUrl url, Browser browser) override;
};

// No development trace is written.
class PlaceholderTrace : public AssistantTrace {
public:
    void note(const QString&, const QJsonObject&) override {}
};

}  // namespace tavlo::assistant
