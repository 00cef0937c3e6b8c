#pragma once

#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

#include "launcher/views/AppPicker.h"
#include "launcher/views/OpenPanel.h"
#include "pocket/views/EdgeLibraryHost.h"

namespace tavlo::pocket::views {

// The drawer panel played in memory: what the library asked of it.
class FakeEdgeHost : public EdgeLibraryHost, public launcher::views::ChooserHost {
public:
    void setAuxiliary(bool presented, std::function<void()> cancel) override {
        auxiliary = presented;
        cancelAuxiliary = std::move(cancel);
    }
    void openDrawerSettings() override { ++settingsOpened; }
    void askAssistant(const QString& prompt) override { prompts << prompt; }
    bool auxiliaryPresented() const override { return auxiliary; }
    void setAuxiliaryPresented(bool presented) override { auxiliary = presented; }
    void activateApplication() override {}

    // Escape on the panel: the editor's cancel when one is installed.
    bool escape() {
        if (!cancelAuxiliary) return false;
        cancelAuxiliary();
        return true;
    }

    bool auxiliary = false;
    std::function<void()> cancelAuxiliary;
    int settingsOpened = 0;
    QStringList prompts;
};

// A chooser the test answers: each request waits until finish() gives the chosen addresses.
class ScriptedOpenPanel : public launcher::views::OpenPanel {
public:
    QList<QUrl> runModal(const launcher::views::OpenPanelRequest& request) override {
        requests << request;
        return {};
    }
    void open(const launcher::views::OpenPanelRequest& request, std::function<void(QList<QUrl>)> done) override {
        requests << request;
        pending = std::move(done);
    }
    void finish(const QList<QUrl>& chosen) {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(chosen);
    }

    QList<launcher::views::OpenPanelRequest> requests;
    std::function<void(QList<QUrl>)> pending;
};

}  // namespace tavlo::pocket::views
