#pragma once

#include <QObject>
#include <QStringList>

namespace tavlo::settings {

// The assistant's permission switches and search folders, as the settings
// pages and the onboarding show them. Each setter stores its key at once.
class AssistantSettings : public QObject {
    Q_OBJECT
public:
    virtual bool screenEnabled() const = 0;
    virtual void setScreenEnabled(bool on) = 0;
    virtual bool computerEnabled() const = 0;
    virtual void setComputerEnabled(bool on) = 0;
    virtual bool autoApprove() const = 0;
    virtual void setAutoApprove(bool on) = 0;
    virtual QStringList searchFolders() const = 0;
    // Asks for a folder and adds it.
    virtual void chooseFolder() = 0;
    virtual void removeSearchFolder(const QString& path) = 0;

signals:
    void changed();
};

}  // namespace tavlo::settings
