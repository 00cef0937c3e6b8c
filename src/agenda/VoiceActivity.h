#pragma once

#include <QObject>

namespace tavlo::agenda {

// The conversation hub as the creation card sees it: whether it is listening,
// transcribing or thinking, when the card stays disabled.
class VoiceActivity : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool isBusy() const = 0;

signals:
    void busyChanged();
};

// Stands in until the conversation hub exists: never busy.
class IdleVoiceActivity : public VoiceActivity {
    Q_OBJECT

public:
    using VoiceActivity::VoiceActivity;
    bool isBusy() const override { return false; }
};

}  // namespace tavlo::agenda
