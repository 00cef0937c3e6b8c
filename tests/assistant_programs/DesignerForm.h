#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace tavlo::test {

inline constexpr auto kDesigner = "/usr/lib/qt6/bin/designer";

// Qt Designer's argument to edit a small dialog of its own, so that it opens on the form rather than on its new-form
// chooser: a dialog of a text field and a button, written once for the test program's life.
inline QString designerFormFile() {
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

}  // namespace tavlo::test
