#pragma once

#include <QJsonObject>
#include <QString>

#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::assistant {

// The development trace ("task_step", "task_failed", the screenshots): written
// only by development builds; never fails towards the caller.
class AssistantTrace {
public:
    virtual ~AssistantTrace() = default;
    virtual void note(const QString& kind, const QJsonObject& fields) = 0;
    // A window capture, as the Base64 of its JPEG, with the window it shows.
    virtual void screenshot(const QString& base64Jpeg, const QString& window) = 0;
};

// The live conversation's trace, which the assistant writes into as well.
class LiveConversationTrace : public AssistantTrace {
public:
    void note(const QString& kind, const QJsonObject& fields) override {
        voice::live::ZiboLiveTrace::shared().note(kind, fields);
    }
    void screenshot(const QString& base64Jpeg, const QString& window) override {
        voice::live::ZiboLiveTrace::shared().screenshot(base64Jpeg, window);
    }
};

}  // namespace tavlo::assistant
