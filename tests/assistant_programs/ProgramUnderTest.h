#pragma once

#include "ActOnWorker.h"
#include "AtSpiJudge.h"
#include "DesignerForm.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "RealProgram.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {

// A real program with the assistant's reader and actions on its main window, and a judge of what it shows.
class ProgramUnderTest {
public:
    explicit ProgramUnderTest(const QString& program, const QStringList& arguments = {})
        : program_(program, arguments) {}

    bool installed() const { return program_.installed(); }
    // Its main window listed and its application on the accessibility bus.
    bool start() {
        window_ = program_.waitForWindow();
        if (window_ == 0) return false;
        judge_ = std::make_unique<AtSpiJudge>(program_.pid());
        return desktop_.ready() &&
               QTest::qWaitFor([&] { return accessibility_.application(program_.pid()).has_value(); }, 60000);
    }
    qint64 pid() const { return program_.pid(); }
    quint32 window() const { return window_; }
    // The window's list, as read_ui reads it through its number on the desktop.
    QString read() { return read(window_); }
    // Another window of the program's (a dialog), as read_ui reads it through its number.
    QString read(quint32 window) { return reader_.read(program_.pid(), window, QString(), 400); }
    // The number the latest read gave the element `name`, or -1.
    int listed(const QString& name) const { return listedNumber(reader_, name); }
    QString act(const QString& name, const QString& action) {
        return actOnWorker(desktop_.actions(), listed(name), action, {}, false, name);
    }
    QString act(int id, const QString& action) {
        return actOnWorker(desktop_.actions(), id, action, {}, false, reader_.table().entries.value(id).name);
    }
    assistant::tools::WindowReader& reader() { return reader_; }
    platform::AtSpiAccessibility& accessibility() { return accessibility_; }
    AtSpiJudge& judge() { return *judge_; }

private:
    RealProgram program_;
    quint32 window_ = 0;
    platform::AtSpiAccessibility accessibility_;
    assistant::tools::WindowReader reader_{accessibility_, assistant::tools::WindowReader::sleep};
    DesktopElementActions desktop_{reader_};
    std::unique_ptr<AtSpiJudge> judge_;
};

// Qt Designer editing a small dialog of its own.
class DesignerUnderTest : public ProgramUnderTest {
public:
    DesignerUnderTest() : ProgramUnderTest(kDesigner, {designerFormFile()}) {}
};

}  // namespace tavlo::test
