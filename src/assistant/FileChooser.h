#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavlo::assistant {

// The open panel for attachments and search folders, shown without blocking.
class FileChooser {
public:
    struct Request {
        bool folders = false;  // folders only, else files only
        bool multiple = false;
        QStringList nameFilters;  // files only; empty allows every file
        QString prompt;           // the confirming button
        QString message;
    };

    virtual ~FileChooser() = default;
    // `done` gets the chosen paths, or nothing when the user dismissed the
    // chooser; it is dropped when `context` is gone.
    virtual void choose(const Request& request, QObject* context,
                        std::function<void(std::optional<QStringList>)> done) = 0;
};

// QFileDialog, opened window-modal-free with open().
class DialogFileChooser : public FileChooser {
public:
    void choose(const Request& request, QObject* context,
                std::function<void(std::optional<QStringList>)> done) override;
};

}  // namespace tavlo::assistant
