#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>

#include "platform/MediaPlayers.h"

namespace tavlo::platform {

// Players a test sets up by hand; records what was sent. Safe from any thread.
class MemoryMediaPlayers : public MediaPlayers {
public:
    // Both announce the change, as a player on the bus does (call them on the main thread).
    void setPlayer(const QString& player, std::optional<MediaPlayerState> state) {
        {
            QMutexLocker lock(&mutex_);
            if (!players_.contains(player)) order_.append(player);
            players_.insert(player, state);
        }
        if (onChange_) onChange_();
    }
    void removePlayer(const QString& player) {
        {
            QMutexLocker lock(&mutex_);
            players_.remove(player);
            order_.removeAll(player);
        }
        if (onChange_) onChange_();
    }
    QList<QPair<QString, MediaCommand>> sent() const {
        QMutexLocker lock(&mutex_);
        return sent_;
    }
    QStringList raised() const {
        QMutexLocker lock(&mutex_);
        return raised_;
    }
    int stateQueries() const {
        QMutexLocker lock(&mutex_);
        return stateQueries_;
    }

    QStringList running() const override {
        QMutexLocker lock(&mutex_);
        return order_;
    }
    std::optional<MediaPlayerState> state(const QString& player) const override {
        QMutexLocker lock(&mutex_);
        ++stateQueries_;
        return players_.value(player);
    }
    void send(const QString& player, MediaCommand command) override {
        QMutexLocker lock(&mutex_);
        sent_.append({player, command});
    }
    void raise(const QString& player) override {
        QMutexLocker lock(&mutex_);
        raised_.append(player);
    }
    void watchChanges(std::function<void()> onChange) override { onChange_ = std::move(onChange); }

private:
    mutable QMutex mutex_;
    QStringList order_;
    QHash<QString, std::optional<MediaPlayerState>> players_;
    QList<QPair<QString, MediaCommand>> sent_;
    QStringList raised_;
    mutable int stateQueries_ = 0;
    std::function<void()> onChange_;  // main thread only
};

}  // namespace tavlo::platform
