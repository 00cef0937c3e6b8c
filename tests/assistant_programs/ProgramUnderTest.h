#pragma once

#include <QTemporaryDir>

#include "ActOnWorker.h"
#include "AtSpiJudge.h"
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
    QString read() { return reader_.read(program_.pid(), window_, QString(), 400); }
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

// Qt Designer editing a small dialog of its own, so that it opens on the form rather than on its new-form chooser.
class DesignerUnderTest : public ProgramUnderTest {
public:
    DesignerUnderTest() : ProgramUnderTest(kDesigner, {formFile()}) {}
    static constexpr auto kDesigner = "/usr/lib/qt6/bin/designer";
    // A dialog of a text field and a button, written once for the test program's life.
    static QString formFile() {
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("form.ui"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QDialog" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>320</width><height>200</height></rect></property>
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLineEdit" name="nameField"/></item>
   <item><widget class="QPushButton" name="saveButton"><property name="text"><string>Kaydet</string></property></widget></item>
  </layout>
 </widget>
</ui>
)");
        }
        return path;
    }
};

}  // namespace tavlo::test
