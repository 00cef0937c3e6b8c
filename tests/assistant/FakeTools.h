#pragma once

#include <QList>
#include <optional>

#include "assistant/AssistantError.h"
#include "assistant/AssistantTools.h"
#include "assistant/AttachmentReader.h"

namespace tavlo::test {

// Scripted assistant tools that record what the run asked of them.
class FakeTools : public assistant::AssistantTools {
public:
    bool screenGlowActive() const override { return glowActive; }
    void endScreenGlow() override { ++glowEnds; }
    QCoro::Task<Capture> capture() override {
        ++captures;
        if (captureFailure) throw assistant::AssistantError(*captureFailure);
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        co_return Capture{assistant::imageAttachment(image, QStringLiteral("Editor · Ekran")), image.size()};
    }
    void forgetCapture() override { ++forgets; }
    QCoro::Task<QString> readUI(int limit) override {
        readLimits.append(limit);
        co_return QStringLiteral("0 button OK");
    }
    QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                  core::CancellationToken) override {
        uiActions.append(QStringLiteral("%1|%2|%3|%4|%5").arg(id).arg(action, text).arg(submit).arg(name));
        co_return QStringLiteral("Pressed.");
    }
    QCoro::Task<> execute(QList<assistant::ZiboComputerAction> actions, core::CancellationToken) override {
        executed.append(actions);
        if (!executeFailures.isEmpty()) std::rethrow_exception(executeFailures.takeFirst());
        co_return;
    }
    QCoro::Task<SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                     std::optional<QDateTime> to, bool listRootsWhenEmpty, QStringList folders,
                                     core::CancellationToken) override {
        searches.append(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(query, kind, from ? from->toString(Qt::ISODate) : QStringLiteral("-"),
                                 to ? to->toString(Qt::ISODate) : QStringLiteral("-"))
                            .arg(listRootsWhenEmpty));
        searchedFolders = folders;
        co_return SearchResult{QStringLiteral("folder hits"), foundFiles};
    }
    std::optional<QDateTime> searchDate(const std::optional<QString>& text) const override {
        if (!text) return std::nullopt;
        const QDate day = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) return std::nullopt;
        return QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    QString drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                         const std::optional<QDateTime>&) override {
        drawerSearches.append(
            QStringLiteral("%1|%2|%3").arg(query, kind, from ? QStringLiteral("from") : QStringLiteral("-")));
        return QStringLiteral("drawer hits");
    }
    QCoro::Task<QString> searchMail(QString query) override { co_return mailResult.arg(query); }
    std::optional<QString> namedFolder(const QString& word) const override {
        if (word == u"downloads") return folderPath;
        return std::nullopt;
    }
    std::optional<Browser> chooseBrowser(const std::optional<QString>& name) override {
        browserRequests.append(name.value_or(QStringLiteral("-")));
        return browser;
    }
    QCoro::Task<> openInBrowser(QUrl url, Browser chosen) override {
        browserOpens.append(chosen.name + QLatin1Char(' ') + url.toString());
        co_return;
    }
    void speak(const QString& text, std::function<void()> completion) override {
        spoken.append(text);
        speechCompletion = std::move(completion);
    }
    void stopSpeaking(bool dropCompletion) override { speechStops.append(dropCompletion); }

    bool glowActive = false;
    int glowEnds = 0;
    std::optional<QString> captureFailure;
    int captures = 0;
    int forgets = 0;
    QList<int> readLimits;
    QStringList uiActions;
    QList<QList<assistant::ZiboComputerAction>> executed;
    QList<std::exception_ptr> executeFailures;  // what the lists of steps end with, in order
    QStringList searches;
    QStringList searchedFolders;
    QHash<QString, QString> foundFiles;
    QStringList drawerSearches;
    QString mailResult = QStringLiteral("mail for %1");
    QString folderPath;
    std::optional<Browser> browser;
    QStringList browserRequests;
    QStringList browserOpens;
    QList<bool> speechStops;
    QStringList spoken;
    std::function<void()> speechCompletion;
};

}  // namespace tavlo::test
