#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavlo::assistant {

// One point of a drag path, in screenshot pixels.
struct ZiboComputerPoint {
    double x = 0;
    double y = 0;
};

// One computer-use step; which fields a type reads is the executor's matter.
struct ZiboComputerAction {
    QString type;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<QString> button;
    std::optional<QString> text;
    std::optional<QStringList> keys;
    std::optional<QString> direction;
    std::optional<double> pixels;
    std::optional<double> scroll_x;
    std::optional<double> scroll_y;
    std::optional<QList<ZiboComputerPoint>> path;
};

struct ZiboAssistantCall {
    QString id;
    QString name;
    QString arguments;  // the text of a JSON object
    std::optional<QList<ZiboComputerAction>> actions;
};

// The server's reply to a start or step request.
struct ZiboAssistantResponse {
    struct Source {
        QString title;
        QString url;
    };

    QString runId;  // required, never used: step requests carry the client's id
    qint64 step = 0;
    QString reply;
    QList<ZiboAssistantCall> calls;
    QList<Source> sources;

    // Strict: a missing or null required key, or a value of the wrong type
    // anywhere (optional keys included), throws core::JsonDecodeError.
    // Unknown keys are ignored.
    static ZiboAssistantResponse decode(const QByteArray& body);
};

}  // namespace tavlo::assistant
