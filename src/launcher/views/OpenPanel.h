#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class QFileDialog;

namespace tavlo::launcher::views {

struct OpenPanelRequest {
    bool canChooseFolders = false;
    bool allowsMultiple = false;
    // Only applications, which on the desktop are their .desktop files.
    bool applicationsOnly = false;
    // Empty for the panel's own default, the home folder.
    QString startFolder{};
    QString message{};
    QString prompt{};
};

// The system's file chooser. A test replaces it with a scripted one.
class OpenPanel {
public:
    virtual ~OpenPanel() = default;
    // Blocks until the user confirms or cancels; empty when cancelled.
    virtual QList<QUrl> runModal(const OpenPanelRequest& request) = 0;
    // Returns at once; `done` runs later on the main thread exactly once,
    // with an empty list when cancelled.
    virtual void open(const OpenPanelRequest& request, std::function<void(QList<QUrl>)> done) = 0;
};

// Qt's own file dialog, which can also confirm a folder when folders may be chosen.
class FileDialogOpenPanel : public OpenPanel {
public:
    QList<QUrl> runModal(const OpenPanelRequest& request) override;
    void open(const OpenPanelRequest& request, std::function<void(QList<QUrl>)> done) override;

    // Builds the dialog for a request; visible for tests of its set-up.
    static QFileDialog* createDialog(const OpenPanelRequest& request);
};

// Where the desktop keeps its applications' .desktop files.
QString applicationsFolder();

}  // namespace tavlo::launcher::views
