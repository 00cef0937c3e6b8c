#pragma once

#include <QFileDialog>
#include <QList>
#include <QUrl>

namespace tavlo::island {

// The chooser of things to add to a drawer: several files and folders, or
// several applications (desktop entries, from the system's applications
// folder). It is free-standing and non-modal and deletes itself once closed.
class DrawerChooser : public QFileDialog {
    Q_OBJECT

public:
    static inline const QString applicationsFolder = QStringLiteral("/usr/share/applications");

    explicit DrawerChooser(bool applications, QWidget* parent = nullptr);

    bool choosesApplications() const { return applications_; }
    // What the user chose, once the chooser was accepted.
    const QList<QUrl>& chosenUrls() const { return chosen_; }

public slots:
    void accept() override;

private:
    QList<QUrl> selectedInView() const;

    bool applications_;
    QList<QUrl> chosen_;
};

}  // namespace tavlo::island
