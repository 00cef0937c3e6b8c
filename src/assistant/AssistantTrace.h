#pragma once

#include <QJsonObject>
#include <QString>

namespace tavlo::assistant {

// The development trace ("task_step", "task_failed"): written only by
// development builds; never fails towards the caller.
class AssistantTrace {
public:
    virtual ~AssistantTrace() = default;
    virtual void note(const QString& kind, const QJsonObject& fields) = 0;
};

// No development trace is written.
class PlaceholderTrace : public AssistantTrace {
public:
    void note(const QString&, const QJsonObject&) override {}
};

}  // namespace tavlo::assistant
